#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

// The accounting-document rules: row copy and move, VAT marking text, the FP filter. Reached as members of
// FunkcjeKsiegowe.
struct KL_EXPORT FunkcjeKsiegoweKopiowanie {
    // Copies the current row of the selected work area (of table zrodlo) into a new row of
    // table cel, notes and further description included on both storage forms. With
    // zamknij the new row is unlocked, the target closed and the source selected again;
    // without it the target stays open and selected on the new, still locked row.
    static void copyRecord(const QString &zrodlo, const QString &cel, bool zamknij = true);
    // copyRecord, then the source row is deleted; the area selected at entry is selected
    // again.
    static void moveRecord(const QString &zrodlo, const QString &cel);
    // The VAT markings of the current register row as one line ("FP, GTU-05, TP").
    static QString ov();
    // The filter expression that rejects rows marked FP from the VAT period October 2020 on.
    static QString warunekFP();
};

} // namespace kl
