// The user's backup and the restore over the engines: identical data back,
// what a restore keeps, the year it opens, and a restore that stops when the
// archive of the current data fails.

#include "KorzenArchiwow.h"

#include "accounting/archives/OpcjeArchiwum.h"
#include "accounting/maintenance/AutomatyczneArchiwum.h"
#include "accounting/maintenance/BackDown.h"
#include "accounting/maintenance/BackUp.h"
#include "accounting/maintenance/Indeksowanie.h"
#include "accounting/shell/kreatory/UstawieniaPowiadomien.h"
#include "accounting/shell/okno/Okno.h"
#include "suite/application/archiwa/APPBACKFILE.h"
#include "suite/application/archiwa/AppBackDown.h"
#include "suite/core/archiwa/ZIP.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::wertola;
using namespace kl::wertola::test;

namespace {

// Gives the tests a main window and a firm with two years, a PDF, shared tables and a file name
// with a space and Polish letters, which must come through packing and unpacking unchanged.
class KopiaBezpieczenstwaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The restore refuses to run without a main window, so a real one is made and published
        // through the global pointer.
        okno = std::make_unique<Okno>(false);
        okno->Create();
        publiczne().GOkno = okno.get();
        k.zapisz(k.korzen() + QStringLiteral("Kontrola.dbf"), "kontrola");
        k.zapisz(k.korzen() + QStringLiteral("2023/klient.dbf"), "klienci 2023");
        k.zapisz(k.korzen() + QStringLiteral("2024/klient.dbf"), "klienci 2024");
        k.zapisz(k.korzen() + QStringLiteral("2024/Dokumenty/umowa.pdf"), "umowa");
        k.zapisz(k.korzen() + QStringLiteral("Tabele/wspolna.dbf"), "wspólne");
        k.zapisz(k.korzen() + QStringLiteral("Tabele/ząbek ó.txt"), "polskie litery");
        // The data version stamp, as every start leaves it.
        Indeksowanie(Value(), Value(false));
    }
    void TearDown() override
    {
        // The global pointer is cleared before the window is destroyed, so that it never points to
        // a dead object. The accounting year is reset as well because a restore sets it.
        publiczne().GOkno = nullptr;
        publiczne().RokKsiegowy = 0;
        okno.reset();
    }
    // The current data changed in every way a restore must undo.
    void zmienDane()
    {
        // One file altered, one added and one deleted: the restore has to overwrite the first,
        // remove the second and bring back the third.
        k.zapisz(k.korzen() + QStringLiteral("2024/klient.dbf"), "zmienione");
        k.zapisz(k.korzen() + QStringLiteral("2025/nowy.dbf"), "tylko bieżące");
        QFile::remove(k.korzen() + QStringLiteral("Tabele/wspolna.dbf"));
    }

    KorzenArchiwow k;
    std::unique_ptr<Okno> okno;
};

TEST_F(KopiaBezpieczenstwaTest, ABackupRestoresToAnIdenticalFirmFolder)
{
    // Two temporary files at different depths. The backup clears those lying directly in the
    // folder and leaves subfolders alone.
    k.zapisz(publiczne().KatalogProgramu + QStringLiteral("/Dane/Temp/roboczy.tmp"), "x");
    k.zapisz(publiczne().KatalogProgramu + QStringLiteral("/Dane/Temp/pod/zostaje.tmp"), "x");
    const QString zip = k.sciezka(QStringLiteral("reczna.zip"));
    // The constructor carries out the whole backup; the object is then asked only for the result.
    BackUp kopia(zip);
    ASSERT_TRUE(kopia.wykonana())
        << k.dialogi.texts(DialogKind::Failure).join(QLatin1Char('|')).toStdString();
    // The firm's reminder settings take the backup's date after packing:
    // the archive holds them as they were before.
    const QString przypomnienie = QDir(k.korzen()).relativeFilePath(ustawieniaPowiadomien::otworz().path());
    auto przed = KorzenArchiwow::drzewo(k.korzen());
    // The removal must find the file. Otherwise a wrong path would exclude nothing, and the
    // comparison below would fail for a reason hard to see.
    ASSERT_TRUE(przed.remove(przypomnienie));
    EXPECT_EQ(OpcjeArchiwum::wczytaj().ArchiwumOstatnie, QDate::currentDate());
    EXPECT_FALSE(QFile::exists(publiczne().KatalogProgramu + QStringLiteral("/Dane/Temp/roboczy.tmp")));
    EXPECT_TRUE(QFile::exists(publiczne().KatalogProgramu + QStringLiteral("/Dane/Temp/pod/zostaje.tmp")));

    zmienDane();
    BackDown b;
    // Skips the question about archiving the current data first, for which no answer is prepared
    // here.
    b.lPytajCzyPrzedPrzywroceniemUtworzycKopie = false;
    ASSERT_TRUE(b.przywroc(zip)) << k.dialogi.texts(DialogKind::Failure).join(QLatin1Char('|')).toStdString();
    auto po = KorzenArchiwow::drzewo(k.korzen());
    po.remove(przypomnienie);
    // Comparing whole trees also catches what should be gone, such as the file of 2025 that was
    // added after the backup.
    EXPECT_EQ(po, przed);
    // Restoring a backup made by hand leaves the object without a description record.
    EXPECT_FALSE(b.oAppBackFile.has_value());
    // Nothing of the restore's own is left beside the firm folder.
    EXPECT_EQ(QDir(k.sciezka(QStringLiteral("Program")))
                  .entryList({QStringLiteral(".Dane*")}, QDir::AllEntries | QDir::Hidden),
              QStringList());
}

