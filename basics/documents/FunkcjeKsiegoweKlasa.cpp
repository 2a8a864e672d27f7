/*
 * Exposes the rules of FunkcjeKsiegowe to stored texts by wrapping them in functions that take and
 * return Value. Loading the library registers two plain functions; the first call of
 * FUNKCJEKSIEGOWE then creates the class object and registers the methods under the class name. On
 * the way in, small helpers turn loosely typed arguments into C++ types and fill in defaults; on
 * the way out, results are wrapped in Value, with undefined standing for no result. The wrappers
 * keep no state of their own and leave the rules to the functions they call.
 */
#include "basics/documents/FunkcjeKsiegowe.h"
#include "basics/documents/KlasaRegul.h"

namespace kl {

namespace {

using klasaRegul::argument;
using L = const ValueList &;

// The value passes through a 64-bit integer and is then cast to int, so it has to fit the range of
// int.
int liczba(const Value &v)
{
    return int(v.number().toInt64());
}

// Only a real logical counts; anything else yields the default. With a default of true, a missing
// argument and the number 0 both give true, and only a logical false switches the flag off.
bool flaga(const Value &v, bool domyslna = false)
{
    return v.isLogical() ? v.logical() : domyslna;
}

// Anything that is not a date becomes a null QDate, which XQLDOKUMENTKSIEGOWY, for one, takes as
// "no date given".
QDate data(const Value &v)
{
    return v.isDate() ? v.date() : QDate();
}

// An empty optional becomes an undefined Value, so a stored text can tell "no date" from a date.
Value moze(const std::optional<QDate> &d)
{
    return d ? Value(*d) : Value();
}

// Undefined becomes an invalid QVariant, the same as the default argument of the column functions;
// any other value is passed on as its display text.
QVariant rodzaj(const Value &v)
{
    return v.isUndefined() ? QVariant() : QVariant(v.toDisplay());
}

// A table alias, the journal when none is given.
QString alias(const Value &v)
{
    // A text of blanks counts as not given. The trimming serves this test only: a real alias is
    // passed on exactly as it came.
    return v.isText() && !v.text().trimmed().isEmpty() ? v.text() : QStringLiteral("DZIENNIK");
}

// Replaces anything that is not a number with 0 before the conversion to int, so a missing column
// is passed as column 0.
Value kolumnaLubZero(const Value &v)
{
    return v.isNumber() ? v : Value(0);
}

// The five arguments of the book values: column, three flags, skip16.
template <class F> Value wartosc(F f, L a)
{
    // A function pointer carries no default arguments, so all five are passed here and the
    // defaults are spelled out: column 0, three flags false and the last one true.
    return Value(f(liczba(kolumnaLubZero(argument(a, 0))), flaga(argument(a, 1)), flaga(argument(a, 2)),
                   flaga(argument(a, 3)), flaga(argument(a, 4), true)));
}

// Initialising this constant at library load does the registering. zarejestruj returns true, so
// the && goes on to the second name. The first lambda calls FUNKCJEKSIEGOWE only when it is itself
// called, so loading does not build the class object; the methods enter the registry with the
// first such call.
const bool zarejestrowana =
    klasaRegul::zarejestruj(QStringLiteral("FUNKCJEKSIEGOWE"), [](L) { return FUNKCJEKSIEGOWE(); }) &&
    klasaRegul::zarejestruj(QStringLiteral("XQLDOKUMENTKSIEGOWY"), [](L a) {
        // With the fourth argument missing, data gives a null date and the search goes by year,
        // short name and number alone. After a true answer the query stays open, and closing it is
        // up to the calling text.
        return Value(XQLDOKUMENTKSIEGOWY(liczba(argument(a, 0)), argument(a, 1).text(), argument(a, 2).text(),
                                         data(argument(a, 3))));
    });

} // namespace

// The method list is built on each call, but klasaRegul::obiekt uses it only the first time and
// afterwards answers the stored object. To add a method, add a pair of its name and a lambda;
// argument 0 in the lambda is the first one after the object.
Value FUNKCJEKSIEGOWE()
{
    using F = FunkcjeKsiegowe;
    return klasaRegul::obiekt(
        QStringLiteral("FunkcjeKsiegowe"),
        {
            {"MetodaKasowa", [](L a) { return Value(F::MetodaKasowa(data(argument(a, 0)))); }},
            {"MetodaKasowaNaPodstawieRozrachunkow",
             [](L a) { return Value(F::MetodaKasowaNaPodstawieRozrachunkow(data(argument(a, 0)))); }},
            {"KluczDokumentu", [](L a) { return Value(F::KluczDokumentu(argument(a, 0).text())); }},
            {"KluczDowoduWewnetrznego",
             [](L a) {
                 return Value(F::KluczDowoduWewnetrznego(liczba(argument(a, 0)), liczba(argument(a, 1))));
             }},
            {"KluczNotyKsiegowej",
             [](L a) {
                 return Value(F::KluczNotyKsiegowej(liczba(argument(a, 0)), liczba(argument(a, 1))));
             }},
            {"MoznaZastosowacKasowyPIT", [](L) { return Value(F::MoznaZastosowacKasowyPIT()); }},
            {"pelenNumerDowoduWewnetrznego",
             [](L a) {
                 // The arguments go on as raw Values, not through liczba, because an undefined one
                 // has a meaning of its own: the current year, or the month or number of the
                 // current row.
                 return Value(F::pelenNumerDowoduWewnetrznego(argument(a, 0), argument(a, 1), argument(a, 2),
                                                              argument(a, 3)));
             }},
            {"pelenNumerNotyKsiegowej",
             [](L a) {
                 // Only three arguments are read, so a prefix flag given as a fourth has no effect
                 // on notes.
                 return Value(F::pelenNumerNotyKsiegowej(argument(a, 0), argument(a, 1), argument(a, 2)));
             }},
            {"dataZdarzeniaGospodarczego",
             [](L a) { return Value(F::dataZdarzeniaGospodarczego(argument(a, 0))); }},
            {"dataUzyskaniaPrzychodu", [](L a) { return Value(F::dataUzyskaniaPrzychodu(argument(a, 0))); }},
            {"dataKsiegowania", [](L a) { return Value(F::dataKsiegowania(argument(a, 0))); }},
            {"miesiacKsiegowania", [](L a) { return Value(F::miesiacKsiegowania(argument(a, 0))); }},
            {"rokKsiegowania", [](L a) { return Value(F::rokKsiegowania(argument(a, 0))); }},
            {"dataOstatniejModyfikacji", [](L) { return Value(F::dataOstatniejModyfikacji()); }},
            {"zmianaWDokumentachKsiegowych",
             [](L a) {
                 const Value t = argument(a, 0);
                 // Repeats the default of the C++ declaration, which does not apply once an
                 // argument is passed explicitly.
                 F::zmianaWDokumentachKsiegowych(t.isText() ? t.text() : QStringLiteral("DZIENNIK"));
                 // A method without a result answers an undefined Value, because the registry's
                 // functions must return one; the other void methods below do the same.
                 return Value();
             }},
            {"dataSprzedazyDlaEwidencjiSprzedazyVAT",
             [](L a) { return moze(F::dataSprzedazyDlaEwidencjiSprzedazyVAT(flaga(argument(a, 0)))); }},
            {"dataSprzedazyDlaIndeksowania",
             [](L a) { return Value(F::dataSprzedazyDlaIndeksowania(flaga(argument(a, 0)))); }},
            {"dataSprzedazy", [](L) { return Value(F::dataSprzedazy()); }},
            {"dataObowiazkuPodatkowego", [](L) { return Value(F::dataObowiazkuPodatkowego()); }},
            {"dataOtrzymania", [](L) { return Value(F::dataOtrzymania()); }},
            {"dataOtrzymaniaDlaEwidencjiSprzedazyVAT",
             [](L) { return moze(F::dataOtrzymaniaDlaEwidencjiSprzedazyVAT()); }},
            {"dataWplywu", [](L) { return Value(F::dataWplywu()); }},
            {"migracjaWpisu",
             [](L) {
                 F::migracjaWpisu();
                 return Value();
             }},
            {"uwzgledniajWEwidencjiVATSprzedazy",
             [](L) { return Value(F::uwzgledniajWEwidencjiVATSprzedazy()); }},
            {"krajOpodatkowaniaPozaPolska",
             [](L a) { return Value(F::krajOpodatkowaniaPozaPolska(argument(a, 0), argument(a, 1))); }},
            {"wartoscKsiegowaCalkowita", [](L a) { return wartosc(&F::wartoscKsiegowaCalkowita, a); }},
            {"kolumnaKsiazki",
             [](L a) { return Value(F::kolumnaKsiazki(argument(a, 0).number(), rodzaj(argument(a, 1)))); }},
            {"kolumnaKsiazkiDoBd",
             [](L a) {
                 return Value(F::kolumnaKsiazkiDoBd(argument(a, 0).number(), rodzaj(argument(a, 1))));
             }},
            {"kolumnaKsiazkiBd2Pole",
             [](L a) {
                 return Value(F::kolumnaKsiazkiBd2Pole(argument(a, 0).number(), rodzaj(argument(a, 1))));
             }},
            {"kolumnaKsiazkiPole2Bd",
             [](L a) {
                 return Value(F::kolumnaKsiazkiPole2Bd(argument(a, 0).number(), rodzaj(argument(a, 1))));
             }},
            {"wartoscKsiegowa", [](L a) { return wartosc(&F::wartoscKsiegowa, a); }},
            {"WartoscKsiegowaKgw",
             [](L a) {
                 // A letter that is not text is handed over as a null QString.
                 const Value l = argument(a, 1);
                 return Value(
                     F::WartoscKsiegowaKgw(liczba(argument(a, 0)), l.isText() ? l.text() : QString()));
             }},
            {"ryczalt", [](L) { return Value(F::ryczalt()); }},
            {"ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego",
             [](L) { return Value(F::ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego()); }},
            {"DataPowrotuNaPKPiR", [](L) { return Value(F::DataPowrotuNaPKPiR()); }},
            {"UWAGI",
             [](L a) {
                 // The first five arguments stay raw Values; only the sixth, the table alias, gets
                 // a default here, DZIENNIK. NOTATKI and OPIS_KDBR treat their second argument the
                 // same way.
                 return Value(F::UWAGI(argument(a, 0), argument(a, 1), argument(a, 2), argument(a, 3),
                                       argument(a, 4), alias(argument(a, 5))));
             }},
            {"NOTATKI", [](L a) { return Value(F::NOTATKI(argument(a, 0), alias(argument(a, 1)))); }},
            {"OPIS_KDBR", [](L a) { return Value(F::OPIS_KDBR(argument(a, 0), alias(argument(a, 1)))); }},
            {"dotyczyOkresuZamknietego", [](L) { return Value(F::dotyczyOkresuZamknietego()); }},
            {"dotyczyOkresuZawieszonego", [](L) { return Value(F::dotyczyOkresuZawieszonego()); }},
            {"usunDokumentKsiegowy",
             [](L a) {
                 // Called without arguments, this works on DZIENNIK with the flag set to true.
                 return Value(F::usunDokumentKsiegowy(alias(argument(a, 0)), flaga(argument(a, 1), true)));
             }},
            {"oznaczDokumentMagazynowyJakoNiezaksiegowany",
             [](L a) {
                 F::oznaczDokumentMagazynowyJakoNiezaksiegowany(argument(a, 0));
                 return Value();
             }},
            {"copyRecord",
             [](L a) {
                 // The third argument is true unless a logical false is given.
                 F::copyRecord(argument(a, 0).text(), argument(a, 1).text(), flaga(argument(a, 2), true));
                 return Value();
             }},
            {"moveRecord",
             [](L a) {
                 F::moveRecord(argument(a, 0).text(), argument(a, 1).text());
                 return Value();
             }},
            {"ov", [](L) { return Value(F::ov()); }},
            {"warunekFP", [](L) { return Value(F::warunekFP()); }},
            {"newUID", [](L) { return Value(F::newUID()); }},
            {"uzupelnijUIDJesliBrakuje",
             [](L) {
                 F::uzupelnijUIDJesliBrakuje();
                 return Value();
             }},
            {"korektaVIIDO", [](L) { return Value(F::korektaVIIDO()); }},
            {"korektaVIIDOrok", [](L) { return Value(F::korektaVIIDOrok()); }},
            {"korektaVIIDOmiesiac", [](L) { return Value(F::korektaVIIDOmiesiac()); }},
            {"korektaVIUDO", [](L) { return Value(F::korektaVIUDO()); }},
            {"korektaVIUDOrok", [](L) { return Value(F::korektaVIUDOrok()); }},
            {"korektaVIUDOkwartal", [](L) { return Value(F::korektaVIUDOkwartal()); }},
            {"ulgaNaZleDlugi", [](L) { return Value(F::ulgaNaZleDlugi()); }},
            {"wartoscZobowiazanIWierzytelnosciZmniejszajacychPodstawe",
             [](L) { return Value(F::wartoscZobowiazanIWierzytelnosciZmniejszajacychPodstawe()); }},
            {"wartoscZobowiazanIWierzytelnosciZwiekszajacychPodstawe",
             [](L) { return Value(F::wartoscZobowiazanIWierzytelnosciZwiekszajacychPodstawe()); }},
            {"ulgaNaZleDlugiWRyczalcie", [](L) { return Value(F::ulgaNaZleDlugiWRyczalcie()); }},
            {"wartoscZobowiazanIWierzytelnosciZmniejszajacychPrzychod",
             [](L) { return Value(F::wartoscZobowiazanIWierzytelnosciZmniejszajacychPrzychod()); }},
            {"wartoscZobowiazanIWierzytelnosciZwiekszajacychPrzychod",
             [](L) { return Value(F::wartoscZobowiazanIWierzytelnosciZwiekszajacychPrzychod()); }},
            {"przychodRoku",
             [](L a) {
                 // The flag defaults to true. An empty result becomes undefined rather than 0, so
                 // the caller can tell "no value" from an income of zero.
                 const std::optional<Decimal> p =
                     F::przychodRoku(liczba(argument(a, 0)), flaga(argument(a, 1), true));
                 return p ? Value(*p) : Value();
             }},
            {"istniejeUID", [](L a) { return Value(F::istniejeUID(argument(a, 0).text())); }},
            {"istniejeKsefRef", [](L a) { return Value(F::istniejeKsefRef(argument(a, 0).text())); }},
            {"terminPodatku",
             [](L a) {
                 const QDate d =
                     F::terminPodatku(argument(a, 0).text(), liczba(argument(a, 1)), liczba(argument(a, 2)));
                 return Value(d);
             }},
        });
}

} // namespace kl
