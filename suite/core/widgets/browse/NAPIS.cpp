/*
 * Builds a see-through text label that does not take the focus, working out its size when none is
 * given and leaving the placing to umiescSkalowanyOdDolu.
 */
#include "suite/core/widgets/browse/NAPIS.h"

#include "suite/core/display/DPISCALE.h"
#include "suite/core/widgets/PolozenieOdDolu.h"

#include <cmath>

namespace kl {

NAPIS::NAPIS(QWidget *rodzic, QPointF pozycja, const QString &tekst, std::optional<QSizeF> rozmiar)
    : QLabel(tekst, rodzic)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Font metrics are in pixels, so they are divided by the scale: an advance of 98 at scale 1.25
    // gives (98 + 2) / 1.25 = 80 units.
    const double skala = DPISCALE::nScale();
    // Without a size the caption's own width, in logical units.
    const QSizeF logiczny = rozmiar ? *rozmiar
                                    : QSizeF((fontMetrics().horizontalAdvance(tekst) + 2) / skala,
                                             std::max(16.0, fontMetrics().height() / skala));
    umiescSkalowanyOdDolu(this, pozycja, logiczny);
}

void NAPIS::ustawTekst(const QString &tekst)
{
    setText(tekst);
}

} // namespace kl
