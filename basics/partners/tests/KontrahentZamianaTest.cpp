/*
 * Checks Kontrahent::zmienNaSpecjalnego, which puts a special short name in place of a partner's
 * own in the tables that carry it. The fixture builds a firm with a card for the partner STARY and
 * rows of that partner in several tables and in the 2023 DZIENNIK; a test makes one call and
 * pole() then reads single columns back. The boolean argument chooses between keeping the copied
 * name and address data and emptying it. The member okna records the progress window, so its texts
 * and counters are checked as well.
 */
#include "basics/partners/Kontrahent.h"

#include "FirmaKontrahentow.h"

#include <QFileInfo>

using namespace kl;
using namespace kl::test;

namespace {

class ZmianaNaSpecjalnego : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.rok(2023);
        QDir(f.korzen()).mkpath(QStringLiteral("Tabele"));
        f.dopisz(QStringLiteral("KLIENT"), {{{"NAZWA_SKR", Value("STARY")},
                                             {"NAZWA_PEL", Value("Stary SA")},
                                             {"ADRES", Value("Polna 1")},
                                             {"KOD", Value("00-001")},
                                             {"MIASTO", Value("Warszawa")},
                                             {"KRAJ", Value("Polska")},
                                             {"NIP_KOD", Value("PL")},
                                             {"NIP", Value("111")}}});
        // Three cases in one table: row 1 belongs to the partner and its copied data differs from
        // the card, row 2 differs from it in letter case, and row 3 has a short name without a
        // card in KLIENT. The tests address these rows by number, so their order must stay.
        f.dopisz(QStringLiteral("DZIENNIK"), {{{"NAZWA_SKR", Value("STARY")},
                                               {"NAZWA_PEL", Value("Kopia")},
                                               {"ADRES", Value("Kopia 2")},
                                               {"MIASTO", Value("Radom")},
                                               {"NIP", Value("222")},
                                               {"PESEL", Value("44051401359")}},
                                              {{"NAZWA_SKR", Value("stary")}, {"NAZWA_PEL", Value("Mała")}},
                                              {{"NAZWA_SKR", Value("INNY")}, {"NAZWA_PEL", Value("Inny")}}});
        f.dopisz(
            QStringLiteral("WPISY"),
            {{{"NAZWA_SKR", Value("STARY")}, {"NAZWA_PEL", Value("Wpis")}, {"MIEJSCOWOS", Value("Radom")}}});
        f.dopisz(QStringLiteral("KASA"), {{{"NAZWA_SKR", Value("STARY")}, {"NAZWA_PEL", Value("kasowa")}}});
        f.dopisz(QStringLiteral("CENNIK"), {{{"NAZWA_SKR", Value("STARY")}, {"CENA", Value(5)}}});
        f.dopisz(QStringLiteral("KLIENTS"), {{{"NAZWA_SKR", Value("STARY")}}});
        // The 2023 DZIENNIK; that year has no WPISY yet.
        const QString dziennik2023 = f.korzen() + QStringLiteral("2023/dziennik.dbf");
        // A failed ASSERT in SetUp is fatal, and GoogleTest then skips the test body instead of
        // running it on a half-built firm.
        ASSERT_TRUE(XDLSTRUCTUREUPDATE(dziennik2023));
        f.dopisz(dziennik2023, {{{"NAZWA_SKR", Value("STARY")}, {"NAZWA_PEL", Value("Rok 2023")}}});
    }

    // A column of the n-th record of a table (name or path), trimmed.
    QString pole(const QString &tabela, qint64 n, const char *kolumna)
    {
        // The text is taken out before ZAMKNIJZBIOR() closes the table, so a test can call this
        // many times in a row. Trimming drops the column padding, and an empty field then compares
        // equal to QString().
        f.otworz(tabela, n);
        const QString v = f.biezacy().get(QString::fromLatin1(kolumna)).text().trimmed();
        ZAMKNIJZBIOR();
        return v;
    }

    FirmaKontrahentow f;
    ZapisOkien okna;
};

} // namespace

