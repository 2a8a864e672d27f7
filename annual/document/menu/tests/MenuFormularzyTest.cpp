// The forms tree view on its own: the dispatcher, its switch, emptying and
// expanding, driven by real clicks.
#include "SrodowiskoMenu.h"

#include "annual/shell/tree/IkonyMenuFormularzy.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/core/widgets/PolozenieOdDolu.h"

#include <QAbstractItemModel>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Held through a shared_ptr that the actions capture by copy, so the test and the stored actions
// count in the same place.
struct Licznik {
    int razy = 0;
};

// Adds an item under the given parent and returns it for clicking. Image 4 lies within the 3 to 7
// range that has icons.
MenuFormularzyFormularz *element(QTreeWidgetItem *rodzic, const QString &caption, AkcjaMenu akcja = {},
                                 const QString &info = {})
{
    auto *f = new MenuFormularzyFormularz();
    f->setCaption(caption);
    f->onClick = std::move(akcja);
    f->info = info;
    f->setImage(4);
    f->setMarkedImage(4);
    DrzewoSkalowalne::dodaj(rodzic, f);
    return f;
}

// Each test gets a fresh environment; items added to korzen() are the view's top-level items.
class MenuFormularzyTest : public ::testing::Test {
protected:
    SrodowiskoMenu s;
    QTreeWidgetItem *korzen() { return s.menu->rootItem(); }
};

TEST_F(MenuFormularzyTest, KlikniecieUruchamiaAkcjeElementu)
{
    auto licznik = std::make_shared<Licznik>();
    auto *a = element(korzen(), "A", [licznik] {
        ++licznik->razy;
        return Value(true);
    });
    auto *bez = element(korzen(), "Bez akcji");
    // An item of a class other than MenuFormularzyFormularz, which the dispatcher has to pass
    // over.
    auto *obcy = new ElementDrzewa();
    obcy->setCaption("Obcy");
    DrzewoSkalowalne::dodaj(korzen(), obcy);

    s.kliknij(a);
    EXPECT_EQ(licznik->razy, 1);
    // Calling the dispatcher directly shows that it hands back the action's own result. This runs
    // the action a second time, hence the counter's reset afterwards.
    EXPECT_EQ(MenuFormularzy::rozdziel(a), Value(true));
    licznik->razy = 0;
    // An item with no action and an item of another class do nothing.
    s.kliknij(bez);
    s.kliknij(obcy);
    EXPECT_EQ(s.menu->currentItem(), obcy);
    EXPECT_EQ(licznik->razy, 0);
    EXPECT_TRUE(MenuFormularzy::rozdziel(bez).isUndefined());
    EXPECT_TRUE(MenuFormularzy::rozdziel(obcy).isUndefined());
}

// Switching off stops the actions but not the selection. Both items share one counter: it stays 0
// after the first click, reaches 1 once wlacz() with its default argument turns actions on, and 2
// after a further off and on.
TEST_F(MenuFormularzyTest, WylaczonyPrzesuwaZaznaczenieBezAkcji)
{
    auto licznik = std::make_shared<Licznik>();
    const auto akcja = [licznik] {
        ++licznik->razy;
        return Value();
    };
    auto *a = element(korzen(), "A", akcja);
    auto *b = element(korzen(), "B", akcja);
    s.menu->wlacz(false);
    EXPECT_FALSE(s.menu->wlaczony());
    s.kliknij(a);
    EXPECT_EQ(s.menu->currentItem(), a);
    EXPECT_TRUE(a->isSelected());
    EXPECT_EQ(licznik->razy, 0);
    s.menu->wlacz();
    s.kliknij(b);
    EXPECT_EQ(licznik->razy, 1);
    s.menu->wlacz(false);
    s.menu->wlacz(true);
    s.kliknij(a);
    EXPECT_EQ(licznik->razy, 2);
}

