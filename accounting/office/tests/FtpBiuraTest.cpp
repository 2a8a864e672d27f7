// The office mode over FTP, against an FTP server that the test starts on
// 127.0.0.1 (the python3-pyftpdlib package). Without it the tests report
// themselves skipped.

#include "accounting/maintenance/ArchiwumFirmy.h"
#include "accounting/maintenance/Biuro.h"
#include "accounting/maintenance/tests/PomocnicyBiura.h"
#include "accounting/maintenance/tests/TestowyKorzen.h"
#include "accounting/office/OknoDanychLokalnych.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/biuro/FTPSCLIENT.h"
#include "suite/core/biuro/LOCKFILE.h"
#include "suite/core/widgets/OknoModalne.h"
#include "suite/functions/ScriptedDialogs.h"

#include <QLabel>
#include <QProcess>
#include <QShortcut>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace kl;
using namespace kl::wertola;
using namespace kl::wertola::test;

namespace {

const char *kSerwer = R"(
import os, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
class Handler(FTPHandler):
    # With a fourth argument the server renames over no existing file.
    def ftp_RNTO(self, path):
        if len(sys.argv) > 4 and os.path.exists(path):
            self._rnfr = None
            self.respond('550 File exists.')
            return
        return FTPHandler.ftp_RNTO(self, path)
a = DummyAuthorizer()
a.add_user(sys.argv[1], sys.argv[2], sys.argv[3], perm='elradfmwMT')
Handler.authorizer = a
s = FTPServer(('127.0.0.1', 0), Handler)
print(s.socket.getsockname()[1], flush=True)
s.serve_forever()
)";

const QString kHaslo = QStringLiteral("S3kr@t:hasło");

class FtpBiuraTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_rdzen = publiczne().KatalogRdzenia;
        publiczne().KatalogRdzenia = publiczne().KatalogProgramu + QStringLiteral("/Rdzen/WL/");
        QDir().mkpath(serwer() + QStringLiteral("/biuro"));
        k.zapisz(k.sciezka(QStringLiteral("dane/Tabele/firma.dbf")), "z serwera");
        ASSERT_TRUE(ArchiwumFirmy::utworz(k.sciezka(QStringLiteral("dane")), archiwum(), nullptr));
        if (!uruchom(false))
            GTEST_SKIP() << "no FTP server (python3-pyftpdlib): " << m_bledy.toStdString();
    }
    // Starts the server; false when it cannot be had.
    bool uruchom(bool bezNadpisywania)
    {
        if (m_ftp.state() != QProcess::NotRunning) {
            m_ftp.kill();
            m_ftp.waitForFinished(5000);
        }
        // The system's interpreter, where the Debian package puts the server.
        const QString python = QStringLiteral("/usr/bin/python3");
        m_ftp.setProgram(QFileInfo::exists(python) ? python : QStringLiteral("python3"));
        QStringList argumenty{QStringLiteral("-c"), QString::fromUtf8(kSerwer), QStringLiteral("jan"), kHaslo,
                              serwer()};
        if (bezNadpisywania)
            argumenty << QStringLiteral("bez-nadpisywania");
        m_ftp.setArguments(argumenty);
        m_ftp.start();
        m_port = 0;
        if (m_ftp.waitForStarted(5000) && m_ftp.waitForReadyRead(10000))
            m_port = m_ftp.readLine().trimmed().toInt();
        m_bledy = QString::fromUtf8(m_ftp.readAllStandardError());
        return m_port > 0;
    }
    void TearDown() override
    {
        if (m_ftp.state() != QProcess::NotRunning) {
            m_ftp.kill();
            m_ftp.waitForFinished(5000);
        }
        publiczne().gFirma.clear();
        publiczne().gFirmaZrodlo.clear();
        publiczne().KatalogRdzenia = m_rdzen;
    }
    QString serwer() const { return k.sciezka(QStringLiteral("ftp")); }
    QString archiwum() const { return serwer() + QStringLiteral("/biuro/Kowalski.zip"); }
    QString lck() const { return serwer() + QStringLiteral("/biuro/Kowalski.lck"); }
    QString folder() const
    {
        return QStringLiteral("ftp://jan:") + QString::fromUtf8(QUrl::toPercentEncoding(kHaslo)) +
               QStringLiteral("@127.0.0.1:%1/biuro/").arg(m_port);
    }
    QString zrodlo() const { return folder() + QStringLiteral("Kowalski.zip"); }
    QString kopia() const { return publiczne().KatalogProgramu + QStringLiteral("/BiuroLokalne/Kowalski"); }
    QByteArray wArchiwum(const QString &nazwa) { return zArchiwum(k, archiwum(), nazwa); }

    TestowyKorzen k;
    ScriptedDialogs dialogi;
    QProcess m_ftp;
    int m_port = 0;
    QString m_bledy;
    QString m_rdzen;
};

} // namespace

