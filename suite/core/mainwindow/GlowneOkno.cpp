/*
 * Builds the main frame: a menu bar, a side panel with an optional split bar, and a drawing area
 * that is an MDI area or a tab widget, chosen once in the constructor. Module windows come in
 * through dodajOkno and go out through zamknijOkno; no separate list is kept, as oknaModulow asks
 * the area itself. Changes to the windows end in OdswiezMenu, which rebuilds their menu entries.
 * There is no Qt layout: ulozCzesci places the parts and has to run after each change of size,
 * panel or split bar.
 */
#include "suite/core/mainwindow/GlowneOkno.h"

#include "suite/core/display/DPISCALE.h"
#include "suite/core/mainwindow/XBPCUSTOMMENU.h"
#include "suite/core/options/OPCJERDZENIA.h"
#include "suite/core/widgets/PodzialOkna.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QResizeEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <cmath>

namespace kl {

namespace {

// Marks the menu entries that OdswiezMenu made for windows, so that the next refresh removes those
// and leaves the fixed ones.
const char *const wlasnoscOknaMenu = "klOknoModulu";
// In pixels and not scaled, unlike the panel's width.
constexpr int szerokoscPodzialu = 8;

// The frame's child widgets report their size changes to the window, which
// turns the drawing area's into drawingAreaResize calls; in the tabbed
// interface it also hosts the windows made with the tab strip as parent.
class Obserwator : public QObject {
public:
    explicit Obserwator(GlowneOkno *okno) : QObject(okno), m_okno(okno) {}
    std::function<void(QSize, QSize)> poZmianieObszaru;
    std::function<void(QWidget *)> nowyWTdi;
    QPointer<QTabWidget> zakladki;

protected:
    // Only watches: the base class answers false, so the event still reaches its widget.
    bool eventFilter(QObject *obj, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && obj == m_okno->drawingArea()) {
            auto *e = static_cast<QResizeEvent *>(event);
            if (poZmianieObszaru)
                poZmianieObszaru(e->oldSize(), e->size());
        } else if (event->type() == QEvent::ChildAdded && zakladki && obj == zakladki) {
            auto *e = static_cast<QChildEvent *>(event);
            if (auto *w = qobject_cast<QWidget *>(e->child())) {
                // The window may be deleted before the timer fires, so it is held by a guarded
                // pointer.
                QPointer<QWidget> p(w);
                // The child is still being made: host it once it is.
                QTimer::singleShot(0, this, [this, p] {
                    if (p && nowyWTdi)
                        nowyWTdi(p);
                });
            }
        }
        return QObject::eventFilter(obj, event);
    }

private:
    GlowneOkno *m_okno;
};

// Without loaded options the interface is MDI. Any text other than exactly MDI selects the tabs.
QString interfejsOpcji()
{
    if (const auto &o = Opcje())
        return o->interfejs;
    return QStringLiteral("MDI");
}

// The search starts at the window itself, so a sub-window finds itself. Null means that the window
// is not in MDI, which callers use to tell the two interfaces apart.
QMdiSubWindow *podoknoZ(QWidget *okno)
{
    for (QWidget *w = okno; w; w = w->parentWidget())
        if (auto *s = qobject_cast<QMdiSubWindow *>(w))
            return s;
    return nullptr;
}

} // namespace

