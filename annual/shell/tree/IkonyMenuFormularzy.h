#pragma once

#include "runtime/Export.h"

#include <QIcon>

namespace kl {

// The forms tree's pictures by resource number: 3 an open folder with
// sheets, 4 a form sheet, 5 a sheet with a paper clip, 6 a sheet with a red
// figure (the taxpayer), 7 a sheet with a blue figure (the spouse). Any other
// number has no picture. Needs a QGuiApplication.
KL_EXPORT QIcon ikonaMenuFormularzy(int numer);

} // namespace kl
