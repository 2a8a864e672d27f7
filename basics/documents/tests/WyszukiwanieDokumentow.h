/*
 * Provides one document lookup check that tests for different storages can share. The caller sets
 * up the current firm and passes a function that adds rows; the check creates the tables, runs
 * XQLDOKUMENTKSIEGOWY for each case and reads the result from the area it leaves current. Each
 * successful lookup must be paired with XQLCLOSE before the next one.
 */
#pragma once

#include "basics/documents/DokumentKsiegowy.h"
#include "basics/documents/tests/FirmaKsiegowa.h"
#include "suite/functions/tables/TableFunctions.h"
#include "suite/functions/tables/Xql.h"

#include <gtest/gtest.h>

#include <functional>

namespace kl::test {

using Dopisz = std::function<void(const QString &tabela, const std::vector<Wiersz> &wiersze)>;

// The document lookup on the current firm, whichever storage it has: a
// document in both tables is the journal's, the date narrows the lookup,
// and the caller's selection comes back with the query's close.
inline void sprawdzWyszukiwanieDokumentow(const Dopisz &dopisz)
{
    // Dereferenced at once, so a current firm must be set before the call.
    FirmContext &firma = *FirmContext::current();
    // The description is the only field that tells the two copies of FV 1 apart.
    const dbf::Field opis = dbf::Field::text(QStringLiteral("OPIS"), 10);
    FirmaKsiegowa::tabelaDokumentow(QStringLiteral("DZIENNIK"), {opis});
    FirmaKsiegowa::tabelaDokumentow(QStringLiteral("WPISY"), {opis});
    auto dokument = [](const char *skr, const char *numer, const QDate &data, const char *tekst) {
        return Wiersz{{QStringLiteral("ROK"), 2024},
                      {QStringLiteral("NAZWA_SKR"), skr},
                      {QStringLiteral("NUMER_DOK"), numer},
                      {QStringLiteral("DATA"), data},
                      {QStringLiteral("OPIS"), tekst}};
    };
    // FV 1 is stored in both tables under the same key and date, while FV 2 is only in WPISY,
    // which forces the search on to the second table.
    dopisz(QStringLiteral("DZIENNIK"), {dokument("ABC", "FV 1", QDate(2024, 3, 1), "dziennik")});
    dopisz(QStringLiteral("WPISY"), {dokument("ABC", "FV 1", QDate(2024, 3, 1), "wpisy"),
                                     dokument("ABC", "FV 2", QDate(2024, 3, 5), "wpisy 2")});
    FirmaKsiegowa::tabela(QStringLiteral("INNA"), {dbf::Field::number(QStringLiteral("N"), 2)});
    // An unrelated table is left selected so that a lookup which fails to restore the selection is
    // noticed.
    const int wybrany = OTWORZZBIOR(QStringLiteral("INNA"));
    ASSERT_GT(wybrany, 0);

    struct Przypadek {
        const char *skr, *numer;
        QDate data;
        const char *opis; // nullptr: not found
    };
    // An empty date matches any date. A given one must be exact: FV 2 of 5 March is not found for
    // 6 March.
    for (const Przypadek &p :
         {Przypadek{"ABC", "FV 1", QDate(), "dziennik"},
          Przypadek{"ABC", "FV 1", QDate(2024, 3, 1), "dziennik"},
          Przypadek{"ABC", "FV 2", QDate(), "wpisy 2"},
          Przypadek{"ABC", "FV 2", QDate(2024, 3, 5), "wpisy 2"},
          Przypadek{"ABC", "FV 2", QDate(2024, 3, 6), nullptr},
          Przypadek{"ABC", "FV 1", QDate(2024, 3, 2), nullptr}, Przypadek{"XYZ", "FV 1", QDate(), nullptr}}) {
        SCOPED_TRACE(std::string(p.numer) + " " + p.data.toString().toStdString());
        const bool znaleziony =
            XQLDOKUMENTKSIEGOWY(2024, QLatin1String(p.skr), QLatin1String(p.numer), p.data);
        // Stops here on a mismatch, since the code below reads the current area as the query's
        // result.
        ASSERT_EQ(znaleziony, p.opis != nullptr);
        if (znaleziony) {
            WorkArea &obszar = *firma.areas().current();
            EXPECT_EQ(obszar.get(obszar.fieldPos(u"OPIS")).text().trimmed(), QLatin1String(p.opis));
            EXPECT_EQ(obszar.tableName().toUpper(),
                      QLatin1String(QLatin1String(p.opis).startsWith(QLatin1String("dziennik")) ? "DZIENNIK"
                                                                                                : "WPISY"));
            // Closed only after a hit; a failed lookup must leave the selection unchanged by
            // itself, as the check below expects.
            XQLCLOSE();
        }
        EXPECT_EQ(firma.areas().selected(), wybrany);
    }
    // The same document exists for 2024, so the year alone rules it out.
    EXPECT_FALSE(XQLDOKUMENTKSIEGOWY(2023, QStringLiteral("ABC"), QStringLiteral("FV 1")));
}

} // namespace kl::test
