#include "basics/documents/lifecycle/FunkcjeKSeF.h"
#include "basics/documents/tests/FirmaKsiegowa.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

TEST(FunkcjeKSeFTest, TheSwitchIsOnWhenTheSettingHoldsAValue)
{
    test::FirmaKsiegowa f;
    EXPECT_FALSE(FunkcjeKSeF::wlaczony());
    f.ustawienia().KSEF = QStringLiteral("   ");
    EXPECT_FALSE(FunkcjeKSeF::wlaczony());
    f.ustawienia().KSEF = QStringLiteral("T");
    EXPECT_TRUE(FunkcjeKSeF::wlaczony());
    f.ustawienia().KSEF = false;
    EXPECT_FALSE(FunkcjeKSeF::wlaczony());
    f.ustawienia().KSEF = true;
    EXPECT_TRUE(FunkcjeKSeF::wlaczony());
    setOUstawieniaFirmy(nullptr);
    EXPECT_FALSE(FunkcjeKSeF::wlaczony());
}

TEST(FunkcjeKSeFTest, ItAppliesFromItsDateOnwardsWhateverTheSwitch)
{
    test::FirmaKsiegowa f;
    const QDate dzien(2026, 2, 1);
    // No date: never.
    EXPECT_FALSE(FunkcjeKSeF::obowiazuje(dzien));
    EXPECT_FALSE(FunkcjeKSeF::obowiazuje());
    f.ustawienia().KSEF_DATA = dzien;
    f.ustawienia().KSEF = QVariant();
    EXPECT_TRUE(FunkcjeKSeF::obowiazuje(dzien));
    EXPECT_TRUE(FunkcjeKSeF::obowiazuje(dzien.addDays(1)));
    EXPECT_FALSE(FunkcjeKSeF::obowiazuje(dzien.addDays(-1)));
    // Without a date today counts.
    f.ustawienia().KSEF_DATA = QDate::currentDate();
    EXPECT_TRUE(FunkcjeKSeF::obowiazuje());
    f.ustawienia().KSEF_DATA = QDate::currentDate().addDays(1);
    EXPECT_FALSE(FunkcjeKSeF::obowiazuje());
}

} // namespace
