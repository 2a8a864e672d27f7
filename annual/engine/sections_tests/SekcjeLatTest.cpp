/*
 * Checks how the shared sections differ between the tax years 2018 to 2024, and that the two
 * wizards give the focus back. ProgramRoku installs a year's profile for a scope, and SekcjeLat
 * wraps drawing and field adding in it, so each result belongs to one year. Most drawing tests
 * take the 2024 picture as the model and state which years must equal it pixel by pixel, while
 * others compare heights, counts and positions. PowrotFocusu works on shared state instead: it
 * sets the main window, the active return and the wizards' choice hooks, and clears them after
 * each test.
 */
#include "RysunekStrony.h"

#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/sections/KreatorOPP.h"
#include "annual/engine/sections/KreatorUS.h"
#include "annual/engine/sections/SekcjaArt45Ust3c.h"
#include "annual/engine/sections/SekcjaKDR.h"
#include "annual/engine/sections/SekcjaNalezneZaliczki.h"
#include "annual/engine/sections/SekcjaRamkaZMiesiacami.h"
#include "annual/engine/sections/SekcjaWniosekOPP.h"
#include "annual/engine/sections/SekcjeIdentyfikacja.h"
#include "annual/engine/sections/SekcjeNipPesel.h"
#include "annual/engine/sections/SekcjeStrony.h"
#include "annual/profile/YearProfile.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/functions/ScriptedDialogs.h"
#include "suite/printer/PrzestrzenPrezentacji.h"
#include "testsupport/Snapshot.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace kl::test {
namespace {

// The program of one tax year for the length of a scope.
class ProgramRoku {
public:
    // The profile is frozen before it is installed, and the one it replaces is kept. The installed
    // profile is shared by the whole program, so it must be put back for later tests.
    explicit ProgramRoku(int rok)
    {
        auto p = YearProfile::dlaRoku(rok);
        p->zamroz();
        m_poprzedni = zainstalujProfil(p);
    }
    // Puts back whichever profile was active before, so nested scopes unwind correctly as long as
    // they end in reverse order, which local variables do.
    ~ProgramRoku() { zainstalujProfil(m_poprzedni); }

private:
    std::shared_ptr<const YearProfile> m_poprzedni;
};

const int kLata[] = {2018, 2019, 2020, 2021, 2022, 2023, 2024};

// The shared sections as each year's program draws and adds them.
class SekcjeLat : public RysunekStrony {
protected:
    using RysunekStrony::narysuj;
    // Declaring this overload would hide the base class's one-argument narysuj, which the using
    // line keeps visible. The picture is returned by value and is complete before the year is
    // taken back.
    QImage narysuj(int rok, const std::function<void(Formularz &)> &tlo)
    {
        ProgramRoku program(rok);
        return narysuj(tlo);
    }
    // Draws from y 2500 under a year: how far y and the number went.
    std::pair<double, int> kroki(int rok, const std::function<void(Formularz &, double &, int &)> &rysuj)
    {
        double y = 0;
        int nr = 0;
        narysuj(rok, [&](Formularz &f) {
            y = 2500;
            // The number starts at 100 again with each run of the callback, and the same 100 is
            // subtracted below.
            nr = 100;
            rysuj(f, y, nr);
        });
        return {2500 - y, nr - 100};
    }
    // Adds fields from y 2500 under a year: how far y went, and the page.
    std::pair<double, std::shared_ptr<Formularz>>
    pola(int rok, int ile, const std::function<void(Formularz &, double &, int &)> &dodaj)
    {
        // The year holds only while the fields are added. Callers read the returned page after the
        // former profile is back, so what they see was fixed at the time of adding.
        ProgramRoku program(rok);
        auto f = std::make_shared<Formularz>(ile, 2100, 2950, 800, 1123, nullptr, nullptr);
        double y = 2500;
        int n = 1;
        dodaj(*f, y, n);
        EXPECT_EQ(n, ile + 1) << rok;
        return {2500 - y, f};
    }
};

TEST_F(SekcjeLat, PageNumberBoxOfThe2019Forms)
{
    const auto rysuj = [](Formularz &f) { NUMERSTRONY(f, QStringLiteral("PIT-36"), 27, 1, 11); };
    const QImage model = narysuj(2024, rysuj);
    for (const int rok : kLata) {
        if (rok != 2019) {
            // Whole pictures are compared, so any stray difference on the page fails the year, not
            // just one in the number box.
            EXPECT_EQ(narysuj(rok, rysuj), model) << rok;
        }
    }
    const QImage img2019 = narysuj(2019, rysuj);
    saveSnapshot(img2019, QStringLiteral("sections/numer-strony-2019"));
    EXPECT_NE(img2019, model);
    // "1/11" in the large letters from x0 + 320: the count stands as tall as
    // the number, where the model writes it small.
    const double x0 = 1530;
    // The strip from 226 to 236 is the upper part of the box. Small figures put less ink there
    // than large ones, so more ink than in the model means a taller count.
    EXPECT_GT(ink(img2019, x0 + 360, 226, x0 + 398, 236), ink(model, x0 + 360, 226, x0 + 398, 236));
    // The frame and the divider stay where they were.
    EXPECT_GT(ink(img2019, x0 + 288, 204, x0 + 292, 236), 5);
    EXPECT_GT(ink(img2019, x0 + 396, 204, x0 + 404, 236), 5);
}

TEST_F(SekcjeLat, IdentifierCaptionKeepsItsBracketsBefore2022)
{
    for (const int rok : kLata) {
        // The last argument is an empty note, which is not the same as leaving it out. Up to 2021
        // the brackets are still written around the empty text, giving " () podatnika"; from 2022
        // they go too, leaving " podatnika".
        auto [dy, f] = pola(rok, 3, [](Formularz &s, double &y, int &n) {
            FORMULARZDODAJPOLADANYCHNIPPESEL(s, y, n, true, 1, QStringLiteral("podatnika"), {}, QString());
        });
        EXPECT_EQ(dy, 80);
        EXPECT_EQ(f->pole(1)->aNiepotrzebneSkreslic->at(4),
                  rok <= 2021 ? QStringLiteral(" () podatnika") : QStringLiteral(" podatnika"))
            << rok;
        // A note given reads the same in every year.
        auto z = pola(rok, 3, [](Formularz &s, double &y, int &n) {
                     // Here the note is left to its default, which brings the usual words in
                     // brackets.
                     FORMULARZDODAJPOLADANYCHNIPPESEL(s, y, n, true, 2, QStringLiteral("małżonka"));
                 }).second;
        EXPECT_EQ(z->pole(1)->aNiepotrzebneSkreslic->at(4),
                  QStringLiteral(" (niepotrzebne skreślić) małżonka"));
    }
}

TEST_F(SekcjeLat, ShortIdentificationHasThePitOLayoutFrom2023)
{
    for (const int rok : kLata) {
        const bool pitO = rok >= 2023;
        auto f = pola(rok, 3, [](Formularz &s, double &y, int &n) {
                     FORMULARZDODAJPOLADANYCHIDENTYFIKACYJNYCHKROTKO(s, y, n, QStringLiteral("PIT/O"), false);
                 }).second;
        // Both layouts end at the same place, 185 + 630 = 815 and 255 + 560 = 815. The surname
        // only grows to the left, and the second field stays at 855 in every year.
        EXPECT_EQ(f->pole(1)->pos, QPoint(pitO ? 185 : 255, 2425)) << rok;
        EXPECT_EQ(f->pole(1)->size.width(), pitO ? 630 : 560) << rok;
        EXPECT_EQ(f->pole(2)->pos.x(), 855) << rok;
        EXPECT_FALSE(f->pole(3)->editable) << rok;
        const QImage img = narysuj(rok, [](Formularz &s) {
            double y = 2500;
            int nr = 7;
            FORMULARZWYSWIETLDANEIDENTYFIKACYJNEKROTKO(s, y, nr, QStringLiteral("PIT/O"));
        });
        // The surname box's left edge: 165 in the PIT/O layout, else 235.
        EXPECT_EQ(ink(img, 161, 2430, 169, 2490) > 5, pitO) << rok;
        // This strip has ink in both layouts and so cannot tell them apart; the strip at 165 does
        // that.
        EXPECT_GT(ink(img, 231, 2430, 239, 2490), 5) << rok;
    }
}

TEST_F(SekcjeLat, TwoLineArt45SectionTakes185UpTo2020)
{
    for (const int rok : kLata) {
        const bool starszy = rok <= 2020;
        const auto [dy, dn] = kroki(rok, [](Formularz &f, double &y, int &nr) {
            FORMULARZWYSWIETLINFORMACJEODOCHODACHART45UST3C_DWIELINIE(f, y, nr, " K ");
        });
        EXPECT_EQ(dy, starszy ? 185 : 140) << rok;
        EXPECT_EQ(dn, 1) << rok;
        auto [dyPol, f] = pola(rok, 1, [](Formularz &s, double &y, int &n) {
            FORMULARZDODAJPOLAINFORMACJIODOCHODACHART45UST3C_DWIELINIE(s, y, n);
        });
        // Fields and drawing must go down by the same amount, or the sections placed after this
        // one would have their fields beside their boxes.
        EXPECT_EQ(dyPol, dy) << rok;
        // In both cases the field is 5 above the section's end: 2500 - 185 + 5 = 2320 and 2500 -
        // 140 + 5 = 2365.
        EXPECT_EQ(f->pole(1)->pos, QPoint(245, starszy ? 2320 : 2365)) << rok;
        EXPECT_EQ(f->pole(1)->typ, 3);
        // The field lies inside the drawn box.
        const QImage img = narysuj(rok, [](Formularz &s) {
            double y = 2500;
            int nr = 120;
            FORMULARZWYSWIETLINFORMACJEODOCHODACHART45UST3C_DWIELINIE(s, y, nr, "K");
        });
        const double dol = 2500 - dy;
        // The first strip follows the lower line of the box along its length, the second its left
        // edge at 235, which is 10 left of the field.
        EXPECT_GT(ink(img, 300, dol - 3, 1900, dol + 3), 300) << rok;
        EXPECT_GT(ink(img, 231, dol + 10, 239, dol + 70), 5) << rok;
    }
}

TEST_F(SekcjeLat, PublicBenefitRequestAsksForOnePercentUpTo2021)
{
    for (const bool p37 : {false, true}) {
        const auto rysuj = [p37](Formularz &s) {
            double y = 2500;
            int nr = 147;
            FORMULARZWYSWIETLWNIOSEKOJEDNYMPROCENCIE(s, y, nr, "L", p37 ? "PIT-37" : "PIT-36", 137);
        };
        const QImage model = narysuj(2024, rysuj);
        // 2021 is the last year with the old wording, so its picture is the model for 2018 to
        // 2021, as 2024's is for 2022 onwards.
        const QImage jedenProcent = narysuj(2021, rysuj);
        saveSnapshot(jedenProcent, p37 ? QStringLiteral("sections/opp-1-procent-pit37")
                                       : QStringLiteral("sections/opp-1-procent"));
        EXPECT_NE(jedenProcent, model) << p37;
        for (const int rok : kLata)
            EXPECT_EQ(narysuj(rok, rysuj), rok <= 2021 ? jedenProcent : model) << rok << " " << p37;
        // Only the texts change: the boxes and the height stay.
        for (const int rok : {2018, 2024}) {
            // One year from each side of the change is enough here, since the loop above has shown
            // the years on each side to draw alike.
            const auto [dy, dn] = kroki(rok, [p37](Formularz &f, double &y, int &nr) {
                FORMULARZWYSWIETLWNIOSEKOJEDNYMPROCENCIE(f, y, nr, "L", p37 ? "PIT-37" : "", 137);
            });
            EXPECT_EQ(dy, p37 ? 380 : 340) << rok;
            EXPECT_EQ(dn, 4) << rok;
        }
    }
}

TEST_F(SekcjeLat, AdvancePaymentGridIsWholeBefore2020AndIn2019TakesGrosze)
{
    for (const int rok : kLata) {
        // The caller asks for 5 to 8 in every year, but up to 2019 the range has no effect and the
        // full grid comes out: 52 numbers and 700 high instead of 28 and 350.
        const bool calosc = rok <= 2019;
        const auto [dy, dn] =
            kroki(rok, [](Formularz &f, double &y, int &nr) { NALEZNEZALICZKIRYSUJ(f, nr, y, 5, 8); });
        EXPECT_EQ(dy, calosc ? 700 : 350) << rok;
        EXPECT_EQ(dn, calosc ? 52 : 28) << rok;
        // The number of the first total depends on where the grid starts. In the whole grid it is
        // 24 + 7 = 31, while in the part from 5 to 8 the rows of seven begin at once and it is 7.
        auto [dyPol, f] = pola(rok, calosc ? 52 : 28, [](Formularz &s, double &y, int &n) {
            NALEZNEZALICZKIPOLA(s, n, y, true, 5, 8);
        });
        EXPECT_EQ(dyPol, dy) << rok;
        EXPECT_EQ(f->pole(1)->typ, rok == 2019 ? 3 : 1) << rok;
        if (rok == 2019) {
            ASSERT_TRUE(f->pole(1)->zakres);
            EXPECT_TRUE(f->pole(1)->zakres->isNegative());
        }
        // The total column is never typed into.
        EXPECT_FALSE(f->pole(calosc ? 31 : 7)->editable) << rok;
        EXPECT_TRUE(f->pole(1)->editable) << rok;
    }
}

TEST_F(SekcjeLat, MonthFrameIsWholeUpTo2020)
{
    for (const int rok : kLata) {
        // The month frame ignores its range one year longer than the advance payment grid does, so
        // 2020 is whole here but partial there.
        const bool calosc = rok <= 2020;
        const auto [dy, dn] = kroki(rok, [](Formularz &f, double &y, int &nr) {
            FORMULARZWYSWIETLRAMKEZMIESIACAMI(f, y, nr, "Podatek", {}, {}, {}, 3, 4);
        });
        EXPECT_EQ(dy, calosc ? 220 : 110) << rok;
        EXPECT_EQ(dn, calosc ? 12 : 6) << rok;
        const double dyPol = pola(rok, calosc ? 12 : 6, [](Formularz &s, double &y, int &n) {
                                 FORMULARZDODAJPOLARAMKIZMIESIACAMI(s, y, n, {}, {}, false, 3, 4);
                             }).first;
        EXPECT_EQ(dyPol, dy) << rok;
    }
}

TEST_F(SekcjeLat, LargeFamilyCardTitleAndCouplesWording)
{
    const auto podatnik = [](Formularz &s) {
        double y = 2500;
        int nr = 223;
        FORMULARZWYSWIETLKDR(s, y, nr, "V");
    };
    // Makes a drawing function for one form name. The name is kept as a pointer, which is sound
    // for the string literals passed in because they last as long as the program.
    const auto malzenstwo = [](const char *formularz) {
        return [formularz](Formularz &s) {
            double y = 2500;
            int nr = 223;
            FORMULARZWYSWIETLKDRMALZENSTWO(s, y, nr, "O", QString::fromLatin1(formularz));
        };
    };
    const QImage model = narysuj(2024, podatnik);
    // Each comparison is itself compared with the expected answer, so a year that wrongly looks
    // like 2018 fails as well as one that wrongly differs from the model.
    for (const int rok : kLata)
        EXPECT_EQ(narysuj(rok, podatnik) == model, rok != 2018) << rok;
    // Only the title grows in 2018: the rest of the section is the same.
    const QImage img2018 = narysuj(2018, podatnik);
    // Picture rows below page y 2415 (below the title).
    const int wiersz = static_cast<int>(img2018.height() - 2415 * 1123.0 / 2950);
    // Page y runs up to 2950 while picture rows count down from the top. For a picture 1123 rows
    // high, 2415 becomes 1123 - 919.3, cut to row 203; the part from there down must be equal.
    EXPECT_EQ(img2018.copy(0, wiersz, img2018.width(), img2018.height() - wiersz),
              model.copy(0, wiersz, model.width(), model.height() - wiersz));
    EXPECT_NE(img2018.copy(0, 0, img2018.width(), wiersz), model.copy(0, 0, model.width(), wiersz));

    for (const int rok : kLata) {
        const QImage p37 = narysuj(rok, malzenstwo("PIT-37"));
        const QImage ogolne = narysuj(rok, malzenstwo("PIT-36"));
        // Up to 2022 the form name makes no difference to the couples' text; from 2023 PIT-37 has
        // wording of its own.
        EXPECT_EQ(p37 == ogolne, rok <= 2022) << rok;
        EXPECT_EQ(ogolne == narysuj(2024, malzenstwo("PIT-36")), rok != 2018) << rok;
        const auto [dy, dn] = kroki(rok, [](Formularz &f, double &y, int &nr) {
            FORMULARZWYSWIETLKDRMALZENSTWO(f, y, nr, "O", QStringLiteral("PIT-37"));
        });
        EXPECT_EQ(dy, 160) << rok;
        EXPECT_EQ(dn, 1) << rok;
    }
}

// The office and organisation wizards hand the keys back to the main window.
class PowrotFocusu : public ::testing::Test {
protected:
    // The line edit takes the focus last, so each test begins with the keys away from the main
    // window. Without that, a wizard that never handed them back would pass unnoticed.
    void SetUp() override
    {
        okno.resize(400, 300);
        // A plain QWidget accepts no focus by default, so the policy is needed for the window to
        // receive it at all.
        okno.setFocusPolicy(Qt::StrongFocus);
        okno.show();
        inne.show();
        inne.activateWindow();
        inne.setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&inne));
        GOkno().okno = &okno;
        oAktywneZestawienie() = std::make_shared<FormularzZestawienie>();
    }
    // The window is a member of this fixture and dies with it, so the global pointer to it must be
    // cleared first. The choice hooks outlive the test too and would answer for the wizard in the
    // next one.
    void TearDown() override
    {
        GOkno().okno = nullptr;
        oAktywneZestawienie().reset();
        KreatorUS::wybor() = nullptr;
        KreatorOPP::wybor() = nullptr;
    }
    // Activation comes later through the window system, hence the wait; only then does the focus
    // widget say anything.
    bool oknoMaFocus() { return QTest::qWaitForWindowActive(&okno) && QApplication::focusWidget() == &okno; }

    QWidget okno;
    QLineEdit inne;
};

