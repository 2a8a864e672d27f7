/*
 * Tests the ribbon's options, save and print menus and the open button with its recent sets. Most
 * tests build a menu directly and choose an item by its position, while the open menu is reached
 * by a mouse click and caught by the observer of the Wstazka fixture. A built menu shows the state
 * at that moment, so the tests call menuOpcji() again to see what a choice has changed. File
 * dialogs go to Dialogi, questions to ScriptedDialogs and the choice of printer to a callback, so
 * the tests need no user.
 */
#include "OknoTestowe.h"

#include "annual/document/Serializator.h"
#include "annual/engine/FormularzUruchom.h"
#include "annual/shell/ribbon/MenuOkna.h"
#include "basics/bridge/KLZestawFormularzy.h"
#include "runtime/Decimal.h"
#include "suite/core/shell/OstatniePliki.h"
#include "suite/printer/DrukarkaZadanie.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kl;
using namespace kl::test;

namespace {

struct Pozycja {
    const char *caption; // "" a separator
    bool checked;
    bool enabled;
};

// Compares a menu item by item. Positions count from 1, and the trace names the one that fails. A
// wrong count leaves the helper at once, before item() could be asked for a position past the end,
// but the calling test goes on.
void sprawdzMenu(const MenuPodreczne &menu, std::initializer_list<Pozycja> oczekiwane)
{
    ASSERT_EQ(menu.itemCount(), int(oczekiwane.size()));
    int n = 1;
    for (const Pozycja &p : oczekiwane) {
        SCOPED_TRACE(n);
        const MenuPodreczne::Pozycja &m = menu.item(n++);
        EXPECT_EQ(m.caption, QString::fromUtf8(p.caption));
        // The first character of an empty caption is the terminating zero, so a separator is
        // expected for just those entries and for no other.
        EXPECT_EQ(m.separator(), !*p.caption);
        EXPECT_EQ(m.checked, p.checked);
        EXPECT_EQ(m.enabled, p.enabled);
    }
}

// Records the file dialogs instead of showing them; each is cancelled.
struct Dialogi {
    // The chooser is shared by the program and the lambda holds this, so the destructor must put
    // the former one back, and the object must not be copied or moved.
    Dialogi()
    {
        poprzedni = Serializator::ustawWyborPliku(
            [this](const QString &tytul, const QString &proponowana, bool zapis) {
                // One entry reads title, proposed name and direction: "Otwórz||odczyt" is the open
                // dialog, which proposes no name.
                pokazane << QStringLiteral("%1|%2|%3").arg(tytul, proponowana, zapis ? "zapis" : "odczyt");
                return odpowiedz;
            });
    }
    ~Dialogi() { Serializator::ustawWyborPliku(poprzedni); }
    QStringList pokazane;
    // Empty cancels the dialog; once a path is set, each later dialog returns it until it is
    // changed.
    std::optional<QString> odpowiedz;
    Serializator::WyborPliku poprzedni;
};

class MenuOkna : public Wstazka {
protected:
    void TearDown() override
    {
        // The serializer outlives the test, so the set is closed through it, with a no to a
        // question about the set, and the name is cleared before the base removes the window.
        ScriptedDialogs bezZapisu;
        bezZapisu.answer(false);
        oSerializator().Zamknij();
        oSerializator().oDane->Nazwa.clear();
        Wstazka::TearDown();
    }
};

} // namespace

TEST_F(MenuOkna, OptionsWithoutAReadySetGreyOnlyClearingAndCopying)
{
    for (StanZestawu s : {StanZestawu::Brak, StanZestawu::Niezainicjalizowany}) {
        SCOPED_TRACE(nazwaStanu(s));
        ustaw(s);
        // Switched on by hand, so the check mark expected below can only come from the set; with
        // no set the item must be unchecked.
        if (oAktywneZestawienie())
            oAktywneZestawienie()->lTrybEksperta = true;
        POKAZUJ_INFORMACJE() = true;
        // An uninitialised set still shows its switches.
        const bool zestaw = s != StanZestawu::Brak;
        sprawdzMenu(menuOpcji(), {{"Pokazuj informacje o ograniczeniach", true, true},
                                  {"", false, true},
                                  {"Tryb eksperta", zestaw, true},
                                  {"Dodatkowe sumatory", false, true},
                                  {"", false, true},
                                  {"Wyczyść formularze", false, false},
                                  {"Kopiuj dane adresowe podatnika do małżonka", false, false},
                                  {"", false, true},
                                  {"Zmiana typu rozliczenia (dodaj/usuń małżonka)", false, true}});
    }
}

