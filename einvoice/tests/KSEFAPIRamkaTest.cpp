// The call frame of the e-invoice wrapper over a stand-in protocol library
// that answers whatever the test scripts.
#include "einvoice/KSEF.h"
#include "einvoice/OpcjeKSeF.h"
#include "einvoice/UstawieniaKSeF.h"
#include "einvoice/tests/ScenariuszKomponentu.h"
#include "runtime/FunctionRegistry.h"
#include "suite/company/Firma.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/widgets/PrzyciskZIkona.h"
#include "suite/functions/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <dlfcn.h>

#include <gtest/gtest.h>

using namespace kl;

namespace {

const QString kBlad = QStringLiteral("Wystąpił nieoczekiwany błąd w trakcie wykonywania funkcji \"");

// Reaches the class-level log functions.
struct Api : KSEFAPI {
    using KSEFAPI::afterCall;
    using KSEFAPI::beforeCall;
    using KSEFAPI::endLog;
    using KSEFAPI::KSEFAPI;
    using KSEFAPI::startLog;
    using KSEFAPI::statusWPamieci;
};

// Keeps NULs inside scripted answers: building a string from the pointer alone would stop at the
// first one. bajty("AB\0\0", 4) holds four bytes.
std::string bajty(const char *t, size_t n)
{
    return std::string(t, n);
}

// Gives each test a fresh company, a temporary folder and a wrapper loaded over the scripted
// library. s points into that library: a test sets return codes in kody, answer texts in bufory
// and numbers in liczby, then reads the calls made from wywolania. The messages shown are
// collected by dialogi.
class KSEFAPIRamkaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings are one shared object that is changed below; this copy lets TearDown put
        // them back for later tests.
        m_ustawienia = ustawieniaKSeF();
        DIAGNOSTYKA().wlacz(false);
        auto firma = std::make_shared<Firma>();
        firma->NIP = QStringLiteral("1234567890");
        setOFirma(firma);
        setOUstawieniaFirmy(std::make_shared<UstawieniaFirmy>());
        ustawieniaKSeF().hostProdukcyjny = QStringLiteral("ksef.example");
        ustawieniaKSeF().czekaj = [](std::chrono::milliseconds) {};
        QDir(katalog.path()).mkpath(QStringLiteral("Biblioteki/Faktel"));
        // Both links must exist before ensureInitialized() loads the pair. The loader is the real
        // one; only the protocol library is scripted.
        QFile::link(QStringLiteral(KL_BINARY_DIR "/bin/libSorbinek.so"),
                    katalog.filePath(QStringLiteral("libSorbinek.so")));
        QFile::link(QStringLiteral(KL_BINARY_DIR "/bin/sztuczny/libSorbital.so"), api.plikBiblioteki());
        ASSERT_TRUE(api.ensureInitialized());
        // RTLD_NOLOAD finds the copy the wrapper has already loaded and gives null if there is
        // none, so s is the scenario the wrapper's calls will reach. dlclose() gives back only
        // this extra reference; the wrapper's own keeps the library loaded and s valid.
        void *h = dlopen(api.plikBiblioteki().toUtf8().constData(), RTLD_NOW | RTLD_NOLOAD);
        ASSERT_TRUE(h);
        s = reinterpret_cast<ScenariuszKomponentu *(*)()>(dlsym(h, "scenariuszKomponentu"))();
        dlclose(h);
        s->wyczysc();
        // An open session answers 315.
        s->liczby["GetSessionStatus"] = 315;
    }

    // Unloads the library before the settings and the company are taken away; from then on s must
    // not be used.
    void TearDown() override
    {
        api.destroy();
        ustawieniaKSeF() = m_ustawienia;
        DIAGNOSTYKA().wlacz(false);
        setOFirma(nullptr);
        setOUstawieniaFirmy(nullptr);
    }

    QStringList porazki() const { return dialogi.texts(DialogKind::Failure); }
    int wywolania(const std::string &nazwa) const
    {
        return int(std::count(s->wywolania.begin(), s->wywolania.end(), nazwa));
    }

    ScriptedDialogs dialogi;
    // The order of these members matters: api takes its path from katalog, so the folder has to be
    // made first, and on destruction api goes before the folder is deleted.
    QTemporaryDir katalog;
    Api api{katalog.path()};
    ScenariuszKomponentu *s = nullptr;

