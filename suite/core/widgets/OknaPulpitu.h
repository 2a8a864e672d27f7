#pragma once

#include "runtime/Export.h"

#include <QPoint>
#include <QSize>

namespace kl {

// The desktop's size in pixels: the primary screen's available area, {0, 0}
// without a screen.
KL_EXPORT QSize rozmiarPulpitu();
// The position from the desktop's bottom-left corner that centres a window of
// that size on a desktop of that size.
KL_EXPORT QPoint SRODEKOKNA(QSize pulpit, QSize rozmiar);
// The size in pixels of a title-bar button of the desktop's style.
KL_EXPORT QSize GETWINDOWTITLEBUTTONSIZE();

} // namespace kl