GlowneOkno::GlowneOkno() : QWidget(nullptr), m_interfejs(interfejsOpcji())
{
    // Closing only hides the frame; its owner deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_menuBar = new QMenuBar(this);
    // The bar has to stay inside the window, because ulozCzesci reserves its height at the top.
    m_menuBar->setNativeMenuBar(false);
    oPanel = new QWidget(this);
    oPanel->setAutoFillBackground(true);
    oPanel->setBackgroundRole(QPalette::AlternateBase);
    oPanel->setObjectName(QStringLiteral("oPanel"));
    if (const auto &o = Opcje(); o && o->darkMode) {
        QPalette p = oPanel->palette();
        p.setColor(QPalette::AlternateBase, QColor(55, 55, 55));
        p.setColor(QPalette::Window, QColor(45, 45, 45));
        oPanel->setPalette(p);
        setPalette(p);
    }
    auto *obserwator = new Obserwator(this);
    if (mdi()) {
        m_mdi = new QMdiArea(this);
        m_mdi->setObjectName(QStringLiteral("drawingArea"));
        m_obszar = m_mdi;
        QObject::connect(m_mdi, &QMdiArea::subWindowActivated, this, [this] { OdswiezMenu(); });
    } else {
        m_zakladki = new QTabWidget(this);
        m_zakladki->setObjectName(QStringLiteral("drawingArea"));
        m_zakladki->setTabsClosable(true);
        m_zakladki->setDocumentMode(true);
        m_obszar = m_zakladki;
        QObject::connect(m_zakladki, &QTabWidget::tabCloseRequested, this,
                         [this](int i) { zamknijOkno(m_zakladki->widget(i)); });
        obserwator->zakladki = m_zakladki;
        // Runs after the window is made, so its state is checked again. The tab bar and the page
        // stack are the tab widget's own children and must not become pages; a window already
        // added has moved into the stack and is no direct child any more.
        obserwator->nowyWTdi = [this](QWidget *w) {
            if (w->parentWidget() == m_zakladki && !qobject_cast<QTabBar *>(w) &&
                m_zakladki->indexOf(w) < 0 && w->objectName() != QLatin1String("qt_tabwidget_stackedwidget"))
                dodajOkno(w);
        };
        m_zakladki->installEventFilter(obserwator);
    }
    // The tab widget already has this filter; Qt keeps a filter once per object, so the events are
    // not reported twice.
    m_obszar->installEventFilter(obserwator);
    obserwator->poZmianieObszaru = [this](QSize stary, QSize nowy) {
        // Nothing is reported before create. The flag stops a drawingAreaResize that itself
        // changes the area's size from being called again within its own run.
        if (m_wRozmiarze || !m_utworzone)
            return;
        m_wRozmiarze = true;
        drawingAreaResize(stary, nowy);
        m_wRozmiarze = false;
    };
}

GlowneOkno::~GlowneOkno() = default;

bool GlowneOkno::mdi() const
{
    return m_interfejs == QLatin1String("MDI");
}

double GlowneOkno::Scale(double jednostki)
{
    return DPISCALE::Scale(jednostki);
}

// Turns pixels into scaled units: at a scale of 1.5, 300 pixels are 200 units. A scale of zero or
// less leaves the value as it is and avoids the division.
double GlowneOkno::DeScale(double piksele)
{
    const double s = DPISCALE::nScale();
    return s > 0 ? piksele / s : piksele;
}

GlowneOkno &GlowneOkno::init()
{
    resize(int(std::lround(Scale(1024))), int(std::lround(Scale(700))));
    return *this;
}

GlowneOkno &GlowneOkno::create(bool bPokaz)
{
    // The menu is built on the first call only; a later create just lays out and shows the window
    // again.
    if (!m_menuZbudowane) {
        m_menuZbudowane = true;
        StworzMenu();
        OdswiezMenu();
    }
    // Set before the layout, so that the size it gives the area is already passed on to
    // drawingAreaResize.
    m_utworzone = true;
    ulozCzesci();
    if (bPokaz)
        show();
    return *this;
}

GlowneOkno &GlowneOkno::show()
{
    QWidget::show();
    return *this;
}

// Answers false when the window was not created or is already destroyed. The object itself stays,
// only hidden, and create can bring it back.
bool GlowneOkno::Destroy()
{
    if (!m_utworzone)
        return false;
    for (QWidget *w : oknaModulow())
        zamknijOkno(w);
    m_utworzone = false;
    // From here on closeEvent accepts a close without starting the program's ending again.
    m_zamykane = true;
    hide();
    return true;
}

GlowneOkno &GlowneOkno::initSplitbar(bool lCreate)
{
    if (lCreate)
        createSplitBar();
    return *this;
}

GlowneOkno &GlowneOkno::createSplitBar()
{
    if (oSplitBar)
        return *this;
    oSplitBar = new PodzialOkna(this);
    oSplitBar->ustawPoprzednika(oPanel);
    oSplitBar->ustawNastepnika(m_obszar);
    oSplitBar->poPrzesunieciu = [this] {
        // The dragged width is stored in units and not in pixels, since ulozCzesci scales it back
        // at each layout.
        nSzerokoscPanelu = DeScale(oPanel->width());
        ulozCzesci();
    };
    ulozCzesci();
    return *this;
}

void GlowneOkno::setTitle(const QString &tytul)
{
    title = tytul;
    setWindowTitle(tytul);
}

