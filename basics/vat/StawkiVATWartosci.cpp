/*
 * Translates between a stored code and what it means on a given day: percentage, multiplier, VAT
 * fraction and descriptions, and back from percentage to code. Each call fetches the rate list for
 * its arguments anew. The code is not the percentage itself, as code 22 can stand for 23 per cent,
 * so both directions need the date.
 */
#include "basics/vat/StawkiVAT.h"

#include "suite/functions/Rounding.h"

namespace kl {

namespace {

// A percentage as a fraction; exact for any percentage a rate set holds.
Decimal setna(const Decimal &p)
{
    return p.divided(Decimal(100), Decimal::MaxScale).value_or(Decimal(0));
}

} // namespace

Decimal StawkiVAT::wartosc(const Decimal &kod, const QDate &data, int przesuniecie, bool przejsciowe,
                           int rodzaj, const QString &kraj)
{
    const ListaStawek lista = Stawki(data, przesuniecie, przejsciowe, rodzaj, kraj);
    const Stawka *s = stawkaKodu(lista, kod);
    // An unknown code gives 0, which a caller cannot tell from a real zero rate.
    return s ? s->wartosc : Decimal(0);
}

Decimal StawkiVAT::wartoscBrutto(const Decimal &kod, const QDate &data, int przesuniecie, bool przejsciowe,
                                 int rodzaj, const QString &kraj)
{
    const Decimal p = wartosc(kod, data, przesuniecie, przejsciowe, rodzaj, kraj);
    // Gives the factor from net to gross: 23 becomes 1.23 and 25.5 becomes 1.255. Four places keep
    // percentages with up to two decimals exact.
    return ZAOKRAGLIJ(Decimal(1) + setna(p), 4);
}

Decimal StawkiVAT::wartoscVAT(const Decimal &kod, const QDate &data, int przesuniecie, bool przejsciowe,
                              int rodzaj, const QString &kraj)
{
    const Decimal p = wartosc(kod, data, przesuniecie, przejsciowe, rodzaj, kraj);
    // Gives the fraction of net that is VAT, so 8 becomes 0.08; an unknown code gives 0.
    return ZAOKRAGLIJ(setna(p), 4);
}

QString StawkiVAT::opis(const Decimal &kod, const QDate &data, int przesuniecie, bool przejsciowe, int rodzaj,
                        const QString &kraj)
{
    const ListaStawek lista = Stawki(data, przesuniecie, przejsciowe, rodzaj, kraj);
    const Stawka *s = stawkaKodu(lista, kod);
    return s ? s->opis : QStringLiteral("Brak");
}

QString StawkiVAT::opisKrotki(const Decimal &kod, const QDate &data, int przesuniecie, bool przejsciowe,
                              int rodzaj, const QString &kraj)
{
    const ListaStawek lista = Stawki(data, przesuniecie, przejsciowe, rodzaj, kraj);
    const Stawka *s = stawkaKodu(lista, kod);
    return s ? s->opisKrotki : QStringLiteral("Brak");
}

std::optional<Decimal> StawkiVAT::StawkaWBazieDanych(const Decimal &procent, const QDate &data,
                                                     int przesuniecie, bool przejsciowe, int rodzaj,
                                                     const QString &kraj)
{
    // Here -1 is a code passed in place of a percentage and is returned as it is, since no
    // percentage lookup would lead to it.
    if (procent == Decimal(-1))
        return Decimal(-1);
    // The first entry with the percentage wins, so list order decides when several codes share it,
    // as can happen at 0 per cent.
    for (const Stawka &s : Stawki(data, przesuniecie, przejsciowe, rodzaj, kraj))
        if (s.wartosc == procent)
            return s.kod;
    return std::nullopt;
}

} // namespace kl