private:
    UstawieniaKSeF m_ustawienia;
};

} // namespace

TEST_F(KSEFAPIRamkaTest, EveryUnexpectedCodeIsReportedWithItsText)
{
    struct Przypadek {
        int kod;
        QString tekst;
    };
    // These texts show up only for codes 1 and 4: the first adds the exception text, the second
    // the web text with its status, "Not Found(404)".
    s->bufory["GetLastException"] = {"Brak pliku"};
    s->bufory["GetLastWebException"] = {"Not Found"};
    s->liczby["GetLastWebExceptionStatusCode"] = 404;
    // Code 6 is left out because it raises no message, as the test of a broken-off operation
    // shows. Codes 10 and -1 share the text for unknown ones.
    const Przypadek przypadki[] = {
        {1, QStringLiteral("Nieobsługiwany wyjątek\r\nBrak pliku")},
        {2, QStringLiteral("Nieprawidłowy indeks")},
        {3, QStringLiteral("Brak danych do odczytu")},
        {4, QStringLiteral("Nieobsługiwany wyjątek sieciowy \r\nNot Found(404)")},
        {5, QStringLiteral("Funkcjonalność nie obsługiwana")},
        {7, QStringLiteral("Nieznany błąd Faktel")},
        {8, QStringLiteral("Wymagany token sesyjny")},
        {9, QStringLiteral("System Faktel nie jest osiągalny (zwrócona treść HTML)")},
        {10, QStringLiteral("Nieznany kod błędu")},
        {-1, QStringLiteral("Nieznany kod błędu")},
    };
    for (const Przypadek &p : przypadki) {
        // Fills the session cache, which the failure of the previous round has dropped; without
        // this the last check of the round would prove nothing.
        ASSERT_TRUE(api.GetSessionStatus());
        ASSERT_TRUE(api.statusWPamieci());
        s->kody["GetStatus"] = p.kod;
        EXPECT_FALSE(api.GetStatus(QStringLiteral("REF")));
        ASSERT_FALSE(porazki().isEmpty());
        EXPECT_EQ(porazki().back(), kBlad + QStringLiteral("GetStatus\":") + p.tekst) << p.kod;
        // The report drops the cached session status.
        EXPECT_FALSE(api.statusWPamieci());
    }
}

TEST_F(KSEFAPIRamkaTest, AnswerTextsLoseTheirBlanksAndOneTrailingNul)
{
    // One trailing NUL is cut and blanks are trimmed: the first text gives "Opis", while "AB" with
    // two NULs keeps one of them and so has three characters.
    s->bufory["GetSessionStatus"] = {bajty("  Opis\0", 7), bajty("AB\0\0", 4)};
    auto status = api.GetSessionStatus();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->nProcessingCode, 315);
    EXPECT_EQ(status->cProcessingDescription, QStringLiteral("Opis"));
    EXPECT_EQ(status->cReferenceNumber, QString(QStringLiteral("AB") + QChar(u'\0')));

    // Buffers the component leaves as they were give empty texts.
    s->bufory.clear();
    status = api.GetSessionStatus();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->cProcessingDescription, QString());
    EXPECT_EQ(status->cReferenceNumber, QString());

    // The batch reference comes back whole: three letters, a NUL, 96 blanks.
    s->bufory["SendInvoiceBatch"] = {bajty("ABC\0", 4)};
    const auto partia = api.SendInvoiceBatch(QStringLiteral("/tmp/partia.zip"));
    ASSERT_TRUE(partia);
    // The length is 3 + 1 + 96 = 100, the limit the real component uses for this number. A
    // component leaves the rest of a buffer untouched, so the blanks are the wrapper's own
    // filling, returned here untrimmed.
    EXPECT_EQ(*partia, QStringLiteral("ABC") + QChar(u'\0') + QString(96, QLatin1Char(' ')));
    // and GetStatus keeps the trimmed reference it was given.
    const auto stan = api.GetStatus(*partia);
    ASSERT_TRUE(stan);
    EXPECT_EQ(stan->cReferenceNumber, QStringLiteral("ABC"));
    EXPECT_EQ(stan->cUpo, QString());
}

