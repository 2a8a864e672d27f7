/*
 * Starts a path at the first point and draws a line to each following one.
 */
#include "suite/core/widgets/Wielokat.h"

namespace kl {

QPainterPath wielokat(std::initializer_list<QPointF> punkty)
{
    QPainterPath sciezka;
    bool pierwszy = true;
    for (const QPointF &p : punkty) {
        if (pierwszy)
            sciezka.moveTo(p);
        else
            sciezka.lineTo(p);
        pierwszy = false;
    }
    // Adds the last edge, so callers need not repeat the first point; an empty list gives an empty
    // path.
    sciezka.closeSubpath();
    return sciezka;
}

} // namespace kl
