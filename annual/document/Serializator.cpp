/*
 * Drives the life cycle of the open declaration set: creating, opening, saving, printing, closing
 * and naming it. The set itself is the global oAktywneZestawienie, while the serializer holds the
 * descriptor oDane and the paths of the set's file and automatic copy. Nowy and Otworz both run
 * Zamknij first, and its false stops them with the old set still open. ZapiszJako only finds a
 * path and passes it to Zapisz, which does the writing.
 */
#include "annual/document/Serializator.h"
#include "suite/core/widgets/OknoWyboruPliku.h"

#include "annual/engine/FormularzOtwieranie.h"
#include "annual/engine/FormularzUruchom.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/profile/YearProfile.h"
#include "annual/shell/KLGrupaZakladek.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "basics/bridge/KLZestawFormularzy.h"
#include "suite/functions/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <exception>

namespace kl {

namespace {

QString domyslnaNazwa()
{
    return QStringLiteral("Zestawienie roczne ") + profil().rokTekst();
}

// An empty function here means that the real dialog is used.
Serializator::WyborPliku &wyborPliku()
{
    static Serializator::WyborPliku wybor;
    return wybor;
}

// The runtime's file dialog: "pit" by default, the two filters, and the
// current folder as it was before.
std::optional<QString> dialogPliku(const QString &tytul, const QString &proponowana, bool zapis)
{
    return OknoWyboruPliku(
        zapis ? nullptr : GOkno().okno.data(), tytul, proponowana, zapis, QStringLiteral("pit"),
        {QStringLiteral("Zestaw Deklaracji Podatkowych (*.pit)"), QStringLiteral("Wszystkie pliki (*.*)")});
}

// A set is open when it has been created or read; a form on screen is not
// needed for its changes to count.
bool jestOtwartyZestaw()
{
    const auto &zestawienie = oAktywneZestawienie();
    return zestawienie && zestawienie->Zainicjalizowany();
}

} // namespace

// Hands back the chooser it replaces so that the caller can reinstall it; passing an empty
// function brings the real dialog back.
Serializator::WyborPliku Serializator::ustawWyborPliku(WyborPliku wybor)
{
    WyborPliku poprzedni = std::move(wyborPliku());
    wyborPliku() = std::move(wybor);
    return poprzedni;
}

std::optional<QString> Serializator::wybierzPlik(const QString &tytul, const QString &proponowana, bool zapis)
{
    if (wyborPliku())
        return wyborPliku()(tytul, proponowana, zapis);
    return dialogPliku(tytul, proponowana, zapis);
}

Serializator::Serializator()
{
    init();
}

// Gives the serializer a fresh descriptor, which plik and zmienNazwe dereference without a test.
// The two file paths are left alone; Zamknij is what clears them.
Serializator &Serializator::init()
{
    oDane = std::make_shared<KLZestawFormularzy>();
    lAktywneMenu = false;
    return *this;
}

QString Serializator::WLPodkatalogKalmir()
{
    return QStringLiteral("Kalmir");
}

Serializator &Serializator::Nowy()
{
    if (!Zamknij())
        return *this;
    if (const auto &okno = profil().okna().OknoNowegoZestawu)
        okno(false, true);
    const auto &zestawienie = oAktywneZestawienie();
    // A wizard left without creating a set leaves the tree disabled, as Zamknij set it.
    if (zestawienie && zestawienie->Zainicjalizowany())
        wlacz(true);
    return *this;
}

bool Serializator::Zapisz(std::optional<QString> sciezka, std::optional<bool> cichy)
{
    if (!sciezka)
        sciezka = m_cPlik;
    const bool lCichy = cichy.value_or(false);
    if (!sciezka) {
        // With no path known, a successful automatic copy counts as the save and no dialog
        // appears.
        if (ZapiszWL())
            return true;
        return ZapiszJako(oDane->Nazwa, lCichy);
    }
    // The automatic copy is refreshed along with the file, but its result is ignored: the return
    // value speaks for the set's own file only.
    ZapiszWL();
    return serializuj(*sciezka, lCichy, false);
}

bool Serializator::ZapiszJako(std::optional<QString> proponowana, std::optional<bool> cichy)
{
    const QString nazwa = proponowana ? *proponowana : plik();
    const bool lCichy = cichy.value_or(false);
    if (!jestOtwartyZestaw())
        return false;
    WatekOkien watek;
    watek.init();
    const std::optional<QString> wybrany = wybierzPlik(QStringLiteral("Zapisz jako"), nazwa, true);
    watek.destroy();
    if (!wybrany || wybrany->isEmpty())
        return false;
    if (QFileInfo::exists(*wybrany)) {
        WatekOkien pytanie;
        pytanie.init();
        const bool zastap = PYTANIE(QStringLiteral("Plik ") + *wybrany + QStringLiteral(" już istnieje.") +
                                    QStringLiteral("\r\n\r\n") + QStringLiteral("Czy chcesz go zastąpić?"));
        pytanie.destroy();
        if (!zastap)
            return false;
    }
    // A path is always passed, so Zapisz cannot come back here and ask again.
    return Zapisz(*wybrany, lCichy);
}

bool Serializator::Otworz(const QString &sciezka)
{
    // The old set is closed before a file is chosen, so cancelling the dialog below leaves no set
    // open.
    if (!Zamknij())
        return false;
    std::optional<QString> plikDoOtwarcia = sciezka;
    if (sciezka.isEmpty()) {
        WatekOkien watek;
        watek.init();
        plikDoOtwarcia = wybierzPlik(QStringLiteral("Otwórz"), QString(), false);
        watek.destroy();
    }
    if (!plikDoOtwarcia || plikDoOtwarcia->isEmpty())
        return false;
    bool wynik = false;
    // deserializuj reports failures inside its own try block and returns false; this handler is
    // for an exception that leaves it from elsewhere, such as its own handler.
    try {
        wynik = deserializuj(*plikDoOtwarcia);
    } catch (const std::exception &) {
        wynik = false;
        WatekOkien watek;
        watek.init();
        QString tekst =
            QStringLiteral("Wystąpił problem w trakcie wczytywania zestawienia ") + *plikDoOtwarcia;
        // The case of the extension does not matter: "a.PIT" gets the short message, "a.xml" the
        // added hint.
        if (plikDoOtwarcia->right(4).toLower() != QLatin1String(".pit"))
            tekst += QStringLiteral("\r\r") +
                     QStringLiteral("Czy jesteś pewien, że jest to plik zestawienia z formularzami?") +
                     QStringLiteral("\r\r") +
                     QStringLiteral("Plik zestawienia powinien mieć rozszerzenie .pit");
        NIEPOWODZENIE(tekst);
        watek.destroy();
        // Nothing half-read stays open.
        oAktywneZestawienie().reset();
        m_cPlik.reset();
        m_cPlikAutoWL.reset();
    }
    if (wynik) {
        // The tree and the main form are built from the set just read, and tree clicks are
        // honoured only when both are in place.
        stworzMenu();
        otworzFormularze();
        ustawNazwe();
        wlacz(true);
    }
    return wynik;
}

bool Serializator::Zamknij()
{
    bool wynik = true;
    if (jestOtwartyZestaw()) {
        // The automatic copy is written without asking, before the question about the user's own
        // file. A set that has only the automatic copy skips that question.
        if (czyJestWL() && saZmianyWL())
            ZapiszWL();
        if (!czyTylkoWL() && saZmiany()) {
            WatekOkien watek;
            watek.init();
            const std::optional<bool> odpowiedz = PYTANIETAKNIEANULUJ(
                QStringLiteral("Czy przed zamknięciem zestawienia chcesz zapisać zmiany?"),
                QStringLiteral("Pytanie"));
            watek.destroy();
            // Tests for a missing answer, meaning cancel. An answer of false passes on and the
            // changes are dropped.
            if (!odpowiedz)
                return false;
            // A failed save after "Tak" keeps the set open: closing it would
            // drop the changes the user asked to keep.
            if (*odpowiedz && !Zapisz())
                return false;
        }
        // Has to run before the set is reset below, while the shown form still has its data.
        zamknijFormularze();
    }
    // Reached with no set open as well, so paths, tree and title are cleared on each successful
    // close.
    m_cPlik.reset();
    m_cPlikAutoWL.reset();
    wlacz(false);
    oAktywneZestawienie().reset();
    usunMenu();
    zmienNazwe(QString());
    GOkno().UaktualnijTlo();
    return wynik;
}

Serializator &Serializator::zamknijFormularze()
{
    ZAKONCZENIEFORMULARZA();
    if (KLGrupaZakladek *z = stanFormularzy().ZFormularz)
        z->usunWszystkie();
    return *this;
}

Serializator &Serializator::otworzFormularze()
{
    StanFormularzy &s = stanFormularzy();
    s.KtorySklada28B = {1, 1};
    s.KtorySkladaB = {1, 1};
    const auto zestawienie = oAktywneZestawienie();
    if (!zestawienie || !zestawienie->Zainicjalizowany())
        return *this;
    const FormularzZestawienie &z = *zestawienie;
    // The first flag set in this order decides: with both lPit37[1] and lPit38[1] set, PIT37 is
    // shown. PIT36L is the fallback and its flag is not tested. Flags at index 1 go with the
    // opener argument 0.
    if (z.lPit36[1])
        URUCHOMPIT36(0);
    else if (z.lPit37[1])
        URUCHOMPIT37(0);
    else if (z.lPit28[1])
        URUCHOMPIT28(0);
    else if (z.lPit38[1])
        URUCHOMPIT38(0);
    else if (z.lPit39[1])
        URUCHOMPIT39(0);
    else if (z.lDsf1[1])
        URUCHOMDSF1(0);
    else
        URUCHOMPIT36L(0);
    return *this;
}

Serializator &Serializator::Drukuj()
{
    if (stanFormularzy().JestFormularz) {
        DRUKUJFORMULARZ();
        URUCHOMFORMULARZAKTUALNY();
    }
    return *this;
}

bool Serializator::saZmiany() const
{
    // A set never saved to a file counts as changed, so Zamknij asks about it even if nothing was
    // entered.
    if (!m_cPlik)
        return true;
    return saZmianyDlaPliku(*m_cPlik);
}

// Takes the first of argument, file path and descriptor name that applies. An argument that is
// given but empty skips the other two and goes straight to the set's suggestion, then to the
// year's default.
QString Serializator::plik(std::optional<QString> nazwa) const
{
    QString wynik;
    if (nazwa)
        wynik = *nazwa;
    else if (m_cPlik)
        wynik = *m_cPlik;
    else
        wynik = oDane->Nazwa;
    if (wynik.isEmpty())
        if (const auto &zestawienie = oAktywneZestawienie())
            wynik = zestawienie->SugerowanaNazwa();
    if (wynik.isEmpty())
        wynik = domyslnaNazwa();
    return wynik;
}

Serializator &Serializator::zmienNazwe(const QString &nazwa)
{
    oDane->Nazwa = nazwa;
    return ustawNazwe();
}

Serializator &Serializator::ustawNazwe()
{
    QString tytul = oDane->Nazwa;
    // Name "Rok" and file "/d/a.pit" give "Rok (/d/a.pit)"; the last trim drops the leading space
    // left by an empty name.
    if (!oDane->Plik.isEmpty())
        tytul += QStringLiteral(" (") + oDane->Plik.trimmed() + QStringLiteral(")");
    GOkno().ustawNazwe(tytul.trimmed());
    return *this;
}

// Unlike plik, this never falls back on the file path.
QString Serializator::wezNazwe() const
{
    QString nazwa = oDane ? oDane->Nazwa : QString();
    if (nazwa.isEmpty())
        if (const auto &zestawienie = oAktywneZestawienie())
            nazwa = zestawienie->SugerowanaNazwa();
    if (nazwa.isEmpty())
        nazwa = domyslnaNazwa();
    return nazwa;
}

Serializator &oSerializator()
{
    static Serializator s;
    return s;
}

} // namespace kl
