/*
 * Drives the toolbar list editor against a real main window, a real command table and a real
 * settings file in a temporary folder. A typical test stores a list, constructs an editor, which
 * loads that list at once, edits it by position counted from 1, and then reads the store afresh
 * and compares the rebuilt toolbar. The order of set-up matters: the commands must be in the table
 * and the list in the store before the editor is constructed, because names without a matching
 * command are dropped on loading. Edits live in the editor alone until zapisz or ok writes them.
 */
#include "OknoFixture.h"

#include "accounting/shell/okno/OknoEdycjiPaskaNarzedzi.h"
#include "accounting/shell/okno/UstawieniaPaska.h"
#include "suite/core/mainwindow/XBPCUSTOMMENU.h"
#include "suite/core/mainwindow/XBPTOOLBAR.h"
#include "suite/core/options/OPCJERDZENIA.h"
#include "suite/core/widgets/browse/PrzegladarkaSkalowalna.h"
#include "suite/core/widgets/tree/DrzewoSkalowalne.h"
#include "testsupport/Snapshot.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTreeWidget>

namespace kl::wertola::test {

class EdycjaPaskaTest : public OknoFixture {
protected:
    // The base SetUp comes first because it creates the options object and the firm; the limit and
    // the command rows need both. The limit of 5 is small enough for a test to fill the list
    // completely.
    void SetUp() override
    {
        OknoFixture::SetUp();
        Opcje()->maxIloscIkonPaskaNarzedzi = 5;
        // B has picture 0 to reach the lower bound of the picture number, "Dlugie polecenie" can
        // be found by a prefix, and "Warunkowe" is the one row with a condition, whose result a
        // test changes through warunek.
        dodajPolecenia({{QStringLiteral("A"), QStringLiteral("TEST_POLECENIE(1)"), 10, {}},
                        {QStringLiteral("B"), QStringLiteral("TEST_POLECENIE(2)"), 0, {}},
                        {QStringLiteral("C"), QStringLiteral("TEST_POLECENIE(3)"), 12, {}},
                        {QStringLiteral("Dlugie polecenie"), QStringLiteral("TEST_POLECENIE(4)"), 13, {}},
                        {QStringLiteral("Warunkowe"), QStringLiteral("TEST_POLECENIE(5)"), 14,
                         QStringLiteral("TEST_WARUNEK()")}});
    }
    const QString s = QStringLiteral("Separator");
};

TEST_F(EdycjaPaskaTest, AnEmptyListOpensEmptyAndOkWritesEveryPositionEmpty)
{
    okno();
    zapiszListe({QStringLiteral("A"), QStringLiteral("B")});
    {
        UstawieniaPaska u;
        // Emptying position 1 leaves B stored at position 2. Loading stops at the first empty
        // position, so B is out of reach and the editor opens with 0 entries.
        u.update(1, QString());
        ASSERT_TRUE(u.save());
    }
    OknoEdycjiPaskaNarzedzi e;
    EXPECT_EQ(e.title(), QStringLiteral("Edycja paska narzędzi"));
    EXPECT_EQ(e.ilosc(), 0);
    // Saving an empty editor still writes positions 1 to 5. The leftover B at position 2 is
    // therefore overwritten; otherwise it could return as soon as position 1 was filled.
    EXPECT_TRUE(e.zapisz());
    // A key that is absent also reads as an empty string, so this comparison cannot tell a written
    // empty position from a missing one. The raw text is checked below for that reason.
    EXPECT_EQ(zapisanaLista(5), QStringList(5, QString()));
    // Every position is written, so the file holds all five keys.
    QFile f(UstawieniaPaska().plik());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString tresc = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(tresc.contains(QStringLiteral("[Pasek Narzędzi]")));
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(tresc.contains(QStringLiteral("Przycisk %1=").arg(i))) << i;
}

TEST_F(EdycjaPaskaTest, SavingKeepsTheStoresOtherLines)
{
    const QString plik = UstawieniaPaska().plik();
    // SetUp itself makes only the program and firm folders, and QFile::open does not create
    // missing folders.
    QDir().mkpath(QFileInfo(plik).path());
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("; notatka\r\n[Inne]\r\nklucz=wartosc\r\n\r\n[Pasek Narzędzi]\r\nPrzycisk 1=A\r\nWlasny=1\r\n");
    // Closing flushes the text to disk, so that the save below merges its changes into the
    // complete content.
    f.close();
    UstawieniaPaska u;
    u.update(1, QStringLiteral("B"));
    u.update(2, QStringLiteral("Separator"));
    ASSERT_TRUE(u.save());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Key 1 is replaced where it stands, while the new key 2 goes to the end of its section, after
    // the foreign key Wlasny. The leading comment, the other section, the blank line and the CRLF
    // endings must come back byte for byte.
    EXPECT_EQ(
        QString::fromUtf8(f.readAll()),
        QStringLiteral("; notatka\r\n[Inne]\r\nklucz=wartosc\r\n\r\n[Pasek Narzędzi]\r\nPrzycisk 1=B\r\n"
                       "Wlasny=1\r\nPrzycisk 2=Separator\r\n"));
    EXPECT_EQ(UstawieniaPaska().lista(5), (QStringList{QStringLiteral("B"), s}));
}

TEST_F(EdycjaPaskaTest, LoadingKeepsExactNamesSeparatorsAndTheLimit)
{
    okno();
    // "Dlugie" finds "Dlugie polecenie" by its beginning, which is another
    // command: left out.
    zapiszListe(
        {QStringLiteral("A"), s, QStringLiteral("Dlugie"), QStringLiteral("Nie ma"), QStringLiteral("B")});
    OknoEdycjiPaskaNarzedzi e;
    // Five entries are stored and two are dropped, so B moves up from position 5 to 3 and no gap
    // stays in the editor.
    EXPECT_EQ(e.pozycje(), (QStringList{QStringLiteral("A"), s, QStringLiteral("B")}));
    // The macros run parallel to the names; a separator has an empty one to keep the indexes
    // equal.
    EXPECT_EQ(e.makra(), (QStringList{QStringLiteral("TEST_POLECENIE(1)"), QString(),
                                      QStringLiteral("TEST_POLECENIE(2)")}));
    // Picture max(1, IMAGE); a separator shows picture 1.
    EXPECT_FALSE(e.oTree->ikona(1).isNull());

    // More than N stored, after N was lowered: the first N, and OK keeps them.
    zapiszListe({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), s, QStringLiteral("A")});
    Opcje()->maxIloscIkonPaskaNarzedzi = 3;
    OknoEdycjiPaskaNarzedzi trzy;
    EXPECT_EQ(trzy.pozycje(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    // With the limit at 3 only positions 1 to 3 are written. The separator at 4 and A at 5 stay in
    // the store, which reading five positions shows below.
    trzy.zapisz();
    Opcje()->maxIloscIkonPaskaNarzedzi = 5;
    EXPECT_EQ(zapisanaLista(5), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), s,
                                             QStringLiteral("A")}));
}

