/*
 * Shows one numbered core picture on a parent widget. The constructor fetches the pixmap once and
 * takes the widget's logical size from it, painting stretches it over the whole widget, and a left
 * press runs lbdown without waiting for the release.
 */
#include "suite/core/widgets/browse/RYSUNEK.h"

#include "suite/core/display/DPISCALE.h"
#include "suite/core/widgets/PolozenieOdDolu.h"
#include "suite/core/widgets/browse/ObrazyRdzenia.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace kl {

RYSUNEK::RYSUNEK(QWidget *rodzic, QPointF pozycja, int numer, const Value &, bool utworz)
    : QWidget(rodzic), m_numer(numer), m_pozycja(pozycja), m_obraz(obrazRdzenia(numer))
{
    setFocusPolicy(Qt::NoFocus);
    // A null picture still gets a 16 by 16 area, which paints nothing but can be pressed.
    const QSize bok = m_obraz.isNull() ? QSize(16, 16) : m_obraz.size();
    umiescSkalowanyOdDolu(this, pozycja, QSizeF(bok));
    if (utworz)
        show();
}

void RYSUNEK::paintEvent(QPaintEvent *)
{
    if (m_obraz.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(rect(), m_obraz);
}

void RYSUNEK::mousePressEvent(QMouseEvent *zdarzenie)
{
    if (zdarzenie->button() == Qt::LeftButton && lbdown) {
        zdarzenie->accept();
        // The action may remove the picture, so it runs on a copy.
        auto akcja = lbdown;
        akcja();
        return;
    }
    QWidget::mousePressEvent(zdarzenie);
}

} // namespace kl
