// The office mode: checking a firm out of a folder or .zip source and back in.

#include "TestowyKorzen.h"

#include "accounting/maintenance/ArchiwumFirmy.h"
#include "accounting/maintenance/Biuro.h"
#include "suite/functions/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::wertola;
using namespace kl::wertola::test;

namespace {

class BiuroTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        k.zapisz(k.sciezka(QStringLiteral("serwer/Kowalski/2024/klient.dbf")), "z serwera");
        ASSERT_TRUE(ArchiwumFirmy::utworz(k.sciezka(QStringLiteral("serwer/Kowalski")), zip(), nullptr));
        ustawAPPQUIT([this](int kod) { kody.append(kod); });
    }
    void TearDown() override { ustawAPPQUIT({}); }
    QString zip() const { return k.sciezka(QStringLiteral("serwer/Kowalski.zip")); }
    QString folder() const { return k.sciezka(QStringLiteral("serwer/Kowalski")); }

    TestowyKorzen k;
    ScriptedDialogs dialogi;
    QList<int> kody;
};

} // namespace

TEST_F(BiuroTest, ZipSourceIsWorkedOnLocallyAndSentBackWhole)
{
    publiczne().KatalogDanych = publiczne().KatalogKorzenia + QStringLiteral("2024/");
    Biuro::checkOut(zip(), false);
    ZmiennePubliczne &p = publiczne();
    EXPECT_EQ(p.gFirma, QStringLiteral("Kowalski"));
    EXPECT_EQ(p.gFirmaZrodlo, zip());
    const QString lokalny = p.KatalogProgramu + QStringLiteral("/Biuro/Kowalski/");
    EXPECT_EQ(p.KatalogKorzenia, lokalny);
    EXPECT_EQ(p.KatalogDanych, lokalny + QStringLiteral("2024/"));
    EXPECT_EQ(TestowyKorzen::czytaj(lokalny + QStringLiteral("2024/klient.dbf")), "z serwera");
    EXPECT_TRUE(QFile::exists(Biuro::plikBlokady(zip())));
    EXPECT_TRUE(dialogi.shown().empty());

    k.zapisz(lokalny + QStringLiteral("2024/klient.dbf"), "zmienione lokalnie");
    Biuro::checkIn();
    EXPECT_FALSE(QFile::exists(Biuro::plikBlokady(zip())));
    EXPECT_FALSE(QDir(lokalny).exists());
    EXPECT_EQ(dialogi.texts(DialogKind::Question), QStringList());
    const QString sprawdz = k.sciezka(QStringLiteral("sprawdz"));
    ASSERT_TRUE(ArchiwumFirmy::rozpakuj(zip(), sprawdz, nullptr));
    EXPECT_EQ(TestowyKorzen::czytaj(sprawdz + QStringLiteral("/2024/klient.dbf")), "zmienione lokalnie");
}

TEST_F(BiuroTest, OpenElsewhereAsksAndNoStopsTheProgram)
{
    k.zapisz(Biuro::plikBlokady(zip()), "INNY-KOMPUTER (anna)\n2026-01-01T10:00:00");
    dialogi.answer(false);
    try {
        Biuro::checkOut(zip(), false);
        FAIL() << "the program goes on";
    } catch (const FatalExit &f) {
        EXPECT_EQ(f.text, QStringLiteral("Program zatrzymany"));
    }
    ASSERT_EQ(dialogi.texts(DialogKind::Question).size(), 1);
    EXPECT_TRUE(dialogi.texts(DialogKind::Question)[0].endsWith(
        QStringLiteral("Czy mimo to chcesz otworzyć firmę?")));
    EXPECT_TRUE(dialogi.texts(DialogKind::Question)[0].contains(QStringLiteral("INNY-KOMPUTER (anna)")));
    dialogi.answer(true);
    Biuro::checkOut(zip(), false);
    EXPECT_EQ(publiczne().gFirma, QStringLiteral("Kowalski"));
}

