/*
 * Exercises the main window as a whole: background, title, labels, notes, hosted module windows,
 * panel layout, bar codes and the tabbed interface. Most state comes from outside the window,
 * through options, public variables and the callbacks in modulyOkna. Interface options are set
 * before the window is made, while title and label sources are read again by Aktualizuj. Module
 * windows are handed to the window with dodajOkno and are told apart by their C++ class or by
 * properties set on them, which is why small window classes are defined here. Closing and deleting
 * finish in pending events, so przetworz comes before checks on them.
 */
#include "OknoFixture.h"

#include "accounting/shell/okno/ModulyOkna.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "runtime/FunctionRegistry.h"
#include "suite/core/mainwindow/OKNOEDYCJINOTATEK.h"
#include "suite/core/mainwindow/XBPCUSTOMMENU.h"
#include "suite/core/mainwindow/XBPTOOLBAR.h"
#include "suite/core/options/OPCJERDZENIA.h"
#include "testsupport/Snapshot.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTabWidget>

namespace kl::wertola::test {

namespace {

// Stands for a module's window. All its instances share one class, so titles alone tell them
// apart.
class OknoModulu : public QWidget {
public:
    explicit OknoModulu(const QString &tytul) { setWindowTitle(tytul); }
};

// A second class, to show that switching and closing by class leave other windows alone.
class InneOkno : public QWidget {
public:
    InneOkno() { setWindowTitle(QStringLiteral("Inne")); }
};

// A window that keeps itself open when asked to close.
class UparteOkno : public QWidget {
public:
    UparteOkno() { setWindowTitle(QStringLiteral("Uparte")); }
    int prosby = 0;

protected:
    // Ignoring the event makes Qt keep the widget open; the counter shows how often it was asked.
    void closeEvent(QCloseEvent *e) override
    {
        ++prosby;
        e->ignore();
    }
};

// Returns the window so that creating, adding and keeping it fit in one expression.
QWidget *dodaj(Okno &o, QWidget *w)
{
    o.dodajOkno(w);
    return w;
}

} // namespace

using OknoGlowneTest = OknoFixture;

TEST_F(OknoGlowneTest, DesktopBackgroundFollowsInterfaceModeAndColourArgument)
{
    struct Przypadek {
        const char *interfejs;
        int trybMenu;
        bool ciemny;
        const char *kolor;
        const char *oczekiwane; // "obraz", a colour name, or "bez" (the base's own)
    };
    // A colour number has red in its lowest byte: 255 gives #ff0000, and 16711680, which is 255 *
    // 65536, gives #0000ff. The number counts only in menu mode 2, where it also wins over dark
    // mode; in mode 1 the same 255 still gives the picture. The tabbed interface ignores it
    // altogether.
    const Przypadek przypadki[] = {
        {"MDI", 1, false, "", "obraz"},      {"MDI", 1, true, "", "#2d2d2d"},
        {"MDI", 2, false, "255", "#ff0000"}, {"MDI", 2, true, "16711680", "#0000ff"},
        {"MDI", 1, false, "255", "obraz"},   {"TDI", 2, true, "255", "bez"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(std::string(p.interfejs) + " " + std::to_string(p.trybMenu) + " " + p.kolor);
        Opcje()->interfejs = QString::fromLatin1(p.interfejs);
        Opcje()->trybMenu = p.trybMenu;
        Opcje()->darkMode = p.ciemny;
        // Made directly and not through okno(), since the background can be asked for without
        // Create or Show.
        Okno o(false, QString::fromLatin1(p.kolor));
        const QBrush tlo = o.tlo();
        const QString oczekiwane = QString::fromLatin1(p.oczekiwane);
        if (oczekiwane == QLatin1String("obraz")) {
            // A picture shows as a texture in the brush; a plain colour has none, which the last
            // branch checks.
            EXPECT_FALSE(tlo.texture().isNull());
        } else if (oczekiwane == QLatin1String("bez")) {
            EXPECT_EQ(tlo.style(), Qt::NoBrush);
        } else {
            EXPECT_TRUE(tlo.texture().isNull());
            EXPECT_EQ(tlo.color().name(), oczekiwane);
        }
    }
}

TEST_F(OknoGlowneTest, DesktopPictureFileTakesThePlaceOfTheBuiltInOne)
{
    QDir().mkpath(katalog.filePath(QStringLiteral("program/Biblioteki/Grafika")));
    // The odd size of 7 by 5 identifies this picture, so a size comparison is enough to know which
    // one was used.
    QImage obraz(7, 5, QImage::Format_RGB32);
    obraz.fill(Qt::green);
    ASSERT_TRUE(obraz.save(katalog.filePath(QStringLiteral("program/Biblioteki/Grafika/Pulpit.bmp")), "BMP"));
    Okno z(false, {});
    EXPECT_EQ(z.tlo().texture().size(), QSize(7, 5));

    QFile::remove(katalog.filePath(QStringLiteral("program/Biblioteki/Grafika/Pulpit.bmp")));
    // With the file gone a new window still has a picture, but of another size: the built-in one.
    Okno bez(false, {});
    EXPECT_FALSE(bez.tlo().texture().isNull());
    EXPECT_NE(bez.tlo().texture().size(), QSize(7, 5));
}

TEST_F(OknoGlowneTest, CreateSetsThePublicsAndTheTitleNamesUserAndCompany)
{
    Okno &o = okno();
    EXPECT_EQ(publiczne().GOkno.data(), &o);
    EXPECT_EQ(publiczne().obszarRoboczy.data(), o.drawingArea());
    // Until Aktualizuj runs, the title names only the program.
    EXPECT_EQ(o.title, QStringLiteral("Wertola \"Borealii\""));
    o.Aktualizuj();
    EXPECT_EQ(o.title, QStringLiteral("Wertola \"Borealii\" dla firmy Przedsiębiorstwo ACME"));

    // Both the user and the company are given with spaces around them and must appear trimmed,
    // joined by single spaces.
    modulyOkna().uzytkownik = [] { return QStringLiteral("  Jan Kowalski "); };
    o.Aktualizuj();
    EXPECT_EQ(o.title,
              QStringLiteral("Wertola \"Borealii\" użytkownik Jan Kowalski dla firmy Przedsiębiorstwo ACME"));
    EXPECT_EQ(o.windowTitle(), o.title);

    // Made at once: created and shown.
    Okno od(true, {});
    EXPECT_EQ(publiczne().GOkno.data(), &od);
    EXPECT_TRUE(od.isVisible());
    EXPECT_EQ(od.MenuBar()->actions().size(), 3);
}

TEST_F(OknoGlowneTest, LabelsShowPeriodWarehouseAndRegister)
{
    // The label takes the first three letters of the month's name and the last two digits of the
    // year: month 4 is "Kwiecień", so "Kwi", and 2025 gives '25.
    EXPECT_EQ(Okno::tekstOkresu(publiczne().MiesiacE, 4, 2025), QStringLiteral("Kwi '25"));
    EXPECT_EQ(Okno::tekstOkresu(publiczne().MiesiacE, 1, 2024), QStringLiteral("Sty '24"));

    Okno &o = okno();
    o.Aktualizuj();
    ASSERT_NE(o.oToolbar, nullptr);
    EXPECT_EQ(o.tekstOkresu(), QStringLiteral("Kwi '25"));
    // Registers not in use and no warehouse setting: nothing, and no room.
    EXPECT_EQ(o.tekstEwidencji(), QString());
    EXPECT_EQ(o.tekstMagazynu(), QString());
    // Gives the width of the first label with this text, or -1 when there is none, so that a label
    // of width 0 differs from a missing one.
    auto szerokosc = [&](const QString &tekst) {
        for (const XBPTOOLBAR::Element &e : o.oToolbar->elementy())
            if (auto *t = dynamic_cast<XBPTOOLBARSTATIC *>(e.kontrolka.data()); t && t->caption() == tekst)
                return t->width();
        return -1;
    };
    EXPECT_EQ(szerokosc(QString()), 0);

    // The callbacks below hold references to these locals, so changing a value and calling
    // Aktualizuj again is enough to test the next state.
    int numer = 7;
    modulyOkna().ewidencjeAktywne = [] { return true; };
    modulyOkna().pokazNumerEwidencji = [&numer] { return numer; };
    // Whether the setting exists is what counts, not its value: with false the warehouse is still
    // shown, and only an unset optional hides it.
    std::optional<bool> magazynowa = false;
    modulyOkna().gospodarkaMagazynowa = [&magazynowa] { return magazynowa; };
    modulyOkna().domyslnyMagazyn = [] { return QStringLiteral("MG1"); };
    publiczne().MiesiacKsiegowy = 12;
    o.Aktualizuj();
    // The number is padded with zeros to three digits, so 7 gives "007" and 0 below gives "000".
    // Zero is a register number like the others, not a sign for none.
    EXPECT_EQ(o.tekstEwidencji(), QStringLiteral("007"));
    EXPECT_EQ(o.tekstMagazynu(), QStringLiteral("MG1"));
    EXPECT_EQ(o.tekstOkresu(), QStringLiteral("Gru '25"));
    EXPECT_GT(szerokosc(QStringLiteral("007")), 0);

    numer = 0;
    magazynowa.reset();
    o.Aktualizuj();
    EXPECT_EQ(o.tekstEwidencji(), QStringLiteral("000"));
    EXPECT_EQ(o.tekstMagazynu(), QString());
}

TEST_F(OknoGlowneTest, NotesLabelShowsTheBeginningOfTheNotes)
{
    Okno &o = okno();
    o.Aktualizuj();
    EXPECT_EQ(o.tekstNotatek(), QStringLiteral("Brak"));
    const QString plik = publiczne().KatalogKorzenia + QStringLiteral("Notatki.txt");
    struct Przypadek {
        QString tresc;
        QString pokazane;
    };
    // The limit is 15 characters. "Zadzwonić do ZU" has exactly 15 and is shown whole; one letter
    // more cuts the text to 15 and adds "...". Characters are counted, not bytes, as "ć" takes two
    // bytes in UTF-8.
    const Przypadek przypadki[] = {
        {QStringLiteral("Zadzwonić do ZU"), QStringLiteral("Zadzwonić do ZU")},
        {QStringLiteral("Zadzwonić do ZUS"), QStringLiteral("Zadzwonić do ZU...")},
        {QString(), QStringLiteral("Brak")},
    };
    for (const Przypadek &p : przypadki) {
        QFile f(plik);
        // Opening for writing truncates the file, so each case replaces the one before. The last
        // leaves an empty file, which reads "Brak" just like a missing one.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(p.tresc.toUtf8());
        f.close();
        o.ustawNotatki();
        EXPECT_EQ(o.tekstNotatek(), p.pokazane) << p.tresc.toStdString();
    }
}

TEST_F(OknoGlowneTest, TheNotesEditorWritesTheFileWholeAndRefreshesTheLabel)
{
    Okno &o = okno();
    o.Aktualizuj();
    OKNOEDYCJINOTATEK *edytor = OKNOEDYCJINOTATEK::otworz();
    ASSERT_NE(edytor, nullptr);
    EXPECT_EQ(edytor->tekst(), QString());
    edytor->ustawTekst(QStringLiteral("Pierwsza linia\nDruga"));
    ASSERT_TRUE(edytor->zapisz());
    przetworz();
    QFile f(publiczne().KatalogKorzenia + QStringLiteral("Notatki.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The editor works with plain line feeds, and the file gets CRLF; reading it back below turns
    // them into line feeds again.
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("Pierwsza linia\r\nDruga"));
    // "Pierwsza linia" has 14 characters, so the carriage return from the file is the 15th and
    // stays before the dots. The label changed without a call here, so saving refreshes it.
    EXPECT_EQ(o.tekstNotatek(), QStringLiteral("Pierwsza linia\r..."));

    // A notes file that cannot be written: said so, the window stays.
    OKNOEDYCJINOTATEK *drugi = OKNOEDYCJINOTATEK::otworz();
    ASSERT_NE(drugi, nullptr);
    EXPECT_EQ(drugi->tekst(), QStringLiteral("Pierwsza linia\nDruga"));
    // The folder does not exist, so a file in it cannot be opened for writing. The third editor is
    // opened after the change to use the new path.
    publiczne().KatalogKorzenia = katalog.filePath(QStringLiteral("nie ma/"));
    OKNOEDYCJINOTATEK *trzeci = OKNOEDYCJINOTATEK::otworz();
    ASSERT_NE(trzeci, nullptr);
    EXPECT_FALSE(trzeci->zapisz());
    EXPECT_EQ(dialogi->texts(DialogKind::Failure).size(), 1);
    // The window is still open after the failed save and has to be cancelled explicitly.
    trzeci->anuluj();
    drugi->anuluj();
    przetworz();
}

TEST_F(OknoGlowneTest, ModuleWindowCountLeavesOutStartUpNotices)
{
    Okno &o = okno();
    // All five windows are of one class, so the title decides whether a window is counted.
    dodaj(o, new OknoModulu(QStringLiteral("Powiadomienie o aktualizacjach")));
    dodaj(o, new OknoModulu(QStringLiteral("O nowościach")));
    dodaj(o, new OknoModulu(QStringLiteral("Historia zmian")));
    dodaj(o, new OknoModulu(QStringLiteral("Kopia bezpieczeństwa")));
    EXPECT_EQ(o.IloscOkien(), 0);
    dodaj(o, new OknoModulu(QStringLiteral("Kontrahenci")));
    EXPECT_EQ(o.IloscOkien(), 1);
}

TEST_F(OknoGlowneTest, SwitchingBringsBackAnOpenWindowOfTheSameClass)
{
    Okno &o = okno();
    auto *pierwsze = dodaj(o, new OknoModulu(QStringLiteral("Kontrahenci")));
    // No other window of the class: the caller goes on, the window menu is
    // brought up to date.
    EXPECT_TRUE(o.Przelacz(pierwsze));
    ASSERT_NE(o.MenuOkno, nullptr);
    EXPECT_TRUE(o.MenuOkno->actions().first()->isEnabled());

    o.minimalizujOkno(pierwsze);
    ASSERT_TRUE(o.oknoZminimalizowane(pierwsze));
    // This one is never added to the main window. False tells the caller that an open window of
    // the class was brought back, so the new one is not needed.
    OknoModulu drugie(QStringLiteral("Kontrahenci"));
    EXPECT_FALSE(o.Przelacz(&drugie));
    EXPECT_FALSE(o.oknoZminimalizowane(pierwsze));
    EXPECT_FALSE(o.mdiArea()->activeSubWindow()->isMaximized());

    o.minimalizujOkno(pierwsze);
    // The property holds the frame state to restore to. Without it the window came back at normal
    // size above; with it, it comes back maximised.
    pierwsze->setProperty("defaultFrameState", int(Qt::WindowMaximized));
    EXPECT_FALSE(o.Przelacz(&drugie));
    EXPECT_TRUE(o.mdiArea()->activeSubWindow()->isMaximized());
    EXPECT_EQ(o.mdiArea()->activeSubWindow()->widget(), pierwsze);

    InneOkno inne;
    EXPECT_TRUE(o.Przelacz(&inne));

    // Any number of warehouse document-entry windows.
    auto *dokument = dodaj(o, new OknoModulu(QStringLiteral("Dokument")));
    // The exempt class can be named in two ways: here among the base classes, and below as the
    // window's own class. Both let the caller go on, although other windows of the same C++ class
    // are open.
    dokument->setProperty("klasyBazowe", QStringList{klasaWprowadzaniaDokumentowMagazynu});
    OknoModulu kolejny(QStringLiteral("Dokument"));
    kolejny.setProperty("klasaOkna", klasaWprowadzaniaDokumentowMagazynu);
    EXPECT_TRUE(o.Przelacz(&kolejny));
    EXPECT_TRUE(o.Przelacz(dokument));
}

TEST_F(OknoGlowneTest, ClosingByClassLeavesOtherClassesOpen)
{
    Okno &o = okno();
    // QPointer becomes null when its widget is deleted, which tells a deleted window from one that
    // is merely hidden.
    QPointer<QWidget> a = dodaj(o, new OknoModulu(QStringLiteral("A")));
    QPointer<QWidget> b = dodaj(o, new OknoModulu(QStringLiteral("B")));
    QPointer<QWidget> inne = dodaj(o, new InneOkno());
    auto *uparte = new UparteOkno();
    dodaj(o, uparte);
    o.Zamknij<OknoModulu>();
    przetworz();
    EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(b.isNull());
    EXPECT_FALSE(inne.isNull());
    // InneOkno and UparteOkno remain, as neither is of the class that was closed.
    EXPECT_EQ(o.IloscOkien(), 2);

    // A window's own close handling may keep it.
    o.Zamknij(QStringList{Okno::nazwaKlasy(typeid(UparteOkno)), Okno::nazwaKlasy(typeid(InneOkno))});
    przetworz();
    // Asked exactly once: a refusal is accepted and not repeated, so this window is the one still
    // counted.
    EXPECT_EQ(uparte->prosby, 1);
    EXPECT_TRUE(inne.isNull());
    EXPECT_EQ(o.IloscOkien(), 1);
}

TEST_F(OknoGlowneTest, HidingAndShowingThePanelKeepsItsWidth)
{
    Okno &o = okno();
    o.Aktualizuj();
    // The drawing area begins where the panel ends, so its x is the room the panel takes. Hiding
    // the panel must bring it to 0 and showing it must restore it.
    const int x = o.drawingArea()->x();
    const int szerokosc = o.drawingArea()->width();
    ASSERT_GT(x, 0);
    o.HideMenu();
    EXPECT_TRUE(o.oPanel->isHidden());
    EXPECT_EQ(o.drawingArea()->x(), 0);
    EXPECT_EQ(o.oToolbar->x(), 0);
    o.ShowMenu();
    EXPECT_FALSE(o.oPanel->isHidden());
    EXPECT_EQ(o.drawingArea()->x(), x);
    EXPECT_EQ(o.drawingArea()->width(), szerokosc);
    // The toolbar spans the panel and the drawing area.
    EXPECT_EQ(o.oToolbar->width(), x + szerokosc);
    // QRect::bottom() is the last row inside the rectangle, so one more is the row where the
    // drawing area must start, with no gap or overlap.
    EXPECT_EQ(o.oToolbar->geometry().bottom() + 1, o.drawingArea()->y());
}

TEST_F(OknoGlowneTest, TooLowDrawingAreaIsNotLaidOut)
{
    Okno &o = okno();
    o.Aktualizuj();
    const QRect pasek = o.oToolbar->geometry();
    // The width of 10 serves as a marker: it stays as long as no layout takes place.
    o.oToolbar->resize(10, o.oToolbar->height());
    o.drawingAreaResize(o.drawingArea()->size(), QSize(500, 60));
    EXPECT_EQ(o.oToolbar->width(), 10);
    // A height of 60 is still too low and 61 is enough. The toolbar returns to its former geometry
    // and not to a width of 500, so the size passed here decides whether to lay out, not the
    // resulting width.
    o.drawingAreaResize(o.drawingArea()->size(), QSize(500, 61));
    EXPECT_EQ(o.oToolbar->geometry(), pasek);
}

TEST_F(OknoGlowneTest, BarCodeStartsAReceiptWhenTheWarehouseGivesADocument)
{
    Okno &o = okno();
    QStringList wywolane;
    int status = 1;
    FunctionRegistry &r = FunctionRegistry::instance();
    // Stands in for the warehouse module. The status is captured by reference, so the second half
    // of the test can have the document refused.
    r.add(QStringLiteral("NOWYDOKUMENTMAGAZYNU"), [&status](const ValueList &) {
        auto d = std::make_shared<DynamicObject>(QStringLiteral("DOKUMENTTEST"));
        d->add(QStringLiteral("status"), Value(status));
        return Value(d);
    });
    for (const char *metoda : {"ustawSymbol", "ustawRodzaj", "barcode"}) {
        const QString nazwa = QString::fromLatin1(metoda);
        // Methods of an object are registered as class name, colon and method name; the value
        // passed to the method arrives at index 1. The name is copied into the function because it
        // changes with each turn of the loop.
        r.add(QStringLiteral("DOKUMENTTEST:") + nazwa, [&wywolane, nazwa](const ValueList &a) {
            wywolane.append(nazwa + QLatin1Char('=') + a.at(1).text());
            return Value();
        });
    }
    o.barcode(QStringLiteral("5901234123457"));
    // The order matters: symbol and kind are set before the bar code is handed over, so the code
    // reaches a document that is already a receipt.
    EXPECT_EQ(wywolane, (QStringList{QStringLiteral("ustawSymbol=WZ"), QStringLiteral("ustawRodzaj=Paragon"),
                                     QStringLiteral("barcode=5901234123457")}));
    wywolane.clear();
    // With status 0 the document is dropped quietly: no method is called and no message is shown.
    status = 0;
    o.barcode(QStringLiteral("1"));
    EXPECT_TRUE(wywolane.isEmpty());
    EXPECT_TRUE(dialogi->shown().empty());
    // The registry outlives the test and these functions refer to its local variables, so they are
    // removed here. TearDown takes out only the two it registered itself.
    for (const char *nazwa : {"NOWYDOKUMENTMAGAZYNU", "DOKUMENTTEST:ustawSymbol", "DOKUMENTTEST:ustawRodzaj",
                              "DOKUMENTTEST:barcode"})
        r.remove(QString::fromLatin1(nazwa));
}

TEST_F(OknoGlowneTest, TabbedInterfaceHostsWindowsAsTabsAndFocusesTheBrowse)
{
    Opcje()->interfejs = QStringLiteral("TDI");
    Okno &o = okno();
    ASSERT_NE(o.zakladki(), nullptr);
    EXPECT_EQ(o.MenuOkno, nullptr);
    auto *a = new OknoModulu(QStringLiteral("A"));
    auto *b = new OknoModulu(QStringLiteral("B"));
    o.dodajOkno(a);
    // Made with the drawing area as its parent, it becomes a tab by itself.
    auto *c = new InneOkno();
    c->setParent(o.drawingArea());
    // Becoming a tab takes effect through events, so they are run before the next window is added
    // and the tabs are counted.
    przetworz();
    o.dodajOkno(b);
    EXPECT_EQ(o.zakladki()->count(), 3);
    EXPECT_EQ(o.IloscOkien(), 3);
    OknoModulu trzecie(QStringLiteral("A"));
    // The unadded window has the same class as the open ones, so the open tab is brought to the
    // front instead.
    EXPECT_FALSE(o.Przelacz(&trzecie));
    EXPECT_EQ(o.zakladki()->currentWidget(), a);

    auto *przegladarka = new QWidget(a);
    // The browse is found by this object name, and it needs a focus policy to be able to take the
    // focus.
    przegladarka->setObjectName(QStringLiteral("Przegladarka"));
    przegladarka->setFocusPolicy(Qt::StrongFocus);
    przegladarka->show();
    o.activateWindow();
    o.setInputFocus();
    // Asks the module window for its own focus child, which Qt keeps even when the window system
    // has not made the window active.
    EXPECT_EQ(a->focusWidget(), przegladarka);
}

TEST_F(OknoGlowneTest, MainWindowWithMenuAndToolbar)
{
    dodajPolecenia({{QStringLiteral("Kontrahenci"), QStringLiteral("TEST_POLECENIE(1)"), 12, {}},
                    {QStringLiteral("Faktura sprzedaży"), QStringLiteral("TEST_POLECENIE(2)"), 40, {}},
                    {QStringLiteral("Rejestr VAT"), QStringLiteral("TEST_POLECENIE(3)"), 77, {}}});
    // Stored before okno(), so the toolbar is built with these entries. The expected list has one
    // more separator, which divides the commands from the add button.
    zapiszListe({QStringLiteral("Kontrahenci"), QStringLiteral("Separator"),
                 QStringLiteral("Faktura sprzedaży"), QStringLiteral("Rejestr VAT")});
    modulyOkna().ewidencjeAktywne = [] { return true; };
    modulyOkna().pokazNumerEwidencji = [] { return 3; };
    Okno &o = okno();
    o.Aktualizuj();
    auto *modul = new OknoModulu(QStringLiteral("Kontrahenci"));
    modul->resize(400, 250);
    o.dodajOkno(modul);
    przetworz();
    EXPECT_EQ(
        opisPaska().mid(0, 6),
        (QStringList{QStringLiteral("Kontrahenci"), QStringLiteral("|"), QStringLiteral("Faktura sprzedaży"),
                     QStringLiteral("Rejestr VAT"), QStringLiteral("|"), QStringLiteral("+")}));
    EXPECT_EQ(o.MenuBar()->actions().size(), 3);
    EXPECT_GT(o.drawingArea()->height(), 60);
    // The platform name is part of the snapshot's name, so pictures from different Qt platforms do
    // not overwrite each other.
    const QString plik = kl::test::saveSnapshot(&o, QStringLiteral("accounting/okno-glowne-") +
                                                        QGuiApplication::platformName());
    EXPECT_FALSE(plik.isEmpty());
}

} // namespace kl::wertola::test
