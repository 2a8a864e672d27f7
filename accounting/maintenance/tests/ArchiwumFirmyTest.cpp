// The firm's .zip archives and the restore and manual backup built on them.

#include "TestowyKorzen.h"

#include "accounting/maintenance/ArchiwumFirmy.h"
#include "accounting/maintenance/BackDown.h"
#include "accounting/maintenance/BackUp.h"
#include "accounting/shell/kreatory/UstawieniaPowiadomien.h"
#include "suite/core/options/OPCJERDZENIA.h"
#include "suite/functions/ScriptedDialogs.h"

#include <QDate>

#include <archive.h>
#include <archive_entry.h>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::wertola;
using namespace kl::wertola::test;

namespace {

// A zip with one entry of the name and kind given, as a hostile archive
// would carry it.
void zlyZip(const QString &plik, const char *nazwa, mode_t typ, const char *link = nullptr)
{
    archive *a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_open_filename(a, QFile::encodeName(plik).constData());
    for (const char *n : {"dobry.txt", nazwa}) {
        archive_entry *e = archive_entry_new();
        archive_entry_set_pathname(e, n);
        const bool zly = n == nazwa;
        archive_entry_set_filetype(e, zly ? typ : AE_IFREG);
        archive_entry_set_perm(e, 0644);
        if (zly && link)
            archive_entry_set_symlink(e, link);
        archive_entry_set_size(e, (zly && link) ? 0 : 3);
        archive_write_header(a, e);
        if (!(zly && link))
            archive_write_data(a, "abc", 3);
        archive_entry_free(e);
    }
    archive_write_close(a);
    archive_write_free(a);
}

} // namespace

TEST(ArchiwumFirmy, RoundTripKeepsTheTreeAndAFailedWriteKeepsTheOldArchive)
{
    TestowyKorzen k;
    k.zapisz(k.korzen() + QStringLiteral("2024/klient.dbf"), "dane 2024");
    k.zapisz(k.korzen() + QStringLiteral("Tabele/ząb.txt"), "polskie litery");
    k.zapisz(k.korzen() + QStringLiteral("Kontrola.dbf"), "kontrola");
    const QString zip = k.sciezka(QStringLiteral("kopia.zip"));
    QString blad;
    ASSERT_TRUE(ArchiwumFirmy::utworz(k.korzen(), zip, &blad)) << blad.toStdString();
    QStringList nazwy;
    ASSERT_TRUE(ArchiwumFirmy::sprawdz(zip, &nazwy, &blad));
    EXPECT_TRUE(nazwy.contains(QStringLiteral("Tabele/ząb.txt")));
    const QString cel = k.sciezka(QStringLiteral("rozpakowane"));
    ASSERT_TRUE(ArchiwumFirmy::rozpakuj(zip, cel, &blad)) << blad.toStdString();
    EXPECT_EQ(TestowyKorzen::czytaj(cel + QStringLiteral("/2024/klient.dbf")), "dane 2024");
    EXPECT_EQ(TestowyKorzen::czytaj(cel + QStringLiteral("/Tabele/ząb.txt")), "polskie litery");

    const QByteArray przed = TestowyKorzen::czytaj(zip);
    EXPECT_FALSE(ArchiwumFirmy::utworz(k.sciezka(QStringLiteral("nie-ma")), zip, &blad));
    EXPECT_FALSE(blad.isEmpty());
    EXPECT_EQ(TestowyKorzen::czytaj(zip), przed);
    // No temporary file is left beside it.
    EXPECT_EQ(
        QDir(k.sciezka(QString())).entryList({QStringLiteral(".archiwum-*")}, QDir::Files | QDir::Hidden),
        QStringList());
}

