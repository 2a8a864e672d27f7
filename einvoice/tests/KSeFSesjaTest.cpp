// The e-invoice client over the real component pair, against a local service
// that answers as the e-invoice system does.
#include "einvoice/KSEF.h"
#include "einvoice/UstawieniaKSeF.h"
#include "einvoice/tests/SerwerKSeF.h"
#include "suite/company/Firma.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/documents/PodpisXades.h"
#include "suite/functions/ScriptedDialogs.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <openssl/evp.h>

#include <gtest/gtest.h>

using namespace kl;
using kl::test::LocalHttpServer;
using kl::test::SerwerKSeF;

namespace {

// The text ends in an opening quote. Tests append the function name and the closing quote with a
// colon, as in kBlad + GetStatus":, and then the reason.
const QString kBlad = QStringLiteral("Wystąpił nieoczekiwany błąd w trakcie wykonywania funkcji \"");

// Runs the real wrapper against a local server posing as the production host. The settings hooks
// replace what would need a user or a clock: the choice of session, the token window, the waits
// and the time of day. They capture the fixture, so the saved settings must be put back before it
// is destroyed. Dialogs are recorded by dialogi and checked through porazki().
class KSeFSesjaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_ustawienia = ustawieniaKSeF();
        DIAGNOSTYKA().wlacz(false);
        auto firma = std::make_shared<Firma>();
        // The dashes and outer blanks are there on purpose: the wrapper has to reduce this to
        // 1234567890.
        firma->NIP = QStringLiteral(" 123-456-78-90 ");
        setOFirma(firma);
        // No KSEF_SRO is set, so the wrapper uses the production host, which is the local server.
        setOUstawieniaFirmy(std::make_shared<UstawieniaFirmy>());
        auto &u = ustawieniaKSeF();
        u.hostProdukcyjny = serwer.host();
        // Waits are recorded and not slept, which keeps the tests fast and lets them check the
        // exact delays.
        u.czekaj = [this](std::chrono::milliseconds ile) { czekania.append(int(ile.count())); };
        // The answer is the name of the way to open a session. An empty string stands for a closed
        // window.
        u.wyborSesji = [] { return QStringLiteral("InitToken"); };
        // The token is read when the window is asked for, so a test can change the member after
        // SetUp().
        u.oknoTokenu = [this] { return std::optional<QString>(token); };
        u.numerWersji = [] { return QStringLiteral("2024.3.1"); };
        u.sekundyDnia = [this] { return sekundy; };
        // The wrapper is made after the hooks are in place, over the program folder that the
        // server has prepared.
        KSEF::inicjalizujZmienne(serwer.katalogProgramu());
        api = oKSeFApi().get();
    }

    void TearDown() override
    {
        // The wrapper is shut down while the server, a member of the fixture, still exists. The
        // call log test has already called destroy() by then, so a second call has to be accepted.
        oKSeFApi()->destroy();
        oKSeFApi().reset();
        // This also drops the hooks that point into the fixture.
        ustawieniaKSeF() = m_ustawienia;
        DIAGNOSTYKA().wlacz(false);
        setOFirma(nullptr);
        setOUstawieniaFirmy(nullptr);
    }

    QStringList porazki() const { return dialogi.texts(DialogKind::Failure); }
    // Counts the requests with this method and exactly this path; the query string is not part of
    // the path.
    int zapytania(const std::string &metoda, const std::string &sciezka)
    {
        int n = 0;
        for (const auto &r : serwer.serwer().requests())
            n += r.method == metoda && r.path() == sciezka;
        return n;
    }

    ScriptedDialogs dialogi;
    SerwerKSeF serwer;
    // Not owned: the object belongs to oKSeFApi() and is gone once that is reset.
    KSEFAPI *api = nullptr;
    // Taken from the server, so serwer has to be declared before this member.
    QString token = serwer.tokenPrawidlowy;
    QList<int> czekania;
    // The time of day in seconds, here 10:00. Tests move it to age the cached session status.
    int sekundy = 36000;

private:
    UstawieniaKSeF m_ustawienia;
};

} // namespace