TEST_F(EdycjaPaskaTest, AtTheLimitAddingIsRefusedWithTheMessage)
{
    okno();
    zapiszListe({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), s, QStringLiteral("A")});
    OknoEdycjiPaskaNarzedzi e;
    ASSERT_EQ(e.ilosc(), 5);
    // The limit is checked before the pick window opens, so there is no window to close after a
    // refusal.
    EXPECT_FALSE(e.dodaj());
    EXPECT_EQ(e.oknoWyboru(), nullptr);
    EXPECT_FALSE(e.wstaw(s, QString(), 0));
    EXPECT_FALSE(e.wstaw(s, QString(), 0, true));
    // Three calls were refused but two messages are expected: one of the refusals is silent.
    EXPECT_EQ(dialogi->texts(DialogKind::Failure),
              (QStringList(2, QStringLiteral("Osiągnięto maksymalną liczbę ikon na pasku narzędzi."))));
    EXPECT_EQ(e.ilosc(), 5);
}

TEST_F(EdycjaPaskaTest, MovingAndRemovingWorkOnTheSelectedEntry)
{
    okno();
    zapiszListe(
        {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), s, QStringLiteral("Warunkowe")});
    OknoEdycjiPaskaNarzedzi e;
    // Entries count from 1, so position 0 means that no entry is selected, and moving or removing
    // then reports false.
    e.wybierz(0);
    EXPECT_FALSE(e.przesunWGore());
    EXPECT_FALSE(e.przesunWDol());
    EXPECT_FALSE(e.usun());

    e.wybierz(1);
    // Moving the first entry up or the last one down returns true although the list stays as it
    // is; false is kept for having no entry to work on.
    EXPECT_TRUE(e.przesunWGore());
    e.wybierz(5);
    EXPECT_TRUE(e.przesunWDol());
    EXPECT_EQ(e.pozycje(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), s,
                                        QStringLiteral("Warunkowe")}));

    // C starts at 3. One step up makes A, C, B, separator; two steps down make A, B, separator, C,
    // so C ends at 4 with the selection following it.
    e.wybierz(3);
    EXPECT_TRUE(e.przesunWGore());
    EXPECT_EQ(e.wybrana(), 2);
    EXPECT_TRUE(e.przesunWDol());
    EXPECT_TRUE(e.przesunWDol());
    EXPECT_EQ(e.wybrana(), 4);
    EXPECT_EQ(e.pozycje(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), s, QStringLiteral("C"),
                                        QStringLiteral("Warunkowe")}));
    // Index 3 is position 4: the macro has moved together with its name.
    EXPECT_EQ(e.makra().at(3), QStringLiteral("TEST_POLECENIE(3)"));
    EXPECT_FALSE(
        kl::test::saveSnapshot(e.okno(), QStringLiteral("accounting/edycja-paska-narzedzi")).isEmpty());

    // Removing the second of five, then OK.
    e.wybierz(2);
    // The entries after B move up by one, leaving four. Position 5 is written empty, or
    // "Warunkowe" would remain stored there a second time.
    EXPECT_TRUE(e.usun());
    e.ok();
    EXPECT_EQ(zapisanaLista(5), (QStringList{QStringLiteral("A"), s, QStringLiteral("C"),
                                             QStringLiteral("Warunkowe"), QString()}));
    // The toolbar was rebuilt from the new list (the condition holds).
    EXPECT_EQ(opisPaska().mid(0, 6),
              (QStringList{QStringLiteral("A"), QStringLiteral("|"), QStringLiteral("C"),
                           QStringLiteral("Warunkowe"), QStringLiteral("|"), QStringLiteral("+")}));
}

