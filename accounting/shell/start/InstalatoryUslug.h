#pragma once

#include "accounting/shell/start/UslugiStartu.h"

namespace kl::wertola {

// The program's parts that the start-up calls land one by one: each file
// that binds one of them installs its defaults over the start-up's own when
// the library loads (and again at przywrocUslugiStartu). Returns true, for
// the file's static initialiser.
bool dodajInstalatorUslug(void (*instaluj)(UslugiStartu &));

} // namespace kl::wertola
