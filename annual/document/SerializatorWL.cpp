// The automatic copy of a set handed over by the accounting program, kept in
// the firm's year folder under Kalmir with its status code in the name.
#include "annual/document/Serializator.h"

#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/profile/YearProfile.h"
#include "basics/bridge/KLZestawFormularzy.h"
#include "suite/core/Diagnostyka.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/Paths.h"

#include <QDir>
#include <QFileInfo>

namespace kl {

namespace {

// A name part that stays one level of the firm's tree.
bool bezpiecznaNazwa(const QString &nazwa)
{
    // Both separators are refused on any platform. Two dots are refused anywhere in the name, so
    // "a..b" fails as well as "..". An empty name passes, which ZapiszWL needs for a set saved
    // with an empty code.
    return !nazwa.contains(QLatin1Char('/')) && !nazwa.contains(QLatin1Char('\\')) &&
           !nazwa.contains(QLatin1String("..")) && !nazwa.contains(QChar(0));
}

// Four ASCII digits are required before the lookup, so toInt cannot fail and forms such as "+202"
// or " 202" do not reach the profile.
bool znanyRok(const QString &rok)
{
    if (rok.size() != 4)
        return false;
    for (const QChar c : rok)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return YearProfile::jestZnanyRok(rok.toInt());
}

} // namespace

// Closes the current set, starts a new one from the handed-over data, lets the new-set window
// configure it and then fills it. The result is true only when the automatic filling succeeded.
bool Serializator::StworzWL(const QString &uid, const QString &katalogFirmy, const QString &imie,
                            const QString &nazwisko, const QString &nip, const QString &pesel)
{
    bool wynik = false;
    if (!profil().przekazanieWL())
        return false;
    // Comes before any state is replaced: a user who cancels the close question keeps the set that
    // was open.
    if (!Zamknij())
        return false;
    oDane = std::make_shared<KLZestawFormularzy>();
    oAktywneZestawienie() = std::make_shared<FormularzZestawienie>();
    if (!oAktywneZestawienie()->ZainicjujZintegrowanyZWL(uid, katalogFirmy, imie, nazwisko, nip, pesel))
        return false;
    if (const auto &okno = profil().okna().OknoNowegoZestawu)
        okno(true, true);
    // The wizard created the forms when the set it configured is set up.
    const auto zestawienie = oAktywneZestawienie();
    // Tested after the window has returned, because the window is what configures the set. A set
    // that is still not initialised gives false and opens no forms.
    if (zestawienie && zestawienie->Zainicjalizowany()) {
        // The result covers the filling alone. The forms are opened, the title set and the
        // controls enabled even when the filling reports failure.
        wynik = zestawienie->AutomatycznieWypelnijDlaWL(uid, katalogFirmy, imie, nazwisko, nip, pesel);
        otworzFormularze();
        ustawNazwe();
        wlacz(true);
    }
    return wynik;
}

// Writes the set to the firm's folder and, when the last automatic copy lay elsewhere, to that
// folder too. Only a missing code or description gets the default; an empty code that was passed
// in stays empty.
bool Serializator::ZapiszWL(std::optional<QString> kod, std::optional<QString> opis)
{
    const QString cKod = kod.value_or(QStringLiteral("000"));
    const QString cOpis = opis.value_or(QStringLiteral("Wersja robocza"));
    const auto zestawienie = oAktywneZestawienie();
    if (!profil().przekazanieWL() || !zestawienie || zestawienie->cWLKatalogDanych.isEmpty() ||
        zestawienie->cWLUID.isEmpty())
        return false;
    Diagnostyka &diag = DIAGNOSTYKA();

    // Made absolute and normalised because the folder is later compared as plain text with that of
    // the previous copy.
    const QString katalogFirmy =
        NORMALIZEDIR(QDir(NORMALIZEDIR(zestawienie->cWLKatalogDanych)).absolutePath());
    const QString katalog =
        katalogFirmy + QLatin1Char('/') + zestawienie->cRok + QLatin1Char('/') + WLPodkatalogKalmir();
    if (diag.wlaczona())
        diag.trace(QStringLiteral("sciezka do zapisu: ") + katalog);

    std::optional<QString> alternatywny;
    if (m_cPlikAutoWL && !m_cPlikAutoWL->isEmpty()) {
        if (diag.wlaczona()) {
            diag.trace(QStringLiteral("ostatnia kopia automatyczna: ") + *m_cPlikAutoWL);
            diag.trace(QStringLiteral("identyfikator WL: ") + zestawienie->cWLUID);
        }
        const QString sciezka = NORMALIZEDIR(QFileInfo(NORMALIZEDIR(*m_cPlikAutoWL)).absoluteFilePath());
        // Cutting at p + 1 keeps the slash, so a file directly under the root yields "/" and not
        // an empty string.
        const qsizetype p = sciezka.lastIndexOf(QLatin1Char('/'));
        if (p >= 0) {
            alternatywny = NORMALIZEDIR(sciezka.left(p + 1));
            if (diag.wlaczona())
                diag.trace(QStringLiteral("alternatywna sciezka do zapisu: ") + *alternatywny);
            // The same folder would otherwise be written twice.
            if (*alternatywny == katalog) {
                alternatywny.reset();
                if (diag.wlaczona())
                    diag.trace(QStringLiteral("alternatywna sciezka identyczna"));
            }
        }
    }

    // With the identifier A1 and the code 000 this is "/A1 000.pit"; with an empty code it is
    // "/A1.pit". The leading slash joins it to either folder.
    const QString nazwa = QLatin1Char('/') + zestawienie->cWLUID +
                          (cKod.isEmpty() ? QString() : QLatin1Char(' ') + cKod) + QStringLiteral(".pit");
    const QString cel = katalog + nazwa;

    // The folder comes from the hand-over and from the file: it is built
    // only from a known year, an existing firm folder and plain names.
    const bool poprawne = znanyRok(zestawienie->cRok) && QFileInfo(katalogFirmy).isDir() &&
                          bezpiecznaNazwa(zestawienie->cWLUID) && bezpiecznaNazwa(cKod);
    bool wynik = false;
    if (poprawne) {
        // mkdir makes only the last level, so the folder above must already exist.
        if (!QFileInfo(katalog).isDir())
            QDir().mkdir(katalog);
        // Must precede both writes, so that both copies are made from the set as this call leaves
        // it.
        zestawienie->OkreslInformacjeWL(cKod, cOpis);
        wynik = serializuj(cel, true, true);
        // The call stands left of the || so that the second copy is written even when the first
        // succeeded. One successful write is enough.
        if (alternatywny)
            wynik = serializuj(*alternatywny + nazwa, true, true) || wynik;
        if (wynik)
            wynik = QFileInfo::exists(cel) || (alternatywny && QFileInfo::exists(*alternatywny + nazwa));
    } else if (diag.wlaczona()) {
        diag.trace(QStringLiteral("niepoprawna sciezka kopii automatycznej: ") + cel);
    }
    // Reached for a refused path as well as for a failed write; the message names the main target,
    // not the alternative one.
    if (!wynik)
        NIEPOWODZENIE(QStringLiteral("Nie udało się zapisać automatycznie pliku do lokalizacji ") + cel);
    return wynik;
}

// Looks at the path of the automatic copy, not at the set: a handed-over set that has no such path
// yet gives false here.
bool Serializator::czyJestWL() const
{
    return m_cPlikAutoWL && !m_cPlikAutoWL->isEmpty();
}

// True while the set has an automatic copy but no file chosen by the user.
bool Serializator::czyTylkoWL() const
{
    return czyJestWL() && (!m_cPlik || m_cPlik->isEmpty());
}

bool Serializator::saZmianyWL() const
{
    const auto &zestawienie = oAktywneZestawienie();
    if (!zestawienie || !zestawienie->CzyJestWL())
        return false;
    // A handed-over set without an automatic copy counts as changed, so there is something to
    // write.
    if (!m_cPlikAutoWL)
        return true;
    return saZmianyDlaPliku(*m_cPlikAutoWL);
}

} // namespace kl
