/*
 * Finds the bank of an account number by cutting the text down to its domestic part, reading the
 * four digits after the two check digits and scanning a fixed table for them. The table is built
 * at the first lookup and shared by later ones. Neither the length of the account nor its check
 * digits are tested, so six digits are enough for an answer.
 */
#include "basics/identifiers/Bank.h"

#include "basics/identifiers/TekstIdentyfikatora.h"

#include <utility>
#include <vector>

namespace kl {

namespace {

using Wiersz = std::pair<qint64, QString>;

// Filled once, on first use; only read afterwards.
const std::vector<Wiersz> &aBank()
{
    // A function-local static is initialised once even when several threads make the first call.
    // The order of the rows carries no meaning, since the search is linear.
    static const std::vector<Wiersz> table = {
        {1010, QStringLiteral("Narodowy Bank Polski")},
        {1020, QStringLiteral("PKO BP")},
        {1030, QStringLiteral("Bank Handlowy (Citi Handlowy)")},
        {1050, QStringLiteral("ING Bank Śląski")},
        {1090, QStringLiteral("Santander Bank Polska")},
        {1130, QStringLiteral("BGK")},
        {1140, QStringLiteral("mBank")},
        {1160, QStringLiteral("Bank Millennium")},
        {1240, QStringLiteral("Pekao SA")},
        {1320, QStringLiteral("Bank Pocztowy")},
        {1540, QStringLiteral("BOŚ Bank")},
        {1580, QStringLiteral("Mercedes-Benz Bank Polska")},
        {1610, QStringLiteral("SGB - Bank")},
        {1670, QStringLiteral("RBS Bank (Polska)")},
        {1680, QStringLiteral("Plus Bank")},
        {1840, QStringLiteral("Societe Generale")},
        {1870, QStringLiteral("Nest Bank")},
        {1930, QStringLiteral("Bank Polskiej Spółdzielczości")},
        {1940, QStringLiteral("Credit Agricole Bank Polska")},
        {2030, QStringLiteral("BNP Paribas")},
        {2120, QStringLiteral("Santander Consumer Bank")},
        {2160, QStringLiteral("Toyota Bank")},
        {2190, QStringLiteral("DNB Bank Polska")},
        {2480, QStringLiteral("Getin Noble Bank")},
        {2490, QStringLiteral("Alior Bank")},
        {2710, QStringLiteral("FCE Bank Polska")},
        {2720, QStringLiteral("Inbank")},
        {2770, QStringLiteral("Volkswagen Bank")},
        {2800, QStringLiteral("HSBC")},
        {2910, QStringLiteral("Aion Bank")},
    };
    return table;
}

} // namespace

QString Bank::nazwa(const QString &account)
{
    QString t = account;
    t.remove(QLatin1Char(' '));
    // A country code, or whatever else stands before the first digit.
    qsizetype first = 0;
    while (first < t.size() && !jestCyfra(t[first]))
        ++first;
    t.remove(0, first);
    // With the prefix gone, "10 1020 0000" and "PL10 1020 0000" both give 1020 here. A text that
    // is too short gives fewer digits or 0, which match no row.
    const qint64 number = wartoscLiczbowa(QStringView(t).mid(2, 4));
    for (const Wiersz &w : aBank()) {
        if (w.first == number)
            return w.second;
    }
    return {};
}

} // namespace kl