TEST_F(KSeFSesjaTest, AnInvoiceGoesOutInASessionAndItsReceiptComesBack)
{
    // This one call selects the environment, opens the session with the token and polls until the
    // session is open.
    ASSERT_TRUE(api->ensureSession());
    EXPECT_EQ(api->cIdentifier, QStringLiteral("1234567890"));
    EXPECT_EQ(api->cEnvironment, serwer.host());
    // The token reached the service encrypted with its key, with the
    // challenge's time in milliseconds.
    EXPECT_EQ(serwer.odebranyToken, serwer.tokenPrawidlowy + QStringLiteral("|1709632800000"));
    // 2.5 s, then a poll answering 310 (2 s more) and one answering 315.
    EXPECT_EQ(czekania, (QList<int>{2500, 2000}));
    // The answer 315 ends the polling at once, so two polls leave just one wait of 2000 ms.
    EXPECT_EQ(serwer.zapytaniaStatusu, 2);

    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("faktura.xml"));
    // The Polish letters take two bytes each in UTF-8, so the byte comparison below would show up
    // any re-encoding on the way.
    const QByteArray xml = "<?xml version=\"1.0\"?><Faktura>zażółć gęślą jaźń</Faktura>";
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xml);
    f.close();

    const auto wysylka = api->SendInvoice(plik);
    ASSERT_TRUE(wysylka);
    EXPECT_EQ(serwer.odebranaFaktura, xml);
    EXPECT_TRUE(serwer.skrotZgodny);
    // Two numbers come back: the element number identifies this invoice and goes to
    // GetInvoiceStatus(), while the reference number is that of the session and goes to
    // GetStatus().
    EXPECT_EQ(wysylka->cElementReferenceNumber, QStringLiteral("20240305-EE-0000000001-0000000001-01"));
    EXPECT_EQ(wysylka->cReferenceNumber, QStringLiteral("20240305-SE-ABCDEF0123-4567890ABC-DE"));
    // 100 says that processing has begun; the final 200 comes from the status query below.
    EXPECT_EQ(wysylka->nProcessingCode, 100);
    EXPECT_EQ(wysylka->cProcessingDescription, QStringLiteral("Proces przetwarzania dokumentu rozpoczęty"));
    EXPECT_EQ(wysylka->cTimeStamp, QStringLiteral("2024-03-05T10:00:05.000Z"));
    // The cached session status no longer needs the service: the send
    // asked for no status of its own.
    EXPECT_EQ(serwer.zapytaniaStatusu, 2);

    const auto stan = api->GetInvoiceStatus(wysylka->cElementReferenceNumber);
    ASSERT_TRUE(stan);
    EXPECT_EQ(stan->nProcessingCode, 200);
    EXPECT_EQ(stan->cTimeStamp(), QStringLiteral("2024-03-05T10:00:09.000Z"));
    EXPECT_EQ(stan->oInvoiceStatus->cKsefReferenceNumber,
              QStringLiteral("1234567890-20240305-0123456789AB-CD"));
    EXPECT_EQ(stan->oInvoiceStatus->cInvoiceNumber, QStringLiteral("FV 1/03/2024"));
    EXPECT_EQ(stan->oInvoiceStatus->cAcquisitionTimestamp, QStringLiteral("2024-03-05T10:00:08.000Z"));

    // The trailing blanks must be dropped before the number becomes part of the request path; the
    // answer is compared with the number without them.
    const auto upo = api->GetStatus(wysylka->cReferenceNumber + QStringLiteral("   "));
    ASSERT_TRUE(upo);
    EXPECT_EQ(upo->cReferenceNumber, wysylka->cReferenceNumber);
    EXPECT_EQ(upo->nProcessingCode, 200);
    EXPECT_EQ(upo->cUpo, QStringLiteral("<Potwierdzenie>UPO</Potwierdzenie>"));

    const auto kopia = api->GetInvoice(stan->oInvoiceStatus->cKsefReferenceNumber);
    ASSERT_TRUE(kopia);
    EXPECT_EQ(*kopia, QStringLiteral("<Faktura>zażółć</Faktura>"));

    EXPECT_TRUE(api->TerminateSession());
    EXPECT_EQ(zapytania("GET", "/api/online/Session/Terminate"), 1);
    // Ended: a second end finds no session, which counts as success.
    EXPECT_TRUE(api->TerminateSession());
    // The count stays at 1, so the second end was settled without asking the service.
    EXPECT_EQ(zapytania("GET", "/api/online/Session/Terminate"), 1);
    // The list covers the whole test, so no step above may have shown a failure.
    EXPECT_TRUE(porazki().isEmpty()) << porazki().join(QLatin1Char('\n')).toStdString();
}

