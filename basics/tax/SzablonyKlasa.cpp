/*
 * Exposes the template object to expressions as a class with the methods new, init, load and save.
 * The class object is built once and handed out by both klasa and SZABLONY, and the handlers
 * recover the C++ object from the value they are sent to.
 */
#include "basics/tax/Szablony.h"

#include "basics/documents/KlasaRegul.h"

#include <memory>

namespace kl {

namespace {

// The templates a method is sent to.
std::shared_ptr<Szablony> szablony(const Value &obiekt)
{
    // Null when the value holds another kind of object; the handlers then skip their work.
    return std::dynamic_pointer_cast<Szablony>(obiekt.object());
}

QString katalog(const ValueList &a)
{
    return klasaRegul::argument(a, 0).text();
}

Value utworz()
{
    using O = const Value &;
    using L = const ValueList &;
    return klasaRegul::obiektZInstancjami(
        QStringLiteral("Szablony"),
        {
            {"new", [](O, L a) { return Value(std::make_shared<Szablony>(katalog(a))); }},
            {"init",
             [](O o, L a) {
                 if (auto s = szablony(o))
                     s->init(katalog(a));
                 return o;
             }},
            {"load",
             [](O o, L) {
                 if (auto s = szablony(o))
                     s->load();
                 return Value();
             }},
            {"save",
             [](O o, L) {
                 if (auto s = szablony(o))
                     s->save();
                 return Value();
             }},
        },
        klasaRegul::Nazwy{.klasa = true, .init = false, .initClass = false});
}

} // namespace

Value Szablony::klasa()
{
    static const Value obiekt = utworz();
    return obiekt;
}

Value SZABLONY()
{
    return Szablony::klasa();
}

namespace {
// Forces the registration during static initialization, so the methods can be called by name
// before anyone calls SZABLONY.
[[maybe_unused]] const bool zarejestrowana = (Szablony::klasa(), true);
} // namespace

} // namespace kl
