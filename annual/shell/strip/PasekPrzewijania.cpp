/*
 * Wraps QScrollBar so that its place is measured from the parent's lower-left corner and user
 * actions reach one callback as numbered commands. The place and size setters store their values
 * and end in ulozNaRodzicu, which turns them into Qt's top-left geometry. In the other direction
 * the constructor maps Qt's signals to command numbers, and zglos passes them to powiadomienie
 * with the slider position.
 */
#include "annual/shell/strip/PasekPrzewijania.h"

#include <QEvent>

#include <cmath>

namespace kl {

namespace {
int piksele(double v)
{
    return static_cast<int>(std::lround(v));
}
} // namespace

PasekPrzewijania::PasekPrzewijania(QWidget *rodzic, QPointF pozycja, QSizeF rozmiar)
    : QScrollBar(Qt::Vertical, rodzic), m_polozenie(pozycja), m_rozmiar(rozmiar)
{
    setVisible(false);
    setFocusPolicy(Qt::NoFocus);
    // Qt emits actionTriggered once the slider position has moved but before value() follows, so
    // zglos reads sliderPosition(): a single step from 200 reports 201. Jumps to either end fall
    // into default and report nothing.
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int akcja) {
        switch (akcja) {
        case QAbstractSlider::SliderSingleStepAdd:
            zglos(2);
            zglos(7);
            break;
        case QAbstractSlider::SliderSingleStepSub:
            zglos(1);
            zglos(7);
            break;
        case QAbstractSlider::SliderPageStepAdd:
            zglos(4);
            break;
        case QAbstractSlider::SliderPageStepSub:
            zglos(3);
            break;
        case QAbstractSlider::SliderMove:
            zglos(5);
            break;
        default:
            break;
        }
    });
    connect(this, &QAbstractSlider::sliderReleased, this, [this] { zglos(6); });
    ulozNaRodzicu();
}

void PasekPrzewijania::ustawTyp(int typ)
{
    m_typ = typ == POZIOMY ? POZIOMY : PIONOWY;
    setOrientation(m_typ == POZIOMY ? Qt::Horizontal : Qt::Vertical);
}

void PasekPrzewijania::utworz(QWidget *rodzic)
{
    if (rodzic && parentWidget() != rodzic)
        setParent(rodzic);
    m_utworzony = true;
    ulozNaRodzicu();
}

void PasekPrzewijania::zglos(int polecenie)
{
    // Copied: the handler may be replaced by what it runs.
    if (const auto obsluga = powiadomienie)
        obsluga(sliderPosition(), polecenie);
}

void PasekPrzewijania::ustawZakres(double od, double doWartosci)
{
    setRange(piksele(od), piksele(doWartosci));
}

void PasekPrzewijania::ustawRozmiarSuwaka(double rozmiar)
{
    // A size that rounds to 0, such as 0.4, still gives a page step of 1.
    setPageStep(std::max(1, piksele(rozmiar)));
}

void PasekPrzewijania::ustawPozycje(double pozycja)
{
    const int p = piksele(pozycja);
    // setValue goes first because it moves the slider position as well, leaving setSliderPosition
    // nothing to change. In the other order tracking would trigger SliderMove and report command 5
    // for a position set by code.
    setValue(p);
    setSliderPosition(p);
}

void PasekPrzewijania::ustawRodzica(QWidget *rodzic)
{
    if (parentWidget() != rodzic) {
        // setParent hides the widget, so visibility is read before and restored after. Without a
        // parent the bar stays hidden; shown, it would become a window of its own.
        const bool widoczny = isVisible();
        setParent(rodzic);
        setVisible(widoczny && rodzic);
    }
    ulozNaRodzicu();
}

void PasekPrzewijania::ustawPolozenie(double x, double y)
{
    m_polozenie = QPointF(x, y);
    ulozNaRodzicu();
}

void PasekPrzewijania::ustawRozmiar(double w, double h)
{
    m_rozmiar = QSizeF(w, h);
    ulozNaRodzicu();
}

void PasekPrzewijania::ulozNaRodzicu()
{
    const int h = piksele(m_rozmiar.height());
    const int wysokoscRodzica = parentWidget() ? parentWidget()->height() : 0;
    // Parent height 1000, y 20 and height 300 put the top at 1000 - 20 - 300 = 680.
    setGeometry(piksele(m_polozenie.x()), wysokoscRodzica - piksele(m_polozenie.y()) - h,
                piksele(m_rozmiar.width()), h);
}

bool PasekPrzewijania::event(QEvent *e)
{
    // Placed from the bottom, the bar follows its parent's height.
    if (e->type() == QEvent::ParentChange)
        ulozNaRodzicu();
    return QScrollBar::event(e);
}

} // namespace kl
