#pragma once

#include "runtime/Export.h"

class QKeyEvent;

namespace kl::wertola {

// The key code a keyboard event carries for the loop, the shortcuts and the
// buttons: 65536 + the Windows virtual-key code of the key. With Shift,
// Ctrl or Alt held the code also carries 0x100000, 0x200000 and 0x400000
// (KLAWISZE lists such codes for combined keys). 0 for a key with no code
// (a lone modifier).
KL_EXPORT int kodKlawisza(const QKeyEvent &zdarzenie);
KL_EXPORT int kodKlawisza(int klawiszQt, int modyfikatoryQt = 0);

} // namespace kl::wertola
