#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"

#include <QDate>
#include <QString>

namespace kl {

// Puts the year table KURS (downloaded rates: WALUTA, DATA, TABELA, KURS)
// into the table dictionary, unless a module has already declared it.
KL_EXPORT void zadeklarujTabeleKURS();

// The query of the row of a code ({1}) and day ({2}).
KL_EXPORT const QString &zapytanieKURS();

// Stores a rate the service gave: it replaces the stored one of that code
// and day, or gets a row of its own. A row another holds locked stays as it
// is. Programs storing the same day at once leave one row between them.
KL_EXPORT void zapiszKurs(const QString &kod, const QDate &dzien, const QString &tabela, const Decimal &kurs);

} // namespace kl
