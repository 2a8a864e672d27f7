/*
 * Registers the current date and the functions that take a date apart into numbers.
 */
#include "runtime/expr/BuiltinFunctions.h"
#include "runtime/expr/FunctionArgs.h"

namespace kl::detail {

void registerDateFunctions(FunctionRegistry &r)
{
    addFunction(r, "DATE", [](const FunctionArgs &) { return QDate::currentDate(); });
    // The parts of the empty date are 0.
    addFunction(r, "YEAR", [](const FunctionArgs &f) {
        const QDate d = f.date(0);
        return qint64(d.isValid() ? d.year() : 0);
    });
    addFunction(r, "MONTH", [](const FunctionArgs &f) {
        const QDate d = f.date(0);
        return qint64(d.isValid() ? d.month() : 0);
    });
    addFunction(r, "DAY", [](const FunctionArgs &f) {
        const QDate d = f.date(0);
        return qint64(d.isValid() ? d.day() : 0);
    });
    // xBase counts the week from Sunday (1) to Saturday (7).
    addFunction(r, "DOW", [](const FunctionArgs &f) {
        const QDate d = f.date(0);
        // Qt counts Monday as 1 and Sunday as 7, so Sunday gives 7 % 7 + 1 = 1 and Saturday 6 % 7
        // + 1 = 7. Without the validity test an invalid date, whose dayOfWeek() is 0, would pass
        // for Sunday.
        return qint64(d.isValid() ? d.dayOfWeek() % 7 + 1 : 0);
    });
}

} // namespace kl::detail
