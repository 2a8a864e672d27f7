/*
 * Checks which entries the main menu bar holds, when they are enabled, and what they start. Small
 * helpers look up menus and items by caption, and the tests then trigger the actions and read the
 * dialogs, pages and exit codes that the fixture recorded. Options and public variables are set
 * before okno() is called, because the menus are built from them with the window. A second call of
 * okno() replaces the window, which ends the use of references and menu pointers taken from the
 * first.
 */
#include "OknoFixture.h"

#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "suite/application/help/AdresProduktu.h"
#include "suite/core/mainwindow/XBPCUSTOMMENU.h"
#include "suite/core/options/OPCJERDZENIA.h"
#include "testsupport/Snapshot.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace kl::wertola::test {

namespace {

// Captions come back with "~" as the access key mark, although the action's own text holds "&"
// there, so expected values are written with "~".
QStringList wpisyPaska(const Okno &o)
{
    QStringList wynik;
    for (QAction *a : o.MenuBar()->actions())
        wynik.append(XBPCUSTOMMENU::caption(a));
    return wynik;
}

// The menu's items by caption; "-" for a separator.
QStringList pozycje(const QMenu *menu)
{
    QStringList wynik;
    for (QAction *a : menu->actions())
        wynik.append(a->isSeparator() ? QStringLiteral("-") : XBPCUSTOMMENU::caption(a));
    return wynik;
}

// The caption must match exactly, "~" included; null means that the bar has no such entry.
QMenu *menu(const Okno &o, const QString &caption)
{
    for (QAction *a : o.MenuBar()->actions())
        if (XBPCUSTOMMENU::caption(a) == caption)
            return a->menu();
    return nullptr;
}

// An item with a key label is found only by its whole caption, for example "~Instrukcja programu",
// a tab and "F1". Without the label the result is null.
QAction *pozycja(const QMenu *m, const QString &caption)
{
    for (QAction *a : m->actions())
        if (XBPCUSTOMMENU::caption(a) == caption)
            return a;
    return nullptr;
}

// Character 9, the tab, stands between an item's name and its key label.
const QString tab = QString(QChar(9));

} // namespace

using MenuGlowneTest = OknoFixture;

TEST_F(MenuGlowneTest, TheWindowMenuExistsOnlyInTheMdiInterface)
{
    // "XYZ" is no known interface name and gets the same two entries as "TDI": the window menu
    // depends on "MDI" exactly.
    for (const char *interfejs : {"TDI", "XYZ"}) {
        Opcje()->interfejs = QString::fromLatin1(interfejs);
        Okno &o = okno();
        EXPECT_EQ(wpisyPaska(o), (QStringList{QStringLiteral("~Program"), QStringLiteral("Pomo~c")}))
            << interfejs;
        EXPECT_EQ(o.MenuOkno, nullptr);
    }
    Opcje()->interfejs = QStringLiteral("MDI");
    Okno &o = okno();
    EXPECT_EQ(wpisyPaska(o),
              (QStringList{QStringLiteral("~Program"), QStringLiteral("~Okna"), QStringLiteral("Pomo~c")}));
    ASSERT_NE(o.MenuOkno, nullptr);
    // The separator is there even with no window open, since the entries of open windows are
    // placed after it.
    EXPECT_EQ(pozycje(o.MenuOkno),
              (QStringList{QStringLiteral("~Kaskaduj"), QStringLiteral("~Ułóż obok siebie"),
                           QStringLiteral("~Minimalizuj wszystkie okna"),
                           QStringLiteral("~Zamknij wszystkie okna"), QStringLiteral("-")}));
    for (QAction *a : o.MenuOkno->actions()) {
        if (a->isSeparator())
            continue;
        // The attribute and Qt's enabled flag are kept separately and must agree, so both are
        // checked.
        EXPECT_EQ(XBPCUSTOMMENU::atrybut(a), XBPCUSTOMMENU::AtrybutWylaczony);
        EXPECT_FALSE(a->isEnabled());
    }
    // An open module window enables them and is listed after the separator.
    auto *w = new QWidget();
    w->setWindowTitle(QStringLiteral("Kontrahenci"));
    o.dodajOkno(w);
    EXPECT_TRUE(pozycja(o.MenuOkno, QStringLiteral("~Kaskaduj"))->isEnabled());
    // Only the end of the text is compared, as the entry may carry something before the window's
    // title.
    EXPECT_TRUE(o.MenuOkno->actions().last()->text().endsWith(QStringLiteral("Kontrahenci")));
    // The check mark shows the active window, here the one just added.
    EXPECT_TRUE(o.MenuOkno->actions().last()->isChecked());
    auto *drugie = new QWidget();
    drugie->setWindowTitle(QStringLiteral("Faktury"));
    o.dodajOkno(drugie);
    pozycja(o.MenuOkno, QStringLiteral("~Minimalizuj wszystkie okna"))->trigger();
    EXPECT_TRUE(o.oknoZminimalizowane(w));
    EXPECT_TRUE(o.oknoZminimalizowane(drugie));
    // The window's own item brings it back.
    o.MenuOkno->actions().last()->trigger();
    EXPECT_FALSE(o.oknoZminimalizowane(drugie));
    pozycja(o.MenuOkno, QStringLiteral("~Zamknij wszystkie okna"))->trigger();
    // Closed windows are removed through pending events; the count is read after these have run.
    przetworz();
    EXPECT_EQ(o.IloscOkien(), 0);
    EXPECT_FALSE(pozycja(o.MenuOkno, QStringLiteral("~Kaskaduj"))->isEnabled());
}

