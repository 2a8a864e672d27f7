#pragma once

#include "runtime/Export.h"

#include <QSize>

#include <array>
#include <functional>

class QWidget;

namespace kl {

class OknoSkalowalne;
class RIBBON;

// The parts of the main window that its layout places; a part that is null
// is not there yet and is left out.
struct KL_EXPORT CzesciOkna {
    OknoSkalowalne *okno = nullptr;
    QWidget *panel = nullptr;
    QWidget *drzewo = nullptr;
    QWidget *sponsor = nullptr;
    QWidget *podzial = nullptr;
    // 1 attach, 2 detach.
    std::array<QWidget *, 2> przyciski{};
    // The window's hook after the form area changed.
    std::function<void()> uaktualnijTlo;
};

// Lays the window out after a change of size: the form area below the
// ribbon band and right of the split bar, the ribbon (built on the first
// call into wstazka) across the top, the panel and the split bar as high as
// the form area, the sponsor picture centred at the panel's top, the two
// buttons under it either side of the panel's centre line, the forms tree
// filling the panel below them, and the form's tab strip.
KL_EXPORT void ulozOkno(CzesciOkna &czesci, RIBBON *&wstazka, QSize stary, QSize nowy);

// The logical height of the ribbon and of the sponsor picture's band.
inline constexpr double kWysokoscWstazki = 100;
inline constexpr double kPasSponsora = 110;

} // namespace kl
