#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

namespace kl {

// An instance of the partner class: an address record and nothing more. The
// class's getters of the same names are the static operations of Kontrahent.
class KL_EXPORT KontrahentAdres : public Object {
public:
    KontrahentAdres() { init(); }

    QString className() const override { return QStringLiteral("Kontrahent"); }
    void members(Members &m) override;
    void init();

    QString nazwa;
    QString adres;
    QString kod;
    QString miejscowosc;
    QString kraj;
};

} // namespace kl
