/*
 * Moves a vertical bar within its parent's width and fits the widgets on both sides to it. A left
 * press starts a drag, moves shift the bar (in live mode the neighbours too), and the release ends
 * in przesunDo, which lays out the neighbours and runs the callback.
 */
#include "suite/core/widgets/PodzialOkna.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace kl {

PodzialOkna::PodzialOkna(QWidget *rodzic) : QWidget(rodzic)
{
    setCursor(Qt::SplitHCursor);
}

void PodzialOkna::przesunDo(int x)
{
    // In a parent 300 wide a bar of 6 stops at 294. Without a parent x is its own limit; the max
    // below keeps the upper bound from dropping under 0, as std::clamp requires.
    const int maks = parentWidget() ? parentWidget()->width() - width() : x;
    move(std::clamp(x, 0, std::max(0, maks)), y());
    ulozSasiadow();
    if (poPrzesunieciu)
        poPrzesunieciu();
}

void PodzialOkna::ulozSasiadow()
{
    if (m_poprzednik)
        m_poprzednik->resize(std::max(0, x() - m_poprzednik->x()), m_poprzednik->height());
    if (m_nastepnik) {
        // The right edge is read before the change so that it stays put: a successor ending at
        // 300, with a bar of 6 at 150, gets x 156 and width 144.
        const int prawy = m_nastepnik->x() + m_nastepnik->width();
        const int lewy = x() + width();
        m_nastepnik->setGeometry(lewy, m_nastepnik->y(), std::max(0, prawy - lewy), m_nastepnik->height());
    }
}

void PodzialOkna::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(palette().mid().color());
    p.drawLine(width() / 2 - 1, 0, width() / 2 - 1, height());
    p.setPen(palette().light().color());
    p.drawLine(width() / 2, 0, width() / 2, height());
}

void PodzialOkna::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    m_ciagniety = true;
    m_chwyt = int(e->position().x());
}

void PodzialOkna::mouseMoveEvent(QMouseEvent *e)
{
    if (!m_ciagniety)
        return;
    // The bar moves under the pointer, so the position is taken in the parent's coordinates;
    // subtracting the grip keeps the same point of the bar under the mouse.
    const int x = int(mapToParent(e->position()).x()) - m_chwyt;
    const int maks = parentWidget() ? parentWidget()->width() - width() : x;
    move(std::clamp(x, 0, std::max(0, maks)), y());
    if (m_naZywo)
        ulozSasiadow();
}

void PodzialOkna::mouseReleaseEvent(QMouseEvent *e)
{
    if (!m_ciagniety || e->button() != Qt::LeftButton)
        return;
    m_ciagniety = false;
    przesunDo(x());
}

} // namespace kl
