#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"

#include <QString>

namespace kl {

// Currency codes: home (the złoty) or foreign, how many units one quoted
// rate refers to, and that a foreign currency has its row in table WALUTA.
// Converters and known rows are remembered per process.
class KL_EXPORT Waluta {
public:
    Waluta() = delete;

    // Without a code: the WALUTA field of the current row, when the selected
    // table has one.
    static bool obca();
    static bool obca(const QString &kod);
    static bool krajowa();
    static bool krajowa(const QString &kod);
    // Units per quoted rate: PRZELICZ of the code's row, at least 1; 1 for
    // the home currency and for a code without a row.
    static Decimal przelicznik(const QString &kod);
    // Both home currency, or the same text.
    static bool taSama(const QString &a, const QString &b);
    static void resetCache();
    // Appends the row of a foreign code that has none.
    static void musiIstniec(const QString &kod);
    // The converter a new row gets: 10000, 100 or 1.
    static int wymaganyPrzelicznik(const QString &kod);
};

} // namespace kl