TEST_F(BiuroTest, UnsentLocalDataOfferDownloadLocalWorkOrStop)
{
    Biuro::checkOut(zip(), false);
    const QString lokalny = publiczne().KatalogKorzenia;
    k.zapisz(lokalny + QStringLiteral("2024/klient.dbf"), "niewysłane");
    // The program ended without the check-in: the local copy stayed.
    QFile::remove(Biuro::plikBlokady(zip()));

    dialogi.answer(false); // work on the local data
    Biuro::checkOut(zip(), false);
    EXPECT_EQ(TestowyKorzen::czytaj(lokalny + QStringLiteral("2024/klient.dbf")), "niewysłane");
    const QString pytanie = dialogi.shown().back().text;
    EXPECT_TRUE(pytanie.contains(QStringLiteral("Wgraj dane z serwera")));
    EXPECT_TRUE(pytanie.contains(QStringLiteral("Pracuj na danych lokalnych")));
    EXPECT_TRUE(pytanie.contains(QStringLiteral("Przerwij")));

    dialogi.answerCancel();
    Biuro::checkOut(zip(), false);
    EXPECT_EQ(kody, QList<int>{1});

    // -i takes the existing local copy without asking.
    const size_t pytan = dialogi.shown().size();
    Biuro::checkOut(zip(), true);
    EXPECT_EQ(dialogi.shown().size(), pytan);
    EXPECT_EQ(TestowyKorzen::czytaj(lokalny + QStringLiteral("2024/klient.dbf")), "niewysłane");

    dialogi.answer(true); // download from the server
    Biuro::checkOut(zip(), false);
    EXPECT_EQ(TestowyKorzen::czytaj(lokalny + QStringLiteral("2024/klient.dbf")), "z serwera");
}

TEST_F(BiuroTest, ServerChangedMeanwhileAsksBeforeOverwriting)
{
    Biuro::checkOut(zip(), false);
    const QString lokalny = publiczne().KatalogKorzenia;
    // Another computer checked in in the meantime.
    k.zapisz(zip() + QStringLiteral(".wersja"), "7");
    const QByteArray naSerwerze = TestowyKorzen::czytaj(zip());
    dialogi.answer(false);
    Biuro::checkIn();
    EXPECT_TRUE(dialogi.texts(DialogKind::Question)[0].endsWith(
        QStringLiteral("Czy chcesz nadpisać dane na serwerze swoimi danymi?")));
    EXPECT_EQ(TestowyKorzen::czytaj(zip()), naSerwerze);
    EXPECT_TRUE(QDir(lokalny).exists());
    EXPECT_FALSE(QFile::exists(Biuro::plikBlokady(zip())));

    // With the check-in to be skipped nothing happens at all.
    publiczne().lPominCheckInFirmy = true;
    Biuro::checkIn();
    EXPECT_EQ(dialogi.texts(DialogKind::Question).size(), 1);
}

TEST_F(BiuroTest, FolderSourceIsWorkedOnInPlaceUnlessTheOfficeAsksForALocalCopy)
{
    Biuro::checkOut(folder(), false);
    EXPECT_EQ(publiczne().KatalogKorzenia, folder() + QLatin1Char('/'));
    EXPECT_TRUE(QFile::exists(folder() + QStringLiteral("/Biuro.lck")));
    Biuro::checkIn();
    EXPECT_FALSE(QFile::exists(folder() + QStringLiteral("/Biuro.lck")));
    EXPECT_TRUE(QFile::exists(folder() + QStringLiteral("/2024/klient.dbf")));

    k.zapisz(publiczne().KatalogProgramu + QStringLiteral("/Biuro/Biuro.ini"),
             "[Inne]\nPracujNaLokalnejKopiiDanych=tak\n");
    Biuro::checkOut(folder(), false);
    EXPECT_TRUE(publiczne().BiuroNaLokalnejKopiiDanych);
    const QString lokalny = publiczne().KatalogKorzenia;
    EXPECT_EQ(lokalny, publiczne().KatalogProgramu + QStringLiteral("/Biuro/Kowalski/"));
    k.zapisz(lokalny + QStringLiteral("2024/klient.dbf"), "lokalnie");
    Biuro::checkIn();
    EXPECT_EQ(TestowyKorzen::czytaj(folder() + QStringLiteral("/2024/klient.dbf")), "lokalnie");
    EXPECT_FALSE(QDir(lokalny).exists());
}

TEST_F(BiuroTest, FtpAndMissingSourcesAreReported)
{
    Biuro::checkOut(QStringLiteral("ftp://serwer/Kowalski.zip"), false);
    EXPECT_EQ(dialogi.texts(DialogKind::Failure),
              QStringList{QStringLiteral("Nie można pobrać danych z serwera FTP")});
    EXPECT_TRUE(publiczne().gFirma.isEmpty());
    Biuro::checkOut(k.sciezka(QStringLiteral("nie-ma.zip")), false);
    EXPECT_EQ(dialogi.texts(DialogKind::Failure).size(), 2);
    EXPECT_TRUE(publiczne().gFirma.isEmpty());
    // A source with a password never shows it.
    Biuro::checkOut(QStringLiteral("smb://jan:tajne@serwer/Kowalski"), false);
    const QStringList bledy = dialogi.texts(DialogKind::Failure);
    ASSERT_EQ(bledy.size(), 3);
    EXPECT_FALSE(bledy.last().contains(QStringLiteral("tajne"))) << bledy.last().toStdString();
    EXPECT_TRUE(bledy.last().contains(QStringLiteral("serwer/Kowalski"))) << bledy.last().toStdString();
}
