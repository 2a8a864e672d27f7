/*
 * Provides the inert menu action and the test that recognises it.
 */
#include "annual/shell/tree/MenuFormularzyFormularz.h"

namespace kl {

Value akcjaBezczynna()
{
    return Value();
}

bool jestBezczynna(const AkcjaMenu &akcja)
{
    // target() gives null unless the wrapper holds a plain function pointer of this type, so a
    // lambda that merely calls akcjaBezczynna does not count as inert.
    const auto *cel = akcja.target<Value (*)()>();
    return cel && *cel == &akcjaBezczynna;
}

MenuFormularzyFormularz::MenuFormularzyFormularz() = default;

MenuFormularzyFormularz::~MenuFormularzyFormularz() = default;

} // namespace kl
