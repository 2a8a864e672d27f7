#pragma once

#include "runtime/Export.h"

#include <QPixmap>

#include <functional>

namespace kl {

// The pictures of the core library's set by number, drawn here: 5 the
// magnifier of the search bars (16 x 16), 9 the yes mark (16 x 16), 29 next,
// 30 previous, 31 last, 32 first, 112 detach (minus) and 113 attach (plus),
// each 20 x 20. A null pixmap for a number the set lacks or without a GUI.
KL_EXPORT QPixmap obrazRdzenia(int numer);
// The program's own pictures, asked for a number the core set lacks.
KL_EXPORT void ustawObrazyProgramu(std::function<QPixmap(int)> obrazy);

} // namespace kl
