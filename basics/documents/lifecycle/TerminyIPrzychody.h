#pragma once

#include "basics/documents/lifecycle/ObrazyDokumentow.h"
#include "runtime/Decimal.h"
#include "runtime/Export.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kl {

// The accounting-document rules: tax due dates, revenue of a year, the list mark. Reached as members of
// FunkcjeKsiegowe.
struct KL_EXPORT FunkcjeKsiegoweTerminy {
    // The due date of a tax or contribution of that settlement month: day 20 (day 25 for VAT kinds) of the
    // next month, moved to a working day.
    static QDate terminPodatku(const QString &rodzaj, int rok, int miesiac);
    // The revenue of a year from the lump-sum register or the annual income computation, as the firm kept
    // that year; empty after a failure message.
    static std::optional<Decimal> przychodRoku(int rok, bool opcja = true);
    // Which mark the current record gets: the e-invoice one wins over the attachment one.
    static ObrazDokumentu rodzajIkony();
    // The picture of that mark.
    static QPixmap ikona();
};

} // namespace kl
