/*
 * Links the rate list to a drop-down field and works back from amounts to rates. The field lines
 * and the two position methods all rely on the order that Sort gives, so a position is meaningful
 * only with the same date, kind and country that produced the lines. The other two methods take
 * net and VAT amounts and look for one rate, or a split over two, that explains them.
 */
#include "basics/vat/StawkiVAT.h"

#include "basics/warehouse/FunkcjeMagazynu.h"
#include "suite/functions/Rounding.h"

namespace kl {

namespace {

// Enough decimals that rounding the result to the grosz is never off.
constexpr int kDokladnosc = 12;

Decimal procentZ(const Decimal &kwota, const Decimal &procent)
{
    // Multiplying before dividing leaves a single inexact step.
    return (kwota * procent).divided(Decimal(100), kDokladnosc).value_or(Decimal(0));
}

} // namespace

QStringList StawkiVAT::liniePola(const QDate &data, bool przejsciowe, int rodzaj, const QString &kraj,
                                 bool techniczna)
{
    ListaStawek lista = Stawki(data, 0, przejsciowe, rodzaj, kraj);
    // The technical line is added before sorting. zPolaZwijanego expects it directly after the
    // last rate, so Sort has to place it at the end.
    if (techniczna)
        lista.push_back(
            {QStringLiteral("X"), 99, QStringLiteral("0% techniczne"), 0, -1, QStringLiteral("0%")});
    const bool odwrotne = FunkcjeMagazynu::podatnikiemJestNabywca(Value(rodzaj));
    QStringList linie;
    // Code -2 gets another label when the buyer is the taxpayer; its code and position stay the
    // same.
    for (const Stawka &s : Sort(lista))
        linie << (s.kod == Decimal(-2) && odwrotne ? QStringLiteral("Odwrotne obciążenie") : s.opis);
    return linie;
}

int StawkiVAT::wPoluZwijanym(const Decimal &kod, const QDate &data, int przesuniecie, bool przejsciowe,
                             int rodzaj, const QString &kraj)
{
    const ListaStawek lista = Sort(Stawki(data, przesuniecie, przejsciowe, rodzaj, kraj));
    for (size_t i = 0; i < lista.size(); ++i)
        if (lista[i].kod == kod)
            return int(i) + 1;
    // A code missing from the list selects the first line, so the result is always a usable
    // position counted from 1.
    return 1;
}

Decimal StawkiVAT::zPolaZwijanego(int pozycja, const QDate &data, int przesuniecie, bool przejsciowe,
                                  int rodzaj, const QString &kraj)
{
    // Positions count from 1, so zero or less means no choice and gives code 22. With seven rates,
    // position 8 gives 99 and position 9 falls back to 22.
    if (pozycja <= 0)
        return 22;
    const ListaStawek lista = Sort(Stawki(data, przesuniecie, przejsciowe, rodzaj, kraj));
    if (size_t(pozycja) <= lista.size())
        return lista[size_t(pozycja) - 1].kod;
    // The field's technical 0% line stands right after the rates.
    return size_t(pozycja) == lista.size() + 1 ? Decimal(99) : Decimal(22);
}

std::optional<Decimal> StawkiVAT::naPodstawieNettoIBrutto(const Decimal &netto, const Decimal &vat,
                                                          const QDate &data, int przesuniecie,
                                                          bool przejsciowe, int rodzaj, const QString &kraj,
                                                          const Decimal &tolerancja)
{
    if (vat.isZero())
        return Decimal(0);
    // Points into the list declared below, which therefore has to stay alive until the return.
    const Stawka *najlepsza = nullptr;
    Decimal najmniejsza = Decimal::fromParts(9999999999, 2);
    const ListaStawek lista = Stawki(data, przesuniecie, przejsciowe, rodzaj, kraj);
    for (const Stawka &s : lista) {
        if (s.wartosc.isZero())
            continue;
        // For net 10.10 and rate 23 the computed VAT is 2.323, rounded to 2.32; a given VAT of
        // 2.33 differs by 0.01 and passes only if the tolerance is at least that. On a tie the
        // earlier rate stays, because the comparison is strict.
        const Decimal roznica = (ZAOKRAGLIJ(procentZ(netto, s.wartosc), 2) - vat).abs();
        if (roznica < najmniejsza) {
            najlepsza = &s;
            najmniejsza = roznica;
        }
    }
    if (najlepsza && najmniejsza <= tolerancja)
        return najlepsza->wartosc;
    return std::nullopt;
}

std::optional<std::array<StawkiVAT::Czesc, 2>>
StawkiVAT::jakoKombinacjaStawek(const Decimal &netto, const Decimal &vat, const QDate &data, int przesuniecie,
                                bool przejsciowe, int rodzaj, const QString &kraj)
{
    const ListaStawek lista = Stawki(data, przesuniecie, przejsciowe, rodzaj, kraj);
    if (lista.size() < 2)
        return std::nullopt;
    // Only the first two entries of the unsorted list are tried. If they are 23 and 8, net 300 and
    // VAT 39 give nb = (3900 - 6900) / (8 - 23) = 200 and na = 100, with VAT 16 and 23. Equal
    // percentages are refused because the divisor would be zero.
    const Decimal p1 = lista[0].wartosc;
    const Decimal p2 = lista[1].wartosc;
    if (p1 == p2)
        return std::nullopt;
    // NB = (VAT - net x s1) / (s2 - s1), with s = p / 100: the hundreds cancel.
    const std::optional<Decimal> nb = (Decimal(100) * vat - netto * p1).divided(p2 - p1, kDokladnosc);
    if (!nb)
        return std::nullopt;
    const Decimal na = ZAOKRAGLIJ(netto - *nb, 2);
    const Decimal nbR = ZAOKRAGLIJ(*nb, 2);
    const Decimal va = ZAOKRAGLIJ(procentZ(na, p1), 2);
    const Decimal vb = ZAOKRAGLIJ(procentZ(nbR, p2), 2);
    // Rounding each part can shift a sum by a grosz, so the split is returned only if both parts
    // still add up to the given net and VAT.
    if (na + nbR != ZAOKRAGLIJ(netto, 2) || va + vb != ZAOKRAGLIJ(vat, 2))
        return std::nullopt;
    return std::array<Czesc, 2>{Czesc{na, va, p1}, Czesc{nbR, vb, p2}};
}

} // namespace kl