TEST_F(ZmianaNaSpecjalnego, KeepingTheCopiesMovesOnlyTheShortNamesInEveryYear)
{
    // An unrelated table is opened first, so that the check after the call can prove that the
    // caller's work area is selected again.
    const int wlasny = f.otworz(QStringLiteral("KRAJ"));
    EXPECT_TRUE(
        Kontrahent::zmienNaSpecjalnego(QStringLiteral("STARY"), QStringLiteral("#"), false).isUndefined());
    EXPECT_EQ(f.firm().areas().selected(), wlasny);
    ZAMKNIJZBIOR();

    const QString dz = QStringLiteral("DZIENNIK");
    EXPECT_EQ(pole(dz, 1, "NAZWA_SKR"), QStringLiteral("#"));
    // DBF columns always hold a value: the document's own copy stays.
    EXPECT_EQ(pole(dz, 1, "NAZWA_PEL"), QStringLiteral("Kopia"));
    EXPECT_EQ(pole(dz, 1, "MIASTO"), QStringLiteral("Radom"));
    // The card has the code 00-001 while the DZIENNIK row was added without one: the empty result
    // shows that card data is not filled into the document.
    EXPECT_EQ(pole(dz, 1, "KOD"), QString());
    // Letter case counts; other partners stay.
    EXPECT_EQ(pole(dz, 2, "NAZWA_SKR"), QStringLiteral("stary"));
    EXPECT_EQ(pole(dz, 3, "NAZWA_SKR"), QStringLiteral("INNY"));
    EXPECT_EQ(pole(QStringLiteral("WPISY"), 1, "NAZWA_SKR"), QStringLiteral("#"));
    EXPECT_EQ(pole(QStringLiteral("KASA"), 1, "NAZWA_SKR"), QStringLiteral("#"));
    EXPECT_EQ(pole(QStringLiteral("CENNIK"), 1, "NAZWA_SKR"), QStringLiteral("#"));
    EXPECT_EQ(pole(QStringLiteral("KLIENTS"), 1, "NAZWA_SKR"), QStringLiteral("#"));
    EXPECT_EQ(pole(f.korzen() + QStringLiteral("2023/dziennik.dbf"), 1, "NAZWA_SKR"), QStringLiteral("#"));
    // Every year's table is brought to its structure, rows or not.
    EXPECT_TRUE(QFileInfo::exists(f.korzen() + QStringLiteral("2023/wpisy.dbf")));
    // The card itself is the caller's business.
    EXPECT_EQ(pole(QStringLiteral("KLIENT"), 1, "NAZWA_SKR"), QStringLiteral("STARY"));

    EXPECT_EQ(okna.teksty, QStringList{QString::fromUtf8(
                               "Trwa zmiana nazwy skróconej kontrahenta w zależnych tabelach.")});
    // Both counters must reach the same number, or the window would close on unfinished progress.
    EXPECT_EQ(okna.kroki, 13);
    EXPECT_EQ(okna.zrobione, 13);
    EXPECT_EQ(okna.zamkniete, 1);
}

TEST_F(ZmianaNaSpecjalnego, ErasingEmptiesTheCopiesButNotPeselNorShortNameTables)
{
    Kontrahent::zmienNaSpecjalnego(QStringLiteral("STARY"), QStringLiteral("ANONIM"), true);
    const QString dz = QStringLiteral("DZIENNIK");
    EXPECT_EQ(pole(dz, 1, "NAZWA_SKR"), QStringLiteral("ANONIM"));
    for (const char *k : {"NAZWA_PEL", "ADRES", "MIASTO", "NIP"})
        EXPECT_EQ(pole(dz, 1, k), QString()) << k;
    EXPECT_EQ(pole(dz, 1, "PESEL"), QStringLiteral("44051401359"));
    EXPECT_EQ(pole(dz, 2, "NAZWA_PEL"), QString::fromUtf8("Mała"));
    EXPECT_EQ(pole(QStringLiteral("WPISY"), 1, "MIEJSCOWOS"), QString());
    EXPECT_EQ(pole(QStringLiteral("WPISY"), 1, "NAZWA_PEL"), QString());
    // KASA holds the short name only: its other columns are not the copy.
    EXPECT_EQ(pole(QStringLiteral("KASA"), 1, "NAZWA_PEL"), QStringLiteral("kasowa"));
    EXPECT_EQ(pole(QStringLiteral("CENNIK"), 1, "NAZWA_SKR"), QStringLiteral("ANONIM"));
}

TEST_F(ZmianaNaSpecjalnego, PartnerWithoutCardChangesNothing)
{
    // INNY stands in DZIENNIK but has no card in KLIENT. The absent 2023/wpisy.dbf shows that the
    // call stops before it brings the yearly tables to their structure; the window is still opened
    // and closed once, with no step done.
    Kontrahent::zmienNaSpecjalnego(QStringLiteral("INNY"), QStringLiteral("#"), true);
    EXPECT_EQ(pole(QStringLiteral("DZIENNIK"), 3, "NAZWA_SKR"), QStringLiteral("INNY"));
    EXPECT_EQ(pole(QStringLiteral("DZIENNIK"), 3, "NAZWA_PEL"), QStringLiteral("Inny"));
    EXPECT_FALSE(QFileInfo::exists(f.korzen() + QStringLiteral("2023/wpisy.dbf")));
    EXPECT_EQ(okna.zrobione, 0);
    EXPECT_EQ(okna.otwarte, 1);
    EXPECT_EQ(okna.zamkniete, 1);
    EXPECT_EQ(f.firm().areas().selected(), 0);
}