TEST_F(KopiaBezpieczenstwaTest, ARestoreWhoseBackupFailsChangesNothing)
{
    const QString zip = k.sciezka(QStringLiteral("reczna.zip"));
    ASSERT_TRUE(BackUp(zip).wykonana());
    zmienDane();
    // Taken after the changes: a refused restore must leave the current data, not the state held
    // in the backup.
    const auto przed = KorzenArchiwow::drzewo(k.korzen());

    // The archive cannot be packed (7z with a password), or none is kept.
    AutomatyczneArchiwum::hasloArchiwow() = [] { return QStringLiteral("tajne"); };
    // The first setting makes the packing fail and the second yields no archive at all. The
    // restore must treat both as a missing backup and stop.
    for (const QByteArray &opcje : {QByteArray("ArchiwumFormat=7z\n"), QByteArray("ArchiwumDzienne=0\n")}) {
        SCOPED_TRACE(opcje.toStdString());
        k.opcje(opcje);
        // A yes to the offer of a backup makes the restore depend on its success.
        k.dialogi.answer(true);
        BackDown b;
        EXPECT_FALSE(b.przywroc(zip));
        EXPECT_EQ(KorzenArchiwow::drzewo(k.korzen()), przed);
        // The log keeps the dialogs of the earlier pass too, so the latest one is looked at.
        EXPECT_EQ(k.dialogi.texts(DialogKind::Question).last(), QString::fromUtf8(BackDown::PYTANIE_O_KOPIE));
        EXPECT_TRUE(
            k.dialogi.texts(DialogKind::Failure)
                .last()
                .startsWith(QStringLiteral("Nie udało się wykonać kopii bezpieczeństwa obecnych danych.")));
    }
    AutomatyczneArchiwum::hasloArchiwow() = nullptr;

    // With the archive made, the restore goes on.
    k.opcje("");
    k.dialogi.answer(true);
    BackDown b;
    ASSERT_TRUE(b.przywroc(zip));
    // Exactly one: the two refused attempts have left no archive behind.
    EXPECT_EQ(KorzenArchiwow::pliki(k.dzienne()).size(), 1);
    // The changed file is back to its content at the time of the backup, so the restore really ran
    // after the archive was made.
    EXPECT_EQ(TestowyKorzen::czytaj(k.korzen() + QStringLiteral("2024/klient.dbf")), "klienci 2024");
}

