#pragma once

#include "runtime/Export.h"

#include <QPixmap>

namespace kl {

// The ribbon's picture set: the picture behind a picture number, drawn by
// our own code at the given size in pixels. The numbers of the unusable
// states draw the same picture in grey. A number the set lacks gives a null
// pixmap.
KL_EXPORT QPixmap obrazWstazki(int numer, int rozmiar = 32);
KL_EXPORT bool jestObrazWstazki(int numer);

} // namespace kl