TEST_F(EdycjaPaskaTest, CancelLeavesTheStoredListAndTheToolbar)
{
    Okno &o = okno();
    zapiszListe({QStringLiteral("A"), QStringLiteral("B")});
    // The window was made before the list was stored, so the toolbar has to be reloaded to show A
    // and B before its state is remembered.
    o.zaladujPasekNarzedzi();
    const QStringList pasek = opisPaska();
    OknoEdycjiPaskaNarzedzi e;
    e.wybierz(1);
    e.usun();
    e.wstaw(s, QString(), 0);
    e.anuluj();
    // Pending events are run first, so that a late rebuild of the toolbar would show in the
    // comparison.
    przetworz();
    EXPECT_EQ(zapisanaLista(3), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QString()}));
    EXPECT_EQ(opisPaska(), pasek);
}

TEST_F(EdycjaPaskaTest, ThePickListOffersEveryCommandAndAddsTheChosenOne)
{
    Okno &o = okno();
    warunek = Value(false);
    OknoEdycjiPaskaNarzedzi e;
    // The pick list opens the command table in a work area; the area selected before must be
    // selected again once the window is gone.
    const int przed = firma->areas().selected();
    ASSERT_TRUE(e.dodaj());
    ASSERT_NE(e.oknoWyboru(), nullptr);
    EXPECT_EQ(e.oknoWyboru()->title(), QStringLiteral("Dodaj nową funkcję"));
    PrzegladarkaSkalowalna *p = e.przegladarkaWyboru();
    ASSERT_NE(p, nullptr);
    QStringList wiersze;
    for (const QStringList &w : p->wiersze())
        wiersze.append(w.value(0).trimmed());
    // In name order, whatever the conditions.
    EXPECT_EQ(wiersze, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                    QStringLiteral("Dlugie polecenie"), QStringLiteral("Warunkowe")}));
    // The last row in name order is "Warunkowe", the command whose condition is false at this
    // point.
    p->przesun(PrzegladarkaSkalowalna::Ruch::Koniec);
    e.wybierzWOknieWyboru();
    przetworz();
    EXPECT_EQ(e.oknoWyboru(), nullptr);
    EXPECT_EQ(firma->areas().selected(), przed);
    EXPECT_EQ(e.pozycje(), QStringList{QStringLiteral("Warunkowe")});
    EXPECT_EQ(e.wybrana(), 1);
    e.zapisz();
    // Stored, but shown only once its condition holds.
    EXPECT_EQ(opisPaska().first(), QStringLiteral("+"));
    warunek = Value(true);
    // Conditions are evaluated when the toolbar is loaded, so the changed result shows only after
    // a reload.
    o.zaladujPasekNarzedzi();
    EXPECT_EQ(opisPaska().first(), QStringLiteral("Warunkowe"));

    // Cancelling the pick window adds nothing and closes the table.
    ASSERT_TRUE(e.dodaj());
    e.anulujWyborze();
    przetworz();
    EXPECT_EQ(e.ilosc(), 1);
    EXPECT_EQ(firma->areas().selected(), przed);
}

