/*
 * Computes where the next control in a row goes.
 */
#include "suite/core/widgets/LAYOUTMANAGER.h"

#include "suite/core/display/DPISCALE.h"
#include "suite/core/widgets/PolozenieOdDolu.h"

#include <QWidget>

namespace kl {

QPointF LAYOUTMANAGER::flowPos(const QWidget *poprzedni, double odstep)
{
    if (!poprzedni)
        return {};
    const double skala = DPISCALE::nScale();
    const QPoint px = polozenieOdDolu(poprzedni);
    // The gap is already logical: at scale 2, x 20, width 100 and gap 5 give 120 / 2 + 5 = 65.
    return {(px.x() + poprzedni->width()) / skala + odstep, px.y() / skala};
}

} // namespace kl
