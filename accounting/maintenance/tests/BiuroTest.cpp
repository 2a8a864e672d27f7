// The office mode: checking a firm out of a folder or a .zip archive into a
// working copy, the office lock, the found-local-data choice, and back in.

#include "PomocnicyBiura.h"
#include "TestowyKorzen.h"

#include "accounting/maintenance/ArchiwumFirmy.h"
#include "accounting/maintenance/Biuro.h"
#include "accounting/office/OknoDanychLokalnych.h"
#include "runtime/dbf/DbfTable.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/biuro/LOCKFILE.h"
#include "suite/core/logowanie/LOGOWANIE.h"
#include "suite/core/widgets/OknoModalne.h"
#include "suite/core/widgets/PolozenieOdDolu.h"
#include "suite/functions/ScriptedDialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace kl;
using namespace kl::wertola;
using namespace kl::wertola::test;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

class BiuroTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_rdzen = p().KatalogRdzenia;
        p().KatalogRdzenia = p().KatalogProgramu + QStringLiteral("/Rdzen/WL/");
        p().gFirma.clear();
        p().gFirmaZrodlo.clear();
        k.zapisz(k.sciezka(QStringLiteral("dane/Tabele/firma.dbf")), "z serwera");
        k.zapisz(k.sciezka(QStringLiteral("dane/2024/dok.dbf")), "rok 2024");
        ASSERT_TRUE(ArchiwumFirmy::utworz(k.sciezka(QStringLiteral("dane")), zip(), nullptr));
    }
    static ZmiennePubliczne &p() { return publiczne(); }
    QString biuro() const { return p().KatalogProgramu + QStringLiteral("/Biuro"); }
    QString zip() const { return biuro() + QStringLiteral("/Kowalski.zip"); }
    QString lck() const { return biuro() + QStringLiteral("/Kowalski.lck"); }
    QString kopia() const { return p().KatalogProgramu + QStringLiteral("/BiuroLokalne/Kowalski"); }
    QByteArray wArchiwum(const QString &nazwa) { return zArchiwum(k, zip(), nazwa); }
    // The program ended after a check-out, without the check-in.
    static void koniecBezCheckIn()
    {
        p().gFirma.clear();
        p().gFirmaZrodlo.clear();
    }

    void TearDown() override
    {
        p().KatalogRdzenia = m_rdzen;
        LOGOWANIE::ustawUzytkownika({});
    }

    TestowyKorzen k;
    ScriptedDialogs dialogi;
    QString m_rdzen;
};

} // namespace

TEST_F(BiuroTest, ArchiveRoundTripTakesAndReleasesTheLock)
{
    Biuro::checkOut(QStringLiteral("Kowalski.zip"), false);
    EXPECT_EQ(p().gFirma, QStringLiteral("Kowalski"));
    EXPECT_EQ(p().gFirmaZrodlo, zip());
    EXPECT_EQ(p().KatalogKorzenia, kopia() + QLatin1Char('/'));
    EXPECT_EQ(p().KatalogDanych, p().KatalogKorzenia);
    EXPECT_EQ(TestowyKorzen::czytaj(kopia() + QStringLiteral("/Tabele/firma.dbf")), "z serwera");
    EXPECT_TRUE(dialogi.shown().empty());
    std::unique_ptr<LOCKFILE> lock = LOCKFILE::load(lck());
    ASSERT_TRUE(lock);
    ASSERT_TRUE(Biuro::oLockFile());
    EXPECT_EQ(lock->uuid, Biuro::oLockFile()->uuid);
    EXPECT_EQ(lock->host, LOCKFILE::tenKomputer());
    EXPECT_FALSE(lock->date.isEmpty());

    k.zapisz(kopia() + QStringLiteral("/Tabele/firma.dbf"), "zmienione lokalnie");
    Biuro::checkIn();
    EXPECT_TRUE(dialogi.shown().empty()) << "the lock is this program's own: no question";
    EXPECT_EQ(wArchiwum(QStringLiteral("Tabele/firma.dbf")), "zmienione lokalnie");
    EXPECT_EQ(wArchiwum(QStringLiteral("2024/dok.dbf")), "rok 2024");
    EXPECT_FALSE(QFileInfo::exists(kopia()));
    EXPECT_FALSE(QFileInfo::exists(lck()));
    EXPECT_TRUE(QFileInfo::exists(zip()));
}

