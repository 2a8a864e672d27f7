/*
 * Runs one non-modal window in a form that create picks from the parent: a sub-window of a
 * QMdiArea, a child of another widget, or a top-level window. In each form a frame holds the
 * drawing area, and a size change passes from the frame to the area and then to the resize
 * callback. Closing by the user ends in the close callback, or in destroy without one. The window
 * ends through destroy or with its parent, and both ways clear the pointers and run zniszczone.
 */
#include "suite/core/widgets/OknoNormalne.h"

#include "suite/core/display/DPISCALE.h"
#include "suite/core/widgets/PolozenieOdDolu.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace kl {

namespace {

int piksele(double jednostki)
{
    // Rounds to the nearest pixel: at scale 1.25, 101 units are 126.25 and give 126.
    return int(std::lround(jednostki * DPISCALE::nScale()));
}

QSize piksele(QSize jednostki)
{
    return {piksele(jednostki.width()), piksele(jednostki.height())};
}

// The way back rounds too, so a size need not return exactly: at scale 0.5, 101 units become 51
// pixels and then 102 units.
QSize jednostki(QSize px)
{
    const double s = DPISCALE::nScale();
    return {int(std::lround(px.width() / s)), int(std::lround(px.height() / s))};
}

// The drawing area keeps its children's distance from its bottom edge and
// then tells the window's resize block.
class ObszarNormalny : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void()> poZmianie;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        uaktualnijPolozenia(this);
        if (poZmianie)
            poZmianie();
    }
};

// The frame fills itself with the drawing area and hands closing by the
// frame (as a window of its own, or as an MDI sub-window through the event
// filter) to the close block.
class RamkaNormalna : public QWidget {
public:
    RamkaNormalna(QWidget *rodzic, Qt::WindowFlags flagi) : QWidget(rodzic, flagi)
    {
        m_obszar = new ObszarNormalny(this);
    }
    ObszarNormalny *obszar() const { return m_obszar; }
    std::function<void()> naZamkniecie;
    // Set by destroy and by the destructor. From then on closing is accepted without asking, and
    // status counts the window as gone.
    bool zamykane = false;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        m_obszar->setGeometry(rect());
    }
    void closeEvent(QCloseEvent *event) override
    {
        if (zamykane) {
            event->accept();
            return;
        }
        // Refused before the callback runs: the window goes only if the callback calls destroy,
        // which hides it itself.
        event->ignore();
        if (naZamkniecie)
            naZamkniecie();
    }
    bool eventFilter(QObject *obj, QEvent *event) override
    {
        // create installs this filter on the MDI sub-window. Returning true keeps the event from
        // the sub-window, which would otherwise close without asking the callback.
        if (event->type() == QEvent::Close && !zamykane) {
            event->ignore();
            if (naZamkniecie)
                naZamkniecie();
            return true;
        }
        return QWidget::eventFilter(obj, event);
    }

private:
    ObszarNormalny *m_obszar = nullptr;
};

} // namespace

struct OknoNormalne::Impl {
    // Turns null if the parent is deleted between init and create; the window then becomes a
    // top-level one.
    QPointer<QWidget> rodzic;
    QPoint pozycja;
    QSize rozmiar;
    QSize minimalny;
    QString tytul;
    QPointer<RamkaNormalna> ramka;
    QPointer<QMdiSubWindow> podokno;
    QMetaObject::Connection polaczenie;

    // In an MDI area the sub-window owns the frame, so showing, raising and deleting must act on
    // the sub-window; otherwise the frame itself is the outer widget.
    QWidget *zewnetrzne() const
    {
        if (podokno)
            return podokno;
        return ramka;
    }
};

OknoNormalne::OknoNormalne() : d(std::make_unique<Impl>()) {}

OknoNormalne::~OknoNormalne()
{
    // Disconnected before the delete, so that the destroyed handler does not run zniszczone on an
    // object already being destructed.
    QObject::disconnect(d->polaczenie);
    if (d->ramka)
        d->ramka->zamykane = true;
    delete d->zewnetrzne();
}

OknoNormalne &OknoNormalne::init(QWidget *parent, QPoint pos, QSize size, const QString &title)
{
    d->rodzic = parent;
    d->pozycja = pos;
    d->rozmiar = size;
    d->tytul = title;
    return *this;
}

