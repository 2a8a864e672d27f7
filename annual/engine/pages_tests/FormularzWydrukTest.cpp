/*
 * Prints form pages to PDF, has pdftoppm turn the file into pictures and checks those, so the
 * tests judge the finished sheet and not the drawing calls. The first test drives the PDF output
 * directly and looks for ink at computed spots; the second goes through the printer choice and the
 * whole job sequence and counts the sheets. Both work on shared state, namely the form state, the
 * DPI factor and the current output oDruk, and have no fixture, so each sets up what it needs.
 * Without pdftoppm they are skipped.
 */
#include "StronaTestowa.h"

#include "annual/engine/StanFormularzy.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/printer/DrukarkaZadanie.h"
#include "suite/printer/PrzestrzenPrezentacji.h"
#include "suite/printer/WyjscieDruku.h"
#include "suite/printer/WyjsciePDF.h"
#include "testsupport/Snapshot.h"
#include "testsupport/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cmath>

namespace kl::test {

namespace {

// The pdftoppm resolution of the first test; naArkusz must use the same value or the probes miss
// their targets.
constexpr int DPI = 50;

// A4 in tenths of a millimetre from the bottom edge, to pixels of the
// rendered sheet.
QPoint naArkusz(double x, double y)
{
    // 254 tenths of a millimetre make an inch, and y is turned over because image rows count
    // downwards: (1000, 2500) becomes pixel (197, 93).
    return QPoint(static_cast<int>(std::lround(x / 254.0 * DPI)),
                  static_cast<int>(std::lround((2970 - y) / 254.0 * DPI)));
}

// Counts ink pixels in a square of side 2r + 1 around p, so r = 0 tests a single pixel. Parts
// beyond the picture's edge count as empty.
int atramentWokol(const QImage &img, QPoint p, int r)
{
    int ile = 0;
    for (int y = p.y() - r; y <= p.y() + r; ++y)
        for (int x = p.x() - r; x <= p.x() + r; ++x)
            if (x >= 0 && y >= 0 && x < img.width() && y < img.height())
                ile += jestAtrament(img.pixel(x, y));
    return ile;
}

} // namespace

TEST(WydrukPdf, ThePrintedPageHasTheScreenLayoutOnA4)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    FORMULARZEINIT();
    DPISCALE::ustawNScale(1.0);
    STWORZBITMAPYFORMULARZY();
    StanFormularzy &s = stanFormularzy();
    s.FormCiemny = 0x40000000 | (191 << 16) | (191 << 8) | 191;

    const QString katalog = artefactsDir() + QStringLiteral("/pages");
    QDir().mkpath(katalog);
    const QString plik = katalog + QStringLiteral("/strona-testowa.pdf");
    // A file left by an earlier run would satisfy the existence check below.
    QFile::remove(plik);
    auto f = zrobStroneTestowa();
    {
        auto pdf = std::make_shared<WyjsciePDF>(plik, QStringLiteral("strona"));
        oDruk() = pdf;
        s.WTrakcieDrukowania = true;
        PrzestrzenPrezentacji &ps = pdf->przestrzen();
        f->Rysuj(&ps, &ps, true, false, {0, 0}, {2100, 2970}, true, false);
        s.WTrakcieDrukowania = false;
        // The local pointer keeps the output alive for zakoncz. The shared one is cleared first,
        // because a failing ASSERT leaves the test at once.
        oDruk().reset();
        ASSERT_TRUE(pdf->zakoncz());
    }
    ASSERT_TRUE(QFile::exists(plik));

    const QString wyjscie = katalog + QStringLiteral("/strona-testowa-pdf");
    QProcess p;
    // With -singlefile the picture is named without a page number, which is the name loaded below.
    p.start(pdftoppm, {QStringLiteral("-r"), QString::number(DPI), QStringLiteral("-png"),
                       QStringLiteral("-singlefile"), plik, wyjscie});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QImage arkusz(wyjscie + QStringLiteral(".png"));
    ASSERT_FALSE(arkusz.isNull());
    // A4 portrait.
    EXPECT_NEAR(arkusz.width(), 2100 / 254.0 * DPI, 1.5);
    EXPECT_NEAR(arkusz.height(), 2970 / 254.0 * DPI, 1.5);

    // The page goes onto the sheet as printing scales it: 16.5 mm and 20 mm
    // of the sheet's margins are cut off and the rest enlarged to match.
    const double wX = 2100 + 335.0, X = 165;
    const double wY = 2970 + 350.0 * 2970 / 2950, Y = 200.0 * 2970 / 2950;
    // Page units are enlarged first and then shifted by the cut margin. For (1000, 2500) that
    // gives about (994.5, 2614.2) on the sheet, which is pixel (196, 70).
    const auto gdzie = [&](double x, double y) { return naArkusz(x * wX / 2100 - X, y * wY / 2950 - Y); };

