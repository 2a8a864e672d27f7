#pragma once

#include "runtime/Export.h"

#include <QColor>

namespace kl {

// Colours as the drawing code passes them: numbers of the runtime's standard
// table (-2 white, -1 black, 0 the surface's background, 1 blue, 2 red,
// 3 magenta, 4 green, 5 cyan, ...) or RGB values made by kolorRGB, which
// carry a flag bit so that they never meet a table number.
KL_EXPORT int kolorRGB(int r, int g, int b);
KL_EXPORT bool jestKoloremRGB(int kolor);
// The colour behind a number; 0 is the background given.
KL_EXPORT QColor kolorQt(int kolor, const QColor &tlo = Qt::white);

// Table numbers the engine uses.
inline constexpr int KOLOR_BIALY = -2;
inline constexpr int KOLOR_CZARNY = -1;
inline constexpr int KOLOR_TLA = 0;
inline constexpr int KOLOR_NIEBIESKI = 1;
inline constexpr int KOLOR_CZERWONY = 2;
inline constexpr int KOLOR_PURPUROWY = 3;
inline constexpr int KOLOR_ZIELONY = 4;
inline constexpr int KOLOR_TURKUSOWY = 5;

} // namespace kl