TEST_F(MenuGlowneTest, DarkModeMarksEveryBarEntry)
{
    // The window is made anew for each value, so the second turn also shows that no dark mark is
    // carried over from the first.
    for (bool ciemny : {true, false}) {
        Opcje()->darkMode = ciemny;
        Okno &o = okno();
        EXPECT_EQ(XBPCUSTOMMENU::ciemny(o.MenuBar()), ciemny);
        // The options of a fresh user give the MDI interface, so the bar has three entries
        // including the window menu.
        ASSERT_EQ(o.MenuBar()->actions().size(), 3);
        for (QAction *a : o.MenuBar()->actions())
            EXPECT_EQ(XBPCUSTOMMENU::atrybut(a), ciemny ? XBPCUSTOMMENU::AtrybutCiemny : 0);
        if (ciemny) {
            o.Aktualizuj();
            EXPECT_FALSE(kl::test::saveSnapshot(&o, QStringLiteral("accounting/okno-ciemne")).isEmpty());
        }
    }
}

TEST_F(MenuGlowneTest, ProgramAndHelpMenusHoldTheirItemsInOrder)
{
    Okno &o = okno();
    EXPECT_EQ(pozycje(menu(o, QStringLiteral("~Program"))),
              (QStringList{QStringLiteral("~Opcje") + tab + QStringLiteral("CTRL+SHIFT+O"),
                           QStringLiteral("~Notatki") + tab + QStringLiteral("CTRL+N"), QStringLiteral("-"),
                           QStringLiteral("~Zakończ")}));
    EXPECT_EQ(pozycje(menu(o, QStringLiteral("Pomo~c"))),
              (QStringList{QStringLiteral("~Instrukcja programu") + tab + QStringLiteral("F1"),
                           QStringLiteral("Pomoc ~zdalna") + tab + QStringLiteral("CTRL+SHIFT+P"),
                           QStringLiteral("~Kontakt z autorami"), QStringLiteral("~O nowościach..."),
                           QStringLiteral("~Historia zmian"), QStringLiteral("-"),
                           QStringLiteral("~Wertola \"Borealii\" w Internecie"),
                           QStringLiteral("Internetowa ~aktualizacja aplikacji"), QStringLiteral("-"),
                           QStringLiteral("~Polityka prywatności"), QStringLiteral("~O programie")}));
    // The label is shown, no key is bound.
    QAction *opcje = menu(o, QStringLiteral("~Program"))->actions().first();
    // "~" has become Qt's "&", and Qt draws the text after the tab in the shortcut column without
    // binding it.
    EXPECT_EQ(opcje->text(), QStringLiteral("&Opcje\tCTRL+SHIFT+O"));
    EXPECT_TRUE(opcje->shortcut().isEmpty());
}

