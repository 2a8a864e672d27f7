// A form's identity: who files it, its readable names, its e-declaration
// and whether its return has been sent.
#include "annual/edeclaration/EDeklaracja.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/profile/YearProfile.h"
#include "suite/core/Diagnostyka.h"
#include "suite/functions/Dialogs.h"

namespace kl {

namespace {

bool jestPitD(const QString &id)
{
    return id == QLatin1String("PITD") || id == QLatin1String("PIT2K");
}

} // namespace

int FormularzDane::KtoSklada() const
{
    // For PITD and PIT2K the set decides who files, whatever nSklada says; without a set it is
    // person 1, which is also the default for other forms with no person.
    if (jestPitD(cFormularz))
        return oFormularzZestawienie ? oFormularzZestawienie->nPitDKogo : 1;
    return nSklada.value_or(1);
}

bool FormularzDane::CzySkladanyWspolnie() const
{
    return oFormularzZestawienie && oFormularzZestawienie->CzySkladanyWspolnie(cFormularz);
}

QString FormularzDane::PobierzNazweDeklaracjiPrzyjaznaKrotka() const
{
    return FormularzZestawienie::TlumaczNazweNaPrzyjazna(cFormularz);
}

QString FormularzDane::PobierzNazweDeklaracjiPrzyjazna() const
{
    QString nazwa = PobierzNazweDeklaracjiPrzyjaznaKrotka();
    // The person is named only where it tells two forms apart: not in a set for person 1, and not
    // on a form filed jointly.
    if (oFormularzZestawienie && oFormularzZestawienie->nSklada != 1 && !CzySkladanyWspolnie())
        nazwa += nSklada == 1 ? QStringLiteral(" podatnika") : QStringLiteral(" małżonka");
    if (nZalacznikNr)
        nazwa += QStringLiteral(" załącznik nr ") + QString::number(*nZalacznikNr);
    if (cZalacznikDo)
        nazwa += QStringLiteral(" do ") + cZalacznikDo->trimmed();
    return nazwa;
}

QString FormularzDane::PobierzNazweIDEDeklaracji() const
{
    // Only the parts that are set are added, so a form without person, number and parent gives its
    // bare id. Changing the format would break the match between a main form and its
    // e-declaration.
    QString id = cFormularz;
    if (nSklada)
        id += QLatin1Char(' ') + QString::number(*nSklada);
    if (nZalacznikNr)
        id += QStringLiteral(" zal.") + QString::number(*nZalacznikNr);
    if (cZalacznikDo)
        id += QStringLiteral(" do ") + cZalacznikDo->trimmed();
    return id;
}

std::shared_ptr<EDeklaracja> FormularzDane::StworzEDeklaracje()
{
    if (DIAGNOSTYKA().wlaczona())
        DIAGNOSTYKA().trace(QStringLiteral("FormularzDane:StworzEDeklaracje"));
    const QString nazwa = PobierzNazweDeklaracjiPrzyjazna();
    const QString krotka = PobierzNazweDeklaracjiPrzyjaznaKrotka();
    const QString id = PobierzNazweIDEDeklaracji();
    const YearProfile &rok = profil();
    const FormularzRoku *wpis = rok.formularz(cFormularz);
    QString klasa = wpis ? wpis->klasaEDeklaracji : QString();
    // PITO has a class of its own when attached to PIT28, which takes precedence over the one in
    // the year profile.
    if (cFormularz == QLatin1String("PITO") && cZalacznikDo == QStringLiteral("PIT28"))
        klasa = QStringLiteral("EDeklaracjaPitO28");
    // A class whose code has not landed is reported as a form without one.
    const FabrykaEDeklaracji *fabryka = klasa.isEmpty() ? nullptr : rok.fabrykaEDeklaracji(klasa);
    const std::shared_ptr<EDeklaracja> ed = fabryka ? (*fabryka)(*this) : nullptr;
    if (!ed) {
        NIEPOWODZENIE(QStringLiteral("Brak e-deklaracji dla ") + cFormularz);
        return nullptr;
    }
    // Only a main e-declaration receives the full name and the key; any other gets just the short
    // name.
    if (wpis->glownaEDeklaracja)
        ed->StworzWszystko(nazwa, id);
    else
        ed->UstalNazwe(krotka);
    return ed;
}

bool FormularzDane::JestNumerReferencyjny() const
{
    const int osoba = KtoSklada();
    const FormularzZestawienie *z = oFormularzZestawienie;
    // In a set whose nSklada is 2 the main form is looked up under person 1, whoever files this
    // form.
    const int osobaGlownego = z && z->nSklada == 2 ? 1 : osoba;
    // The recorded parent is the starting point; the branches below replace it for forms whose
    // parent is fixed or chosen in the set.
    QString glowny = cZalacznikDo.value_or(QString());
    if (cFormularz == QLatin1String("PITM")) {
        glowny = QStringLiteral("PIT36");
    } else if (jestPitD(cFormularz) && z) {
        static const char *const gdzie[] = {"PIT28", "PIT36", "PIT37"};
        // nPitDGdzie counts from 1, so 2 means PIT36. Outside 1 to 3 the recorded parent stays.
        if (z->nPitDGdzie >= 1 && z->nPitDGdzie <= 3)
            glowny = QString::fromLatin1(gdzie[z->nPitDGdzie - 1]);
    } else if (cFormularz == QLatin1String("PIT28B")) {
        glowny = QStringLiteral("PIT28");
    } else if (cFormularz == QLatin1String("PITZG") && z) {
        static const char *const gdzie[] = {"PIT36L", "PIT38", "PIT39"};
        // Unlike the table above, this choice counts from 0, so 1 means PIT38. The person is
        // checked before it is used as an index, and -1 leaves the recorded parent in place.
        const int n = osobaGlownego >= 1 && osobaGlownego <= 2 ? z->nPitZGGdzie[osobaGlownego] : -1;
        if (n >= 0 && n <= 2)
            glowny = QString::fromLatin1(gdzie[n]);
    }
    // A form without a parent is its own main form.
    const FormularzDane *glownyFormularz = this;
    std::shared_ptr<FormularzDane> znaleziony;
    if (!glowny.isEmpty()) {
        // The search runs in the active set, not in oFormularzZestawienie. A main form that is not
        // found counts as not sent. The shared pointer declared outside this block keeps the found
        // form alive until its field has been read.
        const auto &otwarte = oAktywneZestawienie();
        znaleziony = otwarte ? otwarte->ZnajdzFormularz(osobaGlownego, glowny) : nullptr;
        glownyFormularz = znaleziony.get();
    }
    if (!glownyFormularz)
        return false;
    const bool trzecia = glownyFormularz->cFormularz == QLatin1String("PIT36") ||
                         glownyFormularz->cFormularz == QLatin1String("PIT37");
    // The reference number sits at position 3 in PIT36 and PIT37 and at position 2 in other forms;
    // blanks alone do not count as a number.
    return !glownyFormularz->Pole(trzecia ? 3 : 2).trimmed().isEmpty();
}

void FormularzDane::UwzglednijNumerReferencyjny()
{
    // Fields are only ever locked here and never unlocked, so a page has to start with its fields
    // editable.
    if (!profil().blokujeWyslane() || !JestNumerReferencyjny())
        return;
    for (const auto &subPola : aPole)
        for (const FormularzDanePole &sub : subPola)
            if (CPole *pole = sub.Kontrolka())
                pole->editable = false;
}

} // namespace kl
