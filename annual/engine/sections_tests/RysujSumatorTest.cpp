#include "StronaTestowa.h"

#include "annual/engine/summators/RysujSumator.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/summators/Sumator.h"
#include "annual/engine/summators/Sumatory.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/functions/ScriptedDialogs.h"
#include "suite/printer/Kolory.h"
#include "suite/printer/PrzestrzenPrezentacji.h"
#include "testsupport/Snapshot.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

class SiatkaSumatora : public ::testing::Test {
protected:
    void SetUp() override
    {
        FORMULARZEINIT();
        DPISCALE::ustawNScale(1.0);
        STWORZBITMAPYFORMULARZY();
        stanFormularzy().FormSzary = kolorRGB(200, 200, 200);
    }
    void TearDown() override
    {
        stanFormularzy().TypFormularza.reset();
        DPISCALE::ustawNScale(std::nullopt);
    }
    // The pane's grid drawn alone into the summator bitmap, as its
    // background block draws it.
    QImage narysuj(Sumator &s)
    {
        StanFormularzy &st = stanFormularzy();
        st.oFormSum->wyczysc();
        s.FormBegin();
        RYSUJSUMATOR(s);
        s.FormEnd();
        EXPECT_TRUE(dialogi.shown().empty());
        return *st.oFormSum->obraz();
    }
    ScriptedDialogs dialogi;
    int ink(const QImage &img, double x1, double y1, double x2, double y2) const
    {
        return atrament(img, QRectF(QPointF(x1, y1), QPointF(x2, y2)),
                        stanFormularzy().oFormSum->rozmiar().height());
    }
};

TEST_F(SiatkaSumatora, SmallLayoutOfPit37AndStandardLayoutOfPit38)
{
    stanFormularzy().TypFormularza = 2;
    Sumator a(1, 2100, 2950, 800, 1123, 0, 0, 3, 60, 650, 240);
    a.TypSum = 4;
    sumatornazwy().assign(8, Value());
    sumatornazwywierszy().assign(14, Value());
    sumatornazwy()[0] = Value(QStringLiteral("Kwota"));
    for (int i = 0; i < 3; ++i)
        sumatornazwywierszy()[static_cast<size_t>(i)] = Value(QStringLiteral("Wiersz %1").arg(i + 1));
    const QImage maly = narysuj(a);
    saveSnapshot(maly, QStringLiteral("sections/sumator-maly"));
    for (const double y : {0, 60, 120})
        EXPECT_GT(ink(maly, 20, y - 2, 380, y + 2), 50) << y; // row lines
    EXPECT_GT(ink(maly, 398, 10, 402, 230), 30);              // value column's left edge
    EXPECT_GT(ink(maly, 420, 185, 640, 235), 10);             // its caption in the header
    EXPECT_GT(ink(maly, 200, 125, 395, 175), 10);             // row caption 1 at the top
    // The value area is white, the caption column grey.
    const double H = stanFormularzy().oFormSum->rozmiar().height();
    const auto piksel = [&](double x, double y) {
        return maly.pixel(int(x * 800 / 2100), int(H - y * 1123 / 2950));
    };
    EXPECT_EQ(piksel(520, 90), qRgb(255, 255, 255));
    EXPECT_EQ(piksel(100, 40), qRgb(200, 200, 200));

    // PIT-38 columns are 500 wide and its header row is 90 high.
    stanFormularzy().TypFormularza = 13;
    Sumator b(1, 2100, 2950, 800, 1123, 0, 0, 1);
    b.TypSum = 5;
    const QImage std38 = narysuj(b);
    saveSnapshot(std38, QStringLiteral("sections/sumator-pit38"));
    EXPECT_GT(ink(std38, 1448, 10, 1453, 140), 20); // right edge of the value column at 1450
    EXPECT_GT(ink(std38, 100, 144, 900, 158), 50);  // the top edge at H = 150
    EXPECT_EQ(ink(std38, 1460, 10, 1600, 140), 0);

    // A generic kind gets only the grey pane unless its kind draws more.
    Sumator c(1, 2100, 2950, 800, 1123, 0, 0, 1);
    c.TypSum = 96;
    RodzajSumatora zapas = *sumatorOgolny(96);
    sumatorOgolny(96)->rysuj = nullptr;
    const QImage ogolny = narysuj(c);
    *sumatorOgolny(96) = zapas;
    EXPECT_GT(ink(ogolny, 0, 0, 1300, 150), 0); // its outline
    EXPECT_EQ(ink(ogolny, 20, 20, 1280, 130), 0);
}

TEST_F(SiatkaSumatora, TwoPersonStripOfPit36)
{
    stanFormularzy().TypFormularza = 1;
    for (const int wiersze : {1, 2}) {
        Sumator s(1, 2100, 2950, 800, 1123, 0, 0, wiersze, 0, 1195, 60 * wiersze);
        s.TypSum = 7;
        const QImage img = narysuj(s);
        // "Małżonek" stands in the lower row only with two rows.
        EXPECT_GT(ink(img, 10, 10, 110, 50), 10) << wiersze;
        EXPECT_EQ(ink(img, 10, 70, 110, 110) > 10, wiersze == 2) << wiersze;
    }
}

} // namespace
} // namespace kl::test