TEST_F(BiuroTest, SourceFormsAreCleanedAndClassified)
{
    const QString folder = k.sciezka(QStringLiteral("dane"));
    struct Przypadek {
        QString zrodlo;
        QString korzen;
        QString firma;
        QString zrodloPo;
        QString uzytkownik;
    } przypadki[] = {
        {QStringLiteral("\"") + folder + QStringLiteral("\""),
         folder + QLatin1Char('/'),
         QStringLiteral("dane"),
         folder,
         {}},
        {QStringLiteral("anna@") + folder, folder + QLatin1Char('/'), QStringLiteral("dane"), folder,
         QStringLiteral("anna")},
        {QStringLiteral("Firma1"),
         biuro() + QStringLiteral("/Firma1/"),
         QStringLiteral("Firma1"),
         biuro() + QStringLiteral("/Firma1"),
         {}},
        {folder + QStringLiteral(".zip.bak"),
         folder + QStringLiteral(".zip.bak/"),
         QStringLiteral("dane.zip.bak"),
         folder + QStringLiteral(".zip.bak"),
         {}},
        {QStringLiteral("\"") + biuro() + QStringLiteral("/Kow\"alski.ZIP"),
         kopia() + QLatin1Char('/'),
         QStringLiteral("Kowalski"),
         biuro() + QStringLiteral("/Kowalski.ZIP"),
         {}},
    };
    QFile::rename(zip(), biuro() + QStringLiteral("/Kowalski.ZIP"));
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.zrodlo.toStdString());
        LOGOWANIE::ustawUzytkownika({});
        koniecBezCheckIn();
        Biuro::checkOut(c.zrodlo, true);
        EXPECT_EQ(p().KatalogKorzenia, c.korzen);
        EXPECT_EQ(p().gFirma, c.firma);
        EXPECT_EQ(p().gFirmaZrodlo, c.zrodloPo);
        EXPECT_EQ(LOGOWANIE::uzytkownik(), c.uzytkownik);
    }
    // A folder is worked on in place: no lock, nothing sent back, nothing removed.
    EXPECT_TRUE(QFileInfo::exists(biuro() + QStringLiteral("/Kowalski.lck")));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral(".lck")));
    koniecBezCheckIn();
    Biuro::checkOut(folder, false);
    Biuro::checkIn();
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Tabele/firma.dbf")));
    EXPECT_TRUE(dialogi.shown().empty());
}

TEST_F(BiuroTest, TraceShowsTheSourceWithItsQuotesAndNoPassword)
{
    DIAGNOSTYKA().wyczysc();
    DIAGNOSTYKA().wlacz(true);
    Biuro::checkOut(QStringLiteral("\"") + zip() + QStringLiteral("\""), false);
    const QString ftp = QStringLiteral("ftp://jan:tajne@127.0.0.1:1/biuro/Nowak.zip");
    koniecBezCheckIn();
    fatalny([&] { Biuro::checkOut(ftp, false); });
    DIAGNOSTYKA().wlacz(false);
    const QStringList linie = DIAGNOSTYKA().linie();
    EXPECT_TRUE(linie.contains(QStringLiteral("+Biuro():checkOut(\"\"") + zip() + QStringLiteral("\"\")")))
        << linie.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(
        linie.contains(QStringLiteral("+Biuro():checkOut(\"ftp://jan:***@127.0.0.1:1/biuro/Nowak.zip\")")));
    for (const QString &l : linie)
        EXPECT_FALSE(l.contains(QStringLiteral("tajne"))) << l.toStdString();
    for (const ShownDialog &d : dialogi.shown())
        EXPECT_FALSE(d.text.contains(QStringLiteral("tajne"))) << d.text.toStdString();
}