void GlowneOkno::invalidateRect()
{
    update();
    for (QWidget *w : findChildren<QWidget *>())
        w->update();
}

void GlowneOkno::ustawTlo(const QBrush &tlo)
{
    // Kept for the tabbed interface, which has no background of its own to ask; in MDI the area
    // holds the brush and tlo reads it from there.
    m_tlo = tlo;
    if (m_mdi)
        m_mdi->setBackground(tlo);
}

QBrush GlowneOkno::tlo() const
{
    return m_mdi ? m_mdi->background() : m_tlo;
}

QSizeF GlowneOkno::drawingAreaCurrentSize() const
{
    return {DeScale(m_obszar->width()), DeScale(m_obszar->height())};
}

// Only stores the height, with negative values taken as 0; it shows at the next ulozCzesci.
void GlowneOkno::ustawWysokoscGornegoPaska(int piksele)
{
    m_gornyPasek = std::max(0, piksele);
}

int GlowneOkno::wysokoscMenu() const
{
    return m_menuBar->sizeHint().height();
}

// Example at scale 1: a 1000 by 700 window, menu 25, top strip 40, panel 200, frame 4. The parts
// start at y 65 with height 635, the split bar takes x 200 to 208, and the area starts at 208 with
// width 1000 - 208 - 4 = 788.
void GlowneOkno::ulozCzesci()
{
    const int gora = wysokoscMenu();
    m_menuBar->setGeometry(0, 0, width(), gora);
    const int y = gora + m_gornyPasek;
    const int h = std::max(0, height() - y);
    int x = 0;
    // Asks isHidden and not isVisible, because before the frame is shown no child is visible and
    // the panel would get no place.
    const bool panel = oPanel && !oPanel->isHidden();
    if (panel) {
        const int pw = int(std::lround(Scale(nSzerokoscPanelu)));
        oPanel->setGeometry(0, y, pw, h);
        x = pw;
        if (oSplitBar) {
            oSplitBar->setGeometry(pw, y, szerokoscPodzialu, h);
            x += szerokoscPodzialu;
        }
    }
    m_obszar->setGeometry(x, y, std::max(0, width() - x - nFrameSize), h);
}

void GlowneOkno::resizeEvent(QResizeEvent *zdarzenie)
{
    QWidget::resizeEvent(zdarzenie);
    ulozCzesci();
}

void GlowneOkno::closeEvent(QCloseEvent *zdarzenie)
{
    // The ending was already decided by Destroy or zakoncz, so it is not started a second time.
    if (m_zamykane) {
        zdarzenie->accept();
        return;
    }
    // The close box ends the program the way the menu does.
    zdarzenie->ignore();
    zakoncz();
}

void GlowneOkno::zakoncz()
{
    // A set naZakonczenie takes over the whole ending; m_zamykane is left as it was.
    if (naZakonczenie) {
        naZakonczenie();
        return;
    }
    m_zamykane = true;
    close();
}

// The property klasaOkna goes first, so a window can carry a class name of its own. Otherwise the
// run-time type's name is used, whose form depends on the compiler. Null gives an empty name.
QString GlowneOkno::nazwaKlasy(const QWidget *okno)
{
    if (!okno)
        return {};
    const QVariant klasa = okno->property("klasaOkna");
    if (klasa.isValid() && !klasa.toString().isEmpty())
        return klasa.toString();
    return nazwaKlasy(typeid(*okno));
}

QString GlowneOkno::nazwaKlasy(const std::type_info &typ)
{
    return QString::fromLatin1(typ.name());
}

// Compares the window's own name first and then the names listed in its klasyBazowe property, both
// without regard to case. C++ base classes are not looked up, so a window has to list them there.
bool GlowneOkno::dziedziczy(const QWidget *okno, const QString &klasa)
{
    if (!okno)
        return false;
    return nazwaKlasy(okno).compare(klasa, Qt::CaseInsensitive) == 0 ||
           okno->property("klasyBazowe").toStringList().contains(klasa, Qt::CaseInsensitive);
}