TEST_F(MenuOkna, OptionsOfAReadySetShowItsSwitches)
{
    ustaw(StanZestawu::Edytowalny);
    oAktywneZestawienie()->lDodatkoweSumatory = true;
    POKAZUJ_INFORMACJE() = false;
    sprawdzMenu(menuOpcji(), {{"Pokazuj informacje o ograniczeniach", false, true},
                              {"", false, true},
                              {"Tryb eksperta", false, true},
                              {"Dodatkowe sumatory", true, true},
                              {"", false, true},
                              {"Wyczyść formularze", false, true},
                              {"Kopiuj dane adresowe podatnika do małżonka", false, true},
                              {"", false, true},
                              {"Zmiana typu rozliczenia (dodaj/usuń małżonka)", false, true}});
    // The flag is shared by the whole program, so it goes back to true for the tests that follow.
    POKAZUJ_INFORMACJE() = true;

    // The spouse wizard checks the set itself; it runs from every state.
    ustaw(StanZestawu::Brak);
    EXPECT_TRUE(menuOpcji().wybierz(9));
    EXPECT_EQ(otwarte, QStringList({"KreatorDodajUsunMalzonka"}));

    // The item was usable without a set just before, so it is the missing window alone that greys
    // it here.
    instalujProfil(false);
    EXPECT_FALSE(menuOpcji().item(9).enabled);
}

// The added switch takes position 5 and moves what follows down by one: clearing goes from 6 to 7,
// copying from 7 to 8, and the count from 9 to 10.
TEST_F(MenuOkna, The2021ProgramAddsTheManualContributionsSwitch)
{
    instalujProfil(true, 2021);
    ustaw(StanZestawu::Edytowalny);
    MenuPodreczne m = menuOpcji();
    ASSERT_EQ(m.itemCount(), 10);
    EXPECT_EQ(m.item(5).caption, QStringLiteral("Ręcznie wpisywane składki dot ulgi na dzieci"));
    EXPECT_FALSE(m.item(5).checked);
    EXPECT_TRUE(m.wybierz(5));
    EXPECT_TRUE(oAktywneZestawienie()->lReczneSkladkiUbezpieczenDlaOdliczenDzieci);
    // m still shows the state from when it was built, so the new check mark is read from a menu
    // built again.
    EXPECT_TRUE(menuOpcji().item(5).checked);
    EXPECT_EQ(menuOpcji().item(7).caption, QStringLiteral("Wyczyść formularze"));

    ustaw(StanZestawu::Brak);
    EXPECT_FALSE(menuOpcji().item(7).enabled);
    EXPECT_FALSE(menuOpcji().item(8).enabled);
    // Like the other switches, this one stays enabled without a set; only clearing and copying are
    // greyed.
    EXPECT_TRUE(menuOpcji().item(5).enabled);
}

TEST_F(MenuOkna, ClearingTheFormsAsksFirstAndNamesASentReturn)
{
    for (StanZestawu s : {StanZestawu::Edytowalny, StanZestawu::Zlozony}) {
        SCOPED_TRACE(nazwaStanu(s));
        // A script for each round, so the count of questions below covers this state alone.
        ScriptedDialogs d;
        ustaw(s);
        const auto z = oAktywneZestawienie();
        const auto fd = z->ZnajdzFormularz(1, QStringLiteral("DSF1"));
        fd->P(20, Decimal(1000000));
        // Only the number of entries is checked, so a null pointer serves as the e-declaration.
        z->aEDeklaracje.push_back(nullptr);
        // The form has to be on screen first, as the end of the round checks that clearing shows
        // it again.
        ASSERT_TRUE(URUCHOMDSF1(0));

        // A no must leave both the amount in field 20 and the e-declaration in place.
        d.answer(false);
        EXPECT_TRUE(menuOpcji().wybierz(6));
        EXPECT_FALSE(fd->Pole(20).trimmed().isEmpty());
        EXPECT_EQ(z->aEDeklaracje.size(), 1u);

        d.answer(true);
        EXPECT_TRUE(menuOpcji().wybierz(6));
        const QStringList pytania = d.texts(DialogKind::Question);
        // One question for each choice. The texts are equal because the declined one changed
        // nothing, so the set was still in the same state when asked about again.
        ASSERT_EQ(pytania.size(), 2);
        EXPECT_EQ(pytania[0], pytania[1]);
        EXPECT_TRUE(pytania[0].endsWith(QStringLiteral("Czy na pewno chcesz wyczyścić formularze?")));
        EXPECT_EQ(pytania[0].contains(QStringLiteral("wysłaną e-deklarację")), s == StanZestawu::Zlozony);
        EXPECT_TRUE(d.shown().back().defaultNo);
        // A blank field and a zero amount both count as cleared.
        EXPECT_TRUE(fd->Pole(20).trimmed().isEmpty() || fd->W(20).isZero());
        EXPECT_TRUE(z->aEDeklaracje.empty());
        // The form on screen is shown again, emptied.
        EXPECT_TRUE(stanFormularzy().JestFormularz);
        EXPECT_EQ(stanFormularzy().TypFormularza, 23);
        // Takes the form off the screen before the next round replaces the set it belongs to.
        ZAKONCZENIEFORMULARZA();
    }
}

