/*
 * Runs one application-modal window on a private top-level widget. init records size and title,
 * create builds the widget, show displays it and wykonaj blocks in a local event loop until
 * destroy or the destructor quits it. Closing by the frame goes to the close callback, or straight
 * to destroy when there is none. The widget's callbacks hold a plain pointer to the owning object,
 * so destroy detaches them before it leaves the widget to deferred deletion.
 */
#include "suite/core/widgets/OknoModalne.h"

#include "suite/core/widgets/PolozenieOdDolu.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace kl {

namespace {

// The drawing area keeps its children's distance from its bottom edge.
class ObszarRysowania : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        uaktualnijPolozenia(this);
    }
};

// The window hands closing by its frame to the close block and fills itself
// with the drawing area.
class Okno : public QWidget {
public:
    Okno(std::function<void()> onClose, std::function<void()> onActivate)
        : QWidget(nullptr, Qt::Dialog), m_onClose(std::move(onClose)), m_onActivate(std::move(onActivate))
    {
        // Closing must not delete the widget; OknoModalne does that itself.
        setAttribute(Qt::WA_DeleteOnClose, false);
        m_obszar = new ObszarRysowania(this);
    }
    QWidget *obszar() const { return m_obszar; }
    void dopasujObszar() { m_obszar->setGeometry(rect()); }
    void zamknijBezPytania()
    {
        // Set before hiding, so that a close event arriving from now on is accepted without
        // asking.
        m_zamykane = true;
        hide();
    }
    // The window outlives its owner until its deferred deletion: nothing it
    // receives meanwhile may call back.
    void odlacz()
    {
        m_onClose = nullptr;
        m_onActivate = nullptr;
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate && m_onActivate)
            m_onActivate();
        return QWidget::event(event);
    }
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        dopasujObszar();
    }
    void closeEvent(QCloseEvent *event) override
    {
        if (m_zamykane) {
            event->accept();
            return;
        }
        // The close block decides; the window goes only through destroy.
        if (m_onClose)
            m_onClose();
        // A block that called destroy has set m_zamykane by now and the event is accepted;
        // otherwise it is ignored and the window stays.
        event->setAccepted(m_zamykane);
    }

private:
    std::function<void()> m_onClose;
    std::function<void()> m_onActivate;
    ObszarRysowania *m_obszar = nullptr;
    bool m_zamykane = false;
};

} // namespace

struct OknoModalne::Impl {
    QSize rozmiar;
    QSize minimalny;
    QString tytul;
    QPointer<Okno> okno;
    // Points at a local of wykonaj and turns null by itself when that loop goes out of scope.
    QPointer<QEventLoop> petla;

    // The frame's share of the outer size; known once the window is shown.
    QSize ramka() const
    {
        if (!okno)
            return {};
        // An outer size of 416x339 around an inner 400x300 gives 16x39.
        return okno->frameGeometry().size() - okno->geometry().size();
    }
};

OknoModalne::OknoModalne() : d(std::make_unique<Impl>()) {}

OknoModalne::~OknoModalne()
{
    // wykonaj touches no member after its loop ends, so this object may go while that call is
    // still returning. The widget is deleted at once here, unlike in destroy; after destroy the
    // pointer is null and the delete does nothing.
    if (d->petla)
        d->petla->quit();
    delete d->okno.data();
}

OknoModalne &OknoModalne::init(QSize size, const QString &title)
{
    d->rozmiar = size;
    d->tytul = title;
    return *this;
}

OknoModalne &OknoModalne::create()
{
    if (d->okno || !oknaDostepne())
        return *this;
    d->okno = new Okno(
        [this] {
            // close is looked up when the event comes, so it can be assigned or changed after
            // create.
            if (close)
                close();
            else
                destroy();
        },
        [this] {
            if (setInputFocus)
                setInputFocus();
        });
    d->okno->setWindowTitle(d->tytul);
    d->okno->setWindowModality(Qt::ApplicationModal);
    d->okno->resize(d->rozmiar);
    // Qt holds back resize events while a widget is hidden, so the drawing area gets its size
    // directly, before the first show.
    d->okno->dopasujObszar();
    return *this;
}

int OknoModalne::status() const
{
    return d->okno ? 1 : 0;
}

QSize OknoModalne::currentSize() const
{
    return d->okno ? d->okno->frameGeometry().size() : QSize();
}

QSize OknoModalne::drawingAreaCurrentSize() const
{
    return d->okno ? d->okno->obszar()->size() : QSize();
}

QWidget *OknoModalne::drawingArea() const
{
    return d->okno ? d->okno->obszar() : nullptr;
}

QString OknoModalne::title() const
{
    return d->tytul;
}

void OknoModalne::centruj(QSize size)
{
    d->rozmiar = size;
    if (!d->okno)
        return;
    // The frame is taken off because resize sets the inner size: 600x400 with a 16x39 frame leaves
    // 584x361.
    const QSize wnetrze = size - d->ramka();
    d->okno->resize(wnetrze);
    d->okno->dopasujObszar();
    QScreen *ekran = d->okno->screen() ? d->okno->screen() : QGuiApplication::primaryScreen();
    if (!ekran)
        return;
    const QRect dostepny = ekran->availableGeometry();
    // move places the frame's corner, so half the outer size is subtracted: centre (960, 520) and
    // 600x400 give (660, 320).
    d->okno->move(dostepny.center() - QPoint(size.width() / 2, size.height() / 2));
}

void OknoModalne::minSize(QSize size)
{
    d->minimalny = size;
    if (d->okno)
        d->okno->setMinimumSize(size - d->ramka());
}

QSize OknoModalne::minSize() const
{
    return d->minimalny;
}

void OknoModalne::show()
{
    if (d->okno)
        d->okno->show();
}

void OknoModalne::wykonaj()
{
    // A loop already running is not nested in a second one.
    if (!d->okno || !d->okno->isVisible() || d->petla)
        return;
    QEventLoop petla;
    d->petla = &petla;
    petla.exec();
}

bool OknoModalne::destroy()
{
    if (!d->okno)
        return false;
    Okno *okno = d->okno;
    // Cleared first, so that status is 0 and a repeated destroy returns false from here on.
    d->okno.clear();
    okno->odlacz();
    okno->zamknijBezPytania();
    // A control of the window may be calling us: it goes once that call is over.
    okno->deleteLater();
    if (d->petla)
        d->petla->quit();
    return true;
}

QWidget *OknoModalne::okno() const
{
    return d->okno;
}

} // namespace kl