TEST_F(PowrotFocusu, TaxOfficeWizardReturnsTheFocusHowever)
{
    ScriptedDialogs dialogi;
    oAktywneZestawienie()->nSklada = 1;
    KreatorUS::wybor() = [](bool) {
        return WyborUrzedu{QStringLiteral("Urząd Skarbowy w Kole"), true, false};
    };
    EXPECT_TRUE(KreatorUS().wpisano());
    EXPECT_EQ(oAktywneZestawienie()->aDaneOsobowe[1][2], QStringLiteral("Urząd Skarbowy w Kole"));
    EXPECT_TRUE(oknoMaFocus());

    // Cancelled, the wizard still gives the window back its keys.
    inne.activateWindow();
    inne.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&inne));
    // An empty optional stands for a cancelled choice. The type is written out because the hook
    // has to return an optional with nothing in it.
    KreatorUS::wybor() = [](bool) { return std::optional<WyborUrzedu>(); };
    EXPECT_FALSE(KreatorUS().wpisano());
    EXPECT_TRUE(oknoMaFocus());
}

TEST_F(PowrotFocusu, OrganisationWizardReturnsTheFocus)
{
    KreatorOPP::wybor() = [](const QStringList &) { return WyborOPP{{}, QStringLiteral("0000270809"), {}}; };
    // Nothing counts as filled in here, yet the focus must return all the same.
    EXPECT_EQ(KreatorOPP().wpisane(), 0);
    EXPECT_TRUE(oknoMaFocus());
}

TEST_F(PowrotFocusu, WizardThatDoesNotOpenLeavesTheFocusAlone)
{
    // No office list: nothing opened, so nothing to hand back.
    ScriptedDialogs dialogi;
    // No choice hook is set in this test, and the temporary wizard is gone at the end of the
    // statement. The events are then processed so that a focus change still waiting in the queue
    // would show.
    KreatorUS();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), &inne);
}

} // namespace
} // namespace kl::test