    EXPECT_GT(atramentWokol(arkusz, gdzie(1000, LINIA_GORNA), 1), 0);
    EXPECT_GT(atramentWokol(arkusz, gdzie(1000, LINIA_DOLNA), 1), 0);
    // 60 units higher is about 13 pixels away, well clear of the line even with a radius of 2.
    EXPECT_EQ(atramentWokol(arkusz, gdzie(1000, LINIA_GORNA + 60), 2), 0);
    // The chosen option of three, the ticked box, the comb's digits.
    EXPECT_GT(atramentWokol(arkusz, gdzie(1417, 1810), 0), 0);
    EXPECT_EQ(atramentWokol(arkusz, gdzie(1117, 1810), 0), 0);
    EXPECT_GT(atramentWokol(arkusz, gdzie(230, 1810), 0), 0);
    EXPECT_GT(atramentWokol(arkusz, gdzie(250, 2030), 3), 0);
    // 550 is the middle of the fourth comb box, which stays empty because "123" fills only three.
    EXPECT_EQ(atramentWokol(arkusz, gdzie(550, 2035), 2), 0);
    // The shaded box keeps its shade.
    const QColor odcien(arkusz.pixel(gdzie(350, 2700)));
    EXPECT_NEAR(odcien.red(), 191, 6);
    EXPECT_NEAR(odcien.blue(), 191, 6);
}

TEST(WydrukPdf, AJobPutsEveryPageOnASheetOfItsOwn)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    FORMULARZEINIT();
    DPISCALE::ustawNScale(1.0);
    STWORZBITMAPYFORMULARZY();
    const QString katalog = artefactsDir() + QStringLiteral("/pages");
    QDir().mkpath(katalog);
    const QString plik = katalog + QStringLiteral("/zadanie.pdf");
    QFile::remove(plik);

    StanDrukarki &d = stanDrukarki();
    // Giving up the choice opens nothing.
    d.wybor = [](const StanDrukarki &) { return std::optional<WyborDrukarki>(); };
    EXPECT_FALSE(WYBORDRUKARKI());
    EXPECT_FALSE(oDruk());

    // plik is captured by value because the callback is kept in the shared printer state.
    d.wybor = [plik](const StanDrukarki &) {
        WyborDrukarki w;
        w.pdf = true;
        w.plik = plik;
        return std::optional<WyborDrukarki>(w);
    };
    ZRESETUJDOWYBORUDRUKARKI();
    DRUKARKAUSTALORIENTACJEPREFEROWANA(1);
    PROPONOWANANAZWAWYDRUKU(QStringLiteral("Zestaw PIT-37"));
    ASSERT_TRUE(WYBORDRUKARKI());
    EXPECT_TRUE(d.lDrukPDF);
    ASSERT_TRUE(oDruk());
    std::array<double, 6> pole = DRUKARKAPAPERSIZE();
    EXPECT_DOUBLE_EQ(pole[4], 2100);
    EXPECT_DOUBLE_EQ(pole[5], 2970);
    // Adjusts the area in place to the proportions 2110 : 2960, about 0.713 against 0.707 for the
    // full A4 sheet.
    PRZYGOTUJPOLEWYDRUKU(pole, 1, 2110, 2960);
    EXPECT_NEAR(pole[4] / pole[5], 2110.0 / 2960, 1e-9);
    ASSERT_TRUE(DRUKROZPOCZNIJ());
    PrzestrzenPrezentacji *ps = przestrzenDruku();
    ASSERT_TRUE(ps);
    DRUKARKAPOCZATEK(ps);
    stanFormularzy().WTrakcieDrukowania = true;
    for (int i = 1; i <= 2; ++i) {
        // The loop asks before each page whether to go on, and 0 would mean stop. A new sheet is
        // made only from the second page on, since the first page uses the one the job starts
        // with.
        ASSERT_NE(DRUKARKANASTEPNASTRONA(ps, i, true), 0);
        if (i > 1)
            DRUKARKASTWORZNASTEPNASTRONE();
        auto f = zrobStroneTestowa();
        f->Rysuj(ps, ps, true, false, {pole[2], pole[3]}, {pole[4], pole[5]}, true, false);
    }
    stanFormularzy().WTrakcieDrukowania = false;
    DRUKARKAKONIEC(ps);
    // Ending the job also clears oDruk, and only then is the PDF handed to pdftoppm.
    EXPECT_TRUE(DRUKZAKONCZ());
    EXPECT_FALSE(oDruk());
    d.wybor = nullptr;

    QProcess p;
    const QString wyjscie = katalog + QStringLiteral("/zadanie");
    p.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-png"), plik, wyjscie});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(wyjscie + QStringLiteral("-1.png")));
    EXPECT_TRUE(QFile::exists(wyjscie + QStringLiteral("-2.png")));
    // A third picture would mean that the job had added a surplus sheet.
    EXPECT_FALSE(QFile::exists(wyjscie + QStringLiteral("-3.png")));
}

} // namespace kl::test
