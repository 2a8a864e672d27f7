/*
 * Checks the ribbon's content, when its buttons can be used and what a click on them starts. The
 * table kReguly gives the pictures of a button and its usability in the states listed in kStany;
 * ustaw puts the program into such a state and the buttons are then asked afresh. Clicks end in
 * recorders: otwarte, menu and kotwicaMenu of the fixture, or functions swapped in by a test.
 * Those swaps are global and refer to local variables, so they must be undone before the test
 * ends. The last tests build ribbons for other years without a window.
 */
#include "OknoTestowe.h"

#include "annual/engine/sections/KreatorOPP.h"
#include "annual/engine/sections/KreatorUS.h"
#include "annual/shell/ribbon/UstawieniaWstazki.h"
#include "annual/shell/ribbon/WarunkiWstazki.h"
#include "annual/shell/ribbon/WstazkaOkna.h"
#include "suite/core/widgets/ribbon/RIBBONSECTION.h"
#include "suite/core/widgets/ribbon/RIBBONTAB.h"
#include "suite/functions/OpenWeb.h"
#include "testsupport/Snapshot.h"

#include <QFileInfo>
#include <QTest>

using namespace kl;
using namespace kl::test;

namespace {

// Each button's caption, its pictures and whether it can be used in the
// four states: no set, set not initialised, set editable, set filed.
struct Regula {
    const char *przycisk;
    int obraz;
    int obrazNieczynny; // 0: none
    bool stany[4];
};

// Rows stand in the ribbon's order, which the first test compares by index; the last row is the
// unnamed button of the E-Deklaracje section.
const Regula kReguly[] = {
    {"Nowy", 6, 0, {true, true, true, true}},
    {"Otwórz", 170, 0, {true, true, true, true}},
    {"Zapisz", 48, 173, {false, false, true, true}},
    {"Drukuj", 4, 174, {false, false, true, true}},
    {"Korekta", 163, 132, {false, false, false, true}},
    {"Opcje", 157, 0, {true, true, true, true}},
    {"Dane osobowe", 79, 175, {false, false, true, false}},
    {"Urzędy skarbowe", 121, 176, {false, false, true, false}},
    {"PIT-11, PIT-40A/11A", 50, 177, {false, false, true, false}},
    {"Importuj", 23, 178, {false, false, true, false}},
    {"Dzieci", 172, 184, {false, false, true, false}},
    {"Wybierz", 171, 181, {false, false, true, false}},
    {"Wyszukaj", 182, 0, {true, true, true, true}},
    {"", 116, 183, {false, false, true, true}},
};

// A column of Regula::stany belongs to the state at the same index here, so a new state needs a
// new column.
const StanZestawu kStany[] = {StanZestawu::Brak, StanZestawu::Niezainicjalizowany, StanZestawu::Edytowalny,
                              StanZestawu::Zlozony};

} // namespace

TEST_F(Wstazka, OneTabFourSectionsFourteenButtonsInTheirOrder)
{
    ASSERT_NE(okno->wstazka, nullptr);
    ASSERT_EQ(okno->wstazka->tabs().size(), 1u);
    const RIBBONTAB &tab = *okno->wstazka->tabs().front();
    EXPECT_TRUE(tab.name.isEmpty());
    QStringList sekcje;
    QStringList przyciski;
    for (const auto &s : tab.sections()) {
        sekcje << s->name;
        for (const auto &b : s->buttons())
            przyciski << b->name;
    }
    EXPECT_EQ(sekcje, QStringList({"Plik", "Dane", "1,5% podatku", "E-Deklaracje"}));
    // Stops here on a wrong count, as the loop below would otherwise index past the end of a
    // shorter list.
    ASSERT_EQ(przyciski.size(), 14);
    for (size_t i = 0; i < std::size(kReguly); ++i)
        EXPECT_EQ(przyciski[int(i)], QString::fromUtf8(kReguly[i].przycisk));
    EXPECT_TRUE(tab.sections()[1]->compactable);
    EXPECT_TRUE(tab.sections()[2]->compactable);
    EXPECT_FALSE(tab.sections()[3]->compactable);
    EXPECT_EQ(okno->wstazka->foreground(), 0);
}

