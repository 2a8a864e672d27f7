/*
 * Prints the form shown on screen through the print job and checks the job's outcome, its name,
 * the colours in force while pages are printed and the state left behind. The fixture opens the
 * test form, then hooks the printer choice and the page callback, so a job runs without a dialog
 * and each page it reaches leaves a snapshot. Some tests run the job in one call, while others
 * start it, print the form and end it step by step to look at the state in between. Printer state,
 * colours and the document's name are global, so the teardown has to put them back before the next
 * test.
 */
#include "NagrywajaceWyjscie.h"
#include "PanelTestowy.h"

#include "annual/document/Serializator.h"
#include "annual/engine/FormularzUruchom.h"
#include "annual/engine/FormularzWydruk.h"
#include "basics/bridge/KLZestawFormularzy.h"
#include "suite/functions/ScriptedDialogs.h"
#include "suite/printer/DrukarkaZadanie.h"
#include "suite/printer/Kolory.h"
#include "suite/printer/WyjscieDruku.h"
#include "testsupport/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace kl::test {

namespace {

// The screen colours of the shaded areas, apart from every print colour.
const int EKRAN_SZARY = kolorRGB(10, 20, 30);
const int EKRAN_CIEMNY = kolorRGB(40, 50, 60);
const int EKRAN_KOLOR = kolorRGB(70, 80, 90);

} // namespace

// The test page's PIT-37 shown, and a printer choice that hands out a
// recording output (or a PDF file) without a dialog.
class WydrukFormularza : public Panel {
protected:
    // The base fixture must come first, as opening the form needs its window, profile and set. The
    // colours are set after opening and before any job, so they are the values a job has to give
    // back.
    void SetUp() override
    {
        Panel::SetUp();
        otworz();
        StanFormularzy &s = stanFormularzy();
        s.FormSzary = EKRAN_SZARY;
        s.FormCiemny = EKRAN_CIEMNY;
        s.FormKolor = EKRAN_KOLOR;
        // This name leads the job's name; the test that clears it gets the set's own default name
        // instead.
        oSerializator().oDane->Nazwa = QStringLiteral("Kowalski");
        wybor.wyjscie = wyjscie;
        StanDrukarki &d = stanDrukarki();
        // The hook stands in for the printer dialog. An empty optional means the choice was given
        // up; otherwise it answers with whatever the test last put into `wybor`, so a test may
        // change that member right up to the job.
        d.wybor = [this](const StanDrukarki &) {
            ++wyborow;
            return anulujWybor ? std::optional<WyborDrukarki>() : std::optional<WyborDrukarki>(wybor);
        };
        // Called for a page during printing, which makes it the place to see the temporary print
        // colours. A colour that is not set is recorded as -1, so it cannot pass for one of the
        // expected colours.
        d.strony = [this](int n) {
            const StanFormularzy &st = stanFormularzy();
            strony.push_back({n, st.FormSzary.value_or(-1), st.FormCiemny.value_or(-1),
                              st.FormKolor.value_or(-1), st.WTrakcieDrukowania});
            // The answer decides whether the page is printed: 0 leaves it out, 1 lets it through.
            return pomijaj.contains(n) ? 0 : 1;
        };
    }
    // Both hooks capture this fixture, so they must go before it is destroyed. The kept printer
    // and the open job are global too and would otherwise carry this test's output into the next
    // one.
    void TearDown() override
    {
        StanDrukarki &d = stanDrukarki();
        d.wybor = nullptr;
        d.strony = nullptr;
        d.DrukarkaOstatniaObiekt.reset();
        oDruk().reset();
        oSerializator().oDane->init();
        Panel::TearDown();
    }

    // What the page hook saw for one page: its number, the three shading colours and whether the
    // printing flag was up.
    struct Strona {
        int n;
        int szary, ciemny, kolor;
        bool wTrakcie;
    };

    ScriptedDialogs okna;
    // Shared, so the counters can still be read after the job has let go of its output.
    std::shared_ptr<NagrywajaceWyjscie> wyjscie = std::make_shared<NagrywajaceWyjscie>();
    WyborDrukarki wybor;
    bool anulujWybor = false;
    int wyborow = 0;
    // Page numbers the page hook answers with 0.
    QList<int> pomijaj;
    std::vector<Strona> strony;
};

