/*
 * Turns a column's text into a block, choosing once between reading a field and evaluating an
 * expression. Both kinds look up the selected area at each call, so one block follows the row and
 * the area as they change.
 */
#include "suite/functions/BlokPola.h"

#include "runtime/expr/Expression.h"
#include "runtime/workarea/WorkArea.h"
#include "suite/functions/tables/FirmContext.h"

#include <QRegularExpression>

namespace kl {

namespace {
WorkArea *biezacyObszar()
{
    FirmContext *firma = FirmContext::current();
    return firma ? firma->areas().current() : nullptr;
}
} // namespace

Value BLOKPOLA(const QString &poleLubWyrazenie, const Value &)
{
    const QString tekst = poleLubWyrazenie.trimmed();
    static const QRegularExpression nazwaPola(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // A bare name is always taken as a field: "cena" reads CENA, and gives an empty Value where
    // the area has no such field, while "cena*2" is compiled.
    if (nazwaPola.match(tekst).hasMatch()) {
        const QString pole = tekst.toUpper();
        return Value::block(
            [pole](const ValueList &) -> Value {
                WorkArea *obszar = biezacyObszar();
                if (!obszar)
                    return {};
                const int pozycja = obszar->fieldPos(pole);
                return pozycja > 0 ? obszar->get(pozycja) : Value();
            },
            tekst);
    }
    CompileResult skompilowane = Expression::compile(tekst);
    if (!skompilowane.ok())
        return Value::block([](const ValueList &) { return Value(); }, tekst);
    Expression wyrazenie = skompilowane.expression;
    return Value::block(
        [wyrazenie](const ValueList &) -> Value {
            WorkArea *obszar = biezacyObszar();
            const EvalResult r = obszar ? wyrazenie.evaluate(*obszar) : wyrazenie.evaluate();
            return r.ok() ? r.value : Value();
        },
        tekst);
}

} // namespace kl
