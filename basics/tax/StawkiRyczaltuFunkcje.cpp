/*
 * Makes the lump-sum rate functions callable by name with a list of values. A namespace-scope
 * constant runs the registration during static initialization, and the wrappers take their
 * arguments by position, call the C++ function and wrap its answer. Two of the functions fill an
 * array for the caller, so their wrappers work on a local value and then copy its contents back.
 */
#include "basics/tax/StawkiRyczaltu.h"

#include "basics/documents/KlasaRegul.h"
#include "runtime/FunctionRegistry.h"

namespace kl {

namespace {

using klasaRegul::argument;

int liczba(const ValueList &a, size_t i)
{
    return int(argument(a, i).number().toInt64());
}

// A caller's array stands for its variable passed by reference: it gets the
// contents of the new one.
void przepisz(const Value &docelowa, const Value &nowa)
{
    // Replaces the items inside the caller's own array, so its holder sees them; an argument that
    // is not an array is left alone.
    if (docelowa.isArray() && nowa.isArray())
        docelowa.items() = nowa.items();
}

void zarejestruj()
{
    FunctionRegistry &r = FunctionRegistry::instance();
    r.add(QStringLiteral("POBIERZSTAWKI"), [](const ValueList &a) {
        Value stawki;
        const Decimal ile = POBIERZSTAWKI(stawki, argument(a, 1).text(), argument(a, 2));
        przepisz(argument(a, 0), stawki);
        return Value(ile);
    });
    r.add(QStringLiteral("POBIERZSTRUKTURERYCZALTU"),
          [](const ValueList &) { return POBIERZSTRUKTURERYCZALTU(); });
    r.add(QStringLiteral("STAWKARYCZALTUBAZADOCOMBO"),
          [](const ValueList &a) { return Value(STAWKARYCZALTUBAZADOCOMBO(liczba(a, 0))); });
    r.add(QStringLiteral("STAWKARYCZALTUCOMBODOBAZA"),
          [](const ValueList &a) { return Value(STAWKARYCZALTUCOMBODOBAZA(liczba(a, 0))); });
    r.add(QStringLiteral("STAWKARYCZALTUFORMATUJ"), [](const ValueList &a) {
        const Value podane = argument(a, 1);
        // An empty array goes on as an undefined value, which makes the function load the current
        // year's rates; a filled one is used as given.
        Value stawki = podane.isArray() && podane.size() > 0 ? podane : Value();
        const QString tekst = STAWKARYCZALTUFORMATUJ(liczba(a, 0), stawki);
        if (podane.size() == 0)
            przepisz(podane, stawki);
        return Value(tekst);
    });
    r.add(QStringLiteral("KWOTAPRZYCHODUOPODATKOWAWGSTAWKI"), [](const ValueList &a) {
        return Value(KWOTAPRZYCHODUOPODATKOWAWGSTAWKI(argument(a, 0).number()));
    });
}

// Texts compiled from storage name these before any code of ours ran.
[[maybe_unused]] const bool zarejestrowane = (zarejestruj(), true);

} // namespace

} // namespace kl