// Takes the real PDF route: the file is turned into bitmaps by an outside tool, and ink is looked
// for at points worked out from the print area. Without the tool the test is skipped, not failed.
TEST_F(WydrukFormularza, APrintedFormGoesToPdfWithItsPagesOnA4)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    const QString katalog = artefactsDir() + QStringLiteral("/pages");
    QDir().mkpath(katalog);
    const QString plik = katalog + QStringLiteral("/formularz-pit37.pdf");
    // A file left from an earlier run would satisfy the existence check below even if nothing were
    // written.
    QFile::remove(plik);
    // Starting from an empty choice drops the recording output set up by the fixture, so the job
    // has to make a PDF of its own.
    wybor = WyborDrukarki();
    wybor.pdf = true;
    wybor.plik = plik;
    // A known neutral grey, read back from the bitmap at the end of the test.
    stanFormularzy().FormCiemny = kolorRGB(191, 191, 191);

    FormularzWydruk w;
    ASSERT_TRUE(w.Drukuj(false));
    EXPECT_EQ(stanDrukarki().NazwaWydruku, QStringLiteral("Kowalski Pit-37"));
    EXPECT_FALSE(oDruk());
    EXPECT_FALSE(stanFormularzy().WTrakcieDrukowania);
    ASSERT_TRUE(QFile::exists(plik));

    // Units are tenths of a millimetre, 254 to the inch. At 50 dots per inch A4 comes to 2100 /
    // 254 * 50 = 413.4 by 584.6 pixels, hence the tolerance of 1.5 in the size checks.
    constexpr int DPI = 50;
    const QString png = katalog + QStringLiteral("/formularz-pit37");
    QProcess p;
    p.start(pdftoppm, {QStringLiteral("-r"), QString::number(DPI), QStringLiteral("-png"), plik, png});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(png + QStringLiteral("-2.png")));
    // The missing third bitmap shows that the form's two pages brought no extra sheet.
    EXPECT_FALSE(QFile::exists(png + QStringLiteral("-3.png")));
    QImage arkusz(png + QStringLiteral("-1.png"));
    ASSERT_FALSE(arkusz.isNull());
    EXPECT_NEAR(arkusz.width(), 2100 / 254.0 * DPI, 1.5);
    EXPECT_NEAR(arkusz.height(), 2970 / 254.0 * DPI, 1.5);

    // A4 is wider than 2050 units, so the area lost its margin and then took
    // the forms' sheet proportions.
    const auto &pole = w.obszarWydruku();
    EXPECT_DOUBLE_EQ(pole[2], 0);
    EXPECT_DOUBLE_EQ(pole[3], 0);
    // 2100 less 60 is 2040. The height follows from the proportions 2110 to 2960 and comes to
    // about 2861.8.
    EXPECT_DOUBLE_EQ(pole[4], 2040);
    EXPECT_NEAR(pole[5], 2040 * 2960 / 2110.0, 1e-9);

    // The page goes onto the area as printing scales it (16.5 mm and 20 mm
    // of the sheet's edges are cut off, the rest enlarged to match).
    const double W = pole[4], H = pole[5];
    // With W = 2040 the whole page is drawn 2365.4 units wide and shifted left by 160.3, so its
    // outer strips fall off the area. The vertical pair below works the same way on a page height
    // of 2950.
    const double wX = W + 335 * W / 2100, X = 165 * W / 2100;
    const double wY = H + 350 * H / 2950, Y = 200 * H / 2950;
    // Turns a page point, y upwards, into a bitmap pixel, y downwards. For x = 1000: 1000 * 2365.4
    // / 2100 - 160.3 = 966.1 units, which is pixel 190.
    const auto gdzie = [&](double x, double y) {
        return QPoint(static_cast<int>(std::lround((x * wX / 2100 - X) / 254.0 * DPI)),
                      static_cast<int>(std::lround((2970 - (y * wY / 2950 - Y)) / 254.0 * DPI)));
    };
    EXPECT_GT(atramentWokol(arkusz, gdzie(1000, LINIA_GORNA), 1), 0);
    EXPECT_GT(atramentWokol(arkusz, gdzie(1000, LINIA_DOLNA), 1), 0);
    // 60 page units above the line are about 13 pixels, well clear of it. The blank spot shows
    // that the ink found above belongs to the line and not to a filled area.
    EXPECT_EQ(atramentWokol(arkusz, gdzie(1000, LINIA_GORNA + 60), 2), 0);
    // The comb's digits, and nothing right of its third box.
    EXPECT_GT(atramentWokol(arkusz, gdzie(250, 2030), 3), 0);
    EXPECT_EQ(atramentWokol(arkusz, gdzie(550, 2035), 2), 0);
    // A PDF keeps the screen's shading.
    const QColor odcien(arkusz.pixel(gdzie(350, 2700)));
    // The margin of 6 allows for small colour differences from rendering the PDF.
    EXPECT_NEAR(odcien.red(), 191, 6);
    EXPECT_NEAR(odcien.blue(), 191, 6);
}

