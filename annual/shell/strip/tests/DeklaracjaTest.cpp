/*
 * Checks the strip's attachment panel: its caption, its place among the panels and the states of
 * buttons 5 to 8. Most tests open PIT/B copies through the fixture's opener, which logs each copy
 * number in otwarteKopie and adds a copy when the number reaches the count. One test calls
 * deklaracja directly to try counts and maximums without creating the copies. Copy numbers start
 * at 0 in the code and at 1 in the caption, so copy 2 of 4 reads "3/4".
 */
#include "PasekTestowy.h"

#include "testsupport/Snapshot.h"

namespace kl::test {

namespace {
int kopiePitB()
{
    // The counters are indexed from 1, while URUCHOMPITB takes the person from 0, hence element 1
    // for person 0.
    return oAktywneZestawienie()->nPit36PitB[1];
}
} // namespace

TEST_F(PasekTestowy, TheAttachmentButtonsOpenThePreviousTheNextAndANewCopy)
{
    ASSERT_TRUE(URUCHOMPITB(0, 0, 0)); // the first copy is added
    ASSERT_TRUE(URUCHOMPITB(0, 0, 1));
    ASSERT_TRUE(URUCHOMPITB(0, 0, 2));
    ASSERT_EQ(kopiePitB(), 3);
    ASSERT_TRUE(URUCHOMPITB(0, 0, 0));
    aktywuj();
    EXPECT_EQ(KLGrupaZakladek::oFormularz()->text(), QStringLiteral("PIT/B"));
    EXPECT_EQ(KLGrupaZakladek::oDeklaracja()->text(), QStringLiteral("1/3"));
    EXPECT_TRUE(widoczny(KLGrupaZakladek::oPanelDeklaracja()));
    // The attachment panel after the form panel, the page panel after it.
    EXPECT_EQ(naObszarze(KLGrupaZakladek::oPanelDeklaracja()), QRect(225, 0, 230, 30));
    EXPECT_EQ(naObszarze(KLGrupaZakladek::oPanelStrona()), QRect(470, 0, 210, 30));
    // The digits stand for buttons 5 previous, 6 next, 7 new and 8 detach. On the first of three
    // copies only previous is off.
    EXPECT_EQ(stany(5, 8), QStringLiteral("0111"));
    EXPECT_EQ(przycisk(8)->helpLink(), QStringLiteral("Odłącz nowy załącznik"));
    saveSnapshot(KLGrupaZakladek::oPasekGorny(), QStringLiteral("shell/strip/pitb-1-of-3"));

    // The openings above have already logged 0, 1, 2 and 0; clearing the list leaves just what the
    // clicks open.
    otwarteKopie.clear();
    kliknij(6);
    EXPECT_EQ(otwarteKopie, QList<int>{1});
    EXPECT_EQ(KLGrupaZakladek::oDeklaracja()->text(), QStringLiteral("2/3"));
    EXPECT_EQ(stany(5, 8), QStringLiteral("1111"));
    kliknij(6);
    EXPECT_EQ(KLGrupaZakladek::oDeklaracja()->text(), QStringLiteral("3/3"));
    // On the last copy next goes off while new stays on, so "1011".
    EXPECT_EQ(stany(5, 8), QStringLiteral("1011"));
    saveSnapshot(KLGrupaZakladek::oPasekGorny(), QStringLiteral("shell/strip/pitb-3-of-3"));
    // The new-attachment action opens the copy at the count, which adds it.
    kliknij(7);
    EXPECT_EQ(otwarteKopie, (QList<int>{1, 2, 3}));
    EXPECT_EQ(kopiePitB(), 4);
    EXPECT_EQ(KLGrupaZakladek::oDeklaracja()->text(), QStringLiteral("4/4"));
    kliknij(5);
    EXPECT_EQ(otwarteKopie.back(), 2);
    EXPECT_EQ(KLGrupaZakladek::oDeklaracja()->text(), QStringLiteral("3/4"));
    // Every opening left the page panel after the attachment panel.
    EXPECT_EQ(naObszarze(KLGrupaZakladek::oPanelStrona()), QRect(470, 0, 210, 30));
    EXPECT_EQ(stanFormularzy().KtorySkladaB[0], 2);

    // Still 0 after the clicks on 5, 6 and 7, so none of them reaches the detach window.
    EXPECT_EQ(odlaczenia, 0);
    kliknij(8);
    EXPECT_EQ(odlaczenia, 1);

    // A form that is no attachment hides the attachment panel.
    ASSERT_TRUE(URUCHOMPIT37(0));
    EXPECT_FALSE(widoczny(KLGrupaZakladek::oPanelDeklaracja()));
    // With the attachment panel hidden the page panel moves from 470 back to 225, the place right
    // after the form panel.
    EXPECT_EQ(naObszarze(KLGrupaZakladek::oPanelStrona()), QRect(225, 0, 210, 30));
}

TEST_F(PasekTestowy, TheOnlyAttachmentOfItsKindCanOnlyGetANewOne)
{
    ASSERT_TRUE(URUCHOMPITB(0, 0, 0));
    EXPECT_EQ(KLGrupaZakladek::oDeklaracja()->text(), QStringLiteral("1/1"));
    EXPECT_EQ(stany(5, 8), QStringLiteral("0010"));
    otwarteKopie.clear();
    // Buttons 5, 6 and 8 are disabled here, so the clicks must open no copy and run no detach.
    kliknij(5);
    kliknij(6);
    kliknij(8);
    EXPECT_TRUE(otwarteKopie.isEmpty());
    EXPECT_EQ(odlaczenia, 0);
}

TEST_F(PasekTestowy, TheNewButtonStopsAtTheMaximum)
{
    ASSERT_TRUE(URUCHOMPIT37(0));
    KLGrupaZakladek *z = Z();
    int nowe = 0;
    const auto nowy = [&] { ++nowe; };
    struct Przypadek {
        int numer, ilosc;
        std::optional<int> maksimum;
        const char *stany;
    };
    // numer counts from 0 and an empty maksimum means the year's default, 99 for 2024. With 98
    // copies the new button is on, with 99 it is off; an explicit 5 switches it off at 5 copies
    // and leaves it on at 4. A count of 0 gives the caption "1/0" with just the new button on.
    for (const Przypadek &p :
         {Przypadek{0, 98, std::nullopt, "0111"}, Przypadek{97, 99, std::nullopt, "1101"},
          Przypadek{98, 99, std::nullopt, "1001"}, Przypadek{1, 5, 5, "1101"}, Przypadek{1, 4, 5, "1111"},
          Przypadek{0, 0, std::nullopt, "0010"}}) {
        z->deklaracja(
            p.numer, p.ilosc, [] {}, [] {}, nowy, p.maksimum);
        EXPECT_EQ(stany(5, 8), QLatin1String(p.stany)) << p.numer << "/" << p.ilosc;
        EXPECT_EQ(KLGrupaZakladek::oDeklaracja()->text(),
                  QStringLiteral("%1/%2").arg(p.numer + 1).arg(p.ilosc));
    }
    // The last row left button 7 enabled; after a row at its maximum this click would not count.
    kliknij(7);
    EXPECT_EQ(nowe, 1);
}

TEST_F(PasekTestowy, ResizingKeepsThePanelsInOrder)
{
    ASSERT_TRUE(URUCHOMPITB(0, 0, 0));
    obszar->resize(1200, 800);
    Z()->dostosuj();
    // The bar takes the new width, while the panels keep their places and widths: 10 + 200 + 15 =
    // 225 and 225 + 230 + 15 = 470.
    EXPECT_EQ(naObszarze(KLGrupaZakladek::oPasekGorny()), QRect(0, 0, 1200, 31));
    EXPECT_EQ(naObszarze(KLGrupaZakladek::oPanelFormularz()), QRect(10, 0, 200, 30));
    EXPECT_EQ(naObszarze(KLGrupaZakladek::oPanelDeklaracja()), QRect(225, 0, 230, 30));
    EXPECT_EQ(naObszarze(KLGrupaZakladek::oPanelStrona()), QRect(470, 0, 210, 30));
}

// Same fixture with a profile whose OdlaczFormularz is null.
class PasekBezOdlaczania : public PasekTestowy {
protected:
    void SetUp() override { przygotuj(2024, 1.0, false); }
};

TEST_F(PasekBezOdlaczania, TheDetachButtonWaitsForItsWindow)
{
    ASSERT_TRUE(URUCHOMPITB(0, 0, 0));
    ASSERT_TRUE(URUCHOMPITB(0, 0, 1));
    EXPECT_EQ(KLGrupaZakladek::oDeklaracja()->text(), QStringLiteral("2/2"));
    // On the last of two copies previous and new are on. Button 8 stays off although there is more
    // than one copy, because the profile has no detach window to run.
    EXPECT_EQ(stany(5, 8), QStringLiteral("1010"));
    kliknij(8);
    EXPECT_EQ(KLGrupaZakladek::oDeklaracja()->text(), QStringLiteral("2/2"));
}

} // namespace kl::test
