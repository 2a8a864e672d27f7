#include "einvoice/KSEF.h"

#include <gtest/gtest.h>

using namespace kl;

TEST(KSEFTest, EachInitialisationMakesANewWrapperOverTheProgramFolder)
{
    oKSeFApi().reset();
    KSEF::inicjalizujZmienne(QStringLiteral("/opt/wertola/"));
    const auto pierwszy = oKSeFApi();
    ASSERT_TRUE(pierwszy);
    EXPECT_EQ(pierwszy->plikLogu(), QStringLiteral("/opt/wertola/Raporty/KSeF.log"));
    EXPECT_FALSE(pierwszy->zaladowany());
    KSEF::inicjalizujZmienne(QStringLiteral("/opt/wertola"));
    EXPECT_NE(oKSeFApi(), pierwszy);
    EXPECT_EQ(oKSeFApi()->plikApi(), QStringLiteral("/opt/wertola/libKSeFApi.so"));
}
