// The automatic daily and monthly archives: names, pruning, the description
// record and the cloud copy.

#include "KorzenArchiwow.h"

#include "accounting/maintenance/AutomatyczneArchiwum.h"
#include "suite/application/archiwa/APPBACKFILE.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/archiwa/ZIP.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::wertola;
using namespace kl::wertola::test;

namespace {

using P = AutomatyczneArchiwum::Parametry;

// Fixes the clock of a run, so that the archive names can be foretold. The defaults are those of a
// program start; the tests imitate an exit with wymus set and tryb 0, which forces a daily archive
// and makes no monthly one.
P o(const QDateTime &teraz, bool wymus = false, int tryb = -1)
{
    P p;
    p.teraz = teraz;
    p.lWymusDzienne = wymus;
    p.nTrybMiesieczny = tryb;
    return p;
}

// A month's last day: May has not ended yet, so the month to archive is still April. The time
// shows up in the daily name as "18-02-44".
const QDateTime k31Maja(QDate(2024, 5, 31), QTime(18, 2, 44));

// The smallest firm that tells the two kinds of archive apart: a year's table, a shared table and
// a PDF, which the daily archive leaves out and the monthly one takes. Each test gets a new
// fixture object, hence a new root.
class AutomatyczneArchiwumTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        k.zapisz(k.korzen() + QStringLiteral("2024/klient.dbf"), "dane");
        k.zapisz(k.korzen() + QStringLiteral("Tabele/wspolna.dbf"), "wspólne");
        k.zapisz(k.korzen() + QStringLiteral("faktura.pdf"), "pdf");
    }
    KorzenArchiwow k;
};

TEST_F(AutomatyczneArchiwumTest, AStartMakesTheDayAndTheMonthJustEndedOnceAndTheExitForcesADay)
{
    const auto w = AutomatyczneArchiwum::uruchom(o(k31Maja));
    // The texts of the failure dialogs are added to the output, since the result's flag alone does
    // not tell why the packing failed.
    ASSERT_FALSE(w.blad) << k.dialogi.texts(DialogKind::Failure).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w.dzienne, k.dzienne() + QStringLiteral("2024-05-31_18-02-44.zip"));
    EXPECT_EQ(w.miesieczne, k.miesieczne() + QStringLiteral("2024-04.zip"));
    QStringList nazwy;
    ASSERT_TRUE(ZIPSPRAWDZ(w.dzienne, &nazwy));
    EXPECT_TRUE(nazwy.contains(QStringLiteral("2024/klient.dbf")));
    EXPECT_TRUE(nazwy.contains(QStringLiteral("Tabele/wspolna.dbf")));
    // The daily archive's restore keeps the firm's pictures and PDFs.
    EXPECT_FALSE(nazwy.contains(QStringLiteral("faktura.pdf")));
    ASSERT_TRUE(ZIPSPRAWDZ(w.miesieczne, &nazwy));
    EXPECT_TRUE(nazwy.contains(QStringLiteral("faktura.pdf")));

    const auto dzienny = APPBACKFILE::zArchiwum(w.dzienne);
    ASSERT_TRUE(dzienny);
    EXPECT_TRUE(dzienny->lDzienne);
    EXPECT_EQ(dzienny->cOpis, QStringLiteral("Archiwum programu Księgowość"));
    const auto miesieczny = APPBACKFILE::zArchiwum(w.miesieczne);
    ASSERT_TRUE(miesieczny);
    EXPECT_FALSE(miesieczny->lDzienne);
    EXPECT_EQ(miesieczny->cOpis,
              QStringLiteral("Archiwum programu Księgowość na koniec miesiąca kwiecień 2024"));
    // The record is the archive's only: the firm folder does not keep it.
    EXPECT_FALSE(QFile::exists(k.korzen() + APPBACKFILE::nazwaPliku()));

    // A later start that day makes nothing; exits make one each.
    const auto drugi = AutomatyczneArchiwum::uruchom(o(k31Maja.addSecs(3600)));
    // The path of the new archive is empty when none was made, while dzisiejsze points to the one
    // that already covers the day.
    EXPECT_TRUE(drugi.dzienne.isEmpty());
    EXPECT_TRUE(drugi.miesieczne.isEmpty());
    EXPECT_EQ(drugi.dzisiejsze, w.dzienne);
    // The clock moves on by a minute each time because the name is exact to the second; with the
    // same time both runs would aim at one file.
    EXPECT_FALSE(AutomatyczneArchiwum::uruchom(o(k31Maja.addSecs(60), true, 0)).dzienne.isEmpty());
    EXPECT_FALSE(AutomatyczneArchiwum::uruchom(o(k31Maja.addSecs(120), true, 0)).dzienne.isEmpty());
    // One archive from the first start and two from the forced runs. The start an hour later added
    // none.
    EXPECT_EQ(KorzenArchiwow::pliki(k.dzienne()).size(), 3);
    EXPECT_EQ(KorzenArchiwow::pliki(k.miesieczne()), QStringList{QStringLiteral("2024-04.zip")});

    // January archives December of the year before.
    EXPECT_EQ(AutomatyczneArchiwum::uruchom(o(QDateTime(QDate(2025, 1, 3), QTime(8, 0)))).miesieczne,
              k.miesieczne() + QStringLiteral("2024-12.zip"));
    // Successful runs are silent, those that had nothing to make included.
    EXPECT_TRUE(k.dialogi.shown().empty());
}