// On paper, no shading means white whatever the mono switch says, and shading with mono gives
// three fixed greys. Shading in colour keeps the screen's values, and so does a PDF, even with
// shading switched off.
TEST_F(WydrukFormularza, PrintColoursFollowTheShadingMonoAndPdfSwitches)
{
    const int bialy = kolorRGB(255, 255, 255);
    struct Przypadek {
        bool zacieniowanie, mono, pdf;
        int szary, ciemny, kolor;
    } przypadki[] = {
        {false, false, false, bialy, bialy, bialy},
        {false, true, false, bialy, bialy, bialy},
        {true, true, false, kolorRGB(217, 217, 217), kolorRGB(191, 191, 191), kolorRGB(180, 180, 180)},
        {true, false, false, EKRAN_SZARY, EKRAN_CIEMNY, EKRAN_KOLOR},
        {false, false, true, EKRAN_SZARY, EKRAN_CIEMNY, EKRAN_KOLOR},
        {true, true, true, EKRAN_SZARY, EKRAN_CIEMNY, EKRAN_KOLOR},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(testing::Message() << p.zacieniowanie << p.mono << p.pdf);
        wybor.zacieniowanie = p.zacieniowanie;
        wybor.mono = p.mono;
        wybor.pdf = p.pdf;
        // The hook appends, so without this the count of two pages would fail from the second case
        // on.
        strony.clear();
        ASSERT_TRUE(FormularzWydruk().Drukuj(false));
        ASSERT_EQ(strony.size(), 2u);
        for (const Strona &s : strony) {
            EXPECT_EQ(s.szary, p.szary);
            EXPECT_EQ(s.ciemny, p.ciemny);
            EXPECT_EQ(s.kolor, p.kolor);
            EXPECT_TRUE(s.wTrakcie);
        }
        // The print colours last just for the job; afterwards the screen must have its own back.
        const StanFormularzy &st = stanFormularzy();
        EXPECT_EQ(st.FormSzary, EKRAN_SZARY);
        EXPECT_EQ(st.FormCiemny, EKRAN_CIEMNY);
        EXPECT_EQ(st.FormKolor, EKRAN_KOLOR);
    }
}

