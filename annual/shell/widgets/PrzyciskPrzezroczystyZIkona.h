#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"
#include "suite/core/widgets/browse/RYSUNEK.h"
#include "suite/core/widgets/browse/StatykaSkalowalna.h"

#include <QPointer>

#include <functional>
#include <optional>

namespace kl {

// A transparent area with an icon picture of the core set, optionally a
// second picture shown while disabled. A press on the enabled picture acts
// at once; a click elsewhere on the area acts on the completed click.
class KL_EXPORT PrzyciskPrzezroczystyZIkona : public StatykaSkalowalna {
public:
    // ikona: a picture number, or a list of two (enabled, disabled); the
    // picture's place inside the button is (5, 5) when none is given. The
    // fourth value is not used.
    PrzyciskPrzezroczystyZIkona(QWidget *rodzic, QPointF pozycja, QSizeF rozmiar, const Value &nieuzywane,
                                const Value &ikona, std::optional<QPointF> pozycjaIkony = std::nullopt);

    PrzyciskPrzezroczystyZIkona &disable();
    PrzyciskPrzezroczystyZIkona &enable();
    PrzyciskPrzezroczystyZIkona &clicked();

    QPointer<RYSUNEK> Ikona;
    // None when only one picture number was given.
    QPointer<RYSUNEK> IkonaDisable;
    bool lEnabled = true;
    // Run with the button on a click while enabled.
    std::function<void(PrzyciskPrzezroczystyZIkona &)> activate;
};

} // namespace kl