TEST_F(MenuOkna, TogglesGoToTheDocumentController)
{
    ustaw(StanZestawu::Edytowalny);
    const auto z = oAktywneZestawienie();
    POKAZUJ_INFORMACJE() = true;
    // Chosen twice, the item must bring the flag back to where it was, so the test leaves the
    // shared value as true.
    menuOpcji().wybierz(1);
    EXPECT_FALSE(POKAZUJ_INFORMACJE());
    menuOpcji().wybierz(1);
    EXPECT_TRUE(POKAZUJ_INFORMACJE());
    // The yes is scripted before the choice, so that a question asked by the switch finds its
    // answer ready.
    dialogi.answer(true);
    menuOpcji().wybierz(3);
    EXPECT_TRUE(z->lTrybEksperta);
    EXPECT_TRUE(menuOpcji().item(3).checked);
    dialogi.answer(true);
    menuOpcji().wybierz(4);
    EXPECT_TRUE(z->lDodatkoweSumatory);
    EXPECT_TRUE(menuOpcji().item(4).checked);

    z->nSklada = 3;
    z->aDaneOsobowe[1][17] = QStringLiteral("Bolesławiec");
    // Row 2 is emptied first, so the town found there afterwards can only have been copied from
    // row 1.
    z->aDaneOsobowe[2][17].clear();
    dialogi.answer(true);
    menuOpcji().wybierz(7);
    EXPECT_EQ(z->aDaneOsobowe[2][17], QStringLiteral("Bolesławiec"));
}

TEST_F(MenuOkna, SaveMenuSavesOrSavesAs)
{
    // The tilde stands before the letter of the access key: "Z~apisz jako..." answers to "a",
    // which leaves "z" to the plain save.
    sprawdzMenu(menuZapisz(), {{"~Zapisz\tCtrl+S", false, true}, {"Z~apisz jako...", false, true}});
    EXPECT_EQ(MenuPodreczne::klawiszDostepu(menuZapisz().item(2).caption), QLatin1Char('a'));

    Dialogi pliki;
    ustaw(StanZestawu::Edytowalny);
    oSerializator().oDane->Nazwa = QStringLiteral("Zeznanie Nowaków");
    // A set never saved asks where to save it, both ways.
    menuZapisz().wybierz(1);
    menuZapisz().wybierz(2);
    EXPECT_EQ(pliki.pokazane,
              QStringList({"Zapisz jako|Zeznanie Nowaków|zapis", "Zapisz jako|Zeznanie Nowaków|zapis"}));

    QTemporaryDir katalog;
    // From here the dialog returns a path instead of a cancel, so saving as must write the file
    // and make it the serializer's current one.
    pliki.odpowiedz = katalog.filePath(QStringLiteral("zeznanie.pit"));
    menuZapisz().wybierz(2);
    EXPECT_TRUE(QFile::exists(*pliki.odpowiedz));
    EXPECT_EQ(oSerializator().cPlik(), pliki.odpowiedz);
}

TEST_F(MenuOkna, PrintMenuPrintsTheShownFormOrTheWholeSet)
{
    sprawdzMenu(menuDrukuj(), {{"Wybrany formularz", false, true}, {"Zestawienie formularzy", false, true}});
    QStringList wydruki;
    StanDrukarki &d = stanDrukarki();
    // Records the name of the print job and returns no printer, which stands for a cancelled
    // choice, so the test prints nothing.
    d.wybor = [&](const StanDrukarki &s) {
        wydruki << s.NazwaWydruku;
        return std::optional<WyborDrukarki>();
    };
    ustaw(StanZestawu::Edytowalny);
    oSerializator().oDane->Nazwa = QStringLiteral("Zeznanie Nowaków");
    // With no form on screen there is nothing to print.
    menuDrukuj().wybierz(1);
    EXPECT_TRUE(wydruki.isEmpty());
    ASSERT_TRUE(URUCHOMDSF1(0));
    menuDrukuj().wybierz(1);
    menuDrukuj().wybierz(2);
    // The callback refers to a local list, while the printer state outlives the test, so it is
    // taken out here.
    d.wybor = nullptr;
    // Two entries, one for the form and one for the whole set; the attempt with no form on screen
    // added none.
    ASSERT_EQ(wydruki.size(), 2);
    EXPECT_TRUE(wydruki[1].startsWith(QStringLiteral("Zeznanie Nowaków")));
}