// Calling this for a window that is already hosted adds nothing and just brings it to the front.
void GlowneOkno::dodajOkno(QWidget *okno)
{
    if (!okno)
        return;
    if (m_mdi) {
        QMdiSubWindow *s = podoknoZ(okno);
        if (!s || s->mdiArea() != m_mdi) {
            // The window keeps the size it was given; the frame comes on top.
            const QSize rozmiar = okno->testAttribute(Qt::WA_Resized) ? okno->size() : okno->sizeHint();
            s = m_mdi->addSubWindow(okno);
            s->setAttribute(Qt::WA_DeleteOnClose, true);
            s->show();
            // The frame's share is the difference between sub-window and content. For a window of
            // 400 by 300 shown as 412 by 306 in a sub-window of 420 by 340, the frame takes 8 by
            // 34, so the sub-window becomes 408 by 334.
            if (rozmiar.isValid())
                s->resize(rozmiar + (s->size() - okno->size()));
        }
        // The signal comes while the object is still being taken down, so the menu is refreshed
        // from the event loop, once that is over.
        QObject::connect(s, &QObject::destroyed, this,
                         [this] { QTimer::singleShot(0, this, [this] { OdswiezMenu(); }); });
        s->show();
        m_mdi->setActiveSubWindow(s);
    } else if (m_zakladki) {
        int i = m_zakladki->indexOf(okno);
        if (i < 0)
            i = m_zakladki->addTab(okno, okno->windowTitle());
        QObject::connect(okno, &QObject::destroyed, this,
                         [this] { QTimer::singleShot(0, this, [this] { OdswiezMenu(); }); });
        m_zakladki->setCurrentIndex(i);
    }
    OdswiezMenu();
}

// The list is a copy, so callers may close windows while walking it. Creation order keeps the menu
// numbers steady when another window is activated.
QList<QWidget *> GlowneOkno::oknaModulow() const
{
    QList<QWidget *> okna;
    if (m_mdi) {
        for (QMdiSubWindow *s : m_mdi->subWindowList(QMdiArea::CreationOrder))
            if (s->widget())
                okna.append(s->widget());
    } else if (m_zakladki) {
        for (int i = 0; i < m_zakladki->count(); ++i)
            okna.append(m_zakladki->widget(i));
    }
    return okna;
}

bool GlowneOkno::oknoDialogowe(QWidget *okno) const
{
    QMdiSubWindow *s = podoknoZ(okno);
    return m_mdi && s && s->mdiArea() == m_mdi;
}

bool GlowneOkno::oknoZminimalizowane(QWidget *okno) const
{
    if (QMdiSubWindow *s = podoknoZ(okno))
        return s->isMinimized();
    // Tabs cannot be minimized, so a window that is not the current page counts as such.
    if (m_zakladki)
        return m_zakladki->currentWidget() != okno;
    return false;
}

// Works on sub-windows only; a tab is brought back by aktywujOkno. A state other than maximized or
// minimized restores the normal size.
void GlowneOkno::przywrocOkno(QWidget *okno, Qt::WindowState stan)
{
    QMdiSubWindow *s = podoknoZ(okno);
    if (!s)
        return;
    switch (stan) {
    case Qt::WindowMaximized:
        s->showMaximized();
        break;
    case Qt::WindowMinimized:
        s->showMinimized();
        break;
    default:
        s->showNormal();
        break;
    }
}

void GlowneOkno::minimalizujOkno(QWidget *okno)
{
    if (QMdiSubWindow *s = podoknoZ(okno))
        s->showMinimized();
}

void GlowneOkno::maksymalizujOkno(QWidget *okno)
{
    if (QMdiSubWindow *s = podoknoZ(okno))
        s->showMaximized();
    else if (m_zakladki && m_zakladki->indexOf(okno) >= 0)
        m_zakladki->setCurrentWidget(okno);
}

void GlowneOkno::aktywujOkno(QWidget *okno)
{
    if (QMdiSubWindow *s = podoknoZ(okno)) {
        if (m_mdi)
            m_mdi->setActiveSubWindow(s);
        s->raise();
        okno->setFocus();
    } else if (m_zakladki && m_zakladki->indexOf(okno) >= 0) {
        m_zakladki->setCurrentWidget(okno);
        okno->setFocus();
    }
}

