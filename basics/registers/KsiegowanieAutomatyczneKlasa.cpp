// The class KsiegowanieAutomatyczne as module libraries call it by name:
// "KsiegowanieAutomatyczne:<operation>" with the class object first.
#include "basics/registers/KsiegowanieAutomatyczne.h"

#include "basics/documents/KlasaRegul.h"

namespace kl {

namespace {

// The operations share one argument layout: the symbol at index 0 and the partner's short name at
// index 1, both taken as text.
QString tekst(const ValueList &a, size_t i)
{
    return klasaRegul::argument(a, i).text();
}

Value utworz()
{
    using K = KsiegowanieAutomatyczne;
    using L = const ValueList &;
    return klasaRegul::obiekt(
        QStringLiteral("KsiegowanieAutomatyczne"),
        {
            {"ksiegowanie", [](L a) { return Value(K::ksiegowanie(tekst(a, 0), tekst(a, 1))); }},
            {"rozrachunki", [](L a) { return Value(K::rozrachunki(tekst(a, 0), tekst(a, 1))); }},
            {"opisZdarzenia", [](L a) { return Value(K::opisZdarzenia(tekst(a, 0), tekst(a, 1))); }},
            {"wyszukaj",
             [](L a) {
                 // The result is an array of account, settlement number and description, in that
                 // order. No applicable rule gives an empty value, which a caller can tell from a
                 // rule whose numbers are 0.
                 const auto r = K::wyszukaj(tekst(a, 0), tekst(a, 1));
                 return r ? Value::array({Value(r->konto), Value(r->rozrach), Value(r->opis)}) : Value();
             }},
        },
        klasaRegul::Nazwy{.klasa = true});
}

} // namespace

Value KsiegowanieAutomatyczne::klasa()
{
    static const Value obiekt = utworz();
    return obiekt;
}

namespace {
// Registers the class during static initialisation, so a library can call it by name before any
// C++ code has used it.
[[maybe_unused]] const bool zarejestrowana = (KsiegowanieAutomatyczne::klasa(), true);
} // namespace

} // namespace kl
