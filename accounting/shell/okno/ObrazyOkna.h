#pragma once

#include "runtime/Export.h"

#include <QPixmap>

namespace kl::wertola {

// The toolbar's two picture libraries, the small and the large one, holding
// the same numbers; the pictures are drawn here. The libraries hold the
// numbers 1 to ostatniObrazPaska.
enum class BibliotekaObrazow { Male, Duze };
inline constexpr int ostatniObrazPaska = 400;

// The picture of that number, transparent around its drawing; null when the
// library has no such number or there is no GUI.
KL_EXPORT QPixmap obrazPaska(int numer, BibliotekaObrazow biblioteka);
// The program's own desktop bitmap (number 10), a tile of the drawing area.
KL_EXPORT QPixmap obrazPulpitu();
// The add button's picture: a plus, that high.
KL_EXPORT QPixmap obrazDodawania(int wysokosc);

} // namespace kl::wertola