TEST_F(WydrukFormularza, EmptyPlacesAreAskedOneByOneAndNoPrintsNothingOfTheForm)
{
    // Replaces the form's check with one that reports two unfilled places. Entry 0 holds the
    // form's name and the later ones the places. The blanks around the texts are deliberate: the
    // questions expected below show them trimmed.
    stanFormularzy().SprawdzFormularz = [] {
        auto &p = FormularzPoprawny();
        p[0] = {QStringLiteral(" PIT-37 "), false};
        p.push_back({QStringLiteral(" w poz.1 "), false});
        p.push_back({QStringLiteral("w poz.29"), false});
        return Value(1);
    };
    const QString pierwsze =
        QStringLiteral("Żadne pole w poz.1 formularza PIT-37 nie zostało wypełnione. Czy na "
                       "pewno chcesz wydrukować wybrany formularz?");
    const QString drugie =
        QStringLiteral("Żadne pole w poz.29 formularza PIT-37 nie zostało wypełnione. Czy na "
                       "pewno chcesz wydrukować wybrany formularz?");
    // The answers are given in order. The last case needs a single one, because a No ends the
    // asking at once and the second place is never mentioned.
    struct Przypadek {
        std::vector<bool> odpowiedzi;
        QStringList pytania;
        bool wynik;
    } przypadki[] = {
        {{true, true}, {pierwsze, drugie}, true},
        {{true, false}, {pierwsze, drugie}, false},
        {{false}, {pierwsze}, false},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.pytania.size());
        // Fresh for each case, so the texts compared below are this case's questions alone.
        ScriptedDialogs dialogi;
        for (bool o : p.odpowiedzi)
            dialogi.answer(o);
        strony.clear();
        auto w = std::make_shared<NagrywajaceWyjscie>();
        wybor.wyjscie = w;
        FormularzWydruk zadanie;
        ASSERT_TRUE(zadanie.Rozpocznij());
        EXPECT_EQ(zadanie.DrukujFormularz(), p.wynik);
        EXPECT_EQ(dialogi.texts(DialogKind::Question), p.pytania);
        for (const ShownDialog &d : dialogi.shown())
            EXPECT_EQ(d.caption, QStringLiteral("Pytanie"));
        // A refusal comes before the first page, so the page hook is not even called.
        EXPECT_EQ(strony.size(), p.wynik ? 2u : 0u);
        EXPECT_EQ(w->rysunki > 0, p.wynik);
        // After a printed form the flag stays up while the job is open, whereas a refusal leaves
        // it down. The screen colours are already back in both cases.
        EXPECT_EQ(stanFormularzy().WTrakcieDrukowania, p.wynik);
        EXPECT_EQ(stanFormularzy().FormKolor, EKRAN_KOLOR);
        // Yes marks the place as let through.
        if (p.wynik) {
            // Index 2 is the second place asked about; its text is emptied and its flag turned to
            // true.
            EXPECT_EQ(FormularzPoprawny()[2], WpisSprawdzenia(QString(), true));
        }
        // The job stays open until it is ended.
        EXPECT_EQ(oDruk(), w);
        EXPECT_TRUE(zadanie.Zakoncz());
        EXPECT_EQ(w->zakonczen, 1);
        EXPECT_FALSE(oDruk());
    }
}

// The limit is a width above 2050: 2051 becomes 1991, while 2050 stays whole. The area is then the
// largest one of 2110 to 2960 that fits, so paper of 2100 by 2000 gives a height of 1940 and a
// width of about 1382.9.
TEST_F(WydrukFormularza, AWidePaperLosesSixtyUnitsOfWidthAndHeight)
{
    struct Przypadek {
        QSizeF papier;
        double szerokosc, wysokosc;
    } przypadki[] = {
        // The width binds after the sheet's proportions are taken.
        {{2051, 2970}, 1991, 1991 * 2960 / 2110.0},
        {{2050, 2970}, 2050, 2050 * 2960 / 2110.0},
        // The height binds: it shows the 60 taken off it.
        {{2100, 2000}, 1940 * 2110 / 2960.0, 1940},
        {{2050, 2000}, 2000 * 2110 / 2960.0, 2000},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.papier.width());
        // The paper size is fixed when the output is constructed, so each case needs its own.
        wybor.wyjscie = std::make_shared<NagrywajaceWyjscie>(p.papier);
        FormularzWydruk w;
        ASSERT_TRUE(w.Rozpocznij());
        EXPECT_NEAR(w.obszarWydruku()[4], p.szerokosc, 1e-9);
        EXPECT_NEAR(w.obszarWydruku()[5], p.wysokosc, 1e-9);
        w.Zakoncz();
    }
}

// A new sheet is started between two printed pages, not before each page. With both pages left out
// nothing is drawn, yet the job still counts as successful.
TEST_F(WydrukFormularza, PagesTheLibraryLeavesOutTakeNoSheet)
{
    struct Przypadek {
        QList<int> pominiete;
        int noweArkusze;
        bool rysowano;
    } przypadki[] = {
        {{}, 1, true},
        // Page 2 is the job's first printed page: no new sheet before it.
        {{1}, 0, true},
        {{2}, 0, true},
        {{1, 2}, 0, false},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.pominiete.size());
        pomijaj = p.pominiete;
        auto w = std::make_shared<NagrywajaceWyjscie>();
        wybor.wyjscie = w;
        ASSERT_TRUE(FormularzWydruk().Drukuj());
        EXPECT_EQ(w->arkusze, p.noweArkusze);
        EXPECT_EQ(w->rysunki > 0, p.rysowano);
    }
}

