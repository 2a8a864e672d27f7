#pragma once

#include "annual/document/menu/WpisStruktury.h"
#include "runtime/Export.h"

namespace kl {

class FormularzZestawienie;

// The forms tree an initialised set should show, as a root entry (no
// caption) holding the top-level entries: the single layout (nSklada 1),
// the joint layout (2) or the separate layout (anything else), with the
// tax year's differences taken from the installed year profile. Each form
// entry's action asks the document controller's AktywneMenu first and then
// calls its form's opener with fixed arguments.
KL_EXPORT WpisStruktury strukturaMenu(const FormularzZestawienie &z);

} // namespace kl