TEST_F(Wstazka, EachButtonFollowsItsRuleInTheFourStatesOfTheSet)
{
    for (size_t s = 0; s < std::size(kStany); ++s) {
        ustaw(kStany[s]);
        for (const Regula &r : kReguly) {
            SCOPED_TRACE(std::string(nazwaStanu(kStany[s])) + ": " + r.przycisk);
            RIBBONBUTTON *b = okno->przycisk(QString::fromUtf8(r.przycisk));
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->image, r.obraz);
            // A button without a second picture holds no value, which is matched to the table's 0.
            EXPECT_EQ(b->imageDisabled.value_or(0), r.obrazNieczynny);
            EXPECT_EQ(b->czyMoznaUzyc(), r.stany[s]);
            // The second picture shows only when the button is unusable and has one: Zapisz shows
            // 173 without a set and 48 with an editable one, while Nowy shows 6 in all four
            // states.
            EXPECT_EQ(b->obrazTeraz(), r.stany[s] || !r.obrazNieczynny ? r.obraz : r.obrazNieczynny);
        }
    }
    ustaw(StanZestawu::Zlozony);
    EXPECT_TRUE(zestawZlozony());
    EXPECT_FALSE(zestawEdytowalny());
}

TEST_F(Wstazka, WindowsThatHaveNotLandedLeaveTheirButtonsUnusable)
{
    // With false the profile comes without these windows, so their buttons stay unusable although
    // the editable state would allow each of them.
    instalujProfil(false);
    ustaw(StanZestawu::Edytowalny);
    for (const char *nazwa : {"Dane osobowe", "PIT-11, PIT-40A/11A", "Importuj", "Dzieci", ""})
        EXPECT_FALSE(okno->przycisk(QString::fromUtf8(nazwa))->czyMoznaUzyc()) << nazwa;
    // The tax-office and organisation wizards are part of this program.
    EXPECT_TRUE(okno->przycisk(QStringLiteral("Urzędy skarbowe"))->czyMoznaUzyc());
    EXPECT_TRUE(okno->przycisk(QStringLiteral("Wybierz"))->czyMoznaUzyc());
}

TEST_F(Wstazka, ClickedButtonsOpenTheirWindowsAndUnusableOnesDoNothing)
{
    QStringList strony;
    auto poprzedniOtwieracz = ustawOtwieraczStron([&](const QString &adres) {
        strony << adres;
        return true;
    });
    int urzedy = 0;
    // Empty until the wizard is called, which tells no call apart from a call with an empty list
    // of forms.
    std::optional<QStringList> formularzeOPP;
    // The empty optional means that no office was chosen; only the calls are counted.
    auto poprzedniUS = std::exchange(KreatorUS::wybor(), [&](bool) {
        ++urzedy;
        return std::optional<WyborUrzedu>();
    });
    auto poprzedniOPP = std::exchange(KreatorOPP::wybor(), [&](const QStringList &f) {
        formularzeOPP = f;
        return std::optional<WyborOPP>();
    });
    const auto kliknij = [this](const char *nazwa) {
        QTest::mouseClick(okno->przycisk(QString::fromUtf8(nazwa))->widget(), Qt::LeftButton);
    };

    // The six buttons clicked next are unusable for a filed set; the unnamed one is left out
    // because it stays usable then.
    ustaw(StanZestawu::Zlozony);
    for (const char *nazwa :
         {"Dane osobowe", "PIT-11, PIT-40A/11A", "Importuj", "Dzieci", "Urzędy skarbowe", "Wybierz"})
        kliknij(nazwa);
    EXPECT_TRUE(otwarte.isEmpty());
    EXPECT_EQ(urzedy, 0);
    EXPECT_FALSE(formularzeOPP);

    ustaw(StanZestawu::Edytowalny);
    for (const char *nazwa : {"Dane osobowe", "PIT-11, PIT-40A/11A", "Importuj", "Dzieci", "",
                              "Urzędy skarbowe", "Wybierz", "Wyszukaj"})
        kliknij(nazwa);
    // Only commands that open a window are recorded here, in click order; the last three clicks go
    // to the two choosers and the page opener.
    EXPECT_EQ(otwarte, QStringList({"KreatorDO", "KreatorPit11", "ImportowanieWybor", "KreatorDzieci",
                                    "PlanEDeklaracji"}));
    EXPECT_EQ(urzedy, 1);
    // DSF-1 carries no organisation request: the wizard is offered no form.
    EXPECT_EQ(formularzeOPP, QStringList());

    // A host in the settings replaces the default one, while the path stays the same; the defaults
    // return right after the click.
    ustawieniaWstazki().hostMinisterstwaFinansow = QStringLiteral("finanse.test");
    kliknij("Wyszukaj");
    ustawieniaWstazki() = UstawieniaWstazki();
    EXPECT_EQ(strony, QStringList({"https://www.podatki.gov.pl/pp/wyszukiwarki/wyszukiwarka-opp",
                                   "https://finanse.test/pp/wyszukiwarki/wyszukiwarka-opp"}));

    // The three functions refer to local variables, so they must not stay installed after the
    // test.
    ustawOtwieraczStron(poprzedniOtwieracz);
    KreatorUS::wybor() = poprzedniUS;
    KreatorOPP::wybor() = poprzedniOPP;
}

