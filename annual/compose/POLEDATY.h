#pragma once

#include "annual/compose/PoleKreatora.h"
#include "runtime/Export.h"

#include <QDateEdit>

namespace kl {

// A date field (dd.mm.yyyy); it can be empty, shown blank, which is the
// empty date.
class KL_EXPORT POLEDATY : public QDateEdit, public PoleKreatora {
public:
    POLEDATY(QWidget *rodzic, QPoint pozycja, QSize rozmiar);

    POLEDATY &create();
    void enable() { setEnabled(true); }
    void disable() { setEnabled(false); }
    Value pobierzDana() const override;
    void ustawDana(const Value &wartosc) override;

    // The earliest day the field takes; below it stands the empty date.
    static QDate najwczesniejsza();
};

} // namespace kl
