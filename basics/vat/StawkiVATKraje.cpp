/*
 * Answers which VAT percentages a country has in the current accounting year. The 2025 table is
 * the only one written out in full; the earlier ones are made from it by replacing the rows that
 * differ. Each table is built on first use and then shared unchanged, and DlaKraju picks one by
 * year, finds the country's row and parses its text into numbers.
 */
#include "basics/vat/StawkiVAT.h"

#include "basics/rates/KodKraju.h"
#include "suite/functions/tables/FirmContext.h"

#include <utility>

namespace kl {

namespace {

// A row: the country code and its percentages, standard rate first.
using Wiersz = std::pair<QString, const char *>;
using Tabela = std::vector<Wiersz>;

const Tabela &tabela2025()
{
    // The key of two spaces serves an empty country and repeats the PL row, so both must be
    // changed together. Percentages are separated by exactly one space, because the text is split
    // at each space and a piece that cannot be parsed becomes 0.
    static const Tabela t = {
        {QStringLiteral("  "), "23 8 5"},        {QStringLiteral("AT"), "20 13 10"},
        {QStringLiteral("BE"), "21 12 6"},       {QStringLiteral("BG"), "20 9"},
        {QStringLiteral("HR"), "25 13 5"},       {QStringLiteral("CY"), "19 9 5 3"},
        {QStringLiteral("CZ"), "21 12"},         {QStringLiteral("DK"), "25"},
        {QStringLiteral("EE"), "22 9"},          {QStringLiteral("FI"), "25.5 14 10"},
        {QStringLiteral("FR"), "20 10 5.5 2.1"}, {QStringLiteral("EL"), "24 13 6"},
        {QStringLiteral("ES"), "21 10 4"},       {QStringLiteral("NL"), "21 9"},
        {QStringLiteral("IE"), "23 13.5 9 4.8"}, {QStringLiteral("LT"), "21 9 5"},
        {QStringLiteral("LU"), "17 14 8 3"},     {QStringLiteral("LV"), "21 12 5"},
        {QStringLiteral("MT"), "18 12 7 5"},     {QStringLiteral("DE"), "19 7"},
        {QStringLiteral("PL"), "23 8 5"},        {QStringLiteral("PT"), "23 13 6"},
        {QStringLiteral("XM"), "22 12 5"},       {QStringLiteral("XA"), "16 9 4"},
        {QStringLiteral("RO"), "19 9 5"},        {QStringLiteral("SK"), "23 19 5"},
        {QStringLiteral("SI"), "22 9.5 5"},      {QStringLiteral("SE"), "25 12 6"},
        {QStringLiteral("HU"), "27 18 5"},       {QStringLiteral("IT"), "22 10 5 4"},
        {QStringLiteral("XI"), "20 5"},
    };
    return t;
}

// Table 2025 with the rows that differ in an earlier table.
Tabela zmieniona(const std::vector<Wiersz> &zmiany)
{
    // Works on a copy, so the shared 2025 table stays intact. Only existing rows are replaced; a
    // change for a country absent from 2025 has no effect.
    Tabela t = tabela2025();
    for (Wiersz &w : t)
        for (const Wiersz &z : zmiany)
            if (w.first == z.first)
                w.second = z.second;
    return t;
}

const Tabela &tabela2024()
{
    // In the Finnish row 24 stays first as the standard rate, and 25.5 follows as a further rate
    // of the same year.
    static const Tabela t = zmieniona({{QStringLiteral("CY"), "19 9 5"},
                                       {QStringLiteral("FI"), "24 14 10 25.5"},
                                       {QStringLiteral("SK"), "20 10"}});
    return t;
}

const std::vector<Wiersz> &zmiany2023()
{
    static const std::vector<Wiersz> z = {
        {QStringLiteral("CY"), "19 9 5"},    {QStringLiteral("CZ"), "21 15 10"},
        {QStringLiteral("EE"), "20 9"},      {QStringLiteral("FI"), "24 14 10"},
        {QStringLiteral("LU"), "16 13 7 3"}, {QStringLiteral("MT"), "18 7 5"},
        {QStringLiteral("XA"), "18 9 4"},    {QStringLiteral("SK"), "20 10"}};
    return z;
}

const Tabela &tabela2023()
{
    static const Tabela t = zmieniona(zmiany2023());
    return t;
}

const Tabela &tabelaBazowa()
{
    static const Tabela t = [] {
        std::vector<Wiersz> zmiany = zmiany2023();
        // The list now has two LU entries. The loop below does not stop at the first match, so
        // this later one wins and LU ends as 17 8 3.
        zmiany.push_back({QStringLiteral("LU"), "17 8 3"});
        Tabela b;
        for (Wiersz w : tabela2025()) {
            for (const Wiersz &z : zmiany)
                if (w.first == z.first)
                    w.second = z.second;
            // GB has no row in the 2025 table, so it cannot come from a replacement and is
            // inserted here, which makes it known only for years before 2023.
            if (w.first == QLatin1String("IT"))
                b.push_back({QStringLiteral("GB"), "20 5"});
            b.push_back(w);
        }
        return b;
    }();
    return t;
}

} // namespace

std::vector<Decimal> StawkiVAT::DlaKraju(const QString &kraj)
{
    const QString tekst = kraj.trimmed();
    // Trimming has already turned blanks into an empty text, which maps to the two-space key. A
    // two-character text is used as it stands, including its letter case; anything else goes
    // through KodKraju.
    const QString kod = tekst.isEmpty()     ? QStringLiteral("  ")
                        : tekst.size() == 2 ? tekst
                                            : KodKraju::kod(tekst);
    // The accounting year decides, not the date of a document.
    const int rok = RokKsiegowy();
    const Tabela &tabela = rok >= 2025   ? tabela2025()
                           : rok >= 2024 ? tabela2024()
                           : rok >= 2023 ? tabela2023()
                                         : tabelaBazowa();
    for (const Wiersz &w : tabela) {
        if (w.first != kod)
            continue;
        // The row "25.5 14 10" gives the three values 25.5, 14 and 10 in that order, so the
        // standard rate comes first.
        std::vector<Decimal> procenty;
        for (const QString &p : QString::fromLatin1(w.second).split(QLatin1Char(' ')))
            procenty.push_back(Decimal::parse(QStringView(p)).value_or(Decimal(0)));
        return procenty;
    }
    // A country without a row gives an empty list, for example GB from 2023 on.
    return {};
}

} // namespace kl
