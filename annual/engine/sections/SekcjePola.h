#pragma once

#include "annual/engine/CPole.h"
#include "annual/engine/Formularz.h"

#include <memory>

namespace kl::sekcje {

// Puts a section's field into the page's slot n (from 1) and moves n on. A
// page built with too few slots grows rather than losing the field.
inline CPole &wstaw(Formularz &strona, int &n, std::shared_ptr<CPole> pole)
{
    if (n < 1)
        n = 1;
    if (static_cast<int>(strona.Pole.size()) < n)
        strona.Pole.resize(static_cast<size_t>(n));
    if (strona.ilPole < n)
        strona.ilPole = n;
    CPole &p = *pole;
    strona.Pole[static_cast<size_t>(n - 1)] = std::move(pole);
    ++n;
    return p;
}

// A field inside a numbered caption box of the official layout: the text
// rectangle 20 in and 40 narrower, the frame 10 in and 20 narrower, both 5
// above the box's bottom and 50 high.
inline std::shared_ptr<CPole> wRamce(int x, int w, int dol, int typ, int dl, bool lPola, bool lEdycja,
                                     int sumator = 0)
{
    return std::make_shared<CPole>(QPoint(x + 20, dol + 5), QSize(w - 40, 50), QPoint(x + 10, dol + 5),
                                   QSize(w - 20, 50), QString(), typ, Decimal(dl), lPola, lEdycja, sumator);
}

} // namespace kl::sekcje
