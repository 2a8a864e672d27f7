/*
 * Tests small controls on a bare parent widget: a description field, a check box, a link set after
 * a text, fonts and a row of buttons. Positions are given from the parent's lower-left corner, so
 * the tests turn Qt's top-left geometry back with odDolu before comparing. The fixture fixes the
 * scale at 1, which makes the expected pixel numbers exact.
 */
#include "suite/core/display/DPISCALE.h"
#include "suite/core/widgets/CZCIONKA.h"
#include "suite/core/widgets/HYPERLACZE.h"
#include "suite/core/widgets/LAYOUTMANAGER.h"
#include "suite/core/widgets/POLEOPISU.h"
#include "suite/core/widgets/POLEZAZNACZENIA.h"
#include "suite/core/widgets/RAMKAPRZYCISKOW.h"
#include "suite/core/widgets/browse/NAPIS.h"

#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace kl {

namespace {

// The widget must have a parent. In a parent 270 high, a widget at y = 50 with height 175 comes
// back at 45, as 270 - 50 - 175.
QRect odDolu(const QWidget *w)
{
    const int h = w->parentWidget()->height();
    return {w->x(), h - w->y() - w->height(), w->width(), w->height()};
}

class KontrolkiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DPISCALE::ustawNScale(1.0);
        obszar.resize(500, 270);
    }
    void TearDown() override { DPISCALE::ustawNScale(std::nullopt); }
    QWidget obszar;
};

} // namespace

TEST_F(KontrolkiTest, TheDescriptionFieldKeepsItsTextAndPlace)
{
    auto *pole = new rdzen::POLEOPISU(&obszar, {80, 45}, {410, 175});
    pole->editable(false);
    pole->border(false);
    pole->create();
    EXPECT_EQ(odDolu(pole), QRect(80, 45, 410, 175));
    // Line ends are CR LF outside and a single line feed inside the field, so the two getters
    // below differ.
    pole->ustawDana(QStringLiteral("a\r\n\r\nb"));
    EXPECT_EQ(pole->toPlainText(), QStringLiteral("a\n\nb"));
    EXPECT_EQ(pole->PobierzDana(), QStringLiteral("a\r\n\r\nb"));
    // The lower-left corner stays put, so Qt's own y moves from 50 to 125 as the field gets lower.
    pole->setSize({300, 100});
    EXPECT_EQ(odDolu(pole), QRect(80, 45, 300, 100));

    // An editable field gives back what the user typed, with CR LF.
    auto *edycja = new rdzen::POLEOPISU(&obszar, {0, 0}, {100, 50});
    edycja->editable(true);
    edycja->setPlainText(QStringLiteral("x\ny"));
    EXPECT_EQ(edycja->PobierzDana(), QStringLiteral("x\r\ny"));
}

TEST_F(KontrolkiTest, CheckBoxLinkAndFlowingLine)
{
    auto *pole = new rdzen::POLEZAZNACZENIA(&obszar, {20, 15}, QStringLiteral("Nie pokazuj"));
    pole->create(92);
    EXPECT_EQ(odDolu(pole).topLeft(), QPoint(20, 15));
    EXPECT_FALSE(pole->PobierzDana());
    // Clicks 4 pixels from the left edge, since QTest would otherwise aim at the widget's middle.
    QTest::mouseClick(pole, Qt::LeftButton, {}, QPoint(4, pole->height() / 2));
    EXPECT_TRUE(pole->PobierzDana());

    auto *napis = new NAPIS(&obszar, {10, 0}, QStringLiteral("Proszę zapoznać się z"));
    auto *lacze = new HYPERLACZE(&obszar, LAYOUTMANAGER::flowPos(napis, 3), QStringLiteral("instrukcją"));
    // The link starts where the text ends plus the gap of 3, on the same line.
    EXPECT_EQ(odDolu(lacze).topLeft(), QPoint(10 + napis->width() + 3, 0));
    int klikniecia = 0;
    lacze->activate = [&] { ++klikniecia; };
    QTest::mouseClick(lacze, Qt::LeftButton);
    // Only the left button follows the link, so the count stays at 1.
    QTest::mouseClick(lacze, Qt::RightButton);
    EXPECT_EQ(klikniecia, 1);
    // With nothing to flow after, the position is the origin.
    EXPECT_EQ(LAYOUTMANAGER::flowPos(nullptr), QPointF());

    // The size passed is twice the point size: 36 gives 18 points.
    EXPECT_DOUBLE_EQ(CZCIONKA::Stworz({}, 36).pointSizeF(), 18.0);
    EXPECT_EQ(CZCIONKA::Stworz(QStringLiteral("Liberation Sans"), 20).family(),
              QStringLiteral("Liberation Sans"));
}

TEST_F(KontrolkiTest, TheButtonFrameLaysItsRowOut)
{
    RAMKAPRZYCISKOW ramka(&obszar);
    int nacisniety = 0;
    ramka.dodaj(QStringLiteral("Zapisz"), 9, QStringLiteral("Zapisuje"), [&] { nacisniety = 1; });
    ramka.dodaj(QStringLiteral("Anuluj"), 24, {}, [&] { nacisniety = 2; });
    struct Przypadek {
        int uklad;
        QRect pierwszy;
        QRect drugi;
    };
    // The parent is 500 wide, with margins and gap of 10. Aligned right, the second button starts
    // at 500 - 10 - 100 = 390 and the first at 280. Centred, the pair is 210 wide and starts at
    // 145. Stretched, each gets (500 - 30) / 2 = 235.
    const Przypadek przypadki[] = {
        {RAMKAPRZYCISKOW::DoPrawej, {280, 10, 100, 25}, {390, 10, 100, 25}},
        {RAMKAPRZYCISKOW::DoLewej, {10, 10, 100, 25}, {120, 10, 100, 25}},
        {RAMKAPRZYCISKOW::Wysrodkowane, {145, 10, 100, 25}, {255, 10, 100, 25}},
        {RAMKAPRZYCISKOW::Rozciagniete, {10, 10, 235, 25}, {255, 10, 235, 25}},
    };
    for (const auto &p : przypadki) {
        // Moves the same two buttons each time, so one layout must leave nothing behind for the
        // next.
        ramka.rozmiesc(p.uklad);
        EXPECT_EQ(odDolu(ramka.przycisk(0)->widget()), p.pierwszy) << p.uklad;
        EXPECT_EQ(odDolu(ramka.przycisk(1)->widget()), p.drugi) << p.uklad;
    }
    EXPECT_EQ(ramka.przycisk(0)->helpLink(), QStringLiteral("Zapisuje"));
    ramka.przycisk(1)->widget()->click();
    EXPECT_EQ(nacisniety, 2);
}

} // namespace kl
