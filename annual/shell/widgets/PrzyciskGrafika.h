#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"
#include "suite/core/widgets/browse/BITMAPA.h"
#include "suite/core/widgets/browse/StatykaSkalowalna.h"

#include <array>
#include <functional>

namespace kl {

// A button drawn as a picture: one bitmap while enabled, another while
// disabled. Disabling swaps the picture and makes clicks do nothing; the
// window itself stays enabled, so its pointer and help text keep working.
// Created with its window; position and size are logical units from the
// parent's bottom-left corner.
class KL_EXPORT PrzyciskGrafika : public StatykaSkalowalna {
public:
    // aCaption: the bitmap numbers, enabled and disabled; the bitmap flag
    // goes to BITMAPA unchanged (true: the program's own bitmaps).
    PrzyciskGrafika(QWidget *rodzic, QPointF pozycja, QSizeF rozmiar, std::array<int, 2> aCaption,
                    const Value &flagaBitmapy = {});

    PrzyciskGrafika &enable();
    PrzyciskGrafika &disable();
    // The button's state, not the window's (which is always enabled).
    bool isEnabled() const { return lIsEnabled; }

    // Run without arguments on a click while enabled.
    std::function<void()> activate;

protected:
    void lbClick() override;

private:
    std::array<int, 2> aCaption;
    bool lIsEnabled = true;
    BITMAPA oBmpEnabled;
    BITMAPA oBmpDisabled;
};

} // namespace kl