TEST(ArchiwumFirmy, EntriesThatWouldLeaveTheFolderRefuseTheWholeArchive)
{
    TestowyKorzen k;
    const struct {
        const char *nazwa;
        mode_t typ;
        const char *link;
    } zle[] = {
        {"../poza.txt", AE_IFREG, nullptr},   {"a/../../poza.txt", AE_IFREG, nullptr},
        {"/etc/poza.txt", AE_IFREG, nullptr}, {"C:/poza.txt", AE_IFREG, nullptr},
        {"link", AE_IFLNK, "/etc/passwd"},
    };
    for (const auto &z : zle) {
        SCOPED_TRACE(z.nazwa);
        const QString zip = k.sciezka(QStringLiteral("zly.zip"));
        QFile::remove(zip);
        zlyZip(zip, z.nazwa, z.typ, z.link);
        const QString cel = k.sciezka(QStringLiteral("cel"));
        QDir(cel).removeRecursively();
        QString blad;
        EXPECT_FALSE(ArchiwumFirmy::rozpakuj(zip, cel, &blad));
        EXPECT_TRUE(blad.contains(QString::fromUtf8(z.nazwa))) << blad.toStdString();
        // Not even the harmless entry before it was written.
        EXPECT_FALSE(QFile::exists(cel + QStringLiteral("/dobry.txt")));
        EXPECT_FALSE(QFile::exists(k.sciezka(QStringLiteral("poza.txt"))));
    }
    EXPECT_TRUE(ArchiwumFirmy::bezpiecznaNazwa(QStringLiteral("2024/..dane/x..dbf")));
}

// The restore needs the main window, with no module window open.
struct OknoProgramuTestu {
    OknoProgramuTestu(const TestowyKorzen &k)
    {
        Opcje() = std::make_shared<OPCJERDZENIA>(k.sciezka(QStringLiteral("Opcje.ini")));
        okno = std::make_unique<Okno>(false);
        okno->Create();
        publiczne().GOkno = okno.get();
    }
    ~OknoProgramuTestu()
    {
        publiczne().GOkno = nullptr;
        okno.reset();
        Opcje().reset();
    }
    std::unique_ptr<Okno> okno;
};

TEST(BackDown, RestoreReplacesTheDataButKeepsTheControlTable)
{
    TestowyKorzen k;
    ScriptedDialogs dialogi;
    OknoProgramuTestu glowne(k);
    k.zapisz(k.korzen() + QStringLiteral("2024/klient.dbf"), "z archiwum");
    k.zapisz(k.korzen() + QStringLiteral("Kontrola.dbf"), "kontrola z archiwum");
    const QString zip = k.sciezka(QStringLiteral("kopia.zip"));
    ASSERT_TRUE(ArchiwumFirmy::utworz(k.korzen(), zip, nullptr));
    QDir(k.korzen()).removeRecursively();
    k.zapisz(k.korzen() + QStringLiteral("2024/klient.dbf"), "bieżące");
    k.zapisz(k.korzen() + QStringLiteral("2025/nowy.dbf"), "tylko bieżące");
    k.zapisz(k.korzen() + QStringLiteral("Kontrola.dbf"), "kontrola bieżąca");

    BackDown b;
    b.lPytajCzyPrzedPrzywroceniemUtworzycKopie = false;
    ASSERT_TRUE(b.przywroc(zip));
    EXPECT_EQ(TestowyKorzen::czytaj(k.korzen() + QStringLiteral("2024/klient.dbf")), "z archiwum");
    EXPECT_FALSE(QFile::exists(k.korzen() + QStringLiteral("2025/nowy.dbf")));
    EXPECT_EQ(TestowyKorzen::czytaj(k.korzen() + QStringLiteral("Kontrola.dbf")), "kontrola bieżąca");
    EXPECT_EQ(dialogi.texts(DialogKind::Notice),
              QStringList{QStringLiteral("Dane zostały przywrócone z archiwum.")});

    // A hostile archive leaves the data as they are.
    zlyZip(zip, "../../poza.txt", AE_IFREG);
    EXPECT_FALSE(b.przywroc(zip));
    EXPECT_EQ(TestowyKorzen::czytaj(k.korzen() + QStringLiteral("2024/klient.dbf")), "z archiwum");
    EXPECT_EQ(dialogi.texts(DialogKind::Failure).size(), 1);

    // A restore done, the window's closing is no cancel.
    int anulowane = 0;
    const Value licz = Value::block([&](const ValueList &) {
        ++anulowane;
        return Value();
    });
    b.bAnuluj = licz;
    ASSERT_TRUE(b.okno());
    b.okno()->close();
    EXPECT_EQ(anulowane, 0);

    // The cancel button and the close box run the caller's block, once.
    BackDown przycisk;
    przycisk.bAnuluj = licz;
    przycisk.anuluj();
    EXPECT_EQ(anulowane, 1);
    BackDown zamkniecie;
    zamkniecie.bAnuluj = licz;
    ASSERT_TRUE(zamkniecie.okno());
    zamkniecie.okno()->close();
    EXPECT_EQ(anulowane, 2);
}

