#include "annual/engine/Formularz.h"

namespace kl {

CPole *Formularz::pole(int n) const
{
    if (n < 1 || n > static_cast<int>(Pole.size()))
        return nullptr;
    return Pole[static_cast<size_t>(n - 1)].get();
}

} // namespace kl