// Points XDG_DATA_HOME, the base of the user's data folders on Linux, at a temporary folder. The
// user's own list of recent files is then left alone, and each test starts with an empty one.
class OstatnieZestawy : public MenuOkna {
protected:
    void SetUp() override
    {
        MenuOkna::SetUp();
        poprzedniXdg = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dane.path().toUtf8());
    }
    void TearDown() override
    {
        qputenv("XDG_DATA_HOME", poprzedniXdg);
        MenuOkna::TearDown();
    }

    // A set file saved by the program and last written on that day.
    QString zapisanyZestaw(const QString &nazwa, QDate dzien)
    {
        Dialogi pliki;
        const QString sciezka = pliki_.filePath(nazwa);
        pliki.odpowiedz = sciezka;
        ustaw(StanZestawu::Edytowalny);
        EXPECT_TRUE(oSerializator().ZapiszJako());
        // The set is closed before its file joins the recent list, so each helper call leaves a
        // file behind but no open set.
        oSerializator().Zamknij();
        EXPECT_TRUE(dodajOstatniPlik(sciezka));
        // The date is set after saving, which stamps the file with the current time. The recent
        // list is sorted by it: 2 March 2025 at 10:30 gives the key "20250302 10:30:00", so keys
        // compared as text follow the time.
        QFile f(sciezka);
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        EXPECT_TRUE(f.setFileTime(QDateTime(dzien, QTime(10, 30)), QFileDevice::FileModificationTime));
        return sciezka;
    }

    QTemporaryDir dane;
    QTemporaryDir pliki_;
    QByteArray poprzedniXdg;
};

TEST_F(OstatnieZestawy, NoRecentSetGoesStraightToTheOpenDialog)
{
    Dialogi pliki;
    QTest::mouseClick(okno->przycisk(QStringLiteral("Otwórz"))->widget(), Qt::LeftButton);
    // The observer never ran, so the click showed no menu before the dialog.
    EXPECT_FALSE(menu);
    EXPECT_EQ(pliki.pokazane, QStringList({"Otwórz||odczyt"}));
}

TEST_F(OstatnieZestawy, RecentSetsNewestFirstAndChoosingOneOpensIt)
{
    // The files are made out of date order, so the order in the menu can only come from sorting.
    // The one removed again is the newest and would stand first if files that are gone were kept.
    const QString drugi = zapisanyZestaw(QStringLiteral("drugi.pit"), QDate(2025, 3, 2));
    zapisanyZestaw(QStringLiteral("pierwszy.pit"), QDate(2025, 3, 1));
    zapisanyZestaw(QStringLiteral("trzeci.pit"), QDate(2025, 3, 3));
    const QString zniknal = zapisanyZestaw(QStringLiteral("zniknal.pit"), QDate(2025, 3, 4));
    QFile::remove(zniknal);
    EXPECT_EQ(kluczOstatniego(drugi), QStringLiteral("20250302 10:30:00"));
    EXPECT_TRUE(kluczOstatniego(zniknal).isEmpty());

    // Separators count as positions: 1 is open, 2 the separator, 3 "trzeci.pit" and 4 "drugi.pit".
    // The choice is set before the click because the observer acts while the menu is being shown.
    wybor = 4;
    QTest::mouseClick(okno->przycisk(QStringLiteral("Otwórz"))->widget(), Qt::LeftButton);
    ASSERT_TRUE(menu);
    sprawdzMenu(*menu, {{"~Otwórz\tCtrl+O", false, true},
                        {"", false, true},
                        {"trzeci.pit", false, true},
                        {"drugi.pit", false, true},
                        {"pierwszy.pit", false, true}});
    EXPECT_EQ(oSerializator().cPlik(), drugi);
    ASSERT_TRUE(oAktywneZestawienie());

    // The first item shows the open dialog.
    Dialogi pliki;
    wybor = 1;
    // A set is open by now, so a question asked on the way to the open dialog gets a no.
    dialogi.answer(false);
    QTest::mouseClick(okno->przycisk(QStringLiteral("Otwórz"))->widget(), Qt::LeftButton);
    EXPECT_EQ(pliki.pokazane, QStringList({"Otwórz||odczyt"}));
}