void GlowneOkno::zamknijOkno(QWidget *okno)
{
    if (!okno)
        return;
    if (QMdiSubWindow *s = podoknoZ(okno)) {
        // The sub-window passes the close on to its widget, whose own close
        // handling may keep it open.
        s->close();
    } else if (m_zakladki && m_zakladki->indexOf(okno) >= 0) {
        // A refused close leaves the page in place. With WA_DeleteOnClose Qt deletes the window
        // later, not inside close, so it can still be used below.
        if (okno->close()) {
            // Looked up afresh, because the window's close handling may have moved or removed
            // tabs. Since removeTab does not delete the page, that is done separately when the
            // window does not do it itself.
            const int i = m_zakladki->indexOf(okno);
            if (i >= 0)
                m_zakladki->removeTab(i);
            if (okno->testAttribute(Qt::WA_DeleteOnClose) == false)
                okno->deleteLater();
        }
    } else {
        okno->close();
    }
    OdswiezMenu();
}

// Removes the window entries of the last refresh and adds one for each open window. The fixed
// entries stay and are enabled only while a window is open. Before MenuOkno is set the call does
// nothing.
void GlowneOkno::OdswiezMenu()
{
    if (!MenuOkno)
        return;
    const QList<QWidget *> okna = oknaModulow();
    QList<QAction *> doUsuniecia;
    for (QAction *a : MenuOkno->actions()) {
        if (a->property(wlasnoscOknaMenu).toBool())
            doUsuniecia.append(a);
        else if (!a->isSeparator())
            a->setEnabled(!okna.isEmpty());
    }
    for (QAction *a : doUsuniecia) {
        MenuOkno->removeAction(a);
        // Deleted later, because a refresh can come from the entry's own triggered signal:
        // activating its window makes the MDI area report the change, which leads back here.
        a->deleteLater();
    }
    QWidget *aktywne = nullptr;
    if (m_mdi && m_mdi->activeSubWindow())
        aktywne = m_mdi->activeSubWindow()->widget();
    else if (m_zakladki)
        aktywne = m_zakladki->currentWidget();
    int n = 0;
    for (QWidget *w : okna) {
        ++n;
        QPointer<QWidget> p(w);
        QString tytul = w->windowTitle();
        if (QMdiSubWindow *s = podoknoZ(w); s && tytul.isEmpty())
            tytul = s->windowTitle();
        // The ampersand makes the first digit the access key. The title is filled in last, so a
        // percent sign in it is not taken for a place marker.
        QAction *a = MenuOkno->addAction(QStringLiteral("&%1 %2").arg(n).arg(tytul));
        a->setProperty(wlasnoscOknaMenu, true);
        a->setCheckable(true);
        a->setChecked(w == aktywne);
        // The entry can outlive its window, so the guarded pointer is checked first. A minimized
        // window is restored before it is activated; for a tab the restore does nothing and
        // aktywujOkno switches the page.
        QObject::connect(a, &QAction::triggered, this, [this, p] {
            if (!p)
                return;
            if (oknoZminimalizowane(p))
                przywrocOkno(p);
            aktywujOkno(p);
        });
    }
}

void GlowneOkno::Kaskaduj()
{
    if (m_mdi)
        m_mdi->cascadeSubWindows();
}

void GlowneOkno::ulozObokSiebie()
{
    if (m_mdi)
        m_mdi->tileSubWindows();
}

// Has no effect with tabs, where minimalizujOkno finds no sub-window.
void GlowneOkno::MinimalizujOkna()
{
    for (QWidget *w : oknaModulow())
        minimalizujOkno(w);
}

// A window that refuses to close stays open, and the others are still asked.
void GlowneOkno::ZamknijOkna()
{
    for (QWidget *w : oknaModulow())
        zamknijOkno(w);
}

int GlowneOkno::IloscOkien() const
{
    return int(oknaModulow().size());
}

GlowneOkno &GlowneOkno::setInputFocus()
{
    if (m_mdi) {
        if (QMdiSubWindow *s = m_mdi->activeSubWindow(); s && s->widget())
            s->widget()->setFocus();
    } else if (m_zakladki && m_zakladki->currentWidget()) {
        m_zakladki->currentWidget()->setFocus();
    }
    return *this;
}

// Called by the observer after the area changes its size; here it does nothing but return the
// window.
GlowneOkno &GlowneOkno::drawingAreaResize(std::optional<QSize> aStary, std::optional<QSize> aNowy,
                                          std::optional<QSize> aPelny)
{
    // The module windows follow by themselves (MDI area, tab strip).
    Q_UNUSED(aStary);
    Q_UNUSED(aNowy);
    Q_UNUSED(aPelny);
    return *this;
}

} // namespace kl
