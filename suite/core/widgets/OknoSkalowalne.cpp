/*
 * Converts between logical units and device pixels for windows derived from it, and owns the
 * drawing-area widget. Nothing here lays that area out; its geometry is left to the subclass.
 */
#include "suite/core/widgets/OknoSkalowalne.h"

#include "suite/core/display/DPISCALE.h"

#include <cmath>

namespace kl {

OknoSkalowalne::OknoSkalowalne(QWidget *rodzic) : QWidget(rodzic), m_obszar(new QWidget(this))
{
    m_obszar->setObjectName(QStringLiteral("drawingArea"));
}

double OknoSkalowalne::ScaleSize(double dlugosc) const
{
    return std::round(DPISCALE::Scale(dlugosc));
}

QSize OknoSkalowalne::ScaleSize(QSizeF rozmiar) const
{
    // Each side is rounded by itself to whole pixels.
    return QSize(int(ScaleSize(rozmiar.width())), int(ScaleSize(rozmiar.height())));
}

double OknoSkalowalne::DescaleSize(double piksele) const
{
    const double skala = DPISCALE::nScale();
    // A scale of zero or less leaves the length unchanged and avoids the division.
    return skala > 0 ? piksele / skala : piksele;
}

QSizeF OknoSkalowalne::DescaleSize(QSize rozmiar) const
{
    return QSizeF(DescaleSize(rozmiar.width()), DescaleSize(rozmiar.height()));
}

QSizeF OknoSkalowalne::drawingAreaCurrentSize() const
{
    return DescaleSize(m_obszar->size());
}

} // namespace kl
