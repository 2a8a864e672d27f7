#pragma once

#include "runtime/Export.h"

#include <QBrush>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <typeinfo>

class QMdiArea;
class QMenuBar;
class QStackedWidget;
class QTabWidget;

namespace kl {

class PodzialOkna;
class XBPCUSTOMMENU;

// The main-window base of the suite's programs: a frame with its menu bar
// along the top, a left panel with a split bar beside it and the drawing
// area, which hosts the module windows: child windows with a window menu in
// the "MDI" interface, tab pages in any other. The interface is read from
// the options once, when the object is made.
class KL_EXPORT GlowneOkno : public QWidget {
public:
    GlowneOkno();
    ~GlowneOkno() override;

    // The interface the window was made for ("MDI", "TDI" or another).
    const QString &interfejs() const { return m_interfejs; }
    bool mdi() const;

    // Sets up the frame's parts; the window itself comes with create.
    GlowneOkno &init();
    // Makes the window; the menu bar is built (StworzMenu) here, once.
    // bPokaz: whether the window is shown at once.
    GlowneOkno &create(bool bPokaz = true);
    GlowneOkno &show();
    bool Destroy();
    // The split bar is made by createSplitBar after create; initSplitbar
    // makes it at once when the window was created with the object.
    GlowneOkno &initSplitbar(bool lCreate);
    GlowneOkno &createSplitBar();

    // Fills the menu bar; called once by create.
    virtual GlowneOkno &StworzMenu() { return *this; }
    QMenuBar *MenuBar() const { return m_menuBar; }
    // The window menu ("~Okna"), which the subclass builds; null without.
    XBPCUSTOMMENU *MenuOkno = nullptr;
    // Brings the window menu up to date with the open module windows: its
    // four commands are enabled only while a module window is open, and one
    // item per open window follows its separator.
    void OdswiezMenu();

    // The drawing area: the parent of the module windows (the MDI area in
    // the "MDI" interface, the tab strip in any other).
    QWidget *drawingArea() const { return m_obszar; }
    // The drawing area's background: a colour or a picture.
    void ustawTlo(const QBrush &tlo);
    QBrush tlo() const;
    // Its current size, in design units.
    QSizeF drawingAreaCurrentSize() const;
    // The MDI area or the tab strip that holds the module windows (the other
    // is null).
    QMdiArea *mdiArea() const { return m_mdi; }
    QTabWidget *zakladki() const { return m_zakladki; }

    // Hosts a module window in the drawing area (a child window or a tab
    // page by the interface) and shows it. Windows made with the drawing
    // area as their parent are hosted by themselves (OknoNormalne makes its
    // MDI sub-window; in the tabbed interface the base makes the tab).
    void dodajOkno(QWidget *okno);
    // The class name of a module window: its property "klasaOkna" when set,
    // else its C++ type. dziedziczy: whether the window is of that class or
    // names it in its property "klasyBazowe" (a list of names).
    static QString nazwaKlasy(const QWidget *okno);
    static QString nazwaKlasy(const std::type_info &typ);
    static bool dziedziczy(const QWidget *okno, const QString &klasa);
    // The open module windows, in the order they were opened.
    QList<QWidget *> oknaModulow() const;
    // Whether the window is a child window (MDI) and whether it is minimised.
    bool oknoDialogowe(QWidget *okno) const;
    bool oknoZminimalizowane(QWidget *okno) const;
    void przywrocOkno(QWidget *okno, Qt::WindowState stan = Qt::WindowNoState);
    void minimalizujOkno(QWidget *okno);
    void maksymalizujOkno(QWidget *okno);
    void aktywujOkno(QWidget *okno);
    // Asks a module window to close, as its close button does.
    void zamknijOkno(QWidget *okno);

    // The window's caption.
    QString title;
    void setTitle(const QString &tytul);
    // Asks for a repaint of the whole window.
    void invalidateRect();

    // The left panel, the split bar and the panel's width in design units
    // kept while the panel is hidden; the frame's width in pixels.
    QWidget *oPanel = nullptr;
    PodzialOkna *oSplitBar = nullptr;
    double nSzerokoscPanelu = 180;
    int nFrameSize = 0;

    // The area above the drawing area that the subclass fills (toolbar):
    // its height in pixels, kept out of the drawing area by the layout.
    void ustawWysokoscGornegoPaska(int piksele);
    int wysokoscGornegoPaska() const { return m_gornyPasek; }

    // The window's operations of the window menu and of the program menu.
    virtual void zakoncz();
    void Kaskaduj();
    void ulozObokSiebie();
    void MinimalizujOkna();
    void ZamknijOkna();

    virtual int IloscOkien() const;
    virtual GlowneOkno &setInputFocus();
    // Called when the drawing area changes size (pixels): aPelny is the
    // size of the whole client part (panel and toolbar included).
    virtual GlowneOkno &drawingAreaResize(std::optional<QSize> aStary = std::nullopt,
                                          std::optional<QSize> aNowy = std::nullopt,
                                          std::optional<QSize> aPelny = std::nullopt);

    // The program's end handler that zakoncz runs; by default closes the
    // window.
    std::function<void()> naZakonczenie;

    static double Scale(double jednostki);
    static double DeScale(double piksele);

protected:
    void resizeEvent(QResizeEvent *zdarzenie) override;
    void closeEvent(QCloseEvent *zdarzenie) override;
    // Lays out menu bar, panel, split bar and drawing area.
    void ulozCzesci();
    // The menu bar's height in pixels.
    int wysokoscMenu() const;

private:
    QString m_interfejs;
    QMenuBar *m_menuBar = nullptr;
    QWidget *m_obszar = nullptr;
    QMdiArea *m_mdi = nullptr;
    QTabWidget *m_zakladki = nullptr;
    int m_gornyPasek = 0;
    bool m_utworzone = false;
    bool m_menuZbudowane = false;
    bool m_wRozmiarze = false;
    bool m_zamykane = false;
    QBrush m_tlo;
};

} // namespace kl