TEST_F(MenuFormularzyTest, UsunZdejmujeOdOstatniegoZBezczynnaAkcja)
{
    auto *a = element(korzen(), "A", [] { return Value(); });
    element(a, "A1", [] { return Value(); });
    element(korzen(), "B", [] { return Value(); });
    element(korzen(), "C", [] { return Value(); });
    s.menu->rozwin();

    QStringList usuwane;
    // This signal comes while the rows still exist, so the item and its action can still be read.
    // The parent index is invalid for top-level rows, which need topLevelItem instead of child.
    QObject::connect(s.menu->model(), &QAbstractItemModel::rowsAboutToBeRemoved,
                     [&](const QModelIndex &rodzic, int od, int) {
                         auto *f = dynamic_cast<MenuFormularzyFormularz *>(
                             rodzic.isValid() ? s.menu->itemFromIndex(rodzic)->child(od)
                                              : s.menu->topLevelItem(od));
                         ASSERT_NE(f, nullptr);
                         // The star records that the action was already idle at the moment of
                         // removal, not merely afterwards.
                         usuwane << f->caption() + (jestBezczynna(f->onClick) ? "*" : "");
                     });
    s.menu->usun();
    // Only the top-level items are made inert; their subtrees go with them.
    EXPECT_EQ(usuwane, QStringList({"C*", "B*", "A*"}));
    EXPECT_EQ(s.menu->topLevelItemCount(), 0);
    // Emptying an empty tree must remove nothing, so the list keeps its three entries.
    s.menu->usun();
    EXPECT_EQ(usuwane.size(), 3);
}

TEST_F(MenuFormularzyTest, InitUmieszczaOdDoluIWlaczaAkcje)
{
    // Logical units at display scale 2.
    DPISCALE::ustawNScale(2.0);
    QWidget panel;
    panel.resize(400, 1000);
    MenuFormularzy m;
    // Switched off beforehand so that the later wlaczony() check proves init turns the actions on.
    m.wlacz(false);
    m.init(&panel, &panel, QPoint(10, 20), QSize(150, 300), Value("pp"), false);
    EXPECT_EQ(m.parentWidget(), &panel);
    EXPECT_EQ(m.wlasciciel(), &panel);
    EXPECT_EQ(m.presParam(), Value("pp"));
    EXPECT_TRUE(m.isHidden());
    EXPECT_TRUE(m.wlaczony());
    // At scale 2 the point (10, 20) becomes 20 from the left and 40 from the bottom, and the size
    // becomes 300 by 600, so the top is 1000 - 40 - 600 = 360.
    EXPECT_EQ(m.geometry(), QRect(20, 1000 - 40 - 600, 300, 600));
    EXPECT_EQ(polozenieOdDolu(&m), QPoint(20, 40));
    m.setParent(nullptr);
    // The scale is set through a static call and would otherwise carry over into later tests.
    DPISCALE::ustawNScale(std::nullopt);
}

TEST_F(MenuFormularzyTest, RozwinOtwieraKazdyWezel)
{
    // Must cope with an empty tree, and leaves no lasting effect: items added later start
    // collapsed until the next call.
    s.menu->rozwin();
    auto *a = element(korzen(), "A");
    auto *a1 = element(a, "A1");
    element(a1, "A11");
    auto *b = element(korzen(), "B");
    element(b, "B1");
    EXPECT_FALSE(a->isExpanded());
    s.menu->rozwin();
    EXPECT_TRUE(a->isExpanded());
    EXPECT_TRUE(a1->isExpanded());
    EXPECT_TRUE(b->isExpanded());
    EXPECT_EQ(&s.menu->paint(), s.menu);
}

TEST_F(MenuFormularzyTest, ObrazkiOdTrzechDoSiedmiu)
{
    // Checks both ends of the range: 3 and 7 give an icon, while 2 and 8 give a null one.
    for (int n = 3; n <= 7; ++n)
        EXPECT_FALSE(ikonaMenuFormularzy(n).isNull()) << n;
    EXPECT_TRUE(ikonaMenuFormularzy(2).isNull());
    EXPECT_TRUE(ikonaMenuFormularzy(8).isNull());
    auto *a = element(korzen(), "A");
    EXPECT_FALSE(a->data(0, Qt::DecorationRole).value<QIcon>().isNull());
}

} // namespace
} // namespace kl::test
