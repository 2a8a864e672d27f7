#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

// The save dialog of e-declaration files: "Zapis e-deklaracji", "xml" by
// default, one filter, owned by the main window; the current folder is the
// same after it. Empty when cancelled.
KL_EXPORT QString wybierzPlikEDeklaracji(const QString &proponowana);
// Makes the e-declarations save through that dialog.
KL_EXPORT void zainstalujWyborPlikuEDeklaracji();

} // namespace kl
