// The class FunkcjeRozliczenia as stored texts and module libraries call it
// by name: "FunkcjeRozliczenia:<method>" with the class object first, then
// the method's own arguments, any of them possibly left out.
#include "basics/settlements/FunkcjeRozliczenia.h"

#include "basics/documents/KlasaRegul.h"

namespace kl {

namespace {

using klasaRegul::argument;

// This and the three readers below turn loosely typed arguments into C++ ones. An argument of the
// wrong type is treated like one left out and becomes the default, here false; no error is raised.
bool flaga(const ValueList &a, size_t i)
{
    const Value v = argument(a, i);
    return v.isLogical() && v.logical();
}
// The default is a null date, which the methods called here take as "no date given": zaplacono,
// for instance, then uses the row's stored WARTOSC_Z.
QDate data(const ValueList &a, size_t i)
{
    const Value v = argument(a, i);
    return v.isDate() ? v.date() : QDate();
}
// The default 0 stands for the accounting year in the methods that let the year be left out.
int rok(const ValueList &a, size_t i)
{
    const Value v = argument(a, i);
    return v.isNumber() ? int(v.number().toInt64()) : 0;
}
// The default is an empty text; as the partner of a schedule it means all partners.
QString tekst(const ValueList &a, size_t i)
{
    const Value v = argument(a, i);
    return v.isText() ? v.text() : QString();
}

// Makes an array of row arrays. The order of values within a row is kept, so callers find them at
// the positions of the Pozycja constants.
Value lista(const FunkcjeRozliczenia::Terminarz &t)
{
    ValueList wiersze;
    wiersze.reserve(t.size());
    for (const FunkcjeRozliczenia::WierszTerminarza &w : t)
        wiersze.push_back(Value::array(w));
    return Value::array(std::move(wiersze));
}

// Builds the table that links each callable name to a lambda. Index 0 is the method's own first
// argument, not the class object that precedes it in a call. The names are what stored texts use,
// so renaming a C++ method must not change the string beside it.
Value utworz()
{
    using F = FunkcjeRozliczenia;
    using L = const ValueList &;
    return klasaRegul::obiekt(
        QStringLiteral("FunkcjeRozliczenia"),
        {
            {"przygotujTerminarzZobowiazanWPamieci",
             [](L a) { return lista(F::przygotujTerminarzZobowiazanWPamieci(tekst(a, 0), data(a, 1))); }},
            {"przygotujTerminarzNaleznosciWPamieci",
             [](L a) {
                 return lista(F::przygotujTerminarzNaleznosciWPamieci(tekst(a, 0), data(a, 1), tekst(a, 2)));
             }},
            {"PrzedstawicielHandlowy", [](L a) { return Value(F::PrzedstawicielHandlowy(tekst(a, 0))); }},
            {"uwzglednijWTerminarzuZobowiazan",
             [](L a) { return Value(F::uwzglednijWTerminarzuZobowiazan(data(a, 0), rok(a, 1))); }},
            {"uwzglednijWTerminarzuNaleznosci",
             [](L a) {
                 // The date goes through unconverted, because this method tells an undefined value
                 // (compare with today) from an empty date (earlier than every date). Reading it
                 // with data() would merge the two.
                 return Value(F::uwzglednijWTerminarzuNaleznosci(argument(a, 0), rok(a, 1), tekst(a, 2)));
             }},
            {"doZaplaty", [](L) { return Value(F::doZaplaty()); }},
            {"doZaplatyDokument",
             [](L a) {
                 return Value(F::doZaplatyDokument(tekst(a, 0), tekst(a, 1), data(a, 2), rok(a, 3)));
             }},
            {"zaplacono", [](L a) { return Value(F::zaplacono(flaga(a, 0), data(a, 1), rok(a, 2))); }},
            {"zaplaconoWWalucie", [](L) { return Value(F::zaplaconoWWalucie()); }},
            {"wartoscRozrachunku", [](L a) { return Value(F::wartoscRozrachunku(flaga(a, 0))); }},
            {"wartoscRozrachunkuWWalucie", [](L) { return Value(F::wartoscRozrachunkuWWalucie()); }},
            {"vatRozrachunku", [](L a) { return Value(F::vatRozrachunku(flaga(a, 0))); }},
            {"rozliczony", [](L a) { return Value(F::rozliczony(data(a, 0), rok(a, 1))); }},
            {"nieRozliczony", [](L a) { return Value(F::nieRozliczony(data(a, 0), rok(a, 1))); }},
            {"niedoplata", [](L a) { return Value(F::niedoplata(data(a, 0), rok(a, 1))); }},
            {"nadplata", [](L a) { return Value(F::nadplata(data(a, 0), rok(a, 1))); }},
            {"wprowadzZaplateDoDokumentu",
             [](L a) {
                 // The table's lambdas must give back a value, so methods that return nothing
                 // answer with an undefined one.
                 F::wprowadzZaplateDoDokumentu(rok(a, 0));
                 return Value();
             }},
            {"usunZaplateDoDokumentu",
             [](L a) {
                 F::usunZaplateDoDokumentu(rok(a, 0));
                 return Value();
             }},
            {"aktualizujZaplacono",
             [](L a) {
                 F::aktualizujZaplacono(tekst(a, 0), tekst(a, 1), data(a, 2), rok(a, 3));
                 return Value();
             }},
            {"aktualizujZaplaconoWszystkichDokumentow",
             [](L) {
                 F::aktualizujZaplaconoWszystkichDokumentow();
                 return Value();
             }},
            {"aktualizujZaplaconoDlaDokumentu",
             [](L a) { return Value(F::aktualizujZaplaconoDlaDokumentu(argument(a, 0).number())); }},
            {"nadplataDlaDokumentu",
             [](L a) { return Value(F::nadplataDlaDokumentu(argument(a, 0).number())); }},
            {"wartoscRozrachunkuDokumentu",
             [](L a) {
                 // The currency output pointer has no counterpart in a call by name and stays
                 // null; such callers can ask walutaDokumentu for the currency.
                 return Value(
                     F::wartoscRozrachunkuDokumentu(tekst(a, 0), tekst(a, 1), data(a, 2), rok(a, 3)));
             }},
            {"wartoscRozrachunkuDokumentuTylkoZaksiegowana",
             [](L a) {
                 return Value(F::wartoscRozrachunkuDokumentuTylkoZaksiegowana(tekst(a, 0), tekst(a, 1),
                                                                              data(a, 2), rok(a, 3)));
             }},
            {"zaplaconoZaDokument",
             [](L a) {
                 return Value(F::zaplaconoZaDokument(tekst(a, 0), tekst(a, 1), data(a, 2), rok(a, 3)));
             }},
            {"walutaDokumentu",
             [](L a) { return Value(F::walutaDokumentu(tekst(a, 0), tekst(a, 1), data(a, 2), rok(a, 3))); }},
            {"wartoscNettoBruttoDokumentuWWalucie",
             [](L a) {
                 // The pair becomes an array of two, net first and gross second.
                 const auto [netto, brutto] =
                     F::wartoscNettoBruttoDokumentuWWalucie(tekst(a, 0), tekst(a, 1), data(a, 2), rok(a, 3));
                 return Value::array({Value(netto), Value(brutto)});
             }},
            {"wartoscRozrachunkuDokumentuWWalucie",
             [](L a) {
                 return Value(
                     F::wartoscRozrachunkuDokumentuWWalucie(tekst(a, 0), tekst(a, 1), data(a, 2), rok(a, 3)));
             }},
            {"wartoscRozrachunkuDokumentuTylkoZaksiegowanaWWalucie",
             [](L a) {
                 return Value(F::wartoscRozrachunkuDokumentuTylkoZaksiegowanaWWalucie(
                     tekst(a, 0), tekst(a, 1), data(a, 2), rok(a, 3)));
             }},
            {"zaplaconoZaDokumentWWalucie",
             [](L a) {
                 return Value(
                     F::zaplaconoZaDokumentWWalucie(tekst(a, 0), tekst(a, 1), data(a, 2), rok(a, 3)));
             }},
            {"opoznienie",
             [](L a) { return Value(F::opoznienie(tekst(a, 0), tekst(a, 1), data(a, 2), rok(a, 3))); }},
            {"dataZaplaty",
             [](L a) { return Value(F::dataZaplaty(tekst(a, 0), tekst(a, 1), data(a, 2), rok(a, 3))); }},
            {"wartoscRozrachunkuDokumentuMagazynowego",
             [](L a) {
                 // Year, month and number go into the query as they were passed, so a year left
                 // out does not turn into 0 here as it does through rok().
                 return Value(F::wartoscRozrachunkuDokumentuMagazynowego(argument(a, 0), tekst(a, 1),
                                                                         argument(a, 2), argument(a, 3)));
             }},
            {"colorBlock", [](L) { return F::colorBlock(); }},
            {"obliczTerminZaplaty",
             [](L a) {
                 // Form, method and days stay raw because the method chooses its way by which of
                 // them are undefined. Replacing missing days with 0 would keep a payment form
                 // from ever being looked up.
                 return Value(
                     F::obliczTerminZaplaty(data(a, 0), argument(a, 1), argument(a, 2), argument(a, 3)));
             }},
        },
        // Expressions compiled from stored texts name the class before any
        // code of ours has asked for it.
        klasaRegul::Nazwy{.klasa = true});
}

} // namespace

// The local static is built on the first call and shared by all later ones, so the methods are
// registered once. Keeping it inside the function also makes it usable during static
// initialisation, whichever source file asks first.
Value FunkcjeRozliczenia::klasa()
{
    static const Value obiekt = utworz();
    return obiekt;
}

Value FUNKCJEROZLICZENIA()
{
    return FunkcjeRozliczenia::klasa();
}

namespace {
// Registers the class while static objects are being initialised, before ordinary code calls it.
// The comma expression discards the class object and leaves true; the variable exists only for
// this effect, hence maybe_unused. A later klasa() call, such as the one in BlokPolaR, just
// returns the existing object.
[[maybe_unused]] const bool zarejestrowana = (FunkcjeRozliczenia::klasa(), true);
} // namespace

} // namespace kl
