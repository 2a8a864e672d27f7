/*
 * Translates ledger columns between the database, the printed book and the entry form. The book
 * kind selects a constant table, which is then searched in one direction or the other; a kind
 * without a table gives an empty span, so the loops fall through to the "no column" answer.
 */
#include "basics/documents/KolumnyKsiazki.h"

#include "suite/company/Firma.h"

#include <span>
#include <utility>

namespace kl {

namespace {

using Para = std::pair<int, int>; // database column, book column

constexpr Para kPary1[] = {{0, 0},   {7, 7},   {8, 8},   {9, 9},   {10, 10}, {11, 11},
                           {12, 12}, {13, 13}, {14, 14}, {15, 15}, {16, 16}};
// Kind 2 has no database column 12, and the later ones move down by one: database 13 is book
// column 12.
constexpr Para kPary2[] = {{0, 0},   {7, 7},   {8, 8},   {9, 9},   {10, 10},
                           {11, 11}, {13, 12}, {14, 13}, {15, 14}, {16, 15}};
constexpr Para kPary3[] = {{0, 0},   {7, 7},   {8, 8},   {9, 9},   {10, 10}, {11, 11},
                           {13, 12}, {14, 13}, {15, 14}, {16, 15}, {17, 16}};

// The form field never offers columns 9 and 15.
constexpr int kPozycje1[] = {0, 7, 8, 10, 11, 12, 13, 14, 16};
constexpr int kPozycje2[] = {0, 7, 8, 10, 11, 13, 14, 16};
constexpr int kPozycje3[] = {0, 7, 8, 10, 11, 13, 14, 16, 17};

// Without a firm object the kind is 0, which has no table.
int rodzajKsiazki(const QVariant &rodzaj)
{
    const std::shared_ptr<Firma> f = oFirma();
    return f ? f->PobierzRodzajPKPiR(rodzaj) : 0;
}

std::span<const Para> pary(const QVariant &rodzaj)
{
    switch (rodzajKsiazki(rodzaj)) {
    case 1:
        return kPary1;
    case 2:
        return kPary2;
    case 3:
        return kPary3;
    default:
        return {};
    }
}

std::span<const int> pozycje(const QVariant &rodzaj)
{
    switch (rodzajKsiazki(rodzaj)) {
    case 1:
        return kPozycje1;
    case 2:
        return kPozycje2;
    case 3:
        return kPozycje3;
    default:
        return {};
    }
}

} // namespace

int FunkcjeKsiegoweKolumny::kolumnaKsiazki(const Decimal &kolumna, const QVariant &rodzaj)
{
    for (const Para &p : pary(rodzaj))
        if (kolumna == Decimal(p.first))
            return p.second;
    return 0;
}

// Book columns do not repeat within a table, so the reverse search is unambiguous: for kind 2,
// book column 12 gives 13.
int FunkcjeKsiegoweKolumny::kolumnaKsiazkiDoBd(const Decimal &kolumna, const QVariant &rodzaj)
{
    for (const Para &p : pary(rodzaj))
        if (kolumna == Decimal(p.second))
            return p.first;
    return 0;
}

// For kind 2, column 13 is at index 5 and gives position 6. Column 9 is not in the list and gives
// 1, the position of column 0.
int FunkcjeKsiegoweKolumny::kolumnaKsiazkiBd2Pole(const Decimal &kolumna, const QVariant &rodzaj)
{
    const std::span<const int> lista = pozycje(rodzaj);
    for (size_t i = 0; i < lista.size(); ++i)
        if (kolumna == Decimal(lista[i]))
            return int(i) + 1;
    return 1;
}

// The inverse for listed columns: position 6 of kind 2 gives 13. A column the form does not offer
// does not survive the round trip, as 9 becomes 1 and then 0.
int FunkcjeKsiegoweKolumny::kolumnaKsiazkiPole2Bd(const Decimal &pozycja, const QVariant &rodzaj)
{
    const std::span<const int> lista = pozycje(rodzaj);
    for (size_t i = 0; i < lista.size(); ++i)
        if (pozycja == Decimal(int(i) + 1))
            return lista[i];
    return 0;
}

} // namespace kl
