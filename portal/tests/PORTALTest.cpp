/*
 * Checks that initialising twice gives two distinct wrappers and that the log path is built from
 * the program folder.
 */
#include "portal/PORTAL.h"

#include <gtest/gtest.h>

using namespace kl;

TEST(PORTALTest, EachInitialisationMakesANewWrapperOverTheProgramFolder)
{
    oPortalApi().reset();
    PORTAL::inicjalizujZmienne(QStringLiteral("/opt/wertola/"));
    // Keeping this copy holds the first wrapper alive, so the second can't reuse its address and
    // the final comparison stays meaningful.
    const auto pierwszy = oPortalApi();
    ASSERT_TRUE(pierwszy);
    EXPECT_EQ(pierwszy->plikLogu(), QStringLiteral("/opt/wertola/Raporty/Portal.log"));
    PORTAL::inicjalizujZmienne(QStringLiteral("/opt/wertola"));
    EXPECT_NE(oPortalApi(), pierwszy);
}
