/*
 * Checks how the context menu reads its captions and runs its items. The first two tests call the
 * static caption functions, where a tilde stands before the access key and a tab before the
 * shortcut. The other two build menus and choose items, directly or through the observer that
 * receives a menu when it is popped up.
 */
#include "suite/core/widgets/ribbon/MenuPodreczne.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace kl;

namespace {

struct Podpis {
    const char *caption;
    const char *tekst;
    // 0 means no access key and is compared with a null QChar below.
    char klawisz;
    const char *skrot;
};

} // namespace

TEST(MenuPodreczne, CaptionsGiveTextAccessKeyAndShortcutLabel)
{
    const Podpis przypadki[] = {
        {"~Zapisz\tCtrl+S", "Zapisz", 'Z', "Ctrl+S"}, {"Z~apisz jako...", "Zapisz jako...", 'a', ""},
        {"~Otwórz\tCtrl+O", "Otwórz", 'O', "Ctrl+O"}, {"Wybrany formularz", "Wybrany formularz", 0, ""},
        {"zeznanie.pit", "zeznanie.pit", 0, ""},
    };
    for (const Podpis &p : przypadki) {
        // The table holds UTF-8 bytes, so letters such as the ó in Otwórz need this decoding.
        const QString caption = QString::fromUtf8(p.caption);
        SCOPED_TRACE(p.caption);
        EXPECT_EQ(MenuPodreczne::tekst(caption), QString::fromUtf8(p.tekst));
        EXPECT_EQ(MenuPodreczne::klawiszDostepu(caption),
                  p.klawisz ? QChar(QLatin1Char(p.klawisz)) : QChar());
        EXPECT_EQ(MenuPodreczne::skrot(caption), QString::fromUtf8(p.skrot));
    }
}

// A literal ampersand is doubled, since Qt would take a single one as the key mark. A tilde at the
// very end has no letter to mark and stays as it is.
TEST(MenuPodreczne, QtCaptionsMarkTheAccessKeyWithAnAmpersand)
{
    EXPECT_EQ(MenuPodreczne::podpisQt(QStringLiteral("~Zapisz\tCtrl+S")), QStringLiteral("&Zapisz\tCtrl+S"));
    EXPECT_EQ(MenuPodreczne::podpisQt(QStringLiteral("Z~apisz jako...")), QStringLiteral("Z&apisz jako..."));
    EXPECT_EQ(MenuPodreczne::podpisQt(QStringLiteral("Dom & ogród")), QStringLiteral("Dom && ogród"));
    EXPECT_EQ(MenuPodreczne::podpisQt(QStringLiteral("koniec~")), QStringLiteral("koniec~"));
}

TEST(MenuPodreczne, OnlyEnabledItemsWithAnActionRunWhenChosen)
{
    int pierwsza = 0;
    int wylaczona = 0;
    MenuPodreczne menu;
    menu.addItem(QStringLiteral("Pierwsza"), [&] { ++pierwsza; });
    menu.addSeparator();
    menu.addItem(
        QStringLiteral("Wyłączona"), [&] { ++wylaczona; }, false, false);
    menu.addItem(QStringLiteral("Bez akcji"));

    // Separators count as items, and positions start at 1.
    ASSERT_EQ(menu.itemCount(), 4);
    EXPECT_TRUE(menu.item(2).separator());
    EXPECT_FALSE(menu.item(4).separator());
    EXPECT_TRUE(menu.wybierz(1));
    EXPECT_FALSE(menu.wybierz(2));
    EXPECT_FALSE(menu.wybierz(3));
    EXPECT_FALSE(menu.wybierz(4));
    // 0 and 5 lie just outside the four items and must be refused.
    EXPECT_FALSE(menu.wybierz(0));
    EXPECT_FALSE(menu.wybierz(5));
    EXPECT_EQ(pierwsza, 1);
    EXPECT_EQ(wylaczona, 0);
}

TEST(MenuPodreczne, ObserverTakesTheShownMenuAndMayChooseAnItem)
{
    QWidget kotwica;
    int wybrano = 0;
    QWidget *widzianaKotwica = nullptr;
    QString widzianyPodpis;
    // The lambda refers to locals of this test, so the previous observer is put back before they
    // go out of scope.
    auto poprzedni = MenuPodreczne::ustawObserwator([&](MenuPodreczne &m, QWidget *k) {
        widzianaKotwica = k;
        widzianyPodpis = m.item(1).caption;
        m.wybierz(1);
    });
    MenuPodreczne menu;
    menu.addItem(QStringLiteral("~Zapisz\tCtrl+S"), [&] { ++wybrano; });
    menu.popup(&kotwica);
    MenuPodreczne::ustawObserwator(poprzedni);

    EXPECT_EQ(widzianaKotwica, &kotwica);
    EXPECT_EQ(widzianyPodpis, QStringLiteral("~Zapisz\tCtrl+S"));
    EXPECT_EQ(wybrano, 1);
}
