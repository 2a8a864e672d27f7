#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"

#include <QVariant>

namespace kl {

// The accounting-document rules: the ledger columns by database, book kind and form. Reached as members of
// FunkcjeKsiegowe.
//
// Database column n is the amount field "K_" + n (0: none); the book's own
// numbering and the entry form's positions depend on the book kind that
// oFirma()->PobierzRodzajPKPiR(rodzaj) answers (kinds 1, 2 and 3).
struct KL_EXPORT FunkcjeKsiegoweKolumny {
    // Database column to book column; 0 when the kind has no such column.
    static int kolumnaKsiazki(const Decimal &kolumna, const QVariant &rodzaj = QVariant());
    // Book column to database column; 0 when none.
    static int kolumnaKsiazkiDoBd(const Decimal &kolumna, const QVariant &rodzaj = QVariant());
    // Database column to the form field's position (from 1); 1 (no column)
    // when the form does not offer it.
    static int kolumnaKsiazkiBd2Pole(const Decimal &kolumna, const QVariant &rodzaj = QVariant());
    // Form position to database column; 0 for a position the form lacks.
    static int kolumnaKsiazkiPole2Bd(const Decimal &pozycja, const QVariant &rodzaj = QVariant());
};

} // namespace kl
