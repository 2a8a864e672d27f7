/*
 * Makes the static methods of PodatekDochodowy callable from expressions. utworz builds an object
 * that maps each method name to a lambda, which converts the argument list by position and wraps
 * the result in a Value. klasa keeps that object in a static, and PODATEKDOCHODOWY returns the
 * same one.
 */
#include "basics/tax/PodatekDochodowy.h"

#include "basics/documents/KlasaRegul.h"

namespace kl {

namespace {

// Arguments of a method called from an expression; a year or month left out is 0.
Decimal liczba(const ValueList &a, size_t i)
{
    return klasaRegul::argument(a, i).number();
}

int calkowita(const ValueList &a, size_t i)
{
    return int(liczba(a, i).toInt64());
}

Value utworz()
{
    using P = PodatekDochodowy;
    using L = const ValueList &;
    return klasaRegul::obiekt(
        QStringLiteral("PodatekDochodowy"),
        {
            {"obliczPodatek",
             [](L a) { return Value(P::obliczPodatek(liczba(a, 0), calkowita(a, 1), calkowita(a, 2))); }},
            {"obliczPodatekLiniowy", [](L a) { return Value(P::obliczPodatekLiniowy(liczba(a, 0))); }},
            {"stawkaPodatku",
             [](L a) {
                 const P::Stawka s = P::stawkaPodatku(liczba(a, 0), calkowita(a, 1), calkowita(a, 2));
                 // Expressions get the structure as an array, so the order of the elements is part
                 // of the interface: the rate first, then the deduction flag.
                 return Value::array({s.stawka, s.odliczac});
             }},
            {"stawkiPodatku",
             [](L a) {
                 // Each part of the range becomes a four-element array in the order start, end,
                 // rate, deduction flag.
                 ValueList wiersze;
                 for (const P::Przedzial &w :
                      P::stawkiPodatku(liczba(a, 0), liczba(a, 1), calkowita(a, 2), calkowita(a, 3)))
                     wiersze.push_back(Value::array({w.od, w.doKwoty, w.stawka, w.odliczac}));
                 return Value::array(std::move(wiersze));
             }},
            {"ulgaPodatkowa", [](L a) { return Value(P::ulgaPodatkowa(calkowita(a, 0), calkowita(a, 1))); }},
            {"ulgaDlaKlasySredniej", [](L a) { return Value(P::ulgaDlaKlasySredniej(liczba(a, 0))); }},
            {"ulgaDlaKlasySredniejZaliczkaMiesieczna",
             [](L a) { return Value(P::ulgaDlaKlasySredniejZaliczkaMiesieczna(liczba(a, 0))); }},
            {"obliczKwoteZmniejszajacaPodatek",
             [](L a) {
                 return Value(
                     P::obliczKwoteZmniejszajacaPodatek(calkowita(a, 0), liczba(a, 1), liczba(a, 2)));
             }},
        },
        klasaRegul::Nazwy{.klasa = true, .initClass = false});
}

} // namespace

Value PodatekDochodowy::klasa()
{
    // Built on the first call only; later calls return the same static object.
    static const Value obiekt = utworz();
    return obiekt;
}

Value PODATEKDOCHODOWY()
{
    return PodatekDochodowy::klasa();
}

namespace {
// Calls klasa() during static initialisation, so the class is set up without anyone calling
// PODATEKDOCHODOWY first. Only that side effect matters, hence the unused constant.
[[maybe_unused]] const bool zarejestrowana = (PodatekDochodowy::klasa(), true);
} // namespace

} // namespace kl