TEST_F(BiuroTest, AFoundLockAsksWithItsHostAndNoStops)
{
    auto inna = LOCKFILE::nowa();
    inna->host = QStringLiteral("KSIEGOWA-2");
    ASSERT_TRUE(inna->save(lck()));
    const QString pytanie =
        QStringLiteral("Dane firmy \"Kowalski\" zostały już otwarte na komputerze \"KSIEGOWA-2\".") + kCrLf +
        QStringLiteral("Dane wprowadzone na innym komputerze, a nie zatwierdzone mogą zostać "
                       "utracone.") +
        kCrLf + QStringLiteral("Czy mimo to chcesz otworzyć firmę?");
    dialogi.answer(false);
    EXPECT_EQ(fatalny([&] { Biuro::checkOut(zip(), false); }), QStringLiteral("Program zatrzymany"));
    EXPECT_EQ(dialogi.texts(DialogKind::Question), QStringList{pytanie});
    EXPECT_EQ(LOCKFILE::load(lck())->uuid, inna->uuid) << "the found lock stays";
    EXPECT_TRUE(p().gFirma.isEmpty());

    dialogi.answer(true);
    Biuro::checkOut(zip(), false);
    EXPECT_NE(LOCKFILE::load(lck())->uuid, inna->uuid);
    EXPECT_EQ(LOCKFILE::load(lck())->uuid, Biuro::oLockFile()->uuid);
}

TEST_F(BiuroTest, ACopyOpenOnThisComputerStopsTheCheckOut)
{
    Biuro::checkOut(zip(), false);
    koniecBezCheckIn();
    const QString kontrola = kopia() + QStringLiteral("/Kontrola.dbf");
    {
        auto t = dbf::DbfTable::create(kontrola, {dbf::Field::text(QStringLiteral("PROGRAM"), 10)},
                                       dbf::MemoKind::None);
        ASSERT_TRUE(t) << t.error.toStdString();
    }
    auto otwarta = dbf::DbfTable::open(kontrola, {dbf::Share::Shared, false});
    ASSERT_TRUE(otwarta);
    ASSERT_TRUE(otwarta.table->lockFile(std::chrono::milliseconds(0)));
    const QByteArray blokada = TestowyKorzen::czytaj(lck());
    EXPECT_EQ(fatalny([&] { Biuro::checkOut(zip(), true); }),
              QStringLiteral("Program jest już otwarty dla wybranej firmy"));
    EXPECT_EQ(TestowyKorzen::czytaj(lck()), blokada) << "nothing changed";
    otwarta.table->close();
    dialogi.answer(true);
    Biuro::checkOut(zip(), true); // the left lock is this computer's own, and still asks
    EXPECT_TRUE(dialogi.texts(DialogKind::Question)[0].contains(LOCKFILE::tenKomputer()));
}

TEST_F(BiuroTest, FoundLocalDataOfferServerLocalOrStop)
{
    Biuro::checkOut(zip(), false);
    k.zapisz(kopia() + QStringLiteral("/Tabele/firma.dbf"), "niewysłane");
    k.zapisz(kopia() + QStringLiteral("/tylko-lokalnie.txt"), "x");
    k.zapisz(kopia() + QStringLiteral("/2024/a.cdx"), "indeks");
    koniecBezCheckIn();
    QFile::remove(lck());

    Widziane widziane;
    odpowiedz(Qt::Key_F5, &widziane);
    Biuro::checkOut(zip(), false);
    ASSERT_TRUE(widziane.pokazane);
    EXPECT_EQ(widziane.tytul, QStringLiteral("Odnaleziono dane firmy"));
    EXPECT_EQ(widziane.yNaglowka, 230 - 25) << "the window is 230 high";
    EXPECT_EQ(widziane.przyciski, (QList<int>{35, 35, 35}));
    EXPECT_TRUE(widziane.napisy.contains(
        QStringLiteral("Na lokalnym komputerze odnaleziono dane firmy \"Kowalski\",")));
    EXPECT_TRUE(widziane.napisy.contains(QStringLiteral("Liczba plików: 2"))) << "the server's two files";
    EXPECT_TRUE(widziane.napisy.contains(QStringLiteral("Liczba plików: 3"))) << "local, the index left out";
    EXPECT_FALSE(widziane.napisy.contains(QStringLiteral("są niekompletne")));
    EXPECT_EQ(widziane.napisy
                  .filter(QRegularExpression(
                      QStringLiteral("^Dane z: \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d$")))
                  .size(),
              2)
        << widziane.napisy.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(TestowyKorzen::czytaj(kopia() + QStringLiteral("/Tabele/firma.dbf")), "niewysłane");

    koniecBezCheckIn();
    widziane = {};
    odpowiedz(Qt::Key_F2, &widziane);
    dialogi.answer(true); // this computer's lock of the run before
    Biuro::checkOut(zip(), false);
    EXPECT_TRUE(widziane.pokazane);
    EXPECT_EQ(TestowyKorzen::czytaj(kopia() + QStringLiteral("/Tabele/firma.dbf")), "z serwera");
    EXPECT_TRUE(QFileInfo::exists(kopia() + QStringLiteral("/tylko-lokalnie.txt"))) << "unpacked over";

    for (int klawisz : {int(Qt::Key_Return), 0}) {
        koniecBezCheckIn();
        widziane = {};
        odpowiedz(klawisz, &widziane);
        dialogi.answer(true);
        EXPECT_EQ(fatalny([&] { Biuro::checkOut(zip(), false); }), QStringLiteral("Program zatrzymany"));
        EXPECT_TRUE(widziane.pokazane);
        EXPECT_TRUE(LOCKFILE::load(lck())) << "this computer's new lock stays";
        EXPECT_TRUE(QFileInfo::exists(kopia() + QStringLiteral("/Tabele/firma.dbf")));
    }

    // -i: no window, no download; the lock is still replaced by a new one.
    koniecBezCheckIn();
    k.zapisz(kopia() + QStringLiteral("/Tabele/firma.dbf"), "lokalne");
    const QString stara = LOCKFILE::load(lck())->uuid;
    dialogi.answer(true);
    Biuro::checkOut(zip(), true);
    EXPECT_EQ(TestowyKorzen::czytaj(kopia() + QStringLiteral("/Tabele/firma.dbf")), "lokalne");
    EXPECT_NE(LOCKFILE::load(lck())->uuid, stara);
}