TEST(BackDown, OffersABackupOfTheCurrentDataFirst)
{
    TestowyKorzen k;
    ScriptedDialogs dialogi;
    OknoProgramuTestu glowne(k);
    k.zapisz(k.korzen() + QStringLiteral("a.txt"), "A");
    const QString zip = k.sciezka(QStringLiteral("kopia.zip"));
    ASSERT_TRUE(ArchiwumFirmy::utworz(k.korzen(), zip, nullptr));
    BackDown b;
    dialogi.answer(false);
    EXPECT_TRUE(b.przywroc(zip));
    EXPECT_EQ(
        dialogi.texts(DialogKind::Question),
        QStringList{QStringLiteral("Przed przywróceniem kopii bezpieczeństwa zalecane jest utworzenie "
                                   "automatycznej kopii bezpieczeństwa.\r\n\r\nCzy chcesz teraz wykonać "
                                   "kopię bezpieczeństwa?")});
    EXPECT_EQ(dialogi.pendingAnswers(), 0u);
}

TEST(BackUp, WritesTheArchiveAndRecordsTodayAsTheLastBackup)
{
    TestowyKorzen k;
    ScriptedDialogs dialogi;
    k.zapisz(k.korzen() + QStringLiteral("2024/klient.dbf"), "dane");
    const QString zip = k.sciezka(QStringLiteral("reczna"));
    BackUp b(zip);
    ASSERT_TRUE(b.wykonana()) << dialogi.texts(DialogKind::Failure).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(b.archiwum(), zip + QStringLiteral(".zip"));
    QStringList nazwy;
    ASSERT_TRUE(ArchiwumFirmy::sprawdz(b.archiwum(), &nazwy, nullptr));
    EXPECT_TRUE(nazwy.contains(QStringLiteral("2024/klient.dbf")));
    namespace u = ustawieniaPowiadomien;
    EXPECT_EQ(u::otworz().get(u::Archiwum, u::Ostatnie), u::tekstDaty(QDate::currentDate()));
}

TEST(BackUp, WaitsUntilTheMainWindowHasNoWorkingWindowOpen)
{
    TestowyKorzen k;
    ScriptedDialogs dialogi;
    Opcje() = std::make_shared<OPCJERDZENIA>(k.sciezka(QStringLiteral("Opcje.ini")));
    auto okno = std::make_unique<Okno>(false);
    okno->Create();
    publiczne().GOkno = okno.get();
    auto *modul = new QWidget;
    modul->setWindowTitle(QStringLiteral("Kontrahenci"));
    okno->dodajOkno(modul);
    ASSERT_EQ(okno->IloscOkien(), 1);
    const QString zip = k.sciezka(QStringLiteral("reczna.zip"));
    BackUp b(zip);
    EXPECT_FALSE(b.wykonana());
    EXPECT_FALSE(QFile::exists(zip));
    EXPECT_EQ(
        dialogi.texts(DialogKind::Failure),
        QStringList{QStringLiteral("Należy zamknąć wszystkie okna, aby wykonać kopię bezpieczeństwa.")});
    publiczne().GOkno = nullptr;
    okno.reset();
    Opcje().reset();
}
