/*
 * Registers the functions that work on values of different kinds: the emptiness test, the NIL
 * replacement, the kind letter and the call of a code block.
 */
#include "runtime/expr/BuiltinFunctions.h"
#include "runtime/expr/FunctionArgs.h"

namespace kl::detail {

namespace {

// xBase emptiness: a blank text, 0, .F., the empty date, NIL, an empty array.
bool isEmptyValue(const Value &v)
{
    switch (v.kind()) {
    case Value::Kind::Undefined:
        return true;
    case Value::Kind::Text:
        // An empty text skips the loop and counts as blank; one character other than blank, tab,
        // CR or LF decides against it.
        for (QChar c : v.text())
            if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\r') &&
                c != QLatin1Char('\n'))
                return false;
        return true;
    case Value::Kind::Number:
        return v.number().isZero();
    case Value::Kind::Logical:
        return !v.logical();
    case Value::Kind::Date:
        return !v.date().isValid();
    case Value::Kind::Array:
        // Only the length counts, so {NIL} is not empty.
        return v.size() == 0;
    case Value::Kind::Object:
        return !v.object();
    case Value::Kind::Block:
        return !v.blockRef();
    }
    return false;
}

} // namespace

void registerValueFunctions(FunctionRegistry &r)
{
    addFunction(r, "EMPTY", [](const FunctionArgs &f) { return isEmptyValue(f.at(0)); });
    // Replaces a missing value only: NVL(0, 5) stays 0.
    addFunction(r, "NVL", [](const FunctionArgs &f) { return f.given(0) ? f.at(0) : f.at(1); });
    addFunction(r, "VALTYPE", [](const FunctionArgs &f) { return QString(f.at(0).typeLetter()); });
    addFunction(r, "EVAL", [](const FunctionArgs &f) {
        const Value &block = f.at(0);
        if (!block.isBlock())
            f.wrongKind(0, "blokiem kodu");
        ValueList args;
        // Argument 0 is the block itself; the rest move down one place to become its parameters.
        for (size_t i = 1; i < f.count(); ++i)
            args.push_back(f.at(i));
        return block.eval(args);
    });
}

} // namespace kl::detail
