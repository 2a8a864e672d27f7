/*
 * Places a check box in logical units, with the caller's size or one measured from the caption.
 * The size is settled at construction, so setPos moves the box without measuring again. The box
 * stays hidden until create.
 */
#include "suite/core/widgets/POLEZAZNACZENIA.h"

#include "suite/core/display/DPISCALE.h"
#include "suite/core/widgets/PolozenieOdDolu.h"

namespace kl::rdzen {

POLEZAZNACZENIA::POLEZAZNACZENIA(QWidget *rodzic, QPointF pozycja, const QString &podpis,
                                 std::optional<QSizeF> rozmiar)
    : QCheckBox(podpis, rodzic), m_pozycja(pozycja)
{
    const double skala = DPISCALE::nScale();
    const QSize wlasny = sizeHint();
    // The hint is in pixels and the placing step multiplies by the scale, so it is divided here:
    // at scale 1.5 a hint 90 wide becomes 60 units.
    m_rozmiar = rozmiar ? *rozmiar : QSizeF(wlasny.width() / skala, std::max(16.0, wlasny.height() / skala));
    hide();
    umiescSkalowanyOdDolu(this, m_pozycja, m_rozmiar);
}

POLEZAZNACZENIA &POLEZAZNACZENIA::create(int styl)
{
    m_styl = styl;
    show();
    return *this;
}

void POLEZAZNACZENIA::setPos(QPointF pozycja)
{
    m_pozycja = pozycja;
    umiescSkalowanyOdDolu(this, m_pozycja, m_rozmiar);
}

} // namespace kl::rdzen
