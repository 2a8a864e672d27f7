/*
 * Checks how a form page stores, caps and normalises field values, without drawing anything. Every
 * test builds its own small page through strona. Fields are numbered from 1, so field 1 lives in
 * Pole[0].
 */
#include "annual/engine/Formularz.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "suite/functions/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace kl::test {

namespace {

// typ and ilMP shape field 1's text: 3 with 2 places turns -5 into "-5.00", 1 with 0 places turns
// 7 into "7".
std::unique_ptr<Formularz> strona(int typ = 3, int ilMP = 2)
{
    auto f = std::make_unique<Formularz>(3, 2100, 2950, 800, 1123, nullptr, nullptr);
    f->Pole[0] = std::make_shared<CPole>(QPoint(), QSize(), QPoint(), QSize(), QString(), typ,
                                         Decimal(1000000), false, true, 0, false, ilMP);
    f->Pole[2] = std::make_shared<CPole>(QPoint(), QSize(), QPoint(), QSize(), QStringLiteral("5.2024"), 5);
    return f;
}

Decimal d(const char *t)
{
    return *Decimal::parse(std::string_view(t));
}

} // namespace

TEST(FormularzWartosci, NegativeValuesAndLimits)
{
    auto f = strona();
    f->p(1, Decimal(-5));
    EXPECT_EQ(f->pole(1)->tresc, QStringLiteral("-5.00"));
    f->nzero(1, Decimal(-5));
    EXPECT_EQ(f->pole(1)->tresc, QStringLiteral("0.00"));
    f->p(1, d("12.5"));
    EXPECT_EQ(f->w(1), f->WNOgr(1)); // no limit
    // A negative limit is stored as zero. From then on w gives the capped 0 while WNOgr still
    // gives the 12.5 entered.
    f->ogr(1, Decimal(-5));
    EXPECT_EQ(f->pole(1)->ograniczenie, QStringLiteral("0.00"));
    EXPECT_EQ(f->w(1), Decimal(0));
    EXPECT_EQ(f->WNOgr(1), d("12.5"));
    f->ogr(1, Decimal(20));
    EXPECT_EQ(f->w(1), d("12.5"));
    auto cale = strona(1, 0);
    cale->p(1, Decimal(7));
    EXPECT_EQ(cale->pole(1)->tresc, QStringLiteral("7"));
}

TEST(FormularzWartosci, NoticesOfCappedValues)
{
    ScriptedDialogs dialogi;
    auto f = strona();
    f->p(1, d("100.00"));
    // 100.00 lies below 100.004 and stays silent; 100.01 exceeds it and is announced.
    f->ogrinfo(1, d("100.004"), QStringLiteral("Kwota ograniczona"));
    EXPECT_TRUE(dialogi.shown().empty());
    f->p(1, d("100.01"));
    f->ogrinfo(1, d("100.004"), QStringLiteral("Kwota ograniczona"));
    EXPECT_EQ(
        dialogi.texts(DialogKind::Notice),
        QStringList{QStringLiteral("Kwota ograniczona\r\n\r\nInformację tę możesz wyłączyć w menu Opcje.")});
    // This switch is shared by the whole program, so it is turned back on before the test ends.
    POKAZUJ_INFORMACJE() = false;
    f->ogrinfo(1, d("1"), QStringLiteral("x"));
    f->info(QStringLiteral("y"));
    POKAZUJ_INFORMACJE() = true;
    EXPECT_EQ(dialogi.shown().size(), 1u);
}

TEST(FormularzWartosci, TheCheckWaitsForASavedField)
{
    auto f = strona();
    // While aktPoleP names a field, Sprawdz leaves even field 3 unpadded.
    f->aktPoleP = 1;
    f->Sprawdz();
    EXPECT_EQ(f->pole(3)->tresc, QStringLiteral("5.2024"));
    f->aktPoleP = 0;
    f->Sprawdz(); // the empty slot 2 is skipped
    EXPECT_EQ(f->pole(3)->tresc, QStringLiteral("052024"));
    f->MakeAllEditable();
    EXPECT_TRUE(f->pole(3)->editable);
}

} // namespace kl::test
