#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

namespace kl {

// An edit form or document object that hands over and takes a partner data
// array, for Kontrahent::kopiuj and Kontrahent::wklej. Objects of other
// classes may instead hold code blocks under these two names.
class KL_EXPORT ObiektDanychKontrahenta {
public:
    virtual ~ObiektDanychKontrahenta();
    virtual Value pobierzDaneKontrahenta() = 0;
    virtual void ustawDaneKontrahenta(const Value &dane) = 0;
};

} // namespace kl
