/*
 * Positions the controls of a wizard page by handing each placement to umiescOdDolu.
 */
#include "annual/compose/PoleKreatora.h"

#include "suite/core/widgets/PolozenieOdDolu.h"

namespace kl {

PoleKreatora::~PoleKreatora() = default;

void PoleKreatora::umiesc(QWidget *kontrolka, QPoint pozycja, QSize rozmiar)
{
    umiescOdDolu(kontrolka, pozycja, rozmiar);
}

} // namespace kl