TEST_F(KSEFAPIRamkaTest, AnOperationBrokenOffInsideTheComponentEndsWithoutAWord)
{
    // Code 6 marks a break-off: each of these methods must then give its empty or false result
    // without a message.
    for (const char *f : {"SendInvoice", "GetInvoiceStatus", "GetStatus", "QueryInvoice", "GetInvoice",
                          "SendInvoiceBatch", "InitToken", "InitSigned", "TerminateSession"})
        s->kody[f] = 6;
    const auto wysylka = api.SendInvoice(QStringLiteral("/tmp/f.xml"));
    EXPECT_FALSE(wysylka);
    // A false result alone is not enough for a send: przerwano tells a broken-off one from a
    // failed one.
    EXPECT_TRUE(wysylka.przerwano);
    EXPECT_FALSE(api.GetInvoiceStatus(QStringLiteral("E")));
    EXPECT_FALSE(api.GetStatus(QStringLiteral("R")));
    EXPECT_FALSE(api.QueryInvoice(10, 0, 1, QDate(2024, 1, 1), QDate(2024, 1, 31)));
    EXPECT_FALSE(api.GetInvoice(QStringLiteral("K")));
    EXPECT_FALSE(api.SendInvoiceBatch(QStringLiteral("/tmp/p.zip")));
    EXPECT_FALSE(api.InitToken(QStringLiteral("1234567890"), QStringLiteral("AB")));
    EXPECT_FALSE(api.InitSigned(QStringLiteral("1234567890")));
    EXPECT_FALSE(api.TerminateSession());
    // A session that could not open with no data read is silent too.
    s->kody["InitToken"] = 3;
    // For InitToken code 3 ends in silence, though the same code from GetStatus is reported with a
    // text.
    EXPECT_FALSE(api.InitToken(QStringLiteral("1234567890"), QStringLiteral("AB")));
    EXPECT_TRUE(porazki().isEmpty()) << porazki().join(QLatin1Char('\n')).toStdString();

    // Other failures of a send are "nothing", not "false".
    s->kody["SendInvoice"] = 1;
    const auto blad = api.SendInvoice(QStringLiteral("/tmp/f.xml"));
    EXPECT_FALSE(blad);
    EXPECT_FALSE(blad.przerwano);
    EXPECT_EQ(porazki().size(), 1);
}

// The reported count decides how many pages are asked for. 25 rows by 10 need three queries and 10
// + 10 + 5 reads; 20 by 10 need exactly two, with no extra query for an empty page; 0 still costs
// one query. With blank rows each of the three pages ends at its first read: 3 reads, no rows.
TEST_F(KSEFAPIRamkaTest, QueriesReadThePagesTheCountCallsFor)
{
    struct Przypadek {
        int ile;
        int rozmiar;
        std::vector<std::string> wiersz;
        int zapytania;
        int odczyty;
        int wiersze;
    };
    const Przypadek przypadki[] = {
        {25, 10, {"20240305", bajty("K\0", 2), "1-0E"}, 3, 25, 25},
        {20, 10, {"20240305", bajty("K\0", 2), "1-0E"}, 2, 20, 20},
        // A blank Faktel number ends each page; the next is still asked for.
        {25, 10, {}, 3, 3, 0},
        {0, 10, {}, 1, 0, 0},
    };
    for (const Przypadek &p : przypadki) {
        s->wywolania.clear();
        s->liczby["QueryInvoice"] = p.ile;
        s->bufory["ReadInvoiceHeader"] = p.wiersz;
        const auto wynik = api.QueryInvoice(p.rozmiar, 0, 1, QDate(2024, 3, 5), QDate());
        ASSERT_TRUE(wynik) << p.ile;
        EXPECT_EQ(wywolania("QueryInvoice"), p.zapytania) << p.ile;
        EXPECT_EQ(wywolania("ReadInvoiceHeader"), p.odczyty) << p.ile;
        ASSERT_EQ(wynik->size(), p.wiersze) << p.ile;
        // back() needs a non-empty list, so rounds that yield no rows skip these checks.
        if (p.wiersze) {
            EXPECT_EQ(wynik->back()->cKsefReferenceNumber, QStringLiteral("K"));
            EXPECT_EQ(wynik->back()->cInvoicingDate, QStringLiteral("20240305"));
            EXPECT_EQ(wynik->back()->cSchemaVersion, QStringLiteral("1-0E"));
        }
    }
}