TEST_F(BiuroTest, AnIncompleteCopyShowsTheTallWindow)
{
    Biuro::checkOut(zip(), false);
    koniecBezCheckIn();
    QDir(kopia() + QStringLiteral("/Tabele")).removeRecursively();
    QFile::remove(lck());
    Widziane widziane;
    odpowiedz(Qt::Key_F5, &widziane);
    Biuro::checkOut(zip(), false);
    EXPECT_EQ(widziane.yNaglowka, 270 - 25) << "the window is 270 high";
    EXPECT_EQ(widziane.przyciski, (QList<int>{35, 35, 35}));
    EXPECT_TRUE(widziane.napisy.contains(QStringLiteral("Dane lokalne najprawdopodobniej")));
    EXPECT_TRUE(widziane.napisy.contains(QStringLiteral("są niekompletne")));
}

TEST_F(BiuroTest, CheckInConflictsAskBeforeOverwriting)
{
    const QString glowa = QStringLiteral("Wersja danych została zmieniona w między czasie, lub ktoś może "
                                         "edytować dane. Twoje dane mogą zostać "
                                         "utracone, lub możesz nadpisać dane. ");
    const QString koniec =
        kCrLf + kCrLf + QStringLiteral("Czy chcesz nadpisać dane na serwerze swoimi danymi?") + kCrLf +
        kCrLf +
        QStringLiteral(
            "Tak - dane na serwerze zostaną nadpisane, ale inna osoba pracująca równolegle na tych "
            "danych może je nadpisać.") +
        kCrLf +
        QStringLiteral(
            "Nie - dane na serwerze nie zostaną nadpisane, dane zmienione lokalnie zostaną utracone.");

    // The lock was removed meanwhile; yes sends.
    Biuro::checkOut(zip(), false);
    k.zapisz(kopia() + QStringLiteral("/Tabele/firma.dbf"), "pierwsze");
    QFile::remove(lck());
    dialogi.answer(true);
    Biuro::checkIn();
    EXPECT_EQ(dialogi.texts(DialogKind::Question).value(0),
              glowa + kCrLf +
                  QStringLiteral("Nie można ustalić, która wersja została otwarta ostatnio na serwerze.") +
                  koniec);
    EXPECT_EQ(wArchiwum(QStringLiteral("Tabele/firma.dbf")), "pierwsze");
    EXPECT_FALSE(QFileInfo::exists(kopia()));

    // Another computer opened the firm since; no drops the local changes and its lock.
    koniecBezCheckIn();
    Biuro::checkOut(zip(), false);
    k.zapisz(kopia() + QStringLiteral("/Tabele/firma.dbf"), "drugie");
    auto inna = LOCKFILE::nowa();
    inna->host = QStringLiteral("KSIEGOWA-2");
    inna->date = QStringLiteral("2026-01-05 10:00:00");
    ASSERT_TRUE(inna->save(lck()));
    dialogi.answer(false);
    Biuro::checkIn();
    EXPECT_EQ(dialogi.texts(DialogKind::Question).value(1),
              glowa + kCrLf + QStringLiteral("Dane na serwerze są teraz otwarte na komputerze KSIEGOWA-2.") +
                  kCrLf + QStringLiteral("Dane zostały pobrane 2026-01-05 10:00:00") + koniec);
    EXPECT_EQ(wArchiwum(QStringLiteral("Tabele/firma.dbf")), "pierwsze");
    EXPECT_FALSE(QFileInfo::exists(kopia()));
    EXPECT_FALSE(QFileInfo::exists(lck()));

    // Skipped check-in: nothing happens at all.
    koniecBezCheckIn();
    Biuro::checkOut(zip(), false);
    p().lPominCheckInFirmy = true;
    Biuro::checkIn();
    EXPECT_TRUE(QFileInfo::exists(kopia()));
    EXPECT_TRUE(QFileInfo::exists(lck()));
    EXPECT_EQ(dialogi.texts(DialogKind::Question).size(), 2);
}