TEST_F(KopiaBezpieczenstwaTest, ADailyArchiveKeepsTheFirmsPicturesAndPdfsAnyOtherOnlyTheControlTable)
{
    AutomatyczneArchiwum::Parametry wymuszone;
    // Forces the daily archive and switches the monthly one off, as the run at exit does.
    wymuszone.lWymusDzienne = true;
    wymuszone.nTrybMiesieczny = 0;
    const auto dzienne = AutomatyczneArchiwum::uruchom(wymuszone);
    ASSERT_FALSE(dzienne.dzienne.isEmpty());
    const QString reczna = k.sciezka(QStringLiteral("reczna.zip"));
    QFile::remove(k.korzen() + QStringLiteral("2024/Dokumenty/umowa.pdf"));
    ASSERT_TRUE(BackUp(reczna).wykonana());

    const struct {
        QString archiwum;
        // Whether pictures and PDFs added after the archive was made outlive its restore.
        bool zostaja;
    } przypadki[] = {{dzienne.dzienne, true}, {reczna, false}};
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.archiwum.toStdString());
        // Written anew for each archive, since the restore before may have removed or replaced
        // them. The capital extension checks that pictures are recognised whatever the case of
        // their name.
        k.zapisz(k.korzen() + QStringLiteral("skan.JPG"), "skan");
        k.zapisz(k.korzen() + QStringLiteral("2024/Dokumenty/zalacznik.pdf"), "nowy");
        k.zapisz(k.korzen() + QStringLiteral("2024/notatka.txt"), "nowa");
        k.zapisz(k.korzen() + QStringLiteral("Kontrola.dbf"), "bieżąca");
        BackDown b;
        b.lPytajCzyPrzedPrzywroceniemUtworzycKopie = false;
        ASSERT_TRUE(b.przywroc(p.archiwum));
        // What is kept follows from the description record inside the archive and not from its
        // file name or folder.
        EXPECT_EQ(b.oAppBackFile.has_value() && b.oAppBackFile->lDzienne, p.zostaja);
        EXPECT_EQ(QFile::exists(k.korzen() + QStringLiteral("skan.JPG")), p.zostaja);
        EXPECT_EQ(QFile::exists(k.korzen() + QStringLiteral("2024/Dokumenty/zalacznik.pdf")), p.zostaja);
        // Neither a picture nor a PDF, so it goes in both cases although it is newer than the
        // archive.
        EXPECT_FALSE(QFile::exists(k.korzen() + QStringLiteral("2024/notatka.txt")));
        EXPECT_EQ(TestowyKorzen::czytaj(k.korzen() + QStringLiteral("2024/klient.dbf")), "klienci 2024");
        // The archive holds this table as "kontrola", yet the current content stays, whichever
        // archive is restored.
        EXPECT_EQ(TestowyKorzen::czytaj(k.korzen() + QStringLiteral("Kontrola.dbf")), "bieżąca");
        EXPECT_FALSE(QFile::exists(k.korzen() + APPBACKFILE::nazwaPliku()));
    }
}

TEST_F(KopiaBezpieczenstwaTest, WithoutTheCurrentYearTheNewestYearOpens)
{
    const QString zip = k.sciezka(QStringLiteral("lata.zip"));
    QDir(k.korzen() + QStringLiteral("2024")).removeRecursively();
    k.zapisz(k.korzen() + QStringLiteral("2021/klient.dbf"), "2021");
    // Outside the accepted range of years, so it must not be opened even when it is the only year
    // folder there is.
    k.zapisz(k.korzen() + QStringLiteral("1989/klient.dbf"), "za stary");
    ASSERT_TRUE(BackUp(zip).wykonana());
    // Points to a year that is neither on the disk nor in the archive, which forces the restore to
    // choose another. Of 2021 and 2023 it takes the later.
    publiczne().KatalogDanych = k.korzen() + QStringLiteral("2024/");
    BackDown b;
    b.lPytajCzyPrzedPrzywroceniemUtworzycKopie = false;
    ASSERT_TRUE(b.przywroc(zip));
    EXPECT_EQ(publiczne().RokKsiegowy, 2023);
    EXPECT_EQ(publiczne().KatalogDanych, k.korzen() + QStringLiteral("2023/"));

    // No year between 1990 and 2030: the current calendar year is made.
    for (const QString &rok : {QStringLiteral("2021"), QStringLiteral("2023")})
        QDir(k.korzen() + rok).removeRecursively();
    // Packed again to the same path, now with 1989 as the one year folder left.
    ASSERT_TRUE(BackUp(zip).wykonana());
    publiczne().KatalogDanych = k.korzen() + QStringLiteral("2023/");
    BackDown bezLat;
    bezLat.lPytajCzyPrzedPrzywroceniemUtworzycKopie = false;
    ASSERT_TRUE(bezLat.przywroc(zip));
    const int biezacy = QDate::currentDate().year();
    EXPECT_EQ(publiczne().RokKsiegowy, biezacy);
    EXPECT_TRUE(QFileInfo(k.korzen() + QString::number(biezacy)).isDir());
    // The old year is not opened, but its data are restored all the same.
    EXPECT_TRUE(QFile::exists(k.korzen() + QStringLiteral("1989/klient.dbf")));
}