TEST_F(Wstazka, NewRunsTheNewSetWizardAfterClosingTheSet)
{
    QTest::mouseClick(okno->przycisk(QStringLiteral("Nowy"))->widget(), Qt::LeftButton);
    EXPECT_EQ(otwarte, QStringList({"OknoNowegoZestawu"}));
}

TEST_F(Wstazka, MenuButtonsShowTheirMenuAnchoredAtTheButton)
{
    ustaw(StanZestawu::Edytowalny);
    for (const char *nazwa : {"Zapisz", "Drukuj", "Opcje"}) {
        menu.reset();
        RIBBONBUTTON *b = okno->przycisk(QString::fromUtf8(nazwa));
        QTest::mouseClick(b->widget(), Qt::LeftButton);
        ASSERT_TRUE(menu) << nazwa;
        EXPECT_EQ(kotwicaMenu, b->widget()) << nazwa;
    }
    // The variable holds the last menu shown, so Opcje has to stay last in the loop.
    EXPECT_EQ(menu->item(1).caption, QStringLiteral("Pokazuj informacje o ograniczeniach"));
}

TEST_F(Wstazka, SnapshotOfTheRibbon)
{
    ustaw(StanZestawu::Edytowalny);
    // Brings the buttons into line with the new state before the picture is taken.
    okno->wstazka->odswiez();
    const QString plik = saveSnapshot(okno->wstazka, QStringLiteral("shell/wstazka-zestaw-edytowalny"));
    EXPECT_TRUE(QFileInfo::exists(plik));
    ustaw(StanZestawu::Brak);
    okno->wstazka->odswiez();
    EXPECT_TRUE(QFileInfo::exists(saveSnapshot(okno->wstazka, QStringLiteral("shell/wstazka-bez-zestawu"))));
}

namespace {

// Each section as "caption: button, button", with "*" after a section that
// is not compactable.
QStringList zawartosc(const RIBBON &w)
{
    QStringList wynik;
    for (const auto &s : w.tabs().front()->sections()) {
        QStringList przyciski;
        for (const auto &b : s->buttons())
            przyciski << b->name;
        // The unnamed button adds nothing, so its section comes out as "E-Deklaracje*: " with a
        // trailing blank that the expected lists need too.
        wynik << s->name + (s->compactable ? QString() : QStringLiteral("*")) + QStringLiteral(": ") +
                     przyciski.join(QStringLiteral(", "));
    }
    return wynik;
}

// A one-element list, so that + joins whole sections; kDane and kPomoc are plain strings, to which
// a further button can be appended.
const QStringList kPlik = {"Plik: Nowy, Otwórz, Zapisz, Drukuj, Korekta, Opcje"};
// "PIT-11, PIT-40A/11A" is one caption with a comma in it, not two buttons.
const QString kDane = QStringLiteral("Dane: Dane osobowe, Urzędy skarbowe, PIT-11, PIT-40A/11A, Importuj");
const QString kPomoc = QStringLiteral("Pomoc: Aktualizacja, Pomoc");

} // namespace