TEST_F(AutomatyczneArchiwumTest, OldArchivesOfEveryFormatGoByAgeAndUndatedOnesStay)
{
    // The limits are written out although they equal the defaults, so the ages below can be read
    // against them. The format is the one setting that differs from the default.
    k.opcje("ArchiwumFormat=7z\nArchiwumDzienne=7\nArchiwumMiesieczne=12\n");
    const QStringList dzienneStare = {
        QStringLiteral("2025-05-24_10-00-00.zip"), // 7 days: stays
        QStringLiteral("2025-05-23_10-00-00.zip"), // 8 days: goes
        QStringLiteral("2025-05-23_11-00-00.7z"),  // goes in the other format too
        QStringLiteral("kopia-reczna.zip"),        // no date: stays
        QStringLiteral("2025-02-30_10-00-00.zip"), // no valid date: stays
        QStringLiteral("2025-05-31_07-00-00.zip"), // today, zip: no hindrance to a 7z
    };
    // With 12 months kept and May 2025 as the present, 2024-05 is 12 months back and stays, while
    // 2024-04 is 13 back and goes in both formats. 0000-03 and 2024-00 name no real year or month,
    // so they count as undated and stay.
    const QStringList miesieczneStare = {QStringLiteral("2024-05.zip"), QStringLiteral("2024-04.zip"),
                                         QStringLiteral("2024-04.7z"),  QStringLiteral("0000-03.zip"),
                                         QStringLiteral("2024-00.7z"),  QStringLiteral("2025-04.zip")};
    for (const QString &n : dzienneStare)
        k.zapisz(k.dzienne() + n, "stare");
    for (const QString &n : miesieczneStare)
        k.zapisz(k.miesieczne() + n, "stare");

    const auto w = AutomatyczneArchiwum::uruchom(o(QDateTime(QDate(2025, 5, 31), QTime(9, 30, 5))));
    ASSERT_FALSE(w.blad);
    EXPECT_EQ(w.dzienne, k.dzienne() + QStringLiteral("2025-05-31_09-30-05.7z"));
    // A 7z archive reads back like a zip, record and all.
    QStringList nazwy;
    ASSERT_TRUE(ZIPSPRAWDZ(w.dzienne, &nazwy));
    EXPECT_TRUE(nazwy.contains(QStringLiteral("2024/klient.dbf")));
    const auto rekord = APPBACKFILE::zArchiwum(w.dzienne);
    ASSERT_TRUE(rekord);
    EXPECT_TRUE(rekord->lDzienne);
    // The 7z month did not exist: made, though a zip of it does.
    EXPECT_EQ(w.miesieczne, k.miesieczne() + QStringLiteral("2025-04.7z"));
    // Whole lists are compared, in name order, so a file too many fails the test just as a missing
    // one does.
    EXPECT_EQ(
        KorzenArchiwow::pliki(k.dzienne()),
        (QStringList{QStringLiteral("2025-02-30_10-00-00.zip"), QStringLiteral("2025-05-24_10-00-00.zip"),
                     QStringLiteral("2025-05-31_07-00-00.zip"), QStringLiteral("2025-05-31_09-30-05.7z"),
                     QStringLiteral("kopia-reczna.zip")}));
    EXPECT_EQ(KorzenArchiwow::pliki(k.miesieczne()),
              (QStringList{QStringLiteral("0000-03.zip"), QStringLiteral("2024-00.7z"),
                           QStringLiteral("2024-05.zip"), QStringLiteral("2025-04.7z"),
                           QStringLiteral("2025-04.zip")}));

    // Nothing kept: no new archives, every earlier one goes.
    k.opcje("ArchiwumDzienne=0\nArchiwumMiesieczne=0\n");
    // Zero means that nothing is kept, not that there is no limit. On 1 June the archives of 31
    // May are one day old and already past it, and only the names without a valid date are left.
    const auto zero = AutomatyczneArchiwum::uruchom(o(QDateTime(QDate(2025, 6, 1), QTime(9, 0))));
    EXPECT_TRUE(zero.dzienne.isEmpty());
    EXPECT_TRUE(zero.miesieczne.isEmpty());
    EXPECT_EQ(KorzenArchiwow::pliki(k.dzienne()),
              (QStringList{QStringLiteral("2025-02-30_10-00-00.zip"), QStringLiteral("kopia-reczna.zip")}));
    EXPECT_EQ(KorzenArchiwow::pliki(k.miesieczne()),
              (QStringList{QStringLiteral("0000-03.zip"), QStringLiteral("2024-00.7z")}));
}

