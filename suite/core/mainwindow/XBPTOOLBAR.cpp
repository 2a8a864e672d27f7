/*
 * Lays out a strip of controls in two groups and supplies the button and text controls made for
 * it. createButton only appends to the element list; resize then walks that list, giving each
 * control the strip's full height and a width that depends on its kind. A change of the strip's
 * size repeats the layout by itself, but after adding controls or changing their widths the caller
 * has to run resize.
 */
#include "suite/core/mainwindow/XBPTOOLBAR.h"

#include "suite/core/display/DPISCALE.h"
#include "suite/core/options/OPCJERDZENIA.h"

#include <QPainter>
#include <QResizeEvent>

#include <cmath>

namespace kl {

namespace {

constexpr int odstep = 2;
constexpr int szerokoscSeparatora = 8;

class Separator : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const int x = width() / 2;
        p.setPen(palette().color(QPalette::Mid));
        // A dark line with a light one beside it gives an engraved look; both stop 3 pixels short
        // of the top and bottom edges.
        p.drawLine(x, 3, x, height() - 4);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(x + 1, 3, x + 1, height() - 4);
    }
};

// A push button is square (the strip's height b) unless nWidth is positive; other controls keep
// the width they already have.
int szerokoscElementu(const XBPTOOLBAR::Element &e, int b)
{
    if (e.separator)
        return szerokoscSeparatora;
    if (!e.kontrolka)
        return 0;
    if (auto *p = dynamic_cast<XBPTOOLBARPUSHBUTTON *>(e.kontrolka.data()))
        return p->nWidth > 0 ? p->nWidth : b;
    return e.kontrolka->width();
}

} // namespace

XBPTOOLBAR::XBPTOOLBAR(QWidget *rodzic) : QWidget(rodzic)
{
    setAutoFillBackground(true);
    setObjectName(QStringLiteral("oToolbar"));
    // The dark look: the strip under the white status texts.
    if (const auto &o = Opcje(); o && o->darkMode) {
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(45, 45, 45));
        p.setColor(QPalette::Button, QColor(60, 60, 60));
        p.setColor(QPalette::WindowText, Qt::white);
        p.setColor(QPalette::Mid, QColor(25, 25, 25));
        p.setColor(QPalette::Light, QColor(85, 85, 85));
        setPalette(p);
    }
}

XBPTOOLBAR::~XBPTOOLBAR() = default;

int XBPTOOLBAR::buttonSize()
{
    double wielkosc = 1;
    // Without options the size stays 1, the small button of 30 units; 2 and 1.5 give 44 units,
    // before display scaling.
    if (const auto &o = Opcje())
        wielkosc = o->wielkoscPaskaNarzedzi;
    const bool duze = wielkosc == 2 || wielkosc == 1.5;
    return int(std::lround(DPISCALE::Scale(duze ? 44 : 30)));
}

QWidget *XBPTOOLBAR::createButton(QWidget *kontrolka, int umieszczenie)
{
    Element e;
    e.umieszczenie = umieszczenie;
    if (!kontrolka) {
        kontrolka = new Separator(this);
        e.separator = true;
    } else if (kontrolka->parentWidget() != this) {
        // setParent hides the widget, and a child added to a visible parent starts hidden as well,
        // hence the show below.
        kontrolka->setParent(this);
    }
    e.kontrolka = kontrolka;
    kontrolka->show();
    m_elementy.push_back(e);
    return kontrolka;
}