TEST_F(FtpBiuraTest, RoundTripThroughTheServerWithTheLock)
{
    DIAGNOSTYKA().wyczysc();
    DIAGNOSTYKA().wlacz(true);
    Biuro::checkOut(zrodlo(), false);
    EXPECT_EQ(publiczne().gFirma, QStringLiteral("Kowalski"));
    EXPECT_EQ(publiczne().gFirmaZrodlo, zrodlo());
    EXPECT_EQ(publiczne().KatalogKorzenia, kopia() + QLatin1Char('/'));
    EXPECT_EQ(TestowyKorzen::czytaj(kopia() + QStringLiteral("/Tabele/firma.dbf")), "z serwera");
    std::unique_ptr<LOCKFILE> lock = LOCKFILE::load(lck());
    ASSERT_TRUE(lock) << "the lock lies on the server beside the archive";
    EXPECT_EQ(lock->uuid, Biuro::oLockFile()->uuid);
    ASSERT_TRUE(LOCKFILE::load(folder() + QStringLiteral("Kowalski.lck")));

    k.zapisz(kopia() + QStringLiteral("/Tabele/firma.dbf"), "zmienione");
    Biuro::checkIn();
    DIAGNOSTYKA().wlacz(false);
    EXPECT_TRUE(dialogi.shown().empty());
    EXPECT_EQ(wArchiwum(QStringLiteral("Tabele/firma.dbf")), "zmienione");
    EXPECT_FALSE(QFileInfo::exists(lck()));
    EXPECT_FALSE(QFileInfo::exists(kopia()));
    EXPECT_FALSE(QFileInfo::exists(archiwum() + QStringLiteral(".part")));
    for (const QString &l : DIAGNOSTYKA().linie()) {
        EXPECT_FALSE(l.contains(QStringLiteral("S3kr"))) << l.toStdString();
        EXPECT_FALSE(l.contains(QString::fromUtf8(QUrl::toPercentEncoding(kHaslo)))) << l.toStdString();
    }
}

TEST_F(FtpBiuraTest, AMissingArchiveOnTheServerIsFatal)
{
    QFile::remove(archiwum());
    EXPECT_EQ(fatalny([&] { Biuro::checkOut(zrodlo(), false); }),
              QStringLiteral("Nie można pobrać danych z serwera FTP"));
    EXPECT_TRUE(QFileInfo::exists(lck())) << "this computer's new lock stays";
    EXPECT_TRUE(publiczne().gFirma.isEmpty());
    FTPSCLIENT klient(folder());
    EXPECT_FALSE(klient.download(QStringLiteral("Kowalski.zip"), k.sciezka(QStringLiteral("x.zip"))));
    EXPECT_FALSE(klient.blad().isEmpty());
    EXPECT_FALSE(klient.blad().contains(QStringLiteral("S3kr"))) << klient.blad().toStdString();
    EXPECT_FALSE(QFileInfo::exists(k.sciezka(QStringLiteral("x.zip"))));
}

TEST_F(FtpBiuraTest, AFailedUploadKeepsTheCopyAndTheServerColumnIsEmpty)
{
    Biuro::checkOut(zrodlo(), false);
    k.zapisz(kopia() + QStringLiteral("/Tabele/firma.dbf"), "niewysłane");
    const QByteArray naSerwerze = TestowyKorzen::czytaj(archiwum());
    // The upload goes nowhere: the server stops before the check-in.
    m_ftp.kill();
    m_ftp.waitForFinished(5000);
    dialogi.answer(true); // the lock cannot be read: question A
    Biuro::checkIn();
    EXPECT_EQ(dialogi.texts(DialogKind::Question).size(), 1);
    EXPECT_TRUE(QFileInfo::exists(kopia() + QStringLiteral("/Tabele/firma.dbf")));
    EXPECT_EQ(TestowyKorzen::czytaj(archiwum()), naSerwerze);
    EXPECT_TRUE(QFileInfo::exists(lck()));

    // The next start finds the copy; for FTP the server column shows no count and no date.
    publiczne().gFirma.clear();
    publiczne().gFirmaZrodlo.clear();
    Widziane widziane;
    odpowiedz(Qt::Key_F5, &widziane);
    // The server is still gone: no lock can be read, the local copy is used.
    Biuro::checkOut(zrodlo(), false);
    const QStringList &napisy = widziane.napisy;
    EXPECT_EQ(napisy.filter(QStringLiteral("Liczba plików: ")).size(), 1) << napisy.join('|').toStdString();
    EXPECT_EQ(napisy.filter(QStringLiteral("Dane z: ")).size(), 1);
    EXPECT_EQ(TestowyKorzen::czytaj(kopia() + QStringLiteral("/Tabele/firma.dbf")), "niewysłane");
}

TEST_F(FtpBiuraTest, AServerThatRenamesOverNoFileStillTakesTheArchive)
{
    ASSERT_TRUE(uruchom(true));
    const QString lokalny = k.sciezka(QStringLiteral("nowe.zip"));
    k.zapisz(lokalny, "nowe archiwum");
    FTPSCLIENT klient(folder());
    EXPECT_TRUE(klient.upload(QStringLiteral("Kowalski.zip"), lokalny)) << klient.blad().toStdString();
    EXPECT_EQ(TestowyKorzen::czytaj(archiwum()), "nowe archiwum");
    EXPECT_FALSE(QFileInfo::exists(archiwum() + QStringLiteral(".part")));
}

TEST(FtpAdres, TextsShowTheAddressWithThePasswordMasked)
{
    const std::vector<std::pair<QString, QString>> przypadki{
        {QStringLiteral("ftp://jan:tajne@serwer:21/biuro/"),
         QStringLiteral("ftp://jan:***@serwer:21/biuro/")},
        // A password with "@" ends at the last one before the path.
        {QStringLiteral("ftp://jan:a@b@serwer/biuro/x@y.zip"),
         QStringLiteral("ftp://jan:***@serwer/biuro/x@y.zip")},
        {QStringLiteral("ftp://jan@serwer/biuro/"), QStringLiteral("ftp://jan@serwer/biuro/")},
        {QStringLiteral("ftp://serwer/biuro/a@b"), QStringLiteral("ftp://serwer/biuro/a@b")},
        {QStringLiteral("C:/Biuro/Kowalski.zip"), QStringLiteral("C:/Biuro/Kowalski.zip")},
    };
    for (const auto &[adres, oczekiwany] : przypadki)
        EXPECT_EQ(FTPSCLIENT::bezHasla(adres), oczekiwany) << adres.toStdString();
}
