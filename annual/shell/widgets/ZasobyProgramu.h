#pragma once

#include "runtime/Export.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace kl {

// The program's own pictures, drawn here. Bitmaps: 11 attach in grey and
// 13 in colour (102 x 78, a plus over "dołącz"), 12 detach in grey and 14
// in colour (98 x 78, a minus over "odłącz"), 121 the sponsor picture
// (200 x 110 on a magenta ground, see kolorPrzezroczystyProgramu). A null
// pixmap for any other number or without a GUI.
KL_EXPORT QPixmap bitmapaProgramu(int numer);
// Icon 1: the program's icon, a sheet of paper with "PIT".
KL_EXPORT QIcon ikonaProgramu(int numer);
// The ground of the sponsor picture, which is shown as transparent.
KL_EXPORT QColor kolorPrzezroczystyProgramu();
// The picture with every pixel of that colour made transparent.
KL_EXPORT QPixmap bezKoloru(const QPixmap &obraz, const QColor &kolor);
// Makes the core library's bitmaps with the bitmap flag come from
// bitmapaProgramu; safe to call again.
KL_EXPORT void zainstalujZasobyProgramu();

} // namespace kl
