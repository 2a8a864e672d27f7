#pragma once

#include "annual/compose/PoleKreatora.h"
#include "runtime/Export.h"

#include <QSpinBox>

namespace kl {

// A whole number between two bounds, stepped with the arrows.
class KL_EXPORT POLEOBROTOWE : public QSpinBox, public PoleKreatora {
public:
    POLEOBROTOWE(QWidget *rodzic, QPoint pozycja, QSize rozmiar, int najmniej = 0, int najwiecej = 99);

    POLEOBROTOWE &create();
    void enable() { setEnabled(true); }
    void disable() { setEnabled(false); }
    Value pobierzDana() const override;
    void ustawDana(const Value &wartosc) override;
};

} // namespace kl