TEST_F(AutomatyczneArchiwumTest, TheExitRunPrunesMonthsButNeverMakesOne)
{
    // January 2023 lies 16 months before May 2024, beyond the default of 12, so the run has
    // something to prune even though it makes no month.
    k.zapisz(k.miesieczne() + QStringLiteral("2023-01.zip"), "stare");
    const auto w = AutomatyczneArchiwum::uruchom(o(k31Maja, true, 0));
    EXPECT_FALSE(w.dzienne.isEmpty());
    EXPECT_TRUE(w.miesieczne.isEmpty());
    EXPECT_TRUE(KorzenArchiwow::pliki(k.miesieczne()).isEmpty());
}

TEST_F(AutomatyczneArchiwumTest, AFailedPackingShowsTheMessageAndPrunesNothing)
{
    // Years past the limit of 7 days, so a run that got as far as pruning would delete it. That it
    // survives shows that old archives go only after the new one has succeeded.
    k.zapisz(k.dzienne() + QStringLiteral("2020-01-01_10-00-00.zip"), "stare");
    k.opcje("ArchiwumFormat=7z\n");
    int wylaczone = 0;
    AutomatyczneArchiwum::wylaczWymuszenieSql() = [&] { ++wylaczone; };
    // A 7z archive cannot carry the password the security level asks for.
    AutomatyczneArchiwum::hasloArchiwow() = [] { return QStringLiteral("tajne"); };
    const auto w = AutomatyczneArchiwum::uruchom(o(k31Maja));
    // The hooks belong to the class and not to the fixture, so they are cleared by hand, and
    // before the checks. Left in place, the password would also apply to the archives of later
    // tests.
    AutomatyczneArchiwum::hasloArchiwow() = nullptr;
    AutomatyczneArchiwum::wylaczWymuszenieSql() = nullptr;
    EXPECT_TRUE(w.blad);
    EXPECT_EQ(k.dialogi.texts(DialogKind::Failure),
              QStringList{QString::fromUtf8(AutomatyczneArchiwum::KOMUNIKAT_BLEDU)});
    // The hook runs once for the run although the packing fails.
    EXPECT_EQ(wylaczone, 1);
    EXPECT_TRUE(QFile::exists(k.dzienne() + QStringLiteral("2020-01-01_10-00-00.zip")));
    // The description record must not stay behind in the firm folder after a failure either.
    EXPECT_FALSE(QFile::exists(k.korzen() + APPBACKFILE::nazwaPliku()));

    // With diagnostics on the failure is not caught here: it reaches the
    // program's own error handler.
    AutomatyczneArchiwum::hasloArchiwow() = [] { return QStringLiteral("tajne"); };
    DIAGNOSTYKA().wlacz(true);
    // An EXPECT and not an ASSERT: an ASSERT that failed would leave the test at once, with
    // diagnostics still on and the password hook still set for the tests that follow.
    EXPECT_THROW(AutomatyczneArchiwum::uruchom(o(k31Maja)), std::exception);
    DIAGNOSTYKA().wlacz(false);
    AutomatyczneArchiwum::hasloArchiwow() = nullptr;
    // Still the one message of the first run; the run that threw has shown none.
    EXPECT_EQ(k.dialogi.texts(DialogKind::Failure).size(), 1);
    EXPECT_TRUE(QFile::exists(k.dzienne() + QStringLiteral("2020-01-01_10-00-00.zip")));
}