TEST_F(KSEFAPIRamkaTest, TheLastErrorIsReadRecordByRecord)
{
    // Six texts make one record, in the order of the answer buffers of GetLastKSeFException;
    // kodyWyjatku holds the return codes of successive calls.
    s->bufory["GetLastKSeFException"] = {"REF", "KOD", "CTX", "USLUGA", "CZAS", "Pierwszy",
                                         "r2",  "k2",  "c2",  "u2",     "t2",   "Drugi"};
    s->kodyWyjatku = {0, 0};
    auto w = api.LastKseFException();
    ASSERT_TRUE(w);
    // The header fields come from the first call and the second adds only its detail: "r2" and its
    // neighbours are not used, while "Drugi" becomes the second detail.
    EXPECT_EQ(w->cReferenceNumber, QStringLiteral("REF"));
    EXPECT_EQ(w->cServiceCode, QStringLiteral("KOD"));
    EXPECT_EQ(w->cServiceCtx, QStringLiteral("CTX"));
    EXPECT_EQ(w->cServiceName, QStringLiteral("USLUGA"));
    EXPECT_EQ(w->cTimeStamp, QStringLiteral("CZAS"));
    ASSERT_EQ(w->aExceptionDetailList.size(), 2);
    EXPECT_EQ(w->aExceptionDetailList.at(1).nExceptionCode, 2);
    EXPECT_EQ(w->aExceptionDetailList.at(1).cExceptionDescription, QStringLiteral("Drugi"));
    EXPECT_EQ(w->toString(), QStringLiteral("Pierwszy\r\nDrugi"));

    // A good first record does not save the answer: code 3 on the second call discards it whole.
    // With no codes scripted there is no record either.
    s->kodyWyjatku = {0, 3};
    EXPECT_FALSE(api.LastKseFException());
    s->kodyWyjatku = {};
    EXPECT_FALSE(api.LastKseFException());

    // Not loaded: nothing, and the component is not asked.
    api.destroy();
    EXPECT_FALSE(api.LastKseFException());
    EXPECT_EQ(api.LastExceptionMessage(), QString());
    EXPECT_EQ(api.LastWebExceptionStatusCode(), 0);
}

TEST_F(KSEFAPIRamkaTest, TheRenderingsAnswerOnlyTrueOrFalse)
{
    EXPECT_TRUE(api.GetInvoicePdfFile(QStringLiteral("K"), QStringLiteral("/tmp/a.xml"),
                                      QStringLiteral("/tmp/a.pdf")));
    EXPECT_TRUE(api.GetInvoiceHtmlView(QStringLiteral("/tmp/a.xml"), QStringLiteral("/tmp/a.html")));
    // From GetStatus codes 4 and 5 raise a message; the renderings only return false, so their
    // caller has to react to the result itself.
    s->kody["GetInvoicePdfFile"] = 4;
    s->kody["GetInvoiceHtmlView"] = 5;
    EXPECT_FALSE(api.GetInvoicePdfFile(QStringLiteral("K"), QStringLiteral("/tmp/a.xml"),
                                       QStringLiteral("/tmp/a.pdf")));
    EXPECT_FALSE(api.GetInvoiceHtmlView(QStringLiteral("/tmp/a.xml"), QStringLiteral("/tmp/a.html")));
    EXPECT_TRUE(porazki().isEmpty());
}

TEST_F(KSEFAPIRamkaTest, ARestartUnloadsFirstAndStaysUnloadedWhenTheLoadFails)
{
    ASSERT_TRUE(api.zaladowany());
    ASSERT_TRUE(api.restart());
    EXPECT_TRUE(api.zaladowany());
    // Removes the link and not the built library, so the unload succeeds and the load that follows
    // finds nothing.
    QFile::remove(api.plikBiblioteki());
    // The reply has to be set before restart(), which asks its question within the call. The check
    // below expects a single question, so the refusal ends the attempt.
    dialogi.answer(false);
    EXPECT_FALSE(api.restart());
    EXPECT_FALSE(api.zaladowany());
    EXPECT_EQ(dialogi.texts(DialogKind::Question).size(), 1);
}