TEST_F(KSeFSesjaTest, ARefusedTokenShowsTheSystemsErrorDetails)
{
    // The token window will now offer a token that the service refuses.
    token = QStringLiteral("FFFF");
    EXPECT_FALSE(api->ensureSession());
    ASSERT_EQ(porazki().size(), 1);
    // With diagnostics off the user sees just the descriptions, one to a line, without codes or
    // reference numbers.
    EXPECT_EQ(porazki().at(0),
              kBlad + QStringLiteral("InitToken\":\r\nBrak autoryzacji.\r\nNieprawidłowe wyzwanie "
                                     "autoryzacyjne."));

    // With diagnostics on the header of the error and each detail's code.
    DIAGNOSTYKA().wlacz(true);
    // InitToken() is called directly. The identifier is already set, because the failed
    // ensureSession() had selected the environment before the token was refused.
    EXPECT_FALSE(api->InitToken(api->cIdentifier, QStringLiteral("FFFF")));
    // Failures pile up in the recorder, so the new message is at index 1.
    ASSERT_EQ(porazki().size(), 2);
    EXPECT_EQ(porazki().at(1),
              kBlad + QStringLiteral("InitToken\":\r\n"
                                     "ReferenceNumber: \t20240305-SE-FFFFFFFFFF-FFFFFFFFFF-FF\r\n"
                                     "ServiceCode:     \t20240305-EX-7E5A\r\n"
                                     "ServiceCtx:      \tsrvDVAKA\r\n"
                                     "ServiceName:     \tonline.session.session.token.init\r\n"
                                     "TimeStamp:       \t2024-03-05T10:00:01.000Z\r\n"
                                     "\r\n[21301] Brak autoryzacji.\r\n"
                                     "[21111] Nieprawidłowe wyzwanie autoryzacyjne."));
}

TEST_F(KSeFSesjaTest, FailuresOfTheServiceReachTheUserWithTheirReason)
{
    // GetStatus() needs the components but no session, so the failures below come from the
    // prepared answers alone.
    ASSERT_TRUE(api->ensureInitialized());
    // The server's path includes /api, while the message about an invalid answer names the path
    // without it.
    const std::string sciezka = "/api/common/Status/REF-1";
    struct Przypadek {
        LocalHttpServer::Response odpowiedz;
        QString tekst;
    };
    // The body is not JSON, so the message has to be built from the HTTP status.
    LocalHttpServer::Response nieZnaleziono;
    nieZnaleziono.status = 404;
    nieZnaleziono.body = "Not Found";
    // No status is set here: it is the HTML content that must be recognised as a failure.
    LocalHttpServer::Response html;
    html.headers = {{"Content-Type", "text/html"}};
    html.body = "<html><body>Przerwa techniczna</body></html>";
    // This is valid JSON, but an array where the wrapper expects an object.
    LocalHttpServer::Response zly;
    zly.headers = {{"Content-Type", "application/json"}};
    zly.body = "[1,2]";
    const Przypadek przypadki[] = {
        {nieZnaleziono,
         QStringLiteral("Nieobsługiwany wyjątek sieciowy \r\nSerwer odpowiedział kodem HTTP 404(404)")},
        {html, QStringLiteral("System Faktel nie jest osiągalny (zwrócona treść HTML)")},
        {zly,
         QStringLiteral("Nieobsługiwany wyjątek\r\nNieprawidłowa odpowiedź systemu (/common/Status/REF-1)")},
    };
    for (const Przypadek &p : przypadki) {
        // The route replaces the previous answer for the same path, so one request can be tried
        // with each case.
        serwer.serwer().route("GET", sciezka, p.odpowiedz);
        EXPECT_FALSE(api->GetStatus(QStringLiteral("REF-1")));
        // back() must not be called on an empty list, so the test stops here if no message came.
        ASSERT_FALSE(porazki().isEmpty());
        EXPECT_EQ(porazki().back(), kBlad + QStringLiteral("GetStatus\":") + p.tekst);
    }

    // No service at all: the transport's reason, no HTTP status.
    LocalHttpServer::Response zerwane;
    // The connection closes before any answer, so there is no HTTP status and the message ends in
    // (0).
    zerwane.closeWithoutAnswer = true;
    serwer.serwer().route("GET", sciezka, zerwane);
    EXPECT_FALSE(api->GetStatus(QStringLiteral("REF-1")));
    EXPECT_TRUE(porazki().back().startsWith(
        kBlad + QStringLiteral("GetStatus\":Nieobsługiwany wyjątek sieciowy \r\n")));
    EXPECT_TRUE(porazki().back().endsWith(QStringLiteral("(0)")));

    // Without a session the invoice operations fail without a word once the
    // user closes the choice of how to open one.
    ustawieniaKSeF().wyborSesji = [] { return QString(); };
    // Earlier failures are still recorded, so silence is shown by an unchanged count.
    const qsizetype ile = porazki().size();
    EXPECT_FALSE(api->GetInvoice(QStringLiteral("1234567890-20240305-0123456789AB-CD")));
    EXPECT_EQ(porazki().size(), ile);
}