TEST_F(AutomatyczneArchiwumTest, WithTheSecurityLevelsPasswordTheArchiveOpensOnlyWithIt)
{
    AutomatyczneArchiwum::hasloArchiwow() = [] { return QStringLiteral("tajne"); };
    const auto w = AutomatyczneArchiwum::uruchom(o(k31Maja, true, 0));
    AutomatyczneArchiwum::hasloArchiwow() = nullptr;
    ASSERT_FALSE(w.dzienne.isEmpty());
    const QString cel = k.sciezka(QStringLiteral("rozpakowane"));
    // Tried without the password first. The same archive and target folder then serve the call
    // with it, so the password is the only difference between the two.
    EXPECT_FALSE(UNZIP(w.dzienne, cel));
    ASSERT_TRUE(UNZIP(w.dzienne, cel, QStringLiteral("tajne")));
    // The return value alone would not prove that the content was decrypted, so a file is read
    // back.
    EXPECT_EQ(TestowyKorzen::czytaj(cel + QStringLiteral("/2024/klient.dbf")), "dane");
}

TEST_F(AutomatyczneArchiwumTest, TheCloudCopyFillsThePlaceholdersAndReportsWhatItCannotDo)
{
    const QString chmura = k.sciezka(QStringLiteral("Chmura"));
    QDir().mkpath(chmura);
    // The two placeholders are filled at each run: %id% from the firm and %data% from the date of
    // the run's clock, without the time.
    k.opcje("ArchiwumChmura=tak\nArchiwumChmuraPlik=" + chmura.toUtf8() + "/%id%_%data%.zip\n");
    const auto w = AutomatyczneArchiwum::uruchom(o(k31Maja, true, 0));
    // With no firm set, %id% becomes "Firma podstawowa", and 31 May 2024 at 18:02:44 gives
    // "2024-05-31".
    const QString kopia = chmura + QStringLiteral("/Firma podstawowa_2024-05-31.zip");
    ASSERT_TRUE(QFile::exists(kopia));
    EXPECT_EQ(TestowyKorzen::czytaj(kopia), TestowyKorzen::czytaj(w.dzienne));
    // The next day fills %data% differently, so a second file appears beside the first. A second
    // run on the same day would aim at the same cloud name.
    AutomatyczneArchiwum::uruchom(o(k31Maja.addDays(1), true, 0));
    EXPECT_EQ(KorzenArchiwow::pliki(chmura).size(), 2);

    // An office firm with a source names its own file.
    publiczne().gFirma = QStringLiteral("Kowalski");
    publiczne().gFirmaZrodlo = QStringLiteral("/biuro/Kowalski.zip");
    const auto biuro = AutomatyczneArchiwum::uruchom(o(k31Maja, true, 0));
    // The firm's name also becomes a subfolder of the daily archives, which keeps them apart from
    // those of the basic firm.
    EXPECT_TRUE(biuro.dzienne.startsWith(k.dzienne() + QStringLiteral("Kowalski/")));
    EXPECT_TRUE(QFile::exists(chmura + QStringLiteral("/Kowalski_2024-05-31.zip")));
    // Both are global, and the runs below expect the basic firm again.
    publiczne().gFirma.clear();
    publiczne().gFirmaZrodlo.clear();
    EXPECT_TRUE(k.dialogi.shown().empty());

    // A folder in the way of the cloud file cannot be removed.
    const QString zajety = chmura + QStringLiteral("/zajety.zip");
    // Writing a file below this path makes "zajety.zip" a folder that is not empty, which removing
    // a file cannot clear away.
    k.zapisz(zajety + QStringLiteral("/w_srodku"), "x");
    k.opcje("ArchiwumChmura=tak\nArchiwumChmuraPlik=" + zajety.toUtf8() + "\n");
    AutomatyczneArchiwum::uruchom(o(k31Maja, true, 0));
    // The second kind of failure: the target's parent folder does not exist, and the copy does not
    // create it.
    k.opcje("ArchiwumChmura=tak\nArchiwumChmuraPlik=" + chmura.toUtf8() + "/nie-ma/plik.zip\n");
    const auto brak = AutomatyczneArchiwum::uruchom(o(k31Maja, true, 0));
    // A failed cloud copy is reported to the user but does not make the run a failure, since the
    // local archive was made.
    EXPECT_FALSE(brak.blad);
    // One message for each of the two runs, in the order of the runs. Each names the full path, so
    // the user can see which option to correct.
    EXPECT_EQ(k.dialogi.texts(DialogKind::Failure),
              (QStringList{QStringLiteral("Nie można usunąć pliku archiwum w chmurze \"") + zajety +
                               QStringLiteral("\". Sprawdź opcje archiwizacji."),
                           QStringLiteral("Nie można utworzyć pliku archiwum w chmurze \"") + chmura +
                               QStringLiteral("/nie-ma/plik.zip\". Sprawdź opcje archiwizacji.")}));
}

