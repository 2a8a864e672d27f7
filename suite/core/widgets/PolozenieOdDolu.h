#pragma once

#include "runtime/Export.h"

#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QSizeF>

class QWidget;

// Positions on a drawing area are counted from its bottom-left corner, y
// upwards, as the suite's windows have always given them; Qt counts from the
// top. A child placed this way keeps its distance from the bottom edge when
// the area changes height.
namespace kl {

// Whether widgets can be made at all: a QApplication exists (a console
// program or a test without one gets none).
KL_EXPORT bool oknaDostepne();

// Places child at pos (from the bottom-left) with the given size and
// remembers the position for uaktualnijPolozenia.
KL_EXPORT void umiescOdDolu(QWidget *child, QPoint pos, QSize size);
// The same for a scalable control: position and size in logical units,
// scaled by DPISCALE; without a parent only the size is set.
KL_EXPORT void umiescSkalowanyOdDolu(QWidget *child, QPointF pos, QSizeF size);
// The remembered bottom-left position; {} when the child was never placed.
KL_EXPORT QPoint polozenieOdDolu(const QWidget *child);
// Places every remembered child of the area again after its height changed.
KL_EXPORT void uaktualnijPolozenia(QWidget *area);

} // namespace kl