TEST_F(KopiaBezpieczenstwaTest, TheEnginesConditionsAndTheOfficeMode)
{
    const QString zip = k.sciezka(QStringLiteral("reczna.zip"));
    publiczne().gFirma = QStringLiteral("Kowalski");
    // The flag is off for an office firm and on for the basic one, which is checked further down.
    EXPECT_FALSE(BackUp(zip).lSQL);
    {
        BackDown biuro;
        EXPECT_FALSE(biuro.lSQL);
        EXPECT_EQ(biuro.cOpis, QStringLiteral("Archiwum programu Księgowość"));
    }
    publiczne().gFirma.clear();

    // Without a main window the backup runs, the restore does not.
    publiczne().GOkno = nullptr;
    // Kept as a named object because two of its members are checked, the result and the flag.
    BackUp bezOkna(zip);
    EXPECT_TRUE(bezOkna.wykonana());
    EXPECT_TRUE(bezOkna.lSQL);
    {
        BackDown b;
        b.lPytajCzyPrzedPrzywroceniemUtworzycKopie = false;
        // The refusal shows a message too, the first of the three compared at the end.
        EXPECT_FALSE(b.przywroc(zip));
    }
    publiczne().GOkno = okno.get();

    // A module window open: neither runs.
    okno->dodajOkno(new QWidget);
    // Refused for the open window alone: the main window is back, and the same call worked a
    // moment ago without one.
    EXPECT_FALSE(BackUp(zip).wykonana());
    {
        BackDown b;
        b.lPytajCzyPrzedPrzywroceniemUtworzycKopie = false;
        EXPECT_FALSE(b.przywroc(zip));
    }
    const QString kopia = QStringLiteral("Należy zamknąć wszystkie okna, aby wykonać kopię bezpieczeństwa.");
    const QString przywracanie =
        QStringLiteral("Należy zamknąć wszystkie okna, aby wykonać przywracanie kopii bezpieczeństwa.");
    // The first text comes from the restore without a main window, which uses the same wording as
    // one with windows open. The other two come from the backup and the restore while the module
    // window is open.
    EXPECT_EQ(k.dialogi.texts(DialogKind::Failure), (QStringList{przywracanie, kopia, przywracanie}));
}

TEST_F(KopiaBezpieczenstwaTest, AHostileOrBrokenArchiveLeavesTheDataAsTheyAre)
{
    const auto przed = KorzenArchiwow::drzewo(k.korzen());
    const QString zly = k.sciezka(QStringLiteral("zly.zip"));
    // Plain text under a zip name, so the file exists but cannot be opened as an archive.
    k.zapisz(zly, "to nie jest archiwum");
    BackDown b;
    b.lPytajCzyPrzedPrzywroceniemUtworzycKopie = false;
    EXPECT_FALSE(b.przywroc(zly));
    // The other way to fail: there is no file at this path at all.
    EXPECT_FALSE(b.przywroc(k.sciezka(QStringLiteral("nie-ma.zip"))));
    EXPECT_EQ(KorzenArchiwow::drzewo(k.korzen()), przed);
    // One message for each attempt, so neither refusal goes unnoticed by the user.
    EXPECT_EQ(k.dialogi.texts(DialogKind::Failure).size(), 2);
}

} // namespace

namespace {

// An engine whose preparation clears the folder and then refuses: what it
// set aside must come back whole.
class OdmowaPoWyczyszczeniu : public AppBackDown {
public:
    // The engine works on the folder named in this base member, so it has to be set before
    // przywroc is called.
    explicit OdmowaPoWyczyszczeniu(const QString &cel) { cKatalogArchiwizacji = cel; }
    int wyczyszczone = 0;

protected:
    bool przygotowanieDoPrzywroceniaKopiiBezpieczenstwa() override
    {
        // The mask names what stays; everything else in the folder is set aside, not lost.
        usunZawartoscKatalogu(cKatalogArchiwizacji, {QStringLiteral("*.pdf")});
        // Counted at this very moment, because by the time przywroc returns the files are back and
        // the clearing can no longer be seen.
        wyczyszczone = int(KorzenArchiwow::drzewo(cKatalogArchiwizacji).size());
        // A false from the preparation stops the restore and starts the return of what was set
        // aside.
        return false;
    }
};

TEST_F(KopiaBezpieczenstwaTest, WhatThePreparationSetAsideComesBackWhenTheRestoreStops)
{
    const QString zip = k.sciezka(QStringLiteral("reczna.zip"));
    ASSERT_TRUE(BackUp(zip).wykonana());
    // Makes the current data differ from the archive, so that the last check can tell a rollback
    // from a restore that went through.
    zmienDane();
    const auto przed = KorzenArchiwow::drzewo(k.korzen());
    OdmowaPoWyczyszczeniu silnik(k.korzen());
    EXPECT_FALSE(silnik.przywroc(zip));
    // Only the kept PDF was left while the rest was set aside.
    EXPECT_EQ(silnik.wyczyszczone, 1);
    // The tree equals the changed data from just before the attempt: the altered file, the added
    // year and the missing shared table are as they were.
    EXPECT_EQ(KorzenArchiwow::drzewo(k.korzen()), przed);
}

} // namespace