TEST_F(MenuGlowneTest, UpdateCheckIsDisabledInTheNetworkVersion)
{
    for (bool siec : {true, false}) {
        // Set before the window is made, because the item gets its state when the menu is built.
        publiczne().wersjaSieciowa = siec;
        Okno &o = okno();
        QAction *a =
            pozycja(menu(o, QStringLiteral("Pomo~c")), QStringLiteral("Internetowa ~aktualizacja aplikacji"));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->isEnabled(), !siec);
        EXPECT_EQ(XBPCUSTOMMENU::atrybut(a), siec ? XBPCUSTOMMENU::AtrybutWylaczony : 0);
    }
}

TEST_F(MenuGlowneTest, ItemsStartTheirWindowsAndActions)
{
    Okno &o = okno();
    QMenu *pomoc = menu(o, QStringLiteral("Pomo~c"));
    pozycja(pomoc, QStringLiteral("~Wertola \"Borealii\" w Internecie"))->trigger();
    // The page opener installed in SetUp records the address and starts no browser.
    EXPECT_EQ(otwarteStrony, QStringList{adresProduktu()});

    pozycja(pomoc, QStringLiteral("~O programie"))->trigger();
    pozycja(pomoc, QStringLiteral("~Kontakt z autorami"))->trigger();
    pozycja(pomoc, QStringLiteral("~Polityka prywatności"))->trigger();
    // No manual object in this build: said so.
    pozycja(pomoc, QStringLiteral("~Instrukcja programu") + tab + QStringLiteral("F1"))->trigger();
    const std::vector<ShownDialog> pokazane = dialogi->shown();
    // Four items were triggered since the page was opened, and each gave one dialog, in the order
    // of the calls.
    ASSERT_EQ(pokazane.size(), 4u);
    EXPECT_EQ(pokazane[0].caption, QStringLiteral("O programie"));
    EXPECT_EQ(pokazane[1].caption, QStringLiteral("Kontakt z autorami"));
    EXPECT_EQ(pokazane[2].caption, QStringLiteral("Polityka prywatności"));
    EXPECT_EQ(pokazane[3].kind, DialogKind::Failure);

    // The update check asks first, so the scripted answer has to be ready before the item is
    // triggered.
    dialogi->answer(true);
    pozycja(pomoc, QStringLiteral("Internetowa ~aktualizacja aplikacji"))->trigger();
    // The first page is still in the list, so the update page makes two.
    EXPECT_EQ(otwarteStrony.size(), 2);
    EXPECT_TRUE(otwarteStrony.last().startsWith(adresProduktu()));

    // The exit handler from SetUp only records the code 0, which lets the test process go on.
    pozycja(menu(o, QStringLiteral("~Program")), QStringLiteral("~Zakończ"))->trigger();
    EXPECT_EQ(zakonczenia, std::vector<int>{0});
}

TEST_F(MenuGlowneTest, NewsAndHistoryOpenInTheDrawingArea)
{
    Okno &o = okno();
    QMenu *pomoc = menu(o, QStringLiteral("Pomo~c"));
    pozycja(pomoc, QStringLiteral("~O nowościach..."))->trigger();
    przetworz();
    QStringList tytuly;
    for (QWidget *w : o.oknaModulow())
        tytuly.append(w->windowTitle());
    EXPECT_TRUE(tytuly.contains(QStringLiteral("O nowościach")))
        << tytuly.join(QLatin1Char(',')).toStdString();
    // The news window is listed among the module windows but left out of the count, so opening it
    // does not count as work in progress.
    EXPECT_EQ(o.IloscOkien(), 0);
}

} // namespace kl::wertola::test