// The choice is asked for once, and an empty answer ends the job before any page or output is
// touched.
TEST_F(WydrukFormularza, GivingUpThePrinterChoicePrintsNothing)
{
    anulujWybor = true;
    EXPECT_FALSE(FormularzWydruk().Drukuj());
    EXPECT_EQ(wyborow, 1);
    EXPECT_FALSE(stanFormularzy().WTrakcieDrukowania);
    EXPECT_TRUE(strony.empty());
    EXPECT_EQ(wyjscie->zakonczen, 0);
}

TEST_F(WydrukFormularza, StartingWithoutThePrinterChoiceStillNamesTheJob)
{
    ASSERT_TRUE(WYBORDRUKARKI());
    ASSERT_EQ(wyborow, 1);
    // A name left over from elsewhere, which starting the job has to replace.
    PROPONOWANANAZWAWYDRUKU(QStringLiteral("inna"));
    oSerializator().oDane->Nazwa.clear();

    FormularzWydruk w;
    // With true the job takes over the printer chosen above, so the count of choices stays at one.
    EXPECT_TRUE(w.Rozpocznij(true));
    EXPECT_EQ(wyborow, 1);
    // The choice was not reset either.
    EXPECT_TRUE(stanDrukarki().DrukarkaOstatniaObiekt);
    // No personal data: the set's own default name.
    EXPECT_EQ(stanDrukarki().NazwaWydruku, QStringLiteral("Zestawienie roczne 2024 Pit-37"));
    EXPECT_EQ(NazwaWydruku(), stanDrukarki().NazwaWydruku);
    EXPECT_TRUE(w.DrukujFormularz());
    EXPECT_TRUE(w.Zakoncz());
    EXPECT_EQ(wyjscie->zakonczen, 1);

    // With the taxpayer's name the set's suggested name leads the job's.
    oAktywneZestawienie()->aDaneOsobowe[1][3] = QStringLiteral("Jan");
    // Fields 3 and 4 of person 1 now lead the name, and the set's default wording gives way to
    // them.
    oAktywneZestawienie()->aDaneOsobowe[1][4] = QStringLiteral("Nowak");
    FormularzWydruk drugi;
    EXPECT_TRUE(drugi.Rozpocznij(true));
    EXPECT_EQ(stanDrukarki().NazwaWydruku, QStringLiteral("Jan Nowak 2024 Pit-37"));
    drugi.Zakoncz();
}

// The first job leaves its choice behind. Opening and printing in one go must use it again, so the
// same output is ended a second time while the choice count stays at one.
TEST_F(WydrukFormularza, OpenAndPrintUsesTheOutputChosenLastWithoutADialog)
{
    ASSERT_TRUE(FormularzWydruk().Drukuj());
    ASSERT_EQ(wyborow, 1);
    ASSERT_FALSE(oDruk());
    auto fd = oAktywnyFormularzDane();
    ASSERT_TRUE(fd);
    int otwarcia = 0;
    // Put in place of the store's own opener to count the openings; it still has to show the form,
    // or there would be nothing to print.
    fd->bUruchom = [this, &otwarcia](FormularzDane &) {
        ++otwarcia;
        otworzFormularz(0, opisPit37());
    };
    strony.clear();
    fd->UruchomIDrukuj();
    EXPECT_EQ(otwarcia, 1);
    EXPECT_EQ(wyborow, 1);
    EXPECT_EQ(strony.size(), 2u);
    EXPECT_EQ(wyjscie->zakonczen, 2);
}

TEST_F(WydrukFormularza, AnOutputThatCannotBeWrittenIsReported)
{
    // The output answers false when it is ended, as for a file that could not be written. The job
    // must still close and lower its flag after the message.
    wyjscie->wynik = false;
    DRUKUJFORMULARZ();
    EXPECT_EQ(okna.texts(DialogKind::Failure), QStringList{QStringLiteral("Nie udało się zapisać wydruku.")});
    EXPECT_FALSE(oDruk());
    EXPECT_FALSE(stanFormularzy().WTrakcieDrukowania);
}

// Both the open job and the remembered printer must go, otherwise the next print would still reach
// the old one.
TEST_F(WydrukFormularza, AChangeOfPrinterDropsTheKeptPrinter)
{
    ASSERT_TRUE(WYBORDRUKARKI());
    ASSERT_TRUE(oDruk());
    ZMIANADRUKARKAKORZYSTAJZPRINTER();
    EXPECT_FALSE(oDruk());
    EXPECT_FALSE(stanDrukarki().DrukarkaOstatniaObiekt);
}

} // namespace kl::test