TEST_F(KSEFAPIRamkaTest, TheLogWritesArgumentsAsTheRuntimeShowsThem)
{
    DIAGNOSTYKA().wlacz(true);
    Api::startLog();
    Api::beforeCall(QStringLiteral("Brak"), {});
    // Six arguments give five places in the log: the leading unset one leaves just its comma, the
    // one between true and false leaves nothing. Texts are trimmed and quoted, so the eight blanks
    // of the next call give an empty pair of quotes.
    Api::beforeCall(QStringLiteral("F"), {QVariant(), QStringLiteral("  b  "), 12, true, QVariant(), false});
    Api::beforeCall(QStringLiteral("G"), {QString(8, QLatin1Char(' '))});
    Api::afterCall(0);
    Api::afterCall(true);
    Api::endLog();
    QFile log(api.plikLogu());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Six lines are left: one from startLog(), three calls and two returns, so endLog() adds no
    // text of its own. A logical return shows as a question mark.
    const QStringList linie = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(linie, (QStringList{QStringLiteral("WL : "), QStringLiteral("Function : Brak()"),
                                  QStringLiteral("Function : F(,\"b\",12,.T.,.F.)"),
                                  QStringLiteral("Function : G(\"\")"), QStringLiteral("Return   : 0"),
                                  QStringLiteral("Return   : ?")}));
}

TEST(KSeFRekordyTest, NewRecordsHoldTheirDefaults)
{
    const auto stan = KSEFSTATUSINVOICERESPONSE();
    ASSERT_TRUE(stan->oInvoiceStatus);
    EXPECT_TRUE(stan->oInvoiceStatus->cKsefReferenceNumber.isEmpty());
    // A detail records whether its code and its text were set; a default one has neither.
    const KseFExceptionDetail pusty;
    EXPECT_FALSE(pusty.maKod);
    EXPECT_FALSE(pusty.maOpis);

    // toString() depends on the diagnostics switch. Off, it joins the descriptions and skips empty
    // ones without a stray separator; on, it writes the five header fields even when they are
    // blank.
    DIAGNOSTYKA().wlacz(false);
    KSeFException w;
    w.aExceptionDetailList = {KseFExceptionDetail(1, QString()),
                              KseFExceptionDetail(2, QStringLiteral("Drugi"))};
    EXPECT_EQ(w.toString(), QStringLiteral("Drugi"));
    w.aExceptionDetailList.clear();
    EXPECT_EQ(w.toString(), QString());
    DIAGNOSTYKA().wlacz(true);
    EXPECT_EQ(w.toString(),
              QStringLiteral("ReferenceNumber: \t\r\nServiceCode:     \t\r\nServiceCtx:      \t\r\n"
                             "ServiceName:     \t\r\nTimeStamp:       \t\r\n"));
    DIAGNOSTYKA().wlacz(false);
}

