#pragma once

#include "runtime/Export.h"

#include <QFont>
#include <QString>

namespace kl {

// The core library's fonts for the windows' captions.
class KL_EXPORT CZCIONKA {
public:
    CZCIONKA() = delete;

    // A font of that face (empty: the application's) and size in half
    // points, so 36 is an 18-point heading.
    static QFont Stworz(const QString &nazwa, int rozmiar);
};

} // namespace kl