TEST_F(KSeFSesjaTest, AQueryReadsEveryPageOfTheRange)
{
    ASSERT_TRUE(api->ensureSession());
    // With 10 rows to a page, 25 invoices make pages of 10, 10 and 5.
    serwer.liczbaFaktur = 25;
    const auto wiersze = api->QueryInvoice(10, 0, 1, QDate(2024, 3, 1), QDate(2024, 3, 31));
    ASSERT_TRUE(wiersze);
    ASSERT_EQ(wiersze->size(), 25);
    // The index is padded to 12 digits, so i = 7 gives 000000000007. The comparison also checks
    // that rows keep their order across the pages.
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(wiersze->at(i)->cKsefReferenceNumber,
                  QStringLiteral("1234567890-20240305-%1-AA").arg(i, 12, 10, QLatin1Char('0')));
    EXPECT_EQ(wiersze->at(0)->cInvoicingDate, QStringLiteral("2024-03-05"));
    EXPECT_EQ(wiersze->at(0)->cSchemaVersion, QStringLiteral("1-0E"));
    QStringList strony;
    for (const auto &r : serwer.serwer().requests())
        if (r.path() == "/api/online/Query/Invoice/Sync") {
            strony.append(QString::fromStdString(r.query()));
            // The dates are widened to whole days: the range starts at midnight and ends at
            // 23:59:59 of the last day.
            EXPECT_NE(r.body.find("\"invoicingDateFrom\":\"2024-03-01T00:00:00\""), std::string::npos);
            EXPECT_NE(r.body.find("\"invoicingDateTo\":\"2024-03-31T23:59:59\""), std::string::npos);
        }
    // PageOffset counts pages and not rows: 0, 1, 2. No fourth request is made.
    EXPECT_EQ(strony, (QStringList{QStringLiteral("PageSize=10&PageOffset=0"),
                                   QStringLiteral("PageSize=10&PageOffset=1"),
                                   QStringLiteral("PageSize=10&PageOffset=2")}));

    serwer.liczbaFaktur = 0;
    const auto brak = api->QueryInvoice(10, 0, 1, QDate(2024, 3, 1), QDate(2024, 3, 31));
    // An empty range gives an empty list. It must stay distinct from the missing result that marks
    // a failure.
    ASSERT_TRUE(brak);
    EXPECT_TRUE(brak->isEmpty());
}