// The options page over the same stand-in component.
TEST_F(KSEFAPIRamkaTest, TheOptionsPageShowsTheSessionAndStartsItOnlyWhenNoneIsOpen)
{
    KSEF::inicjalizujZmienne(katalog.path());
    ustawieniaKSeF().hostTestowy = QStringLiteral("ksef-test.example");
    ustawieniaKSeF().wyborSesji = [] { return QString(); };
    OpcjeKSeF strona;
    double y = 400;
    // The page moves y down as it lays out its rows: ten of 30 each, so 400 becomes 100.
    strona.tworzPola(y);
    // Seven rows and three headers, as count() says.
    EXPECT_EQ(y, 400 - OpcjeKSeF::count() * 30);
    EXPECT_EQ(strona.naglowki(), (QStringList{QStringLiteral("Sesja interaktywna"), QStringLiteral("Token"),
                                              QStringLiteral("Aplikacja")}));
    EXPECT_EQ(OpcjeKSeF::count(), 10);
    EXPECT_EQ(OpcjeKSeF::scope(), QStringLiteral("USTAW"));

    // Nothing stored: the production host, and the open session's code.
    s->bufory["GetSessionStatus"] = {"Sesja interaktywna otwarta"};
    strona.wczytaj();
    EXPECT_EQ(strona.wybraneSrodowisko(), QString());
    EXPECT_EQ(strona.pole(1).dana(), QStringLiteral("ksef.example"));
    EXPECT_EQ(strona.pole(2).dana(), QStringLiteral("1234567890"));
    EXPECT_EQ(strona.pole(3).dana(), QStringLiteral("315"));
    EXPECT_EQ(strona.pole(4).dana(), QStringLiteral("Sesja interaktywna otwarta"));
    EXPECT_EQ(strona.napis(), QStringLiteral("Uruchom aplikację"));
    EXPECT_EQ(strona.lacze(), QStringLiteral("https://ksef.example/web"));
    EXPECT_FALSE(strona.rozpocznij());
    EXPECT_EQ(porazki(), QStringList{QStringLiteral("Sesja interaktywna jest już rozpoczęta")});

    // No session: "000", and the start goes on to open one.
    s->kody["GetSessionStatus"] = 8;
    // The page shows code 8, session token required, as having no session.
    strona.odswiez();
    EXPECT_EQ(strona.pole(3).dana(), QStringLiteral("000"));
    EXPECT_EQ(strona.pole(4).dana(), QStringLiteral("Brak sesji interaktywnej"));
    s->wywolania.clear();
    EXPECT_TRUE(strona.rozpocznij());
    // The calls were cleared just before the start, so these status questions are its own; only a
    // lower bound is fixed.
    EXPECT_GE(wywolania("GetSessionStatus"), 2);

    // Choosing "Test" selects that host at once, before anything is saved.
    strona.wybierzSrodowisko(strona.srodowiska().at(2).host);
    strona.zmianaSrodowiska();
    EXPECT_EQ(strona.pole(1).dana(), QStringLiteral("ksef-test.example"));
    EXPECT_EQ(oKSeFApi()->cEnvironment, QStringLiteral("ksef-test.example"));
    EXPECT_TRUE(oUstawieniaFirmy()->KSEF_SRO.isEmpty());
    // Ending the session reloads the stored choice.
    strona.zakoncz();
    EXPECT_EQ(strona.wybraneSrodowisko(), QString());
    EXPECT_EQ(strona.pole(1).dana(), QStringLiteral("ksef.example"));

    // A company without NIP: no session part, no link.
    oFirma()->NIP.clear();
    strona.odswiez();
    EXPECT_EQ(strona.pole(1).dana(), QStringLiteral("brak"));
    EXPECT_EQ(strona.pole(2).dana(), QString());
    EXPECT_EQ(strona.pole(3).dana(), QString());
    EXPECT_EQ(strona.napis(), QStringLiteral("Brak aplikacji"));
    EXPECT_EQ(strona.lacze(), QString());
    // Putting the NIP back is enough for the next refresh. The status is still scripted to 8, so
    // the button text and the link depend on the NIP and not on an open session.
    oFirma()->NIP = QStringLiteral("1234567890");
    strona.odswiez();
    EXPECT_EQ(strona.napis(), QStringLiteral("Uruchom aplikację"));
    EXPECT_EQ(strona.lacze(), QStringLiteral("https://ksef.example/web"));
    // Released here, while the temporary folder still exists; TearDown destroys only the fixture's
    // own api.
    oKSeFApi().reset();
}

