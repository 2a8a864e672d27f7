// The class Ewidencje as stored texts and module libraries call it by name:
// "Ewidencje:<operation>" with the class object first, then the arguments.
#include "basics/registers/Ewidencje.h"

#include "basics/documents/KlasaRegul.h"

namespace kl {

namespace {

using klasaRegul::argument;

bool flaga(const ValueList &a, size_t i)
{
    return argument(a, i).logical();
}

// The positions are the interface for stored texts, which see no field names: working number,
// shown number, default flag, description, in that order. Moving or inserting an element changes
// what existing texts read.
Value wpisy(const QList<Ewidencje::Wpis> &lista)
{
    ValueList wiersze;
    for (const Ewidencje::Wpis &w : lista)
        wiersze.push_back(
            Value::array({w.numerEwidencji, w.pokazNumerEwidencji, Value(w.domyslna), Value(w.opis)}));
    return Value::array(std::move(wiersze));
}

// Maps each operation name to a small adapter that unpacks the arguments and wraps the result in a
// Value. Index 0 is the first argument in the parentheses, so KrotkiNumer(7) finds 7 there. The
// four variables are bound by reference, so a text and the C++ code share one state. Each has a
// conversion for the value assigned: the flag is made logical and the description text, while both
// numbers pass unchanged, which lets the shown number stay empty for all registers.
Value utworz()
{
    using E = Ewidencje;
    using L = const ValueList &;
    using klasaRegul::zmienna;
    return klasaRegul::obiekt(
        QStringLiteral("Ewidencje"),
        {
            {"EwidencjeAktywne", zmienna(E::EwidencjeAktywne, [](const Value &v) { return v.logical(); })},
            {"NumerEwidencji", zmienna(E::NumerEwidencji, [](const Value &v) { return v; })},
            {"PokazNumerEwidencji", zmienna(E::PokazNumerEwidencji, [](const Value &v) { return v; })},
            {"OpisEwidencji", zmienna(E::OpisEwidencji, [](const Value &v) { return v.text(); })},
            {"BrakEwidencji", [](L) { return E::BrakEwidencji(); }},
            {"WszystkieEwidencje", [](L) { return E::WszystkieEwidencje(); }},
            {"CzyEwidencja", [](L a) { return Value(E::CzyEwidencja(argument(a, 0))); }},
            {"CzyBrakEwidencji", [](L a) { return Value(E::CzyBrakEwidencji(argument(a, 0))); }},
            {"CzyWszystkieEwidencje", [](L a) { return Value(E::CzyWszystkieEwidencje(argument(a, 0))); }},
            {"CzyZgadzaSieEwidencja",
             [](L a) { return Value(E::CzyZgadzaSieEwidencja(argument(a, 0), argument(a, 1))); }},
            {"FaktycznyNumerEwidencji", [](L a) { return E::FaktycznyNumerEwidencji(argument(a, 0)); }},
            {"PelenNumer", [](L a) { return Value(E::PelenNumer(argument(a, 0))); }},
            {"KrotkiNumer", [](L a) { return Value(E::KrotkiNumer(argument(a, 0))); }},
            {"CzyPowinienPokazacNumer",
             [](L a) { return Value(E::CzyPowinienPokazacNumer(argument(a, 0))); }},
            {"OdczytajEwidencje", [](L a) { return wpisy(E::OdczytajEwidencje(flaga(a, 0), flaga(a, 1))); }},
            {"Wybierz",
             [](L a) {
                 // The block is captured by value, so the callback has its own copy and does not
                 // depend on the argument list. Whether it is a block is tested only when the user
                 // presses OK; with anything else the dialog still opens and the choice is simply
                 // not passed on.
                 const Value blok = argument(a, 2);
                 E::Wybierz(argument(a, 0), flaga(a, 1),
                            [blok](const Value &numer, const Value &pokaz, const QString &opis) {
                                if (blok.isBlock())
                                    blok.eval({numer, pokaz, Value(opis)});
                            });
                 return Value();
             }},
            {"Zmien",
             [](L a) {
                 E::Zmien(flaga(a, 0));
                 return Value();
             }},
            {"ZmienPokazywana",
             [](L) {
                 E::ZmienPokazywana();
                 return Value();
             }},
            {"AktywujEwidencje",
             [](L) {
                 E::AktywujEwidencje();
                 return Value();
             }},
        },
        klasaRegul::Nazwy{.klasa = true});
}

} // namespace

Value Ewidencje::klasa()
{
    // Built at the first call, whichever caller comes first, and kept for the life of the process.
    // The static initialiser at the end of the file and EWIDENCJE() therefore get the same object,
    // and registration happens once.
    static const Value obiekt = utworz();
    return obiekt;
}

Value EWIDENCJE()
{
    return Ewidencje::klasa();
}

namespace {
// Stored texts name the class before any code of ours has asked for it.
[[maybe_unused]] const bool zarejestrowana = (Ewidencje::klasa(), true);
} // namespace

} // namespace kl
