/*
 * Registers the functions that turn numbers and dates into text and back; each lambda reads typed
 * arguments through FunctionArgs and passes them to a conversion routine.
 */
#include "runtime/Conversions.h"
#include "runtime/expr/BuiltinFunctions.h"
#include "runtime/expr/EvalState.h"
#include "runtime/expr/FunctionArgs.h"

namespace kl::detail {

namespace {

// Charges a finished text to the running evaluation: one over the limit throws TextTooLong, a long
// one may use up the step budget.
QString checked(QString s)
{
    checkTextLength(s.size());
    return s;
}

} // namespace

void registerConversionFunctions(FunctionRegistry &r)
{
    addFunction(r, "STR", [](const FunctionArgs &f) {
        return checked(str(f.number(0), f.optionalInt(1), f.optionalInt(2)));
    });
    addFunction(r, "STRTRIM", [](const FunctionArgs &f) {
        // A text is already text: only its blanks go.
        if (f.at(0).isText())
            return f.at(0).text().trimmed();
        return checked(strTrim(f.number(0), f.optionalInt(1), f.optionalInt(2)));
    });
    addFunction(r, "STRZERO", [](const FunctionArgs &f) {
        return checked(strZero(f.number(0), f.optionalInt(1), f.optionalInt(2)));
    });
    addFunction(r, "VAL", [](const FunctionArgs &f) { return val(f.text(0)); });
    addFunction(r, "DTOS", [](const FunctionArgs &f) { return dtos(f.date(0)); });
    // An omitted argument gives the null QDate without asking for a text at all.
    addFunction(r, "STOD", [](const FunctionArgs &f) { return f.given(0) ? stod(f.text(0)) : QDate(); });
    addFunction(r, "DTOC", [](const FunctionArgs &f) { return dtoc(f.date(0)); });
    addFunction(r, "CTOD", [](const FunctionArgs &f) { return ctod(f.text(0)); });
}

} // namespace kl::detail
