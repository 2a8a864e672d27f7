#pragma once

#include "runtime/Export.h"

#include <QString>

#include <vector>

namespace kl {

// One row of table KRAJ, its texts as the table gives them (not trimmed).
class KL_EXPORT KrajRekord {
public:
    KrajRekord() = default;
    KrajRekord(QString alpha3, QString kraj, QString nazwa, QString en)
        : ALPHA3(std::move(alpha3)), KRAJ(std::move(kraj)), NAZWA(std::move(nazwa)), EN(std::move(en))
    {
    }

    QString ALPHA3; // three-letter code
    QString KRAJ;   // two-letter code
    QString NAZWA;  // Polish name
    QString EN;     // English name, a second name in matching

    // Every row of KRAJ of the open firm, in the order the opened table
    // presents them; the caller's work area is selected again.
    static std::vector<KrajRekord> inicjalizujRepozytorium();
};

} // namespace kl
