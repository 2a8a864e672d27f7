/*
 * Checks PoleZwijane without a widget and then with one, where field and combo box must stay in
 * step in both directions. The widget test needs a running QApplication.
 */
#include "suite/core/fields/PoleZwijane.h"

#include <QComboBox>
#include <QWidget>

#include <gtest/gtest.h>

using namespace kl;

namespace {

TEST(PoleZwijaneTest, LinesAndMarkWithoutAWidget)
{
    PoleZwijane pole;
    EXPECT_EQ(pole.dana(), 0);
    // There are no lines yet, so 1 names no line and the mark stays 0.
    pole.ustawDana(1);
    EXPECT_EQ(pole.dana(), 0);
    pole.addItem(QStringLiteral("23%"));
    pole.addItem(QStringLiteral("8%"));
    EXPECT_EQ(pole.linie(), (QStringList{"23%", "8%"}));
    EXPECT_EQ(pole.dana(), 1);
    pole.ustawDana(2);
    EXPECT_EQ(pole.dana(), 2);
    // With two lines only 1 and 2 are valid; each of these numbers clears the mark.
    for (int zla : {0, 3, -1}) {
        pole.ustawDana(zla);
        EXPECT_EQ(pole.dana(), 0) << zla;
    }
    // No parent: no widget.
    EXPECT_EQ(pole.create().widget(), nullptr);
}

TEST(PoleZwijaneTest, WidgetShowsTheLinesAndFollowsTheUser)
{
    QWidget okno;
    okno.resize(200, 100);
    PoleZwijane pole(&okno, QPoint(10, 10), QSize(120, 24));
    pole.addItem(QStringLiteral("23%"));
    pole.ustawDana(1);
    pole.create();
    ASSERT_NE(pole.widget(), nullptr);
    // Added after create, so it must reach the widget too, while the mark stays on the first line.
    pole.addItem(QStringLiteral("Zwolnione"));
    QComboBox *lista = pole.widget();
    ASSERT_EQ(lista->count(), 2);
    EXPECT_EQ(lista->itemText(1), QStringLiteral("Zwolnione"));
    EXPECT_EQ(lista->currentIndex(), 0);
    // Lines count from 1 in the field, from 0 in the widget.
    pole.ustawDana(2);
    EXPECT_EQ(lista->currentIndex(), 1);
    // Acts as the user's choice: index 0 reported by the widget becomes mark 1.
    lista->setCurrentIndex(0);
    EXPECT_EQ(pole.dana(), 1);
    // Placed from the bottom-left corner of the area.
    EXPECT_EQ(lista->geometry(), QRect(10, 100 - 10 - 24, 120, 24));
}

} // namespace
