/*
 * List helpers, a default for undefined values and a random number. Given a value that is not an
 * array, the list functions return an empty or false result instead of failing.
 */
#include "suite/functions/Tablice.h"

#include "runtime/Conversions.h"

#include <QRandomGenerator>

namespace kl {

namespace {
QString tekstElementu(const Value &v)
{
    if (v.isText())
        return v.text();
    if (v.isNumber())
        return v.number().toString();
    if (v.isDate())
        return dtoc(v.date());
    if (v.isLogical())
        return v.logical() ? QStringLiteral(".T.") : QStringLiteral(".F.");
    // Any other value becomes empty text but keeps its place between the separators.
    return {};
}
} // namespace

QString AJOIN(const Value &lista, const QString &separator)
{
    if (!lista.isArray())
        return {};
    QString wynik;
    // A flag, not a test for empty text: an empty first item followed by "a" must give ",a" with a
    // comma as separator.
    bool pierwszy = true;
    for (const Value &v : lista.items()) {
        if (!pierwszy)
            wynik += separator;
        wynik += tekstElementu(v);
        pierwszy = false;
    }
    return wynik;
}

Value ALAST(const Value &lista)
{
    if (!lista.isArray() || lista.items().empty())
        return {};
    return lista.items().back();
}

bool ACONTAINS(const Value &lista, const Value &wartosc)
{
    if (!lista.isArray())
        return false;
    for (const Value &v : lista.items())
        if (v == wartosc)
            return true;
    return false;
}

bool AINBOUND(const Value &lista, const Value &i)
{
    if (!lista.isArray() || !i.isNumber())
        return false;
    const Decimal n = i.number();
    // Positions count from 1: with three items 1 and 3 pass, 0 and 4 do not.
    return n >= Decimal(1) && n <= Decimal(static_cast<long long>(lista.items().size()));
}

Value NVL(const Value &a, const Value &b)
{
    return a.isUndefined() ? b : a;
}

int RANDOM(int n)
{
    if (n < 1)
        return 0;
    // bounded() leaves out its upper limit, so n + 1 makes n itself possible: 6 gives 0 to 6.
    return static_cast<int>(QRandomGenerator::global()->bounded(n + 1));
}

} // namespace kl
