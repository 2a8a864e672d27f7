#pragma once

#include "runtime/Export.h"

#include <QChar>

class QKeyEvent;

namespace kl {

// Key codes as the form page's keyboard handler compares them. Characters
// are their Windows 1250 codes (32 to 254 are the printable ones); the other
// keys have codes of their own above that range.
namespace klawisz {
inline constexpr int BACKSPACE = 8;
inline constexpr int TAB = 9;
inline constexpr int LF = 10;
inline constexpr int ENTER = 13;
inline constexpr int CTRL_C = 3;
inline constexpr int CTRL_V = 22;
inline constexpr int ESC = 27;
inline constexpr int SPACJA = 32;
inline constexpr int CTRL_ENTER = 327693;
inline constexpr int GORA = 65536 + 1;
inline constexpr int DOL = 65536 + 2;
inline constexpr int LEWO = 65536 + 3;
inline constexpr int PRAWO = 65536 + 4;
inline constexpr int HOME = 65536 + 5;
inline constexpr int END = 65536 + 6;
inline constexpr int DELETE = 65536 + 7;
inline constexpr int SHIFT_TAB = 65536 + 8;
inline constexpr int SHIFT_INSERT = 65536 + 9;
inline constexpr int INSERT = 65536 + 10;
inline constexpr int PAGE_UP = 65536 + 11;
inline constexpr int PAGE_DOWN = 65536 + 12;
inline constexpr int CTRL_N = 14;
inline constexpr int CTRL_O = 15;
inline constexpr int CTRL_P = 16;
inline constexpr int CTRL_S = 19;
} // namespace klawisz

// The code of a key press; 0 for a key that has none (a character outside
// Windows 1250, a bare modifier).
KL_EXPORT int kodKlawisza(const QKeyEvent &zdarzenie);
// The character of a printable code.
KL_EXPORT QChar znakKlawisza(int kod);
inline bool jestDrukowalny(int kod)
{
    return kod > 31 && kod < 255;
}

} // namespace kl
