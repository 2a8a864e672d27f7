/*
 * Defines the interface's destructor out of line, anchoring its vtable here.
 */
#include "basics/partners/ObiektDanychKontrahenta.h"

namespace kl {

ObiektDanychKontrahenta::~ObiektDanychKontrahenta() = default;

} // namespace kl