TEST_F(KSEFAPIRamkaTest, TheOptionsPageChecksTheTokenAndStoresWhatItShows)
{
    KSEF::inicjalizujZmienne(katalog.path());
    OpcjeKSeF strona;
    double y = 400;
    strona.tworzPola(y);
    strona.wczytaj();
    EXPECT_EQ(strona.pole(5).dana(), QString());

    strona.pole(5).ustawDana(QString(63, QLatin1Char('A')));
    EXPECT_FALSE(strona.poprawnie());
    EXPECT_EQ(porazki(), QStringList{QStringLiteral("Token powinien mieć długość 64 znaków")});
    const QString token(64, QLatin1Char('B'));
    strona.pole(5).ustawDana(token);
    EXPECT_TRUE(strona.poprawnie());
    // Entry 1 is the pre-production host; entry 2, used in the test above, is the test host.
    strona.wybierzSrodowisko(strona.srodowiska().at(1).host);
    strona.zapisz();
    EXPECT_EQ(oUstawieniaFirmy()->KSEF_SRO, ustawieniaKSeF().hostPrzedprodukcyjny);
    EXPECT_EQ(KSEF::token(), token);

    // An edited token goes back to the stored one when the page reloads.
    strona.pole(5).ustawDana(QStringLiteral("C"));
    strona.wczytaj();
    EXPECT_EQ(strona.pole(5).dana(), token);
    EXPECT_EQ(strona.wybraneSrodowisko(), ustawieniaKSeF().hostPrzedprodukcyjny);

    // An empty field passes and replaces the stored token by an empty text.
    strona.pole(5).ustawDana(QString());
    EXPECT_TRUE(strona.poprawnie());
    strona.zapisz();
    EXPECT_EQ(KSEF::token(), QString());

    strona.disable();
    EXPECT_FALSE(strona.oRozpocznij()->isEnabled());
    EXPECT_FALSE(strona.oZakoncz()->isEnabled());
    strona.enable();
    EXPECT_TRUE(strona.oRozpocznij()->isEnabled());
    oKSeFApi().reset();
}

TEST_F(KSEFAPIRamkaTest, TheOperationsAreReachedByNameAndTheirRecordsReadByMemberName)
{
    KSEF::inicjalizujZmienne(katalog.path());
    auto &r = FunctionRegistry::instance();
    s->bufory["GetInvoiceStatus"] = {
        "E-1", "S-1", "Przyjęta", "2024-03-05", "2024-03-05T10:00", "FV 1", bajty("KSEF-1\0", 7)};
    s->liczby["GetInvoiceStatus"] = 200;
    // Letter case does not matter to the registry: this name and "KSeFApi:SendInvoice" below both
    // find their operation.
    const Value stan = *r.call(QStringLiteral("ksefapi:getinvoicestatus"), {Value(QStringLiteral("E-1"))});
    ASSERT_TRUE(stan.isObject());
    EXPECT_EQ(stan.object()->get(QStringLiteral("nProcessingCode")).number(), Decimal(200));
    EXPECT_EQ(stan.object()->get(QStringLiteral("cProcessingDescription")).text(),
              QStringLiteral("Przyjęta"));
    // One member under both spellings.
    EXPECT_EQ(stan.object()->get(QStringLiteral("cTimeStamp")).text(), QStringLiteral("2024-03-05"));
    const Value faktura = stan.object()->get(QStringLiteral("oInvoiceStatus"));
    ASSERT_TRUE(faktura.isObject());
    EXPECT_EQ(faktura.object()->get(QStringLiteral("cKsefReferenceNumber")).text(), QStringLiteral("KSEF-1"));

    // By name, too, the outcomes of a send stay apart: broken off gives a logical false, a failure
    // gives undefined.
    s->kody["SendInvoice"] = 6;
    const Value przerwana =
        *r.call(QStringLiteral("KSeFApi:SendInvoice"), {Value(QStringLiteral("/tmp/f.xml"))});
    EXPECT_TRUE(przerwana.isLogical());
    EXPECT_FALSE(przerwana.logical());
    s->kody["SendInvoice"] = 5;
    EXPECT_TRUE(
        r.call(QStringLiteral("KSeFApi:SendInvoice"), {Value(QStringLiteral("/tmp/f.xml"))})->isUndefined());

    EXPECT_EQ(r.call(QStringLiteral("KSEF:formularz"), {Value(QStringLiteral("FA"))})->text(),
              QStringLiteral("FA_VAT_2"));
    // Made without arguments, the record reads both members as undefined, not as 0 and an empty
    // text.
    const Value szczegol = *r.call(QStringLiteral("KSEFEXCEPTIONDETAIL"));
    EXPECT_TRUE(szczegol.object()->get(QStringLiteral("nExceptionCode")).isUndefined());
    EXPECT_TRUE(szczegol.object()->get(QStringLiteral("cExceptionDescription")).isUndefined());
    oKSeFApi().reset();
    // The name stays registered after the wrapper is gone; the call then gives undefined.
    EXPECT_TRUE(r.call(QStringLiteral("KSeFApi:GetStatus"), {Value(QStringLiteral("R"))})->isUndefined());
}
