// The migration of the old monthly fixed-asset archives of 2000 to 2018.

#include "KorzenArchiwow.h"

#include "accounting/archives/PrzenoszenieTabel.h"
#include "suite/core/archiwa/ZIP.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::wertola;
using namespace kl::wertola::test;

namespace {

// The fixture makes k anew for each test. Its constructor swaps in an options object on its own
// Opcje.ini and its destructor puts the former one back, so no test sees another's files or
// options.
class PrzenoszenieTabelTest : public ::testing::Test {
protected:
    // A month's archive: its tables and an index file.
    void archiwum(const QString &wzgledna, const QByteArray &tresc)
    {
        // Every call uses this one source folder, so it is emptied first and each zip holds just
        // the three files written below.
        const QString zrodlo = k.sciezka(QStringLiteral("zrodlo"));
        QDir(zrodlo).removeRecursively();
        k.zapisz(zrodlo + QStringLiteral("/srodki.dbf"), tresc);
        // The index file goes into the zip so that the test can check that it does not come out
        // again.
        k.zapisz(zrodlo + QStringLiteral("/srodki.NTX"), "indeks");
        k.zapisz(zrodlo + QStringLiteral("/opis/uwagi.txt"), "uwagi");
        ASSERT_TRUE(ZIPKATALOG(zrodlo, k.korzen() + wzgledna, {}));
    }
    KorzenArchiwow k;
};

TEST_F(PrzenoszenieTabelTest, OldArchivesBecomeMonthFoldersAndOnlyTheYearsBetween2000And2018AreTouched)
{
    // The three accepted name forms: a month word (Marzec gives ST-03), the $ spelling with a
    // number (11 gives ST-11) and the ST name, which keeps its number.
    archiwum(QStringLiteral("2015/ŚrodkiTrwałe-Marzec.zip"), "marzec");
    archiwum(QStringLiteral("2015/$rodkiTrwale-11.zip"), "listopad");
    archiwum(QStringLiteral("2000/ST-01.zip"), "styczeń 2000");
    // 2019 and 1999 lie just outside the range on either side, while 2000 above is its lower edge
    // and must be taken.
    archiwum(QStringLiteral("2019/ST-01.zip"), "nowszy");
    archiwum(QStringLiteral("1999/$rodkiTrwale-02.zip"), "starszy");
    // Neither a zip of no bytes nor one without a month in its name gives a folder, yet the
    // listing below expects both to be gone.
    k.zapisz(k.korzen() + QStringLiteral("2015/ST-05.zip"), "");
    k.zapisz(k.korzen() + QStringLiteral("2015/inne.zip"), "cokolwiek");
    k.zapisz(k.korzen() + QStringLiteral("2015/srodki.dbf"), "bieżące");

    // Two archives of 2015 and one of 2000 are counted; the removed ST-05.zip and inne.zip are
    // not.
    EXPECT_EQ(PrzenoszenieTabel::wykonaj(k.korzen()), 3);
    const struct {
        QString miesiac;
        QByteArray tresc;
    } przeniesione[] = {{QStringLiteral("2015/ST-03"), "marzec"},
                        {QStringLiteral("2015/ST-11"), "listopad"},
                        {QStringLiteral("2000/ST-01"), "styczeń 2000"}};
    for (const auto &p : przeniesione) {
        SCOPED_TRACE(p.miesiac.toStdString());
        const QString f = k.korzen() + p.miesiac;
        EXPECT_EQ(TestowyKorzen::czytaj(f + QStringLiteral("/srodki.dbf")), p.tresc);
        EXPECT_EQ(TestowyKorzen::czytaj(f + QStringLiteral("/opis/uwagi.txt")), "uwagi");
        EXPECT_FALSE(QFile::exists(f + QStringLiteral("/srodki.NTX")));
    }
    // No zip is left in the year folders; the empty one made no folder.
    EXPECT_EQ(QDir(k.korzen() + QStringLiteral("2015")).entryList({QStringLiteral("*.zip")}, QDir::Files),
              QStringList());
    EXPECT_FALSE(QFileInfo::exists(k.korzen() + QStringLiteral("2015/ST-05")));
    // A loose table in the year folder is no archive and must keep its content.
    EXPECT_EQ(TestowyKorzen::czytaj(k.korzen() + QStringLiteral("2015/srodki.dbf")), "bieżące");
    EXPECT_TRUE(QFile::exists(k.korzen() + QStringLiteral("2019/ST-01.zip")));
    EXPECT_TRUE(QFile::exists(k.korzen() + QStringLiteral("1999/$rodkiTrwale-02.zip")));
    EXPECT_FALSE(QFileInfo::exists(k.korzen() + QStringLiteral("2019/ST-01")));

    // A migrated firm stays as it is.
    const auto po = KorzenArchiwow::drzewo(k.korzen());
    // The zips of 1999 and 2019 are still there, so 0 also shows that they are passed over and not
    // counted.
    EXPECT_EQ(PrzenoszenieTabel::wykonaj(k.korzen()), 0);
    EXPECT_EQ(KorzenArchiwow::drzewo(k.korzen()), po);
    EXPECT_TRUE(k.dialogi.shown().empty());
}

TEST_F(PrzenoszenieTabelTest, AnArchiveThatCannotBeUnpackedStaysForALaterRun)
{
    // This file has bytes but no zip structure. Unlike the empty one above it must be kept, with
    // its content unchanged.
    k.zapisz(k.korzen() + QStringLiteral("2010/ST-04.zip"), "to nie jest archiwum");
    EXPECT_EQ(PrzenoszenieTabel::wykonaj(k.korzen()), 0);
    EXPECT_EQ(TestowyKorzen::czytaj(k.korzen() + QStringLiteral("2010/ST-04.zip")), "to nie jest archiwum");

    // An old name whose new one is taken waits until the new one is gone.
    archiwum(QStringLiteral("2011/ST-06.zip"), "nowsza nazwa");
    // Both names stand for ST-06. The first run unpacks ST-06.zip and the second takes the $ name,
    // so each returns 1; the bad zip of 2010 adds nothing to either.
    archiwum(QStringLiteral("2011/$rodkiTrwale-06.zip"), "stara nazwa");
    EXPECT_EQ(PrzenoszenieTabel::wykonaj(k.korzen()), 1);
    EXPECT_TRUE(QFile::exists(k.korzen() + QStringLiteral("2011/$rodkiTrwale-06.zip")));
    EXPECT_EQ(PrzenoszenieTabel::wykonaj(k.korzen()), 1);
    EXPECT_FALSE(QFile::exists(k.korzen() + QStringLiteral("2011/$rodkiTrwale-06.zip")));
    // The second run writes over the folder the first one made, so the content of the old name is
    // what remains.
    EXPECT_EQ(TestowyKorzen::czytaj(k.korzen() + QStringLiteral("2011/ST-06/srodki.dbf")), "stara nazwa");
}

} // namespace
