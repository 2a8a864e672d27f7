#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "accounting/shell/start/UslugiStartu.h"
#include "basics/documents/lifecycle/ObrazyDokumentow.h"
#include "basics/tax/CzyOdliczacKwoteWolna.h"
#include "basics/tax/Ryczalt.h"
#include "einvoice/UstawieniaKSeF.h"

#include <QPixmap>

#include <gtest/gtest.h>

namespace kl::wertola {
namespace {

// The rules read the program's values when they are asked, not a copy made
// at start-up.
TEST(UslugiRegul, TheRulesReadTheProgramsValues)
{
    przywrocUslugiStartu();
    ZmiennePubliczne &p = publiczne();
    const bool ryczalt = p.Ryczalt, kwotaWolna = p.CzyOdliczacKwoteWolna;
    const QPixmap ksef = p.XbpBitmapKsef;
    p.Ryczalt = true;
    p.CzyOdliczacKwoteWolna = true;
    p.XbpBitmapKsef = QPixmap(7, 5);
    EXPECT_TRUE(Ryczalt());
    EXPECT_TRUE(CzyOdliczacKwoteWolna());
    EXPECT_EQ(obrazDokumentu(ObrazDokumentu::Ksef).size(), QSize(7, 5));
    p.Ryczalt = false;
    EXPECT_FALSE(Ryczalt());
    // The e-invoice client's title refresh reaches the window, none without one.
    ASSERT_TRUE(ustawieniaKSeF().odswiezTytul);
    ustawieniaKSeF().odswiezTytul();
    p.Ryczalt = ryczalt;
    p.CzyOdliczacKwoteWolna = kwotaWolna;
    p.XbpBitmapKsef = ksef;
}

} // namespace
} // namespace kl::wertola