TEST_F(BiuroTest, AFailedPackingKeepsTheCopyAndTheLock)
{
    Biuro::checkOut(zip(), false);
    k.zapisz(kopia() + QStringLiteral("/Tabele/firma.dbf"), "niewysłane");
    // The archive's place cannot take a file any more.
    QFile::remove(zip());
    QDir().mkpath(zip() + QStringLiteral("/zajete"));
    Biuro::checkIn();
    EXPECT_TRUE(QFileInfo::exists(kopia() + QStringLiteral("/Tabele/firma.dbf")));
    EXPECT_TRUE(QFileInfo::exists(lck()));
    EXPECT_TRUE(dialogi.shown().empty());
}

TEST_F(BiuroTest, CheckInPacksAndRemovesOnlyTheWorkingCopy)
{
    Biuro::checkOut(zip(), false);
    k.zapisz(kopia() + QStringLiteral("/Tabele/firma.dbf"), "z kopii");
    // The network version's recomputation pointed the root at the server's data.
    const QString serwer = k.sciezka(QStringLiteral("serwer/Dane"));
    k.zapisz(serwer + QStringLiteral("/Tabele/firma.dbf"), "serwer");
    p().KatalogKorzenia = serwer + QLatin1Char('/');
    Biuro::checkIn();
    EXPECT_EQ(TestowyKorzen::czytaj(serwer + QStringLiteral("/Tabele/firma.dbf")), "serwer");
    EXPECT_EQ(wArchiwum(QStringLiteral("Tabele/firma.dbf")), "z kopii");
    EXPECT_FALSE(QFileInfo::exists(kopia()));
}

TEST_F(BiuroTest, AFailedUnpackStopsAndNothingPartialGoesBack)
{
    const QByteArray dobre = TestowyKorzen::czytaj(zip());
    k.zapisz(zip(), "to nie jest archiwum");
    QString tekst = fatalny([&] { Biuro::checkOut(zip(), false); });
    EXPECT_TRUE(tekst.startsWith(QStringLiteral("Nie można rozpakować danych firmy.")))
        << tekst.toStdString();
    EXPECT_FALSE(QFileInfo::exists(kopia())) << "a folder made for the unpack goes again";

    // An archive without a name would make the whole BiuroLokalne its copy.
    for (const QString &bez : {biuro() + QStringLiteral("/.zip"), biuro() + QStringLiteral("/...zip")})
        EXPECT_TRUE(fatalny([&] {
                        Biuro::checkOut(bez, false);
                    }).startsWith(QStringLiteral("Niepoprawna nazwa archiwum danych firmy: ")));

    // A missing archive is reported the same way.
    QFile::remove(zip());
    dialogi.answer(true);
    tekst = fatalny([&] { Biuro::checkOut(zip(), false); });
    EXPECT_TRUE(tekst.startsWith(QStringLiteral("Nie można rozpakować danych firmy.")))
        << tekst.toStdString();

    // Over an existing copy the unpack fails half-way: that copy is never sent.
    k.zapisz(zip(), dobre);
    dialogi.answer(true);
    Biuro::checkOut(zip(), false);
    koniecBezCheckIn();
    k.zapisz(zip(), "uszkodzone");
    Widziane widziane;
    odpowiedz(Qt::Key_F2, &widziane);
    dialogi.answer(true);
    fatalny([&] { Biuro::checkOut(zip(), false); });
    ASSERT_TRUE(QFileInfo::exists(kopia() + QLatin1Char('/') + Biuro::znacznikRozpakowania()));
    koniecBezCheckIn();
    widziane = {};
    odpowiedz(Qt::Key_F5, &widziane);
    dialogi.answer(true);
    Biuro::checkOut(zip(), false);
    EXPECT_TRUE(widziane.napisy.contains(QStringLiteral("są niekompletne")));
    Biuro::checkIn();
    EXPECT_EQ(TestowyKorzen::czytaj(zip()), "uszkodzone") << "nothing went over the office archive";
    ASSERT_EQ(dialogi.texts(DialogKind::Failure).size(), 1);
    EXPECT_TRUE(dialogi.texts(DialogKind::Failure)[0].startsWith(
        QStringLiteral("Dane firmy nie zostały przesłane na serwer")));
    EXPECT_TRUE(QFileInfo::exists(kopia()));
    EXPECT_TRUE(QFileInfo::exists(lck()));
}

