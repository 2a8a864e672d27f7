/*
 * Runs the rate lines through a real PoleZwijane and its combo box: fill the field, set a line
 * from a code, pick other lines and convert them back to codes. The combo box counts from 0, the
 * field's value from 1.
 */
#include "FirmaVat.h"

#include "suite/core/fields/PoleZwijane.h"
#include "testsupport/Snapshot.h"

#include <QComboBox>
#include <QWidget>

using namespace kl;
using namespace kl::test;

namespace {

TEST(StawkiVATPoleZwijaneTest, FilledFieldConvertsBackToCodes)
{
    StawkiVAT::initClass();
    const QDate marzec2011(2011, 3, 1);
    QWidget okno;
    okno.resize(220, 60);
    // Declared after its parent window, so it is destroyed first.
    PoleZwijane pole(&okno, QPoint(10, 10), QSize(200, 26));
    pole.create();
    StawkiVAT::wypelnijPole(pole, marzec2011, true, 9, {}, true);
    pole.ustawDana(StawkiVAT::wPoluZwijanym(-2, marzec2011, 0, true, 9));

    QComboBox *lista = pole.widget();
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->count(), 8);
    EXPECT_EQ(lista->currentText(), QStringLiteral("Odwrotne obciążenie"));
    EXPECT_EQ(lista->itemText(7), QStringLiteral("0% techniczne"));
    okno.show();
    EXPECT_FALSE(saveSnapshot(&okno, QStringLiteral("vat/pole-stawek")).isEmpty());

    // What the user picks comes back as the code of that line.
    lista->setCurrentIndex(2);
    EXPECT_EQ(StawkiVAT::zPolaZwijanego(pole.dana(), marzec2011, 0, true, 9), Decimal(3));
    lista->setCurrentIndex(7);
    EXPECT_EQ(StawkiVAT::zPolaZwijanego(pole.dana(), marzec2011, 0, true, 9), Decimal(99));
}

} // namespace