TEST(AutomatyczneArchiwumKatalogi, OfficeFirmsKeepTheirArchivesApart)
{
    // Created before the program folder is read, because the expected paths below are built on
    // that folder.
    KorzenArchiwow k;
    const QString program = publiczne().KatalogProgramu;
    // No firm uses the program's own archive folder, and a bare name adds a subfolder to it. A
    // full path moves the archives to the folder two levels above the firm:
    // "/srv/biuro/firmy/Nowak" gives "/srv/biuro/Archiwum", with "Nowak" again as the subfolder.
    const struct {
        QString gFirma, dzienny, miesieczny;
    } przypadki[] = {
        {QString(), program + QStringLiteral("/Archiwum/Dzienne/"),
         program + QStringLiteral("/Archiwum/Miesięczne/")},
        {QStringLiteral("Nowak"), program + QStringLiteral("/Archiwum/Dzienne/Nowak/"),
         program + QStringLiteral("/Archiwum/Miesięczne/Nowak/")},
        {QStringLiteral("/srv/biuro/firmy/Nowak"), QStringLiteral("/srv/biuro/Archiwum/Dzienne/Nowak/"),
         QStringLiteral("/srv/biuro/Archiwum/Miesięczne/Nowak/")},
    };
    for (const auto &p : przypadki) {
        // Names the case in the output, as the checks are the same for each row.
        SCOPED_TRACE(p.gFirma.toStdString());
        EXPECT_EQ(AutomatyczneArchiwum::katalogDzienny(p.gFirma), p.dzienny);
        EXPECT_EQ(AutomatyczneArchiwum::katalogMiesieczny(p.gFirma), p.miesieczny);
    }
}

} // namespace
