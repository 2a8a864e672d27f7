/*
 * Makes the two quarter methods callable from expressions through lambdas that pass on the first
 * argument. The object is built once, inside klasa, and shared by later calls.
 */
#include "basics/tax/RozliczenieKwartalne.h"

#include "basics/documents/KlasaRegul.h"

namespace kl {

namespace {

// The month, the method's only argument.
Decimal miesiac(const ValueList &a)
{
    return klasaRegul::argument(a, 0).number();
}

Value utworz()
{
    using R = RozliczenieKwartalne;
    using L = const ValueList &;
    return klasaRegul::obiekt(
        QStringLiteral("RozliczenieKwartalne"),
        {
            {"Kwartal", [](L a) { return Value(R::Kwartal(miesiac(a))); }},
            {"KwartalSlownie", [](L a) { return Value(R::KwartalSlownie(miesiac(a))); }},
        },
        klasaRegul::Nazwy{.klasa = true, .initClass = false});
}

} // namespace

Value RozliczenieKwartalne::klasa()
{
    static const Value obiekt = utworz();
    return obiekt;
}

Value ROZLICZENIEKWARTALNE()
{
    return RozliczenieKwartalne::klasa();
}

namespace {
// Forces that first call during static initialisation, so the names are set up before an
// expression needs them; the constant itself is not read.
[[maybe_unused]] const bool zarejestrowana = (RozliczenieKwartalne::klasa(), true);
} // namespace

} // namespace kl