TEST_F(EdycjaPaskaTest, ByNameTheListGainsAndLosesACommand)
{
    okno();
    zapiszListe({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    // The static calls need no editor and store at once. A second A is accepted, and goes to the
    // first free position, 4.
    OknoEdycjiPaskaNarzedzi::dodajElement(QStringLiteral("A"));
    EXPECT_EQ(zapisanaLista(5), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                             QStringLiteral("A"), QString()}));
    // The entries after B close the gap, so the four stored entries become A, C, A and position 4
    // is written empty.
    OknoEdycjiPaskaNarzedzi::usunElement(QStringLiteral("B"));
    EXPECT_EQ(zapisanaLista(5), (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("A"),
                                             QString(), QString()}));
    EXPECT_EQ(opisPaska().mid(0, 5),
              (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("|"),
                           QStringLiteral("+")}));
    // Full: nothing is stored.
    zapiszListe({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), s, QStringLiteral("A")});
    OknoEdycjiPaskaNarzedzi::dodajElement(QStringLiteral("C"));
    EXPECT_EQ(zapisanaLista(5).last(), QStringLiteral("A"));
}

TEST_F(EdycjaPaskaTest, TheAddButtonsMenuOpensTheEditor)
{
    Okno &o = okno();
    o.Aktualizuj();
    ASSERT_NE(o.oToolbarEditButton, nullptr);
    o.oToolbarEditButton->click();
    XBPCUSTOMMENU *menu = o.oToolbarEditButton->findChild<XBPCUSTOMMENU *>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(XBPCUSTOMMENU::caption(menu->actions().first()), QStringLiteral("~Edytuj"));
    menu->actions().first()->trigger();
    // Triggering an action from code does not close the popup, so it is hidden by hand.
    menu->hide();
    przetworz();
    // The menu item hands back no pointer to the editor, so it is looked up by title among the
    // visible top-level windows.
    QWidget *edytor = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Edycja paska narzędzi"))
            edytor = w;
    ASSERT_NE(edytor, nullptr);
    // The editor is closed and its pending events run here, before TearDown releases the firm and
    // the options.
    edytor->close();
    przetworz();
}

} // namespace kl::wertola::test
