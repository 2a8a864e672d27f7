#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QDate>

// Calendar helpers of the function library under their library names.
namespace kl {

// The first day of the month; the empty date when the year or the month is
// empty or no valid month.
KL_EXPORT QDate PIERWSZYDZIENMIESIACA(const Value &rok, const Value &miesiac);
KL_EXPORT QDate PIERWSZYDZIENROKU(int rok);
KL_EXPORT QDate OSTATNIDZIENROKU(int rok);
// That day of the month after the given one (the month's last day when it is
// shorter); the empty date for an invalid month.
KL_EXPORT QDate NTYDZIENNASTEPNEGOMIESIACA(int rok, int miesiac, int dzien);
// The date itself when it is a working day, else the next working day:
// Saturdays, Sundays and the statutory public holidays are not.
KL_EXPORT QDate DZIENROBOCZY(const QDate &data);
KL_EXPORT bool dzienWolny(const QDate &data);

// PARSUJDATE(text): the day a text names, as the outside files write it:
// "yyyy-mm-dd" (a time after it, as in "2024-03-05T10:15:00", is ignored),
// "yyyymmdd" or the program's "dd.mm.yyyy". The empty date for a text that
// names no real day.
KL_EXPORT QDate PARSUJDATE(const QString &tekst);

} // namespace kl
