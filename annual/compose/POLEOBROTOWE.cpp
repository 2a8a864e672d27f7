#include "annual/compose/POLEOBROTOWE.h"

#include <algorithm>

namespace kl {

POLEOBROTOWE::POLEOBROTOWE(QWidget *rodzic, QPoint pozycja, QSize rozmiar, int najmniej, int najwiecej)
    : QSpinBox(rodzic)
{
    umiesc(this, pozycja, rozmiar);
    setRange(std::min(najmniej, najwiecej), std::max(najmniej, najwiecej));
}

POLEOBROTOWE &POLEOBROTOWE::create()
{
    show();
    return *this;
}

Value POLEOBROTOWE::pobierzDana() const
{
    return value();
}

void POLEOBROTOWE::ustawDana(const Value &wartosc)
{
    // setValue keeps a number outside the bounds to the nearer bound.
    const qint64 n = wartosc.number().toInt64();
    setValue(int(std::clamp<qint64>(n, minimum(), maximum())));
}

} // namespace kl