OknoNormalne &OknoNormalne::create()
{
    if (d->ramka || !oknaDostepne())
        return *this;
    auto *mdi = qobject_cast<QMdiArea *>(d->rodzic.data());
    const QSize px = piksele(d->rozmiar);
    if (mdi) {
        d->ramka = new RamkaNormalna(nullptr, Qt::Widget);
        d->ramka->resize(px);
        // The sub-window sizes itself from its widget's minimum.
        d->ramka->setMinimumSize(px);
        d->podokno = mdi->addSubWindow(d->ramka);
        d->podokno->setAttribute(Qt::WA_DeleteOnClose, false);
        d->podokno->setWindowTitle(d->tytul);
        d->podokno->installEventFilter(d->ramka);
        d->podokno->adjustSize();
        // The minimum was needed only for adjustSize; lifting it lets the user make the window
        // smaller again.
        d->ramka->setMinimumSize(0, 0);
        const int h = d->podokno->height();
        // Qt counts y from the top, so the position is turned over: in a viewport 800 pixels high,
        // a sub-window 300 high at y 100 (scale 1) gets its top at 800 - 100 - 300 = 400.
        d->podokno->move(piksele(d->pozycja.x()), mdi->viewport()->height() - piksele(d->pozycja.y()) - h);
        d->podokno->hide();
    } else if (d->rodzic) {
        d->ramka = new RamkaNormalna(d->rodzic, Qt::Widget);
        d->ramka->setAutoFillBackground(true);
        umiescOdDolu(d->ramka, {piksele(d->pozycja.x()), piksele(d->pozycja.y())}, px);
        d->ramka->hide();
    } else {
        d->ramka = new RamkaNormalna(nullptr, Qt::Window);
        d->ramka->resize(px);
        if (const QScreen *ekran = QGuiApplication::primaryScreen()) {
            const QRect r = ekran->availableGeometry();
            d->ramka->move(r.center() - QPoint(px.width() / 2, px.height() / 2));
        }
    }
    d->ramka->setWindowTitle(d->tytul);
    // Done before poZmianie is set, so sizing the area here does not run the resize callback.
    d->ramka->obszar()->setGeometry(d->ramka->rect());
    d->ramka->naZamkniecie = [this] {
        if (close)
            close();
        else
            destroy();
    };
    d->ramka->obszar()->poZmianie = [this] {
        if (resize)
            resize();
    };
    // The parent area may take the window with it.
    d->polaczenie = QObject::connect(d->zewnetrzne(), &QObject::destroyed, [this] {
        // Cleared before the callback, so that inside it status is 0 and okno is null.
        d->ramka = nullptr;
        d->podokno = nullptr;
        if (zniszczone)
            zniszczone();
    });
    return *this;
}

int OknoNormalne::status() const
{
    return d->ramka && !d->ramka->zamykane ? 1 : 0;
}

QSize OknoNormalne::drawingAreaCurrentSize() const
{
    return d->ramka ? jednostki(d->ramka->obszar()->size()) : QSize();
}

QSize OknoNormalne::currentSize() const
{
    const QWidget *w = d->zewnetrzne();
    return w ? jednostki(w->size()) : QSize();
}

void OknoNormalne::setDrawingAreaSize(QSize size)
{
    if (!d->ramka)
        return;
    const QSize px = piksele(size);
    if (d->podokno) {
        // What the sub-window adds around the frame is kept: 416x339 around 400x300 is 16x39, so a
        // target of 500x400 makes it 516x439.
        const QSize zapas = d->podokno->size() - d->ramka->size();
        d->podokno->resize(px + zapas);
    } else {
        d->ramka->resize(px);
    }
}

QWidget *OknoNormalne::drawingArea() const
{
    return d->ramka ? d->ramka->obszar() : nullptr;
}

QString OknoNormalne::title() const
{
    return d->tytul;
}

void OknoNormalne::minSize(QSize size)
{
    d->minimalny = size;
    if (d->ramka)
        d->ramka->setMinimumSize(piksele(size));
}

QSize OknoNormalne::minSize() const
{
    return d->minimalny;
}

void OknoNormalne::show()
{
    if (QWidget *w = d->zewnetrzne()) {
        w->show();
        w->raise();
    }
}

void OknoNormalne::setAppFocus()
{
    if (QWidget *w = d->zewnetrzne()) {
        w->activateWindow();
        // activateWindow works on the top-level window, so the MDI area has to be told separately
        // which sub-window is active.
        if (d->podokno)
            if (auto *mdi = d->podokno->mdiArea())
                mdi->setActiveSubWindow(d->podokno);
        d->ramka->setFocus();
    }
}

bool OknoNormalne::destroy()
{
    QWidget *w = d->zewnetrzne();
    if (!w || d->ramka->zamykane)
        return false;
    // destroy runs zniszczone itself, so the destroyed handler must not run it again when the
    // deferred deletion happens. The callbacks are dropped as well, since the widgets live on
    // until then.
    QObject::disconnect(d->polaczenie);
    d->ramka->zamykane = true;
    d->ramka->naZamkniecie = nullptr;
    d->ramka->obszar()->poZmianie = nullptr;
    w->hide();
    // Deferred: the caller may be a callback of one of the window's controls.
    w->deleteLater();
    // With the pointers cleared, create can build a new window at once, even from zniszczone. That
    // block is called through a copy, because the member goes with this object if the block
    // deletes it.
    d->ramka = nullptr;
    d->podokno = nullptr;
    // Last: the block may end this object.
    if (auto koniec = zniszczone)
        koniec();
    return true;
}

QWidget *OknoNormalne::okno() const
{
    return d->zewnetrzne();
}

} // namespace kl
