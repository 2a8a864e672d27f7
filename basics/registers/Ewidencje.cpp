/*
 * Keeps the working register in static fields and turns register numbers into filter decisions,
 * labels and a list to choose from. One Value carries three meanings: a number other than zero is
 * a register, zero is no register, and anything that is not a number is all registers. The methods
 * must therefore check isNumber() before they look at the number.
 */
#include "basics/registers/Ewidencje.h"

#include "basics/partners/WierszBiezacy.h"
#include "suite/functions/StrTrim.h"
#include "suite/functions/tables/Xql.h"

namespace kl {

namespace {

const QString WszystkieOpis = QStringLiteral("<Wszystkie ewidencje>");
const QString BrakOpis = QStringLiteral("<Brak ewidencji>");
const QString BrakLubWszystkieOpis = QStringLiteral("<Brak ewidencji/Wszystkie ewidencje>");

// An undefined value is not zero here, which keeps "all registers" apart from "no register".
bool jestZerem(const Value &numer)
{
    return numer.isNumber() && numer.number().isZero();
}

} // namespace

bool Ewidencje::EwidencjeAktywne = true;
Value Ewidencje::NumerEwidencji = Value(0);
Value Ewidencje::PokazNumerEwidencji = Value();
// Copies a constant defined above; within one file such objects are initialised from top to
// bottom, so the constant must stay first.
QString Ewidencje::OpisEwidencji = WszystkieOpis;

void Ewidencje::InitClass()
{
    EwidencjeAktywne = true;
    NumerEwidencji = BrakEwidencji();
    PokazNumerEwidencji = WszystkieEwidencje();
    OpisEwidencji = WszystkieOpis;
}

Value Ewidencje::BrakEwidencji()
{
    return Value(0);
}

Value Ewidencje::WszystkieEwidencje()
{
    return Value();
}

bool Ewidencje::CzyEwidencja(const Value &numer)
{
    // A negative number counts as a register here, while FaktycznyNumerEwidencji turns it into 0.
    return numer.isNumber() && !numer.number().isZero();
}

bool Ewidencje::CzyBrakEwidencji(const Value &numer)
{
    return jestZerem(numer);
}

bool Ewidencje::CzyWszystkieEwidencje(const Value &numer)
{
    return !numer.isNumber();
}

bool Ewidencje::CzyZgadzaSieEwidencja(const Value &filtr, const Value &ewidencjaDokumentu)
{
    // A filter of 5 accepts only documents with 5, a filter of 0 only those with 0. A document
    // whose value is not a number passes only when the filter is "all".
    if (!filtr.isNumber())
        return true;
    if (filtr.number().isZero())
        return jestZerem(ewidencjaDokumentu);
    return ewidencjaDokumentu.isNumber() && ewidencjaDokumentu.number() == filtr.number();
}

Value Ewidencje::FaktycznyNumerEwidencji(const Value &numer)
{
    // Only a missing number falls back to the working register. If that is 3, an undefined value
    // gives 3, but 0 and -2 both give 0.
    const Value n = numer.isNumber() ? numer : NumerEwidencji;
    if (n.isNumber() && n.number() > Decimal(0))
        return n;
    return BrakEwidencji();
}

QString Ewidencje::PelenNumer(const Value &numer)
{
    if (!numer.isNumber())
        return WszystkieOpis;
    if (numer.number().isZero())
        return BrakOpis;
    const QString separator = QStringLiteral(" - ");
    // The working register's description is the one chosen; the table is not
    // asked for it.
    if (NumerEwidencji.isNumber() && NumerEwidencji.number() == numer.number())
        return STRTRIM(NumerEwidencji.number()) + separator + OpisEwidencji.trimmed();
    if (XQL(QStringLiteral("FROM EWID WHERE NR_EWID={1}"), {numer})) {
        // The text is put together before XQLCLOSE, while the found row can still be read.
        const QString tekst = STRTRIM(wiersz::wartosc(u"NR_EWID").number()) + separator +
                              wiersz::wartosc(u"OPIS").text().trimmed();
        XQLCLOSE();
        return tekst;
    }
    return STRTRIM(numer.number()) + QStringLiteral(" - <Nieznana ewidencja>");
}

QString Ewidencje::KrotkiNumer(const Value &numer)
{
    if (!EwidencjeAktywne || !numer.isNumber())
        return {};
    const qint64 n = numer.number().toInt64();
    // The sign is added after padding, so it takes none of the three digits: 7 gives "007", -7
    // gives "-007" and 1234 stays "1234".
    const QString cyfry = QStringLiteral("%1").arg(n < 0 ? -n : n, 3, 10, QLatin1Char('0'));
    return n < 0 ? QStringLiteral("-") + cyfry : cyfry;
}

bool Ewidencje::CzyPowinienPokazacNumer(const Value &numer)
{
    // Zero passes as well, so "no register" is shown as 000.
    return EwidencjeAktywne && numer.isNumber();
}

QList<Ewidencje::Wpis> Ewidencje::OdczytajEwidencje(bool brakEwidencji, bool wszystkieEwidencje)
{
    QList<Wpis> lista;
    if (!EwidencjeAktywne) {
        // With registers switched off, one entry covers both cases: 0 as its first value and "all"
        // as its second.
        lista.append({BrakEwidencji(), WszystkieEwidencje(), false, BrakLubWszystkieOpis});
        return lista;
    }
    if (brakEwidencji) {
        lista.append({BrakEwidencji(), BrakEwidencji(), false, BrakOpis});
        // "All" is offered only along with "none"; without brakEwidencji this flag has no effect.
        if (wszystkieEwidencje)
            lista.append({BrakEwidencji(), WszystkieEwidencje(), false, WszystkieOpis});
    }
    // A firm without the table has no registers of its own to offer.
    if (XQL(QStringLiteral("FROM EWID ORDER BY NR_EWID"))) {
        while (XQLNEXT()) {
            const Value nr = wiersz::wartosc(u"NR_EWID");
            const Value domyslna = wiersz::wartosc(u"DOMYSLNA");
            // The type is checked before logical() is called, so a DOMYSLNA that is not logical
            // counts as false.
            lista.append(
                {nr, nr, domyslna.isLogical() && domyslna.logical(), wiersz::wartosc(u"OPIS").text()});
        }
        XQLCLOSE();
    }
    return lista;
}

} // namespace kl