TEST_F(BiuroTest, AnEmptyCopyIsNeverSent)
{
    Biuro::checkOut(zip(), false);
    const QByteArray naSerwerze = TestowyKorzen::czytaj(zip());
    QDir(kopia()).removeRecursively();
    QDir().mkpath(kopia() + QStringLiteral("/Tabele"));
    Biuro::checkIn();
    EXPECT_EQ(TestowyKorzen::czytaj(zip()), naSerwerze);
    EXPECT_EQ(
        dialogi.texts(DialogKind::Failure),
        QStringList{QStringLiteral("Dane firmy nie zostały przesłane na serwer: lokalna kopia danych firmy "
                                   "jest pusta.") +
                    kCrLf + QStringLiteral("Dane pozostają na tym komputerze.")});
    EXPECT_TRUE(QFileInfo::exists(lck()));
}

TEST_F(BiuroTest, OfficeSettingsAreReadExactly)
{
    const QString ini = p().KatalogProgramu + QStringLiteral("/Rdzen/Biuro/Ustawienia/Ustawienia.ini");
    const QString zdalny = k.sciezka(QStringLiteral("zdalny"));
    struct Przypadek {
        QByteArray tresc;
        QString biuro;
        bool lokalnie;
    } przypadki[] = {
        {{}, biuro(), false},
        {"[Inne]\nUzywajZdalnegoKatalogu=tak\nZdalnyKatalogDanych=" + zdalny.toUtf8() +
             "\nPracujNaLokalnejKopiiDanych=tak\n",
         zdalny, true},
        {"[Inne]\nUzywajZdalnegoKatalogu=Tak\nZdalnyKatalogDanych=" + zdalny.toUtf8() + "\n", biuro(), false},
        {"[Inne]\nUzywajZdalnegoKatalogu=tak\nZdalnyKatalogDanych=\nPracujNaLokalnejKopiiDanych=nie\n",
         biuro(), false},
        {"[Inne]\nPracujNaLokalnejKopiiDanych=TAK\n", biuro(), false},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.tresc.toStdString());
        QFile::remove(ini);
        if (!c.tresc.isEmpty())
            k.zapisz(ini, c.tresc);
        p().BiuroNaLokalnejKopiiDanych = true;
        p().KatalogRdzenia = QStringLiteral("/rdzen/");
        Biuro::odswiezSciezki();
        EXPECT_EQ(p().KatalogBiura, c.biuro);
        EXPECT_EQ(p().BiuroNaLokalnejKopiiDanych, c.lokalnie);
        EXPECT_EQ(p().KatalogRdzenia, QStringLiteral("/rdzen/"));
    }
    // The remote office folder holds bare archive names and their locks.
    k.zapisz(ini, "[Inne]\nUzywajZdalnegoKatalogu=tak\nZdalnyKatalogDanych=" + zdalny.toUtf8() + "\n");
    QDir().mkpath(zdalny);
    QFile::copy(zip(), zdalny + QStringLiteral("/Kowalski.zip"));
    Biuro::checkOut(QStringLiteral("Kowalski.zip"), false);
    EXPECT_EQ(p().gFirmaZrodlo, zdalny + QStringLiteral("/Kowalski.zip"));
    EXPECT_TRUE(QFileInfo::exists(zdalny + QStringLiteral("/Kowalski.lck")));
}
