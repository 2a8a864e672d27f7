/*
 * Checks the program's numbered bitmaps and its icon: sizes, colour or grey, a null result for
 * unknown numbers, and a ground colour that can be made transparent. The last test reaches the
 * same bitmaps through BITMAPA, after zainstalujZasobyProgramu() has been called.
 */
#include "annual/shell/widgets/ZasobyProgramu.h"

#include "suite/core/widgets/browse/BITMAPA.h"
#include "testsupport/Snapshot.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// True when each visible pixel has equal red, green and blue: (120, 120, 120) passes and (120,
// 120, 121) does not. Fully transparent pixels are skipped, so an image with nothing visible
// counts as grey.
bool szary(const QImage &obraz)
{
    for (int y = 0; y < obraz.height(); ++y)
        for (int x = 0; x < obraz.width(); ++x) {
            const QColor c = obraz.pixelColor(x, y);
            if (c.alpha() > 0 && (c.red() != c.green() || c.green() != c.blue()))
                return false;
        }
    return true;
}

TEST(ZasobyProgramuTest, BitmapsHaveTheirSizesAndColours)
{
    struct Przypadek {
        int numer;
        QSize rozmiar;
        bool wKolorze;
    };
    // The grey 11 and 12 have the sizes of the coloured 13 and 14, so a button can swap one for
    // the other.
    const Przypadek przypadki[] = {
        {11, {102, 78}, false}, {13, {102, 78}, true},   {12, {98, 78}, false},
        {14, {98, 78}, true},   {121, {200, 110}, true},
    };
    for (const Przypadek &p : przypadki) {
        const QPixmap obraz = bitmapaProgramu(p.numer);
        ASSERT_FALSE(obraz.isNull()) << p.numer;
        EXPECT_EQ(obraz.size(), p.rozmiar) << p.numer;
        EXPECT_EQ(szary(obraz.toImage()), !p.wKolorze) << p.numer;
        test::saveSnapshot(obraz, QStringLiteral("shell/widgets/bitmapa-%1").arg(p.numer));
    }
    // Neighbours of real numbers must give a null pixmap and not the nearest bitmap.
    for (int brak : {0, 1, 15, 120, 122})
        EXPECT_TRUE(bitmapaProgramu(brak).isNull()) << brak;
}

TEST(ZasobyProgramuTest, TheSponsorGroundTurnsTransparent)
{
    const QPixmap sponsor = bitmapaProgramu(121);
    // Makes sure the corner has the ground colour to begin with; otherwise finding it transparent
    // later would prove nothing.
    EXPECT_EQ(sponsor.toImage().pixelColor(0, 0), kolorPrzezroczystyProgramu());
    const QImage bez = bezKoloru(sponsor, kolorPrzezroczystyProgramu()).toImage();
    EXPECT_EQ(bez.pixelColor(0, 0).alpha(), 0);
    // The opposite corner of the 200 by 110 picture.
    EXPECT_EQ(bez.pixelColor(199, 109).alpha(), 0);
    // The heart stays.
    const QColor serce = bez.pixelColor(100, 40);
    EXPECT_EQ(serce.alpha(), 255);
    EXPECT_GT(serce.red(), 150);
    // Nothing of the ground is left, so the picture shows no magenta fringe.
    for (int y = 0; y < bez.height(); ++y)
        for (int x = 0; x < bez.width(); ++x) {
            const QColor c = bez.pixelColor(x, y);
            if (c.alpha() > 0) {
                ASSERT_FALSE(c.red() > 200 && c.blue() > 200 && c.green() < 60) << x << "," << y;
            }
        }
    test::saveSnapshot(QPixmap::fromImage(bez), QStringLiteral("shell/widgets/bitmapa-121-przezroczysta"));
}

TEST(ZasobyProgramuTest, ProgramIconAndBitmapsThroughTheBitmapFlag)
{
    const QIcon ikona = ikonaProgramu(1);
    ASSERT_FALSE(ikona.isNull());
    EXPECT_FALSE(ikona.availableSizes().isEmpty());
    EXPECT_TRUE(ikona.availableSizes().contains(QSize(256, 256)));
    EXPECT_TRUE(ikonaProgramu(2).isNull());
    test::saveSnapshot(ikona.pixmap(64, 64), QStringLiteral("shell/widgets/ikona-1"));

    zainstalujZasobyProgramu();
    const BITMAPA programu(13, std::nullopt, Value(true));
    EXPECT_TRUE(programu.zProgramu());
    EXPECT_EQ(programu.pixmap().size(), QSize(102, 78));
    // Without the flag the number is one of the core set's.
    EXPECT_TRUE(BITMAPA(13).isNull());
    EXPECT_EQ(BITMAPA(29).pixmap().size(), QSize(20, 20));
    // The second argument scales the picture: 12 is 0.75 of 16.
    EXPECT_EQ(BITMAPA(9, 0.75).pixmap().size(), QSize(12, 12));
}

} // namespace