TEST_F(Wstazka, OlderYearsProgramsHaveTheirOwnRibbons)
{
    const QStringList model = kPlik + QStringList{kDane + QStringLiteral(", Dzieci"),
                                                  "1,5% podatku: Wybierz, Wyszukaj", "E-Deklaracje*: "};
    const QStringList lata2020 =
        kPlik + QStringList{kDane, "Odliczenia: Internet, Dzieci", "1% podatku: Wybierz, Wyszukaj",
                            "E-Deklaracje*: ", kPomoc};
    // Compared with the 2020 ribbon, Korekta and Wybierz are missing, and the section left with
    // Wyszukaj alone is not compactable.
    const QStringList lata2018 = QStringList{"Plik: Nowy, Otwórz, Zapisz, Drukuj, Opcje",
                                             kDane,
                                             "Odliczenia: Internet, Dzieci",
                                             "1% podatku*: Wyszukaj",
                                             "E-Deklaracje*: ",
                                             kPomoc};
    const std::pair<int, QStringList> lata[] = {
        {2024, model},    {2023, model},    {2022, model + QStringList{kPomoc}},
        {2021, lata2020}, {2020, lata2020}, {2019, lata2018},
        {2018, lata2018},
    };
    QWidget rodzic;
    for (const auto &[rok, oczekiwana] : lata) {
        SCOPED_TRACE(rok);
        // The content is built from the installed profile, so the year must be set before the
        // ribbon is filled.
        instalujProfil(true, rok);
        RIBBON w(&rodzic, QPoint(0, 0), QSize(1280, 100));
        zbudujZawartoscWstazki(w);
        EXPECT_EQ(zawartosc(w), oczekiwana);

        // A filed set: from 2020 its data can no longer be changed. (The
        // 2018 program has no DSF-1 to file; it shares 2019's rule.)
        if (rok == 2018)
            continue;
        ustaw(StanZestawu::Zlozony);
        ASSERT_TRUE(zestawZlozony());
        // Of the years reaching this line only 2019 gives true; 2020 to 2024 give false.
        EXPECT_EQ(w.przycisk(QStringLiteral("Dane osobowe"))->czyMoznaUzyc(), rok <= 2019);
        EXPECT_EQ(w.przycisk(QStringLiteral("Dzieci"))->czyMoznaUzyc(), rok <= 2019);
        // The ribbons of 2022 and later have no such button, and the lookup then gives null.
        if (RIBBONBUTTON *internet = w.przycisk(QStringLiteral("Internet"))) {
            EXPECT_EQ(internet->image, 126);
            EXPECT_EQ(internet->imageDisabled, 179);
            EXPECT_FALSE(internet->czyMoznaUzyc());
        }
    }
}

TEST_F(Wstazka, OlderYearsCommandsRunWhenTheyHaveLanded)
{
    instalujProfil(true, 2020);
    QWidget rodzic;
    RIBBON w(&rodzic, QPoint(0, 0), QSize(1280, 100));
    zbudujZawartoscWstazki(w);
    ustaw(StanZestawu::Edytowalny);
    RIBBONBUTTON *internet = w.przycisk(QStringLiteral("Internet"));
    RIBBONBUTTON *aktualizacja = w.przycisk(QStringLiteral("Aktualizacja"));
    // The set is editable, so it is the commands not yet set that keep both buttons unusable.
    EXPECT_FALSE(internet->czyMoznaUzyc());
    EXPECT_FALSE(aktualizacja->czyMoznaUzyc());

    QStringList uruchomione;
    // Commands are looked up when a button is used, so setting them after the ribbon was built
    // still takes effect.
    poleceniaWstazki().KreatorInternet = [&] { uruchomione << QStringLiteral("KreatorInternet"); };
    poleceniaWstazki().SPRAWDZWERSJE = [&] { uruchomione << QStringLiteral("SPRAWDZWERSJE"); };
    poleceniaWstazki().POMOCTECHNICZNA = [&] { uruchomione << QStringLiteral("POMOCTECHNICZNA"); };
    EXPECT_TRUE(internet->kliknij());
    EXPECT_TRUE(aktualizacja->kliknij());
    EXPECT_TRUE(w.przycisk(QStringLiteral("Pomoc"))->kliknij());
    // Back to the default commands, because the ones above refer to a local list.
    poleceniaWstazki() = PoleceniaWstazki();
    EXPECT_EQ(uruchomione, QStringList({"KreatorInternet", "SPRAWDZWERSJE", "POMOCTECHNICZNA"}));
}
