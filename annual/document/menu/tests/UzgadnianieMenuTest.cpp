// Bringing the tree in line with a changed set: what is kept stays the same
// object, what goes is made inert first, what is missing is put in place.
#include "SrodowiskoMenu.h"

#include "annual/document/Serializator.h"

#include <QAbstractItemModel>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

class UzgadnianieMenuTest : public ::testing::Test {
protected:
    SrodowiskoMenu s;
    FormularzZestawienie *z = nullptr;
    int wstawione = 0;
    QStringList usuniete;
    bool usuwaneBezczynne = true;

    void SetUp() override
    {
        z = &s.zestaw(1);
        z->StworzFormularze();
        QAbstractItemModel *model = s.menu->model();
        QObject::connect(model, &QAbstractItemModel::rowsInserted,
                         [this](const QModelIndex &, int od, int doo) { wstawione += doo - od + 1; });
        QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved,
                         [this](const QModelIndex &rodzic, int od, int doo) {
                             for (int i = od; i <= doo; ++i) {
                                 QTreeWidgetItem *e = rodzic.isValid()
                                                          ? s.menu->itemFromIndex(rodzic)->child(i)
                                                          : s.menu->topLevelItem(i);
                                 usuniete << e->text(0);
                                 sprawdzBezczynne(e);
                             }
                         });
    }

    void sprawdzBezczynne(QTreeWidgetItem *e)
    {
        if (auto *f = dynamic_cast<MenuFormularzyFormularz *>(e); f && !jestBezczynna(f->onClick))
            usuwaneBezczynne = false;
        for (int i = 0; i < e->childCount(); ++i)
            sprawdzBezczynne(e->child(i));
    }

    void przebuduj()
    {
        wstawione = 0;
        usuniete.clear();
        oSerializator().stworzMenu();
    }
};

TEST_F(UzgadnianieMenuTest, NiezmienionyZestawNiczegoNieRusza)
{
    z->lPit36[1] = true;
    z->nPit36PitB[1] = 1;
    z->lPit38[1] = true;
    przebuduj();
    MenuFormularzyFormularz *pit36 = s.element("Pit-36/Pit-36");
    const QString przed = s.zrzut();
    przebuduj();
    EXPECT_EQ(wstawione, 0);
    EXPECT_TRUE(usuniete.isEmpty());
    EXPECT_EQ(s.zrzut(), przed);
    EXPECT_EQ(s.element("Pit-36/Pit-36"), pit36);
}

TEST_F(UzgadnianieMenuTest, NowyOstatniDochodziReszteZostawia)
{
    z->lPit37[1] = true;
    przebuduj();
    MenuFormularzyFormularz *pit37 = s.element("Pit-37");
    s.kliknij(pit37);
    // A kept item keeps its own action and its marking.
    pit37->onClick = [] { return Value(42); };
    z->lPit39[1] = true;
    przebuduj();
    EXPECT_EQ(wstawione, 1);
    EXPECT_TRUE(usuniete.isEmpty());
    EXPECT_EQ(s.element("Pit-37"), pit37);
    EXPECT_EQ(pit37->onClick(), Value(42));
    EXPECT_TRUE(pit37->isSelected());
    EXPECT_EQ(s.zrzut(), "Pit-37 [4] PIT370\nPit-39 [4] PIT390");
}

TEST_F(UzgadnianieMenuTest, WstawionyWSrodkuOdtwarzaNastepnych)
{
    z->lPit37[1] = true;
    z->lPit39[1] = true;
    przebuduj();
    MenuFormularzyFormularz *a = s.element("Pit-37");
    z->lPit38[1] = true;
    przebuduj();
    // A kept; C does not match B, goes, and is made again after B.
    EXPECT_EQ(s.element("Pit-37"), a);
    EXPECT_EQ(usuniete, QStringList{"Pit-39"});
    EXPECT_EQ(wstawione, 2);
    EXPECT_TRUE(usuwaneBezczynne);
    EXPECT_EQ(s.zrzut(), "Pit-37 [4] PIT370\nPit-38 [4] PIT380\nPit-39 [4] PIT390");
    s.kliknij(s.element("Pit-39"));
    EXPECT_EQ(s.wywolania(), QStringList{"PIT39(0)"});
}

TEST_F(UzgadnianieMenuTest, KrotszaListaUsuwaWszystkoZaKoncem)
{
    z->lPit37[1] = z->lPit38[1] = z->lPit39[1] = true;
    przebuduj();
    z->lPit38[1] = z->lPit39[1] = false;
    przebuduj();
    EXPECT_EQ(usuniete, (QStringList{"Pit-38", "Pit-39"}));
    EXPECT_EQ(wstawione, 0);
    EXPECT_TRUE(usuwaneBezczynne);
    EXPECT_EQ(s.zrzut(), "Pit-37 [4] PIT370");
}

TEST_F(UzgadnianieMenuTest, TenSamNapisInnyKluczToInnyElement)
{
    z->lPit37[1] = true;
    przebuduj();
    MenuFormularzyFormularz *stary = s.element("Pit-37");
    stary->setData(0, Qt::UserRole, QStringLiteral("stary"));
    // The return becomes a group node of the same caption with no key.
    z->lPit37OrdZU[1] = true;
    przebuduj();
    MenuFormularzyFormularz *grupa = s.element("Pit-37");
    ASSERT_NE(grupa, nullptr);
    EXPECT_FALSE(grupa->data(0, Qt::UserRole).isValid());
    EXPECT_EQ(usuniete, QStringList{"Pit-37"});
    EXPECT_EQ(s.zrzut(), "Pit-37 [3]\n  Pit-37 [4] PIT370\n  Ord-ZU [5] ORDZU0_37");
    EXPECT_TRUE(grupa->isExpanded());
}

TEST_F(UzgadnianieMenuTest, UsuwanePoddrzewoJestBezczynneCale)
{
    z->lPit36[1] = true;
    z->nPit36PitB[1] = 1;
    z->lPit36PitZ[1] = true;
    z->lPit38[1] = true;
    przebuduj();
    z->lPit36[1] = false;
    przebuduj();
    EXPECT_EQ(usuniete, QStringList{"Pit-36"});
    EXPECT_TRUE(usuwaneBezczynne);
    EXPECT_EQ(s.zrzut(), "Pit-38 [4] PIT380");
    // A set that is not initialised any more empties the tree.
    z->lInicjalizacja = true;
    przebuduj();
    EXPECT_EQ(s.zrzut(), "");
    EXPECT_TRUE(usuwaneBezczynne);
}

TEST_F(UzgadnianieMenuTest, AkcjaUsuwajacaWlasnyElement)
{
    z->lPit37[1] = z->lPit38[1] = true;
    przebuduj();
    MenuFormularzyFormularz *pit38 = s.element("Pit-38");
    // As a detach that rebuilds the tree from within the item's own action.
    pit38->onClick = [this, wynik = QStringLiteral("odlaczono")] {
        z->lPit38[1] = false;
        oSerializator().stworzMenu();
        // What the action holds must outlive the item that carried it.
        return Value(wynik);
    };
    s.wywolania();
    s.kliknij(pit38);
    EXPECT_EQ(MenuFormularzy::rozdziel(s.element("Pit-37")), Value(true));
    EXPECT_EQ(s.zrzut(), "Pit-37 [4] PIT370");
    EXPECT_TRUE(s.menu->wlaczony());
}

} // namespace
} // namespace kl::test
