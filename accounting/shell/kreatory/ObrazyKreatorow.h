#pragma once

#include "runtime/Export.h"

#include <QIcon>
#include <QPixmap>

namespace kl::wertola {

// The program's own pictures of the wizard windows (1 the window icon, 25
// backup, 82 first start, 105 news, 126 updates; 48 x 48) and the icons of
// their buttons (6 new firm, 25 backup, 34 update, 48 archive, 49 manual,
// 78 later, 157 settings; 16 x 16). Null for any other number.
KL_EXPORT QPixmap obrazKreatora(int numer);
KL_EXPORT QIcon ikonaKreatora(int numer);
// Makes the core library's pictures and icon buttons find them.
KL_EXPORT void zainstalujObrazyKreatorow();

} // namespace kl::wertola
