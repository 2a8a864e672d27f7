#pragma once

#include "annual/engine/CPole.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/tests/StronyFormularzaTest.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <gtest/gtest.h>

namespace kl::test {

// A field's place and kind as the printed form gives them: writing area,
// highlight box, kind, length (for amounts, kinds 3 and 7, their limit) and
// cells.
struct UlozeniePola {
    int pole;
    QPoint pos;
    QSize size;
    QPoint _pos;
    QSize _size;
    int typ;
    int dl;
    bool pola;
};

// The field in its place; the hand-laid pages give no field a summator.
inline void sprawdzUlozenie(const CPole &p, const UlozeniePola &o)
{
    sprawdzObszar(p, o.pole, o.pos, o.size, o._pos, o._size);
    EXPECT_EQ(p.typ, o.typ) << o.pole;
    if (o.typ == 3 || o.typ == 7) {
        ASSERT_TRUE(p.zakres) << o.pole;
        EXPECT_EQ(*p.zakres, Decimal(o.dl)) << o.pole;
    } else {
        EXPECT_EQ(p.dl, o.dl) << o.pole;
    }
    EXPECT_EQ(p.pola, o.pola) << o.pole;
    EXPECT_EQ(p.sumator, 0) << o.pole;
}

// A field as the printed form places it, and whether it takes typing.
struct OczekiwanePole : UlozeniePola {
    bool editable;
};

// The field of a page just made: in its place, empty.
inline void sprawdzPole(const Formularz &f, const OczekiwanePole &o)
{
    const CPole *p = f.pole(o.pole);
    ASSERT_TRUE(p) << o.pole;
    sprawdzUlozenie(*p, o);
    EXPECT_EQ(p->editable, o.editable) << o.pole;
    EXPECT_EQ(p->tresc, QString()) << o.pole;
}

} // namespace kl::test