TEST_F(KSeFSesjaTest, TheCallLogShowsEveryCallButNeverTheToken)
{
    DIAGNOSTYKA().wyczysc();
    // Diagnostics must be on before the first call, because the expected log starts with the
    // environment selection.
    DIAGNOSTYKA().wlacz(true);
    ASSERT_TRUE(api->ensureSession());
    // The wrapper is shut down before its log file is read.
    api->destroy();
    QFile log(serwer.katalogProgramu() + QStringLiteral("/Raporty/KSeF.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString tekst = QString::fromUtf8(log.readAll());
    const QStringList linie = tekst.split(QLatin1Char('\n'));
    EXPECT_EQ(linie.at(0), QStringLiteral("WL : 2024.3.1"));
    // A call is logged with its arguments as they go in, then again without the name as they stand
    // afterwards, then with its return value.
    EXPECT_EQ(linie.at(1), QStringLiteral("Function : SelectEnvironment(\"") + serwer.host() +
                               QStringLiteral("\",\"1234567890\")"));
    EXPECT_EQ(linie.at(2), QStringLiteral("Function :                  (\"") + serwer.host() +
                               QStringLiteral("\",\"1234567890\")"));
    EXPECT_EQ(linie.at(3), QStringLiteral("Return   : 0"));
    EXPECT_EQ(linie.at(4), QStringLiteral("Function : SetDiagnostics(.T.)"));
    // The token argument is masked, while the identifier beside it stays readable.
    EXPECT_TRUE(linie.contains(QStringLiteral("Function : InitToken(\"1234567890\",\"***\")")));
    // The buffers: blanks before the call, the answers after it.
    EXPECT_TRUE(linie.contains(QStringLiteral("Function : GetSessionStatus(0,\"\",\"\")")));
    EXPECT_TRUE(
        linie.contains(QStringLiteral("Function :                 (315,\"Sesja interaktywna otwarta\","
                                      "\"20240305-SE-ABCDEF0123-4567890ABC-DE\")")));
    // The whole text is searched, so a leak in any line would be found, not just in the InitToken
    // call.
    EXPECT_FALSE(tekst.contains(serwer.tokenPrawidlowy));
    EXPECT_FALSE(tekst.contains(QStringLiteral("SESJA-0001")));

    // The component traces its exchanges, without their secrets.
    const QString slad = DIAGNOSTYKA().linie().join(QLatin1Char('\n'));
    EXPECT_TRUE(slad.contains(QStringLiteral("Sorbital: POST /online/Session/InitToken -> 201")));
    EXPECT_FALSE(slad.contains(serwer.tokenPrawidlowy));
    EXPECT_FALSE(slad.contains(QStringLiteral("SESJA-0001")));
}

TEST_F(KSeFSesjaTest, TheTestAndDemoHostsWarnOncePerSelectionAndOnlyWithDiagnosticsOff)
{
    // The test host and the production host are now the same address, and the match with the test
    // host is enough to bring the warning.
    ustawieniaKSeF().hostTestowy = serwer.host();
    ASSERT_TRUE(api->ensureInitialized());
    // The second call finds the same selection in force and must not warn again.
    ASSERT_TRUE(api->ensureInitialized());
    const QStringList uwagi = dialogi.texts(DialogKind::Notice);
    ASSERT_EQ(uwagi.size(), 1);
    EXPECT_TRUE(uwagi.at(0).startsWith(QStringLiteral(
        "OSTRZEŻENIE!!!!\r\n\r\nNIE KORZYSTAJ Z ŚRODOWISKA TESTOWEGO NA DANYCH KSIĘGOWYCH\r\n\r\n")));

    // Another host is a new selection; the same with diagnostics on warns not.
    oUstawieniaFirmy()->KSEF_SRO = QStringLiteral("  ") + QStringLiteral("127.0.0.1:1") + QStringLiteral(" ");
    ustawieniaKSeF().hostPrzedprodukcyjny = QStringLiteral("127.0.0.1:1");
    // The result is not checked, since the warning is all that matters here.
    api->ensureInitialized();
    ASSERT_EQ(dialogi.texts(DialogKind::Notice).size(), 2);
    EXPECT_TRUE(dialogi.texts(DialogKind::Notice).at(1).contains(QStringLiteral("PRZEDPRODUKCYJNEGO")));
    DIAGNOSTYKA().wlacz(true);
    ustawieniaKSeF().hostTestowy = QStringLiteral("127.0.0.1:2");
    oUstawieniaFirmy()->KSEF_SRO = QStringLiteral("127.0.0.1:2");
    api->ensureInitialized();
    EXPECT_EQ(dialogi.texts(DialogKind::Notice).size(), 2);
    // The count of warnings has not moved, so this check proves that the new host was selected all
    // the same.
    EXPECT_EQ(api->cEnvironment, QStringLiteral("127.0.0.1:2"));

    // A company without NIP selects nothing, without a message.
    oFirma()->NIP.clear();
    const qsizetype ile = porazki().size();
    EXPECT_FALSE(api->ensureInitialized());
    // The earlier selection is dropped too; otherwise calls could go on under the previous
    // company's identifier.
    EXPECT_TRUE(api->cEnvironment.isEmpty());
    EXPECT_EQ(porazki().size(), ile);
}

TEST_F(KSeFSesjaTest, TheCachedSessionStatusLivesFiveMinutesAndNotPastMidnight)
{
    ASSERT_TRUE(api->ensureSession());
    const int pytania = serwer.zapytaniaStatusu;
    // The status was cached at 36000, so at 36299 it is 299 s old and still answers without a
    // request.
    sekundy += 299;
    ASSERT_TRUE(api->GetSessionStatus(true));
    EXPECT_EQ(serwer.zapytaniaStatusu, pytania);
    // Without the argument the component is always asked.
    ASSERT_TRUE(api->GetSessionStatus());
    EXPECT_EQ(serwer.zapytaniaStatusu, pytania + 1);
    // The unconditional ask above renewed the cache at 36299. At 36599 it is exactly 300 s old,
    // which already counts as expired.
    sekundy += 300;
    ASSERT_TRUE(api->GetSessionStatus(true));
    EXPECT_EQ(serwer.zapytaniaStatusu, pytania + 2);
    // The clock now reads less than the cached 36599. The age would be negative, which must not
    // pass for fresh.
    sekundy = 5; // the next day
    ASSERT_TRUE(api->GetSessionStatus(true));
    EXPECT_EQ(serwer.zapytaniaStatusu, pytania + 3);
}

TEST_F(KSeFSesjaTest, TenAnswersOfAnOpeningSessionEndTheWaitWithTheSessionCounted)
{
    // The server goes on answering 310, so the session never reports itself as open.
    serwer.kodySesji = {310};
    EXPECT_TRUE(api->ensureSession());
    // The first check finds no session in the component; then ten polls.
    EXPECT_EQ(serwer.zapytaniaStatusu, 10);
    // A wait of 2000 ms follows each of the ten polls, the last one included, after the initial
    // 2500 ms.
    EXPECT_EQ(czekania, QList<int>{2500} + QList<int>(10, 2000));
}

TEST_F(KSeFSesjaTest, ComponentsThatCannotBeLoadedAreReportedAndTriedAgain)
{
    QTemporaryDir pusty;
    // A second wrapper over an empty folder, separate from the fixture's own, which stays
    // untouched.
    KSEFAPI bezNiczego(pusty.path());
    EXPECT_FALSE(bezNiczego.restart());
    ASSERT_EQ(porazki().size(), 1);
    // The message names the library without its prefix and extension. The code is 126 for a
    // missing file and 193, further down, for a file that is no library.
    EXPECT_EQ(porazki().at(0),
              QStringLiteral("Nie mogę załadować biblioteki \"Sorbinek\"\r\n\r\nKod błędu: "
                             "126\r\n\r\nKorzystanie z funkcjonalności będzie nie możliwe."));
    EXPECT_TRUE(dialogi.texts(DialogKind::Question).isEmpty());
    EXPECT_FALSE(bezNiczego.zaladowany());

    // The loader is there, the protocol library's file is not: only the
    // question about reinstalling.
    QFile::link(QStringLiteral(KL_BINARY_DIR "/bin/libSorbinek.so"),
                pusty.filePath(QStringLiteral("libSorbinek.so")));
    // The answer is set up beforehand: no, so the download page is not opened.
    dialogi.answer(false);
    EXPECT_FALSE(bezNiczego.ensureInitialized());
    const QStringList pytania = dialogi.texts(DialogKind::Question);
    ASSERT_EQ(pytania.size(), 1);
    EXPECT_TRUE(
        pytania.at(0).startsWith(QStringLiteral("Brak pliku \"") + pusty.path() +
                                 QStringLiteral("/Biblioteki/Faktel/Sorbital\"\r\n\r\nZainstaluj ponownie")));
    EXPECT_TRUE(pytania.at(0).endsWith(QStringLiteral("Czy chcesz przejść do strony aby zrobić to teraz?")));
    // The loader alone is not enough: the wrapper counts as loaded once both components are.
    EXPECT_FALSE(bezNiczego.zaladowany());

    // A file that is no library: the plain failure, named after it.
    QDir(pusty.path()).mkpath(QStringLiteral("Biblioteki/Faktel"));
    QFile zly(bezNiczego.plikBiblioteki());
    ASSERT_TRUE(zly.open(QIODevice::WriteOnly));
    zly.write("nie biblioteka");
    zly.close();
    // A failed load is not remembered as final: the same object tries again and now meets the bad
    // file.
    EXPECT_FALSE(bezNiczego.restart());
    EXPECT_EQ(porazki().back(),
              QStringLiteral("Nie mogę załadować biblioteki \"Sorbital\"\r\n\r\nKod błędu: "
                             "193\r\n\r\nKorzystanie z funkcjonalności będzie nie możliwe."));
    // The file exists this time, so the question about reinstalling is not asked again.
    EXPECT_EQ(dialogi.texts(DialogKind::Question).size(), 1);
}

TEST_F(KSeFSesjaTest, ASessionOpensWithAQualifiedSignature)
{
    UstawieniaPodpisuXades podpis;
    // The server makes the PKCS#12 file under this password, which the hook below then supplies.
    podpis.plikPKCS12 = serwer.utworzPodpis("haslo-testowe");
    ustawUstawieniaPodpisuXades(podpis);
    // The previous hook is returned and must be put back at the end, as it is shared by the
    // process.
    const auto poprzednie = ustawPodawanieHaslaPodpisu(
        [](const QString &) { return std::optional<QByteArray>(QByteArrayLiteral("haslo-testowe")); });
    ustawieniaKSeF().wyborSesji = [] { return QStringLiteral("InitSigned"); };

    EXPECT_TRUE(api->ensureSession());
    EXPECT_TRUE(serwer.odebranePodpisane.contains("InitSessionSignedRequest"));
    // The signed document must carry the NIP in its plain digits, as the token way does.
    EXPECT_TRUE(serwer.odebranePodpisane.contains("1234567890"));

    // No signature made (the password not given): no session, no message.
    api->TerminateSession();
    ustawPodawanieHaslaPodpisu([](const QString &) { return std::optional<QByteArray>(); });
    EXPECT_FALSE(api->ensureSession());
    EXPECT_TRUE(porazki().isEmpty()) << porazki().join(QLatin1Char('\n')).toStdString();

    ustawPodawanieHaslaPodpisu(poprzednie);
    ustawUstawieniaPodpisuXades(std::nullopt);
}

TEST_F(KSeFSesjaTest, AnInvoiceIsRenderedAsHtmlWithoutASession)
{
    // Rendering needs the loaded components, although no session is opened.
    ASSERT_TRUE(api->ensureInitialized());
    QTemporaryDir katalog;
    const QString xml = QStringLiteral(KL_SHARED_DIR "/protocols/ksef/examples/FA_2_Przyklad_1.xml");
    const QString html = katalog.filePath(QStringLiteral("faktura.html"));
    ASSERT_TRUE(api->GetInvoiceHtmlView(xml, html));
    QFile f(html);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString tekst = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(tekst.contains(QStringLiteral("ABC AGD sp. z o. o.")));
    EXPECT_TRUE(tekst.contains(QStringLiteral("F.H.U. Jan Kowalski")));
    // This heading belongs to the rendered view, so finding it shows that the file is more than a
    // copy of the XML.
    EXPECT_TRUE(tekst.contains(QStringLiteral("<h3>Sprzedawca</h3>")));
    for (const char *towar : {"lodówka Zimnotech mk1", "wniesienie sprzętu", "promocja lodówka pełna mleka"})
        EXPECT_TRUE(tekst.contains(QString::fromUtf8(towar))) << towar;

    // No invoice, or no graphical environment for a PDF: false, no message.
    QFile zly(katalog.filePath(QStringLiteral("zly.xml")));
    ASSERT_TRUE(zly.open(QIODevice::WriteOnly));
    // The element is left open, so there is no invoice to render.
    zly.write("<Faktura>");
    zly.close();
    EXPECT_FALSE(api->GetInvoiceHtmlView(zly.fileName(), html));
    EXPECT_FALSE(api->GetInvoicePdfFile(QStringLiteral("K"), xml, katalog.filePath(QStringLiteral("f.pdf"))));
    // A failed conversion must not leave a file behind.
    EXPECT_FALSE(QFile::exists(katalog.filePath(QStringLiteral("f.pdf"))));
    EXPECT_TRUE(porazki().isEmpty());
}

TEST_F(KSeFSesjaTest, APackageOfInvoicesGoesTheBatchWayEncrypted)
{
    UstawieniaPodpisuXades podpis;
    podpis.plikPKCS12 = serwer.utworzPodpis("haslo-testowe");
    ustawUstawieniaPodpisuXades(podpis);
    const auto poprzednie = ustawPodawanieHaslaPodpisu(
        [](const QString &) { return std::optional<QByteArray>(QByteArrayLiteral("haslo-testowe")); });

    QTemporaryDir katalog;
    const QString zip = katalog.filePath(QStringLiteral("faktury.zip"));
    // The four bytes open a ZIP file and the rest is filler, 5004 bytes in all. The package is
    // compared as plain bytes later, so its content does not matter.
    QByteArray paczka("PK\x03\x04");
    paczka.append(QByteArray(5000, 'z'));
    QFile f(zip);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(paczka);
    f.close();

    const auto numer = api->SendInvoiceBatch(zip);
    ASSERT_TRUE(numer) << porazki().join(QLatin1Char('\n')).toStdString();
    // The number comes back in its full buffer of 100 characters. It has 36 itself, so callers
    // must trim it before use.
    EXPECT_EQ(numer->size(), 100);
    EXPECT_EQ(KSEFAPI::Trim(*numer), QStringLiteral("20240305-BE-0000000001-0000000001-01"));
    EXPECT_TRUE(serwer.zakonczonoPartie);
    EXPECT_EQ(serwer.typCzesci, "BlockBlob");

    // The part is the package under the key the signed init declared.
    const QString init = QString::fromUtf8(serwer.odebranyInitPartii);
    EXPECT_TRUE(init.contains(QStringLiteral("SignatureValue")));
    // A template: %1 becomes the element's name. The namespace prefix is optional, and the lazy
    // .*? stops at the first Value after the element, where a greedy one would run to the last.
    // The dot option lets it cross line breaks.
    const QRegularExpression wartosc(QStringLiteral("<(?:\\w+:)?%1>.*?<(?:\\w+:)?Value>([^<]+)<"));
    const auto klucz = QRegularExpression(wartosc.pattern().arg(QStringLiteral("EncryptionKey")),
                                          QRegularExpression::DotMatchesEverythingOption)
                           .match(init);
    const auto iv =
        QRegularExpression(wartosc.pattern().arg(QStringLiteral("EncryptionInitializationVector")),
                           QRegularExpression::DotMatchesEverythingOption)
            .match(init);
    ASSERT_TRUE(klucz.hasMatch());
    ASSERT_TRUE(iv.hasMatch());
    // The key is sent in Base64 over RSA, so it is decoded first and then opened with the server's
    // private key. The vector is in Base64 only. 32 bytes make an AES-256 key.
    const QByteArray aes = serwer.odszyfrujRsa(QByteArray::fromBase64(klucz.captured(1).toLatin1()));
    ASSERT_EQ(aes.size(), 32);
    const QByteArray wektor = QByteArray::fromBase64(iv.captured(1).toLatin1());
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    // Decryption may write up to one block more than its input, so the buffer has room to spare
    // and is cut to size afterwards.
    QByteArray jawny(serwer.odebranaCzesc.size() + 32, '\0');
    int dl = 0, reszta = 0;
    EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr,
                       reinterpret_cast<const unsigned char *>(aes.constData()),
                       reinterpret_cast<const unsigned char *>(wektor.constData()));
    EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char *>(jawny.data()), &dl,
                      reinterpret_cast<const unsigned char *>(serwer.odebranaCzesc.constData()),
                      int(serwer.odebranaCzesc.size()));
    // The final step returns 1 only if the padding is valid. 5004 bytes are padded to 5008; the
    // update yields 4992, holding back the last block, and this step adds the remaining 12.
    EXPECT_EQ(EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(jawny.data()) + dl, &reszta), 1);
    EVP_CIPHER_CTX_free(ctx);
    jawny.resize(dl + reszta);
    EXPECT_EQ(jawny, paczka);
    // The signed init declares the digest of the package before encryption, not of the part as
    // uploaded.
    EXPECT_TRUE(init.contains(
        QString::fromLatin1(QCryptographicHash::hash(paczka, QCryptographicHash::Sha256).toBase64())));

    ustawPodawanieHaslaPodpisu(poprzednie);
    ustawUstawieniaPodpisuXades(std::nullopt);
}

TEST_F(KSeFSesjaTest, ASessionTheServiceNoLongerKnowsCountsAsNoneWithoutAMessage)
{
    ASSERT_TRUE(api->ensureSession());
    // The service forgets the session while the component still holds it, so the next status
    // request is refused.
    serwer.wygasSesje();
    EXPECT_FALSE(api->GetSessionStatus());
    EXPECT_TRUE(porazki().isEmpty()) << porazki().join(QLatin1Char('\n')).toStdString();
    // The operations then ask how to open a new one.
    int pytania = 0;
    ustawieniaKSeF().wyborSesji = [&pytania] {
        ++pytania;
        return QString();
    };
    EXPECT_FALSE(api->GetInvoiceStatus(QStringLiteral("20240305-EE-0000000001-0000000001-01")));
    // One question and no second try: the empty choice ends the operation before the invoice is
    // asked about.
    EXPECT_EQ(pytania, 1);
    // With the session already dropped there is nothing to end, which counts as success.
    EXPECT_TRUE(api->TerminateSession());
}
