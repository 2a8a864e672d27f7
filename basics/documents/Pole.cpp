/*
 * Answers for fields that a document row may lack or leave empty, reading the current row at each
 * call. A number passed by the caller wins over the row; otherwise the field is used, and after it
 * a substitute. The class object at the end gives stored texts the same methods, with a missing
 * argument meaning "ask the row".
 */
#include "basics/documents/Pole.h"

#include "basics/documents/KlasaRegul.h"
#include "basics/partners/WierszBiezacy.h"

namespace kl {

namespace {

// The VAT field, or the general one when only that one is filled.
Value polePodatkowe(QStringView vat, QStringView ogolne)
{
    // Both fields are read before the choice; when both are empty the caller gets the VAT field's
    // empty value.
    const Value v = wiersz::wartosc(vat);
    const Value o = wiersz::wartosc(ogolne);
    return wiersz::pusta(v) && !wiersz::pusta(o) ? o : v;
}

} // namespace

Decimal Pole::TYP_FAKT(const Value &wartosc)
{
    if (wartosc.isNumber())
        return wartosc.number();
    return wiersz::maPole(u"TYP_FAKT") ? wiersz::wartosc(u"TYP_FAKT").number() : Decimal(0);
}

Decimal Pole::REJESTR(const Value &wartosc)
{
    if (wartosc.isNumber())
        return wartosc.number();
    if (wiersz::maPole(u"REJESTR"))
        return wiersz::wartosc(u"REJESTR").number();
    if (wiersz::maPole(u"SYMBOL")) {
        static const QString kSprzedaz = QStringLiteral("WZ |WZ+|KWZ|FA |FA+|KFA|ZO |PA |KPA");
        // A server may hand the symbol back without its trailing blank.
        const QString symbol = wiersz::tekst(u"SYMBOL").leftJustified(3, QLatin1Char(' '), true);
        // Symbols are compared as whole three-character pieces: "WZ" is padded to "WZ " and gives
        // 1, while "PZ " gives 5. An empty symbol becomes three blanks, which the list does not
        // hold, so it gives 5 too.
        return kSprzedaz.contains(symbol) ? 1 : 5;
    }
    return 0;
}

Decimal Pole::KURSV()
{
    return polePodatkowe(u"KURSV", u"KURS").number();
}

Value Pole::TABELAV()
{
    return polePodatkowe(u"TABELAV", u"TABELA");
}

QDate Pole::TABELA_DV()
{
    return polePodatkowe(u"TABELA_DV", u"TABELA_D").date();
}

namespace {
const bool zarejestrowana =
    klasaRegul::zarejestruj(QStringLiteral("POLE"), [](const ValueList &) { return POLE(); });
} // namespace

Value POLE()
{
    using klasaRegul::argument;
    return klasaRegul::obiekt(
        QStringLiteral("Pole"),
        {{"TYP_FAKT", [](const ValueList &a) { return Value(Pole::TYP_FAKT(argument(a, 0))); }},
         {"REJESTR", [](const ValueList &a) { return Value(Pole::REJESTR(argument(a, 0))); }},
         {"KURSV", [](const ValueList &) { return Value(Pole::KURSV()); }},
         {"TABELAV", [](const ValueList &) { return Pole::TABELAV(); }},
         {"TABELA_DV", [](const ValueList &) { return Value(Pole::TABELA_DV()); }}});
}

} // namespace kl