XBPTOOLBAR &XBPTOOLBAR::resize()
{
    // Stops a nested call from starting a second layout while controls are being moved.
    if (m_wUkladaniu)
        return *this;
    m_wUkladaniu = true;
    const int b = height();
    int x = odstep;
    for (const Element &e : m_elementy) {
        // The list holds guarded pointers: a control deleted elsewhere reads as null and is
        // skipped, leaving no gap.
        if (e.umieszczenie != Status && e.kontrolka) {
            const int w = szerokoscElementu(e, b);
            e.kontrolka->setGeometry(x, 0, w, b);
            x += w + odstep;
        }
    }
    // The status width is summed before anything is placed. Example: commands end at x = 66 and
    // the group needs 102; a strip of 400 starts it at 298, while one of 150 would give 48, so it
    // starts at 66.
    int status = 0;
    for (const Element &e : m_elementy)
        if (e.umieszczenie == Status && e.kontrolka)
            status += szerokoscElementu(e, b) + odstep;
    // The status group keeps to the right edge unless the commands need the
    // room; it never covers them.
    x = std::max(x, width() - status);
    for (const Element &e : m_elementy) {
        if (e.umieszczenie == Status && e.kontrolka) {
            const int w = szerokoscElementu(e, b);
            e.kontrolka->setGeometry(x, 0, w, b);
            x += w + odstep;
        }
    }
    m_wUkladaniu = false;
    return *this;
}

void XBPTOOLBAR::paintEvent(QPaintEvent *zdarzenie)
{
    QWidget::paintEvent(zdarzenie);
    QPainter p(this);
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(0, height() - 1, width(), height() - 1);
}

void XBPTOOLBAR::resizeEvent(QResizeEvent *zdarzenie)
{
    QWidget::resizeEvent(zdarzenie);
    resize();
}

XBPTOOLBARPUSHBUTTON::XBPTOOLBARPUSHBUTTON(QWidget *rodzic) : QToolButton(rodzic)
{
    setAutoRaise(true);
    // Clicking a tool leaves the keyboard focus in the field being edited.
    setFocusPolicy(Qt::NoFocus);
    // activate is looked up at each click, so it may be assigned or replaced after construction.
    QObject::connect(this, &QToolButton::clicked, this, [this] {
        if (activate) {
            // The block may rebuild the toolbar and so delete this button.
            auto blok = activate;
            blok();
        }
    });
}

void XBPTOOLBARPUSHBUTTON::setCaption(const QPixmap &obraz)
{
    m_obraz = obraz;
    setIcon(QIcon(obraz));
    // A pixmap's size is in device pixels while the icon size is in logical ones: 48 pixels at a
    // ratio of 1.5 give 32.
    const qreal dpr = obraz.devicePixelRatio() > 0 ? obraz.devicePixelRatio() : 1;
    setIconSize(obraz.size() / dpr);
}

void XBPTOOLBARPUSHBUTTON::setHelpLink(const QString &tekst)
{
    m_pomoc = tekst;
    setToolTip(tekst);
}

// Any code is remembered, but only -34 fills the background.
void XBPTOOLBARPUSHBUTTON::setColorBG(int kod)
{
    m_kolor = kod;
    if (kod == -34) {
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Button);
    } else {
        setAutoFillBackground(false);
    }
}

void XBPTOOLBARPUSHBUTTON::setOptions(int opcje)
{
    m_opcje = opcje;
    // Bit 64 turns auto-raise off, so the button's frame is drawn even when the mouse is
    // elsewhere.
    setAutoRaise(!(opcje & 64));
}

XBPTOOLBARSTATIC::XBPTOOLBARSTATIC(QWidget *rodzic) : QLabel(rodzic)
{
    setAlignment(Qt::AlignCenter);
    setMargin(0);
}

// Changes the text only; the width stays until dopasuj runs, which should come before the strip's
// resize because that reads the width.
void XBPTOOLBARSTATIC::setCaption(const QString &tekst)
{
    setText(tekst);
}

void XBPTOOLBARSTATIC::dopasuj(int wysokosc)
{
    if (autoSize) {
        const QString t = text();
        // The 8 extra pixels leave 4 on each side of the centred text; an empty text gets width 0
        // without them.
        const int w = t.isEmpty() ? 0 : fontMetrics().horizontalAdvance(t) + 8;
        QLabel::resize(w, wysokosc);
    } else {
        QLabel::resize(width(), wysokosc);
    }
}

} // namespace kl
