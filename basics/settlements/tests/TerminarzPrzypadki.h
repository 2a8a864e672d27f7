/*
 * Holds a table of schedule cases and the code that runs one of them against a firm. A case
 * carries the rows of four tables, the side, partner and date to ask for, and the numbers and paid
 * amounts expected back. The runner appends the rows, builds the receivables or payables schedule
 * through the current firm context and compares both lists. The cases share the same rows and
 * differ in the question asked, so each one needs a firm whose tables start empty.
 */
#pragma once

#include "FirmaRozliczen.h"

#include "suite/functions/TextFunctions.h"

#include <functional>

// The schedule's cases that hold alike whether the firm keeps its tables in
// DBF files or on the SQL server: every row is of 2024.
namespace kl::test {

// The two expected lists run in parallel: entry i of both describes row i of the schedule, so a
// number added to one needs an amount in the other. An empty partner asks for all partners and an
// invalid date sets no reference day.
struct PrzypadekTerminarza {
    const char *opis;
    std::vector<Wiersz> dziennik, wpisy, obrotyd, zaplatk;
    bool naleznosci;
    QString partner;
    QDate odniesienie;
    QStringList numery;             // position 2 of the rows, trimmed, in order
    std::vector<Decimal> zaplacono; // position 15 of each row
};

inline std::vector<PrzypadekTerminarza> przypadkiTerminarza()
{
    const QDate dd(2024, 3, 10);
    using FR = FirmaRozliczen;
    // Each warehouse row is worth 200, so the last argument decides whether anything is left to
    // pay.
    auto obrot = [dd](const char *symbol, const char *faktura, const char *partner, const char *z) {
        return Wiersz{
            {QStringLiteral("ROK"), Value(2024)},        {QStringLiteral("SYMBOL"), Value(symbol)},
            {QStringLiteral("FAKTURA"), Value(faktura)}, {QStringLiteral("NAZWA_SKR"), Value(partner)},
            {QStringLiteral("DATA_FAKT"), Value(dd)},    {QStringLiteral("STAN"), Value(0)},
            {QStringLiteral("WARTOSC_F"), kwota("200")}, {QStringLiteral("WARTOSC_D"), kwota("200")},
            {QStringLiteral("WARTOSC_Z"), kwota(z)}};
    };
    // FV 1 stands here and in the registers below with the same partner, number and date, so it is
    // expected as one row. FZ 1 has settlement kind 2 and shows up among the payables alone.
    const std::vector<Wiersz> dziennik{FR::dokument("A", "FV 1", dd, 1, "100", "30"),
                                       FR::dokument("A", "FV 2", dd, 1, "100", "60"),
                                       FR::dokument("O'BRIEN", "FV 3", dd, 1, "100", "0"),
                                       FR::dokument("A", "FV 4", dd.addDays(3), 1, "100", "0"),
                                       FR::dokument("A", "FZ 1", dd, 2, "100", "0")};
    const std::vector<Wiersz> wpisy{FR::dokument("A", "FV 1", dd, 1, "50", "0")};
    // M 2 is paid 200 of 200 and therefore appears in no expected list. M 3 is a PZ and belongs to
    // the payables.
    const std::vector<Wiersz> obrotyd{obrot("FA ", "M 1", "A", "0"), obrot("FA ", "M 2", "A", "200"),
                                      obrot("PZ ", "M 3", "A", "10"), obrot("FA ", "M 4", "O'BRIEN", "0")};
    // The payments fall one and five days after the document. With a reference day two days after
    // it only the first 20 counts, once for each of FV 1's two rows: 40. FV 2 has no payment here,
    // so its stored 60 becomes 0 in that case.
    const std::vector<Wiersz> zaplatk{FR::zaplata("A", "FV 1", dd, dd.addDays(1), "20"),
                                      FR::zaplata("A", "FV 1", dd, dd.addDays(5), "20")};
    // The partner is compared as stored, so the name is padded to 20 characters.
    const QString a = FILL(QStringLiteral("A"), 20);
    return {
        {"receivables of all partners",
         dziennik,
         wpisy,
         obrotyd,
         zaplatk,
         true,
         QString(),
         QDate(),
         {"FV 1", "FV 2", "FV 3", "FV 4", "M 1", "M 4"},
         kwoty({"30", "60", "0", "0", "0", "0"})},
        {"receivables of one partner",
         dziennik,
         wpisy,
         obrotyd,
         zaplatk,
         true,
         a,
         QDate(),
         {"FV 1", "FV 2", "FV 4", "M 1"},
         kwoty({"30", "60", "0", "0"})},
        {"a partner whose name holds a quote",
         dziennik,
         wpisy,
         obrotyd,
         zaplatk,
         true,
         FILL(QStringLiteral("O'BRIEN"), 20),
         QDate(),
         {"FV 3", "M 4"},
         kwoty({"0", "0"})},
        {"up to a date: payments by then, nothing later, no warehouse documents",
         dziennik,
         wpisy,
         obrotyd,
         zaplatk,
         // Each of FV 1's two rows counts the document's payments by then.
         true,
         a,
         dd.addDays(2),
         {"FV 1", "FV 2"},
         kwoty({"40", "0"})},
        {"payables",
         dziennik,
         wpisy,
         obrotyd,
         zaplatk,
         false,
         QString(),
         QDate(),
         {"FZ 1", "M 3"},
         kwoty({"0", "10"})},
    };
}

// Positions are counted from 1, hence the subtraction; at() throws on a row that is too short
// instead of reading past it.
inline QStringList numeryTerminarza(const FunkcjeRozliczenia::Terminarz &t)
{
    QStringList out;
    for (const auto &w : t)
        out << w.at(FunkcjeRozliczenia::P_NUMER - 1).text().trimmed();
    return out;
}

inline std::vector<Decimal> zaplaconeTerminarza(const FunkcjeRozliczenia::Terminarz &t)
{
    std::vector<Decimal> out;
    for (const auto &w : t)
        out.push_back(w.at(FunkcjeRozliczenia::P_ZAPLACONO - 1).number());
    return out;
}

// Reads whatever firm is current, so the rows must already be in its tables. Both lists are
// checked without stopping at the first mismatch, which shows whether rows or only amounts differ.
inline void sprawdzPrzypadek(const PrzypadekTerminarza &p)
{
    SCOPED_TRACE(p.opis);
    const FunkcjeRozliczenia::Terminarz t =
        p.naleznosci ? FunkcjeRozliczenia::przygotujTerminarzNaleznosciWPamieci(p.partner, p.odniesienie)
                     : FunkcjeRozliczenia::przygotujTerminarzZobowiazanWPamieci(p.partner, p.odniesienie);
    EXPECT_EQ(numeryTerminarza(t), p.numery);
    EXPECT_EQ(zaplaconeTerminarza(t), p.zaplacono);
}

// Runs the case on a firm of either storage: its rows appended, the
// schedule checked.
template <class FirmaPrzypadku> void wykonajPrzypadek(FirmaPrzypadku &f, const PrzypadekTerminarza &p)
{
    // The pairs hold pointers, so the row lists are not copied; a table without rows is left
    // untouched.
    for (const auto &[tabela, wiersze] : {std::pair{"DZIENNIK", &p.dziennik}, std::pair{"WPISY", &p.wpisy},
                                          std::pair{"OBROTYD", &p.obrotyd}, std::pair{"ZAPLATK", &p.zaplatk}})
        if (!wiersze->empty())
            f.dopisz(QString::fromLatin1(tabela), *wiersze);
    sprawdzPrzypadek(p);
}

} // namespace kl::test
