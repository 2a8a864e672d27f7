#include "annual/edeclaration/EDeklaracja.h"
#include "annual/edeclaration/EDeklaracjaWysylka.h"
#include "annual/edeclaration/register/PlanEDeklaracji.h"
#include "annual/edeclaration/register/tests/PodpisTestowy.h"
#include "annual/edeclaration/register/tests/PrzykladPotwierdzenia.h"
#include "annual/edeclaration/tests/PodatnikTestowy.h"
#include "annual/edeclaration/tests/Slowniki.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "runtime/Conversions.h"
#include "suite/core/Diagnostyka.h"
#include "suite/functions/ScriptedDialogs.h"
#include "suite/gateway/DEPESZER.h"
#include "suite/printer/DrukarkaZadanie.h"
#include "testsupport/LocalHttpServer.h"
#include "testsupport/TestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <mutex>

using namespace kl;
using kl::test::LocalHttpServer;

namespace {

const QString kPodwojna = QStringLiteral("\r\r");
const QString kSciezka = QStringLiteral("/uslugi/dokumenty");
const QString kSciezkaTestowa = QStringLiteral("/test/uslugi/dokumenty");
const QByteArray kPodpisana =
    QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Deklaracja>podpisana</Deklaracja>");
// The example receipt confirms this number, with a trailing blank.
const QString kNumer = QStringLiteral("3be2b2540e9b5d106833000a78e3404d");

std::string soap(const QString &wnetrze)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                           "<soapenv:Envelope xmlns:soapenv=\"http://www.w3.org/2003/05/soap-envelope\">"
                           "<soapenv:Body>") +
            wnetrze + QStringLiteral("</soapenv:Body></soapenv:Envelope>"))
        .toStdString();
}

LocalHttpServer::Response odpowiedz(const std::string &tresc, int status = 200)
{
    LocalHttpServer::Response r;
    r.status = status;
    r.headers = {{"Content-Type", "application/soap+xml; charset=UTF-8"}};
    r.body = tresc;
    return r;
}

LocalHttpServer::Response przyjecie(const QString &operacja, const QString &refId, int status,
                                    const QString &opis)
{
    QString refElement = refId.isNull() ? QString() : QStringLiteral("<ns:refId>%1</ns:refId>").arg(refId);
    return odpowiedz(
        soap(QStringLiteral("<ns:%1Response xmlns:ns=\"https://bramka.e-deklaracje.mf.gov.pl/xsd\">"
                            "%2<ns:status>%3</ns:status><ns:statusOpis>%4</ns:statusOpis>"
                            "</ns:%1Response>")
                 .arg(operacja, refElement)
                 .arg(status)
                 .arg(opis)));
}

LocalHttpServer::Response odpowiedzUpo(int status, const QString &opis, const QString &upo = QString())
{
    const QString upoElement =
        upo.isEmpty() ? QString() : QStringLiteral("<ns:upo><![CDATA[%1]]></ns:upo>").arg(upo);
    return odpowiedz(
        soap(QStringLiteral("<ns:requestUPOResponse xmlns:ns=\"https://bramka.e-deklaracje.mf.gov.pl/xsd\">"
                            "%1<ns:status>%2</ns:status><ns:statusOpis>%3</ns:statusOpis>"
                            "</ns:requestUPOResponse>")
                 .arg(upoElement)
                 .arg(status)
                 .arg(opis)));
}

// The example receipt of the published interface, inside the gateway's
// signature as it comes; the number and digest can be replaced.
QString upo(const QString &numer = QString(), const QString &skrot = QString())
{
    QString p = kl::test::przykladPotwierdzenia();
    EXPECT_FALSE(p.isEmpty());
    p.remove(QRegularExpression(QStringLiteral("^<\\?xml[^>]*\\?>\\s*<!--.*?-->\\s*"),
                                QRegularExpression::DotMatchesEverythingOption));
    if (!numer.isNull())
        p.replace(kNumer + QLatin1Char(' '), numer);
    if (!skrot.isNull())
        p.replace(QStringLiteral("AFA5EAE7F455A262A4CF6890BA7986DD"), skrot);
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                          "<ds:Signature xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\" Id=\"id-1\">"
                          "<ds:SignedInfo/><ds:Object Id=\"o-id-1\">") +
           p + QStringLiteral("</ds:Object></ds:Signature>");
}

QWidget *oknoOTytule(const QString &tytul)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == tytul)
            return w;
    return nullptr;
}

// While the environment window is up, presses its button with that caption.
void wybierzSrodowisko(const QString &podpis)
{
    auto *zegar = new QTimer;
    zegar->setInterval(20);
    QObject::connect(zegar, &QTimer::timeout, [zegar, podpis] {
        QWidget *okno = oknoOTytule(QStringLiteral("Wysyłanie E-Deklaracji"));
        if (!okno)
            return;
        for (QPushButton *b : okno->findChildren<QPushButton *>())
            if (b->text() == podpis) {
                zegar->stop();
                zegar->deleteLater();
                b->click();
                return;
            }
    });
    zegar->start();
}

// A set with the taxpayer's PIT-37 and its e-declaration, signed, chosen in
// the register's list; the gateway is a local server whose answers each
// test sets.
class WysylkaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kl::test::podatniczkaTestowa(zestaw->aDaneOsobowe[1]);
        zestaw->lPit37[1] = true;
        zestaw->StworzFormularze();
        fd = zestaw->ZnajdzFormularz(1, QStringLiteral("PIT37"));
        ASSERT_TRUE(fd);
        fd->T(5, QStringLiteral("2024"));
        fd->T(6, QStringLiteral("Urząd Skarbowy w Bolesławcu"));
        fd->TSub(7, 1, QStringLiteral("1"));
        fd->TSub(9, 1, QStringLiteral("1"));
        oAktywneZestawienie() = zestaw;
        zestaw->StworzEDeklaracje(fd);
        ASSERT_EQ(zestaw->aEDeklaracje.size(), 1u);
        e = zestaw->aEDeklaracje.front();
        w = e->Wysylka();
        ASSERT_TRUE(w);
        NAME = e->PobierzNazweDoWyswietlenia().trimmed();
        w->nStatus = 1;
        w->nTypPodpisu = 1;
        w->cPodpisanaB64 = QString::fromLatin1(kPodpisana.toBase64());

        lista->setColumnCount(1);
        auto *pozycja = new QTreeWidgetItem(lista.get(), QStringList{e->PobierzNazweDoListy()});
        lista->setCurrentItem(pozycja);
        pozycja->setSelected(true);
        plan.oLista = lista.get();
        plan.oWybranaEDeklaracja = e;

        m_ustawienia = ustawieniaDepeszera();
        ustawieniaDepeszera().adresProdukcyjny = QString::fromStdString(serwer.url(kSciezka.toStdString()));
        ustawieniaDepeszera().adresTestowy =
            QString::fromStdString(serwer.url(kSciezkaTestowa.toStdString()));
        ustawieniaDepeszera().limitCzasu = std::chrono::milliseconds(5000);
        const auto bramka = [this](const LocalHttpServer::Request &r) {
            std::lock_guard<std::mutex> lock(m_mutex);
            return r.body.find("requestUPO") != std::string::npos ? m_upo : m_wysylka;
        };
        serwer.route("POST", kSciezka.toStdString(), bramka);
        serwer.route("POST", kSciezkaTestowa.toStdString(), bramka);
        naWysylke(przyjecie(QStringLiteral("sendDocument"), kNumer, 301, QStringLiteral("W trakcie")));
        naUpo(odpowiedzUpo(301, QStringLiteral("Dokument w trakcie przetwarzania")));

        m_katalogProgramu = KatalogProgramu();
        KatalogProgramu() = katalog.path();
        DIAGNOSTYKA().wlacz(false);
    }

    void TearDown() override
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        EXPECT_TRUE(dialogi.unanswered().isEmpty()) << dialogi.unanswered().join(u'|').toStdString();
        EXPECT_EQ(dialogi.pendingAnswers(), 0u);
        ustawieniaDepeszera() = m_ustawienia;
        KatalogProgramu() = m_katalogProgramu;
        DIAGNOSTYKA().wlacz(false);
        oAktywneZestawienie().reset();
    }

    void naWysylke(LocalHttpServer::Response r)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_wysylka = std::move(r);
    }
    void naUpo(LocalHttpServer::Response r)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_upo = std::move(r);
    }

    // A declaration already sent: the receipt is asked for at the address
    // and with the number stored.
    void wyslana()
    {
        w->nStatus = 2;
        w->cGS_URL = ustawieniaDepeszera().adresProdukcyjny;
        w->cGS_RefID = kNumer;
        w->nGS_Status = 301;
    }

    QStringList dziennik() const
    {
        QFile f(katalog.path() + QStringLiteral("/Raporty/DepeszerRef.log"));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    std::vector<std::string> operacje() const
    {
        std::vector<std::string> wynik;
        for (const auto &r : serwer.requests())
            for (const char *op : {"sendUnsignDocument>", "sendDocument>", "requestUPO>"})
                if (r.body.find(std::string("<xsd:") + op) != std::string::npos) {
                    wynik.push_back(std::string(op, std::strlen(op) - 1));
                    break;
                }
        return wynik;
    }

    QString pytanieProdukcja() const
    {
        return QStringLiteral("Chcesz wysłać E-Deklarację ") + NAME +
               QStringLiteral(" na adres systemu E-Deklaracji.") + kPodwojna +
               QStringLiteral("W przypadku potwierdzenia, ponowna wysyłka może nie być możliwa.") +
               kPodwojna + QStringLiteral("Czy jesteś pewien, że chcesz wysłać teraz?");
    }
    QString pytanieZapis() const
    {
        return QStringLiteral("Wysłano e-deklarację ") + NAME + QLatin1Char('.') + kPodwojna +
               QStringLiteral("Czy chcesz zapisać zestawienie teraz?") + kPodwojna +
               QStringLiteral("Zapisanie zestawienia jest zalecane dla zachowania numeru referencyjnego.");
    }

    LocalHttpServer serwer;
    QTemporaryDir katalog;
    std::shared_ptr<FormularzZestawienie> zestaw = std::make_shared<FormularzZestawienie>();
    std::shared_ptr<FormularzDane> fd;
    std::shared_ptr<EDeklaracja> e;
    std::shared_ptr<EDeklaracjaWysylka> w;
    QString NAME;
    ScriptedDialogs dialogi;
    std::unique_ptr<QTreeWidget> lista = std::make_unique<QTreeWidget>();
    PlanEDeklaracji plan;

private:
    std::mutex m_mutex;
    LocalHttpServer::Response m_wysylka;
    LocalHttpServer::Response m_upo;
    UstawieniaDepeszera m_ustawienia;
    QString m_katalogProgramu;
};

// ---- sending ----

TEST_F(WysylkaTest, AcceptedSendIsConfirmedByTheReceiptRequestThatFollows)
{
    naUpo(odpowiedzUpo(200, QStringLiteral("Przetwarzanie dokumentu zakończone poprawnie, pobierz UPO"),
                       upo()));
    dialogi.answer({true, false});
    plan.wyslij();

    EXPECT_EQ(w->nStatus, 4);
    EXPECT_EQ(w->cGS_URL, ustawieniaDepeszera().adresProdukcyjny);
    EXPECT_EQ(w->cGS_RefID, kNumer);
    EXPECT_EQ(w->nGS_Status, 200);
    EXPECT_EQ(w->cGS_Opis, QStringLiteral("Przetwarzanie dokumentu zakończone poprawnie, pobierz UPO"));
    EXPECT_EQ(w->cGS_UPO, upo());
    EXPECT_EQ(w->dDataWysylki, QDate::currentDate());
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(w->cCzasWysylki).hasMatch())
        << w->cCzasWysylki.toStdString();
    // The form carries the number and the gateway's code.
    EXPECT_EQ(fd->Pole(3), kNumer);
    EXPECT_EQ(fd->Pole(4), QStringLiteral("200"));
    EXPECT_EQ(plan.pobierzUpoHash(), QStringLiteral("AFA5EAE7F455A262A4CF6890BA7986DD"));

    EXPECT_EQ(dialogi.texts(DialogKind::Question), (QStringList{pytanieProdukcja(), pytanieZapis()}));
    EXPECT_EQ(dialogi.texts(DialogKind::Notice),
              QStringList{QStringLiteral("E-deklaracja ") + NAME +
                          QStringLiteral(" została przetworzona poprawnie.")});
    EXPECT_TRUE(dialogi.texts(DialogKind::Failure).isEmpty());

    // The signed document went as stored, then the receipt was asked for
    // with the number the gateway gave.
    const auto zadania = serwer.requests();
    ASSERT_EQ(operacje(), (std::vector<std::string>{"sendDocument", "requestUPO"}));
    EXPECT_NE(zadania[0].body.find("<xsd:document>" + w->cPodpisanaB64.toStdString() + "</xsd:document>"),
              std::string::npos);
    EXPECT_NE(zadania[0].header("Content-Type").value_or("").find("action=\"urn:sendDocument\""),
              std::string::npos);
    EXPECT_NE(zadania[1].body.find("<xsd:refId>" + kNumer.toStdString() + "</xsd:refId>"), std::string::npos);

    // The send log: the three lines, and nothing of the document.
    const QStringList log = dziennik();
    ASSERT_EQ(log.size(), 3);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^wysylam ") +
                                   QRegularExpression::escape(dtoc(QDate::currentDate())) +
                                   QStringLiteral(" \\d\\d:\\d\\d:\\d\\d :: ") +
                                   QRegularExpression::escape(e->cNazwaPelna) + QLatin1Char('$'))
                    .match(log[0])
                    .hasMatch())
        << log[0].toStdString();
    EXPECT_EQ(log[1], QStringLiteral("  na adres ") + ustawieniaDepeszera().adresProdukcyjny);
    EXPECT_EQ(log[2], QStringLiteral("  dla 1234563218 80020112345 Łucja Wiśniewska"));
    EXPECT_FALSE(log.join(QString()).contains(w->cPodpisanaB64));
}

// Documents signed with authorisation data go to the gateway's service for
// unsigned documents; the others to the signed one.
TEST_F(WysylkaTest, AuthorisationDataDocumentsGoToTheUnsignedService)
{
    for (const auto &[typ, operacja] : {std::pair{1, "sendDocument"}, std::pair{2, "sendUnsignDocument"},
                                        std::pair{3, "sendDocument"}, std::pair{4, "sendUnsignDocument"}}) {
        serwer.clearRequests();
        w->nStatus = 1;
        w->nTypPodpisu = typ;
        naWysylke(przyjecie(QString::fromLatin1(operacja), kNumer, 301, QStringLiteral("W trakcie")));
        dialogi.answer({true, false});
        plan.wyslij();
        EXPECT_EQ(operacje(), (std::vector<std::string>{operacja, "requestUPO"})) << typ;
        EXPECT_EQ(w->nStatus, 2) << typ;
    }
    EXPECT_EQ(dialogi.texts(DialogKind::Notice).last(),
              QStringLiteral("E-deklaracja ") + NAME + QStringLiteral(" jest w trakcie przetwarzania.") +
                  kPodwojna + QStringLiteral("Dokument w trakcie przetwarzania"));
}

TEST_F(WysylkaTest, RefusedOrFailedSendLeavesTheStateButIsLogged)
{
    struct Przypadek {
        const char *nazwa;
        std::function<void()> ustaw;
        QString blad; // what follows the failure's first paragraph
    };
    const Przypadek przypadki[] = {
        {"refused",
         [&] {
             naWysylke(przyjecie(QStringLiteral("sendDocument"), QString(), 100,
                                 QStringLiteral("Błędny komunikat SOAP")));
         },
         QStringLiteral("100 Błędny komunikat SOAP")},
        {"fault",
         [&] {
             naWysylke(
                 odpowiedz(soap(QStringLiteral("<soapenv:Fault><soapenv:Reason><soapenv:Text>Zły dokument"
                                               "</soapenv:Text></soapenv:Reason></soapenv:Fault>")),
                           500));
         },
         QStringLiteral("Bramka odrzuciła żądanie: Zły dokument")},
        {"garbage", [&] { naWysylke(odpowiedz("<html>Service Unavailable</html>", 503)); },
         QStringLiteral("Bramka odpowiedziała w nieznanej postaci (HTTP 503).")},
    };
    int wpisy = 0;
    for (const Przypadek &p : przypadki) {
        p.ustaw();
        dialogi.answer(true);
        plan.wyslij();
        wpisy += 3;
        EXPECT_EQ(w->nStatus, 1) << p.nazwa;
        EXPECT_TRUE(w->cGS_RefID.isEmpty()) << p.nazwa;
        EXPECT_TRUE(w->cGS_URL.isEmpty()) << p.nazwa;
        EXPECT_EQ(dialogi.texts(DialogKind::Failure).last(),
                  QStringLiteral("Nie udało się wysłać e-deklaracji ") + NAME + QLatin1Char('.') + kPodwojna +
                      p.blad)
            << p.nazwa;
        EXPECT_EQ(dziennik().size(), wpisy) << p.nazwa;
    }
    EXPECT_EQ(operacje(), (std::vector<std::string>(3, "sendDocument")));
}

TEST_F(WysylkaTest, UnreachableGatewayIsACommunicationFailure)
{
    // A port nobody listens on any more.
    QString adres;
    {
        LocalHttpServer zamkniety;
        adres = QString::fromStdString(zamkniety.url(kSciezka.toStdString()));
    }
    ustawieniaDepeszera().adresProdukcyjny = adres;
    dialogi.answer(true);
    plan.wyslij();
    EXPECT_EQ(w->nStatus, 1);
    ASSERT_EQ(dialogi.texts(DialogKind::Failure).size(), 1);
    EXPECT_TRUE(dialogi.texts(DialogKind::Failure)[0].startsWith(
        QStringLiteral("Nie udało się wysłać e-deklaracji ") + NAME +
        QStringLiteral(".\r\rBłąd w czasie komunikacji z bramką")))
        << dialogi.texts(DialogKind::Failure)[0].toStdString();
    EXPECT_EQ(dziennik().size(), 3);

    wyslana();
    w->cGS_URL = adres;
    plan.sprawdz();
    EXPECT_EQ(w->nStatus, 2);
    EXPECT_EQ(w->nGS_Status, 301);
    EXPECT_EQ(dialogi.texts(DialogKind::Failure).last(),
              QStringLiteral("Niepowodzenie podczas żądania potwierdzenia dla e-deklaracji ") + NAME +
                  QStringLiteral(".\r\rBłąd w czasie komunikacji."));
    // Receipt requests never reach the log.
    EXPECT_EQ(dziennik().size(), 3);
}

// A plain http address other than this computer's is not spoken to: the
// document would travel unencrypted.
TEST_F(WysylkaTest, PlainHttpGatewayIsRefusedBeforeAnythingGoesOut)
{
    ustawieniaDepeszera().adresProdukcyjny = QStringLiteral("http://bramka.example/uslugi/dokumenty");
    dialogi.answer(true);
    plan.wyslij();
    EXPECT_EQ(w->nStatus, 1);
    EXPECT_EQ(dialogi.texts(DialogKind::Failure),
              QStringList{QStringLiteral("Nie udało się wysłać e-deklaracji ") + NAME + QLatin1Char('.') +
                          kPodwojna +
                          QStringLiteral("Adres bramki e-deklaracji musi być adresem HTTPS: "
                                         "http://bramka.example/uslugi/dokumenty")});
}

TEST_F(WysylkaTest, MissingComponentEndsInTheRecoveryMessage)
{
    ustawieniaDepeszera().plikKomponentu = katalog.path() + QStringLiteral("/brak/libDepeszer.so");
    dialogi.answer(true);
    plan.wyslij();
    EXPECT_EQ(w->nStatus, 1);
    EXPECT_EQ(dialogi.texts(DialogKind::Failure),
              QStringList{
                  QStringLiteral("Nie udało się wysłać e-deklaracji ") + NAME + QLatin1Char('.') + kPodwojna +
                  QStringLiteral("Spróbuj ponownie uruchomić program i ponownie wysłać e-deklarację.") +
                  kPodwojna +
                  QStringLiteral(
                      "Sprawdź czy masz zainstalowany .NET Framework 3.5 i/lub skontaktuj się z nami.")});
    EXPECT_EQ(dziennik().size(), 3);
    EXPECT_TRUE(serwer.requests().empty());
}

TEST_F(WysylkaTest, WrongStatesAndDeclinedQuestionsReachNeitherGatewayNorLog)
{
    for (int stan : {0, 2, 3, 4, 5}) {
        w->nStatus = stan;
        plan.wyslij();
        EXPECT_EQ(w->nStatus, stan);
        EXPECT_EQ(dialogi.texts(DialogKind::Failure).last(),
                  QStringLiteral("E-deklaracja ") + NAME +
                      (stan == 0 ? QStringLiteral(" nie została jeszcze podpisana.")
                                 : QStringLiteral(" została już wysłana.")))
            << stan;
    }
    w->nStatus = 1;
    dialogi.answer(false);
    plan.wyslij();
    EXPECT_EQ(w->nStatus, 1);

    // In diagnostics mode the environment is chosen; cancelling ends quietly.
    DIAGNOSTYKA().wlacz(true);
    wybierzSrodowisko(QStringLiteral("Anuluj"));
    plan.wyslij();
    EXPECT_EQ(w->nStatus, 1);
    EXPECT_EQ(dialogi.texts(DialogKind::Question).size(), 1);

    // Without a chosen e-declaration nothing happens.
    lista->clear();
    plan.oWybranaEDeklaracja.reset();
    plan.wyslij();
    plan.sprawdz();
    EXPECT_EQ(dialogi.shown().size(), 6u);

    EXPECT_TRUE(serwer.requests().empty());
    EXPECT_TRUE(dziennik().isEmpty());
}

TEST_F(WysylkaTest, TestEnvironmentIsAskedAboutAndKeptForTheReceipt)
{
    DIAGNOSTYKA().wlacz(true);
    wybierzSrodowisko(QStringLiteral("Środowisko testowe"));
    dialogi.answer({true, false});
    plan.wyslij();
    EXPECT_EQ(w->nStatus, 2);
    EXPECT_EQ(w->cGS_URL, ustawieniaDepeszera().adresTestowy);
    EXPECT_EQ(dialogi.texts(DialogKind::Question).first(),
              QStringLiteral("Chcesz wysłać E-Deklarację ") + NAME +
                  QStringLiteral(" do środowiska testowego systemu E-Deklaracji.") + kPodwojna +
                  QStringLiteral("Wysyłka ta nie ma żadnych konsekwencji prawnych.") + kPodwojna +
                  QStringLiteral(
                      "Jeśli zdecydujesz się na wysłanie do systemu E-Deklaracji po wysłaniu do środowiska "
                      "testowego, zmień stan wysyłki i wybierz odpowiedni adres."));
    EXPECT_EQ(dziennik().value(1), QStringLiteral("  na adres ") + ustawieniaDepeszera().adresTestowy);

    // A later request goes to the stored address without asking again.
    plan.sprawdz();
    const auto zadania = serwer.requests();
    ASSERT_EQ(zadania.size(), 3u);
    for (const auto &r : zadania)
        EXPECT_EQ(r.path(), kSciezkaTestowa.toStdString());
    EXPECT_EQ(oknoOTytule(QStringLiteral("Wysyłanie E-Deklaracji")), nullptr);
}

// ---- receipt requests ----

struct PrzypadekStatusu {
    int status;
    int stan;
    DialogKind rodzaj;
    QString poczatek; // the message up to the name
    QString koniec;   // after the name, before the gateway's description
};

class StatusBramki : public WysylkaTest, public ::testing::WithParamInterface<PrzypadekStatusu> {};

TEST_P(StatusBramki, DecidesTheSendState)
{
    const PrzypadekStatusu &p = GetParam();
    wyslana();
    const QString opis = QStringLiteral("Opis %1").arg(p.status);
    naUpo(odpowiedzUpo(p.status, opis, p.stan == 4 ? upo() : QString()));
    plan.sprawdz();
    EXPECT_EQ(w->nStatus, p.stan);
    EXPECT_EQ(w->nGS_Status, p.status);
    EXPECT_EQ(w->cGS_Opis, opis);
    EXPECT_EQ(fd->Pole(4), QString::number(p.status));
    EXPECT_EQ(dialogi.texts(p.rodzaj),
              QStringList{p.poczatek + NAME + p.koniec + (p.stan == 4 ? QString() : kPodwojna + opis)});
    EXPECT_EQ(dialogi.shown().size(), 1u);
}

const QString kTrakcie = QStringLiteral(" jest w trakcie przetwarzania.");
INSTANTIATE_TEST_SUITE_P(
    Pasma, StatusBramki,
    ::testing::Values(
        PrzypadekStatusu{250, 4, DialogKind::Notice, QStringLiteral("E-deklaracja "),
                         QStringLiteral(" została przetworzona poprawnie.")},
        PrzypadekStatusu{300, 2, DialogKind::Notice, QStringLiteral("E-deklaracja "), kTrakcie},
        PrzypadekStatusu{399, 2, DialogKind::Notice, QStringLiteral("E-deklaracja "), kTrakcie},
        PrzypadekStatusu{102, 2, DialogKind::Notice,
                         QStringLiteral("Spróbuj ponownie wysłać żądanie potwierdzenia dla e-deklaracji "),
                         QStringLiteral(".")},
        PrzypadekStatusu{101, 1, DialogKind::Notice, QStringLiteral("Spróbuj ponownie wysłać e-deklaracje "),
                         QStringLiteral(".")},
        PrzypadekStatusu{400, 3, DialogKind::Failure,
                         QStringLiteral("Błąd w czasie przetwarzania e-deklaracji "), QStringLiteral(".")},
        PrzypadekStatusu{100, 3, DialogKind::Failure,
                         QStringLiteral("Błąd w czasie przetwarzania e-deklaracji "), QStringLiteral(".")}));

// A confirmation counts only with a receipt that reads and names this
// declaration's number: until then the declaration stays sent.
TEST_F(WysylkaTest, ConfirmationWithoutAReadableReceiptLeavesTheDeclarationSent)
{
    const QString odzyskanie =
        QStringLiteral("Nie udało się zażądać potwierdzenia dla e-deklaracji ") + NAME + QLatin1Char('.') +
        kPodwojna +
        QStringLiteral(
            "Spróbuj ponownie uruchomić program i ponownie zażądać potwierdzenia dla e-deklarację.") +
        kPodwojna +
        QStringLiteral("Sprawdź czy masz zainstalowany .NET Framework 3.5 i/lub skontaktuj się z nami.");
    wyslana();
    for (const QString &zly : {QString(), QStringLiteral("<Potwierdzenie><NumerReferencyjny>"),
                               QStringLiteral("<Inne><NumerReferencyjny>x</NumerReferencyjny></Inne>"),
                               upo(QStringLiteral("   "))}) {
        naUpo(odpowiedzUpo(200, QStringLiteral("Przetwarzanie dokumentu zakończone poprawnie, pobierz UPO"),
                           zly));
        plan.sprawdz();
        EXPECT_EQ(w->nStatus, 2) << zly.left(40).toStdString();
        EXPECT_EQ(w->nGS_Status, 301);
        EXPECT_TRUE(w->cGS_UPO.isEmpty());
        EXPECT_EQ(dialogi.texts(DialogKind::Failure).last(), odzyskanie);
    }
    EXPECT_TRUE(dialogi.texts(DialogKind::Notice).isEmpty());
    EXPECT_EQ(plan.pobierzUpoHash(), QString());
}

TEST_F(WysylkaTest, ReceiptOfAnotherNumberReplacesItOnlyWithConsent)
{
    const QString pytanie =
        QStringLiteral("Numer referencyjny z UPO różni się od wprowadzonego, najprawdopodobniej przesłany "
                       "został duplikat.") +
        kPodwojna + QStringLiteral("Czy chcesz zmienić numer referencyjny na oryginalnej e-deklaracji?");
    const QString inny = QStringLiteral("ffff0000ffff0000ffff0000ffff0000");
    wyslana();
    naUpo(odpowiedzUpo(200, QStringLiteral("OK"), upo(inny)));
    dialogi.answer(false);
    plan.sprawdz();
    EXPECT_EQ(w->nStatus, 2);
    EXPECT_EQ(w->cGS_RefID, kNumer);
    EXPECT_TRUE(w->cGS_UPO.isEmpty());
    EXPECT_TRUE(fd->Pole(3).isEmpty());
    EXPECT_EQ(dialogi.texts(DialogKind::Failure).last(),
              QStringLiteral("E-deklaracja ") + NAME +
                  QStringLiteral(
                      " nie została potwierdzona: UPO dotyczy innego numeru referencyjnego niż zapisany w "
                      "e-deklaracji."));

    dialogi.answer(true);
    plan.sprawdz();
    EXPECT_EQ(w->nStatus, 4);
    EXPECT_EQ(w->cGS_RefID, inny);
    EXPECT_EQ(w->cGS_UPO, upo(inny));
    EXPECT_EQ(fd->Pole(3), inny);
    EXPECT_EQ(fd->Pole(4), QStringLiteral("200"));
    EXPECT_EQ(dialogi.texts(DialogKind::Question), (QStringList{pytanie, pytanie}));

    // Blanks around either number make no difference: nothing is asked.
    wyslana();
    w->cGS_UPO.clear();
    w->cGS_RefID = QStringLiteral("  ") + kNumer + QStringLiteral(" ");
    naUpo(odpowiedzUpo(200, QStringLiteral("OK"), upo()));
    plan.sprawdz();
    EXPECT_EQ(w->nStatus, 4);
    EXPECT_EQ(dialogi.texts(DialogKind::Question).size(), 2);
}

TEST_F(WysylkaTest, ReceiptRequestsRefusedByState)
{
    for (int stan : {0, 1}) {
        w->nStatus = stan;
        plan.sprawdz();
        EXPECT_EQ(dialogi.texts(DialogKind::Failure).last(),
                  QStringLiteral("E-deklaracja ") + NAME + QStringLiteral(" nie została jeszcze wysłana."));
    }
    wyslana();
    w->cGS_UPO = upo();
    for (int stan : {3, 4, 5}) {
        w->nStatus = stan;
        plan.sprawdz();
        EXPECT_EQ(w->nStatus, stan);
        EXPECT_EQ(dialogi.texts(DialogKind::Failure).last(),
                  QStringLiteral("E-deklaracja ") + NAME + QStringLiteral(" została już przetworzona."));
    }
    // Sent outside the program: no number to ask about, and the state the
    // user set is not turned into an error.
    w->cGS_UPO.clear();
    w->cGS_RefID.clear();
    w->nStatus = 5;
    plan.sprawdz();
    EXPECT_EQ(w->nStatus, 5);
    EXPECT_EQ(dialogi.texts(DialogKind::Failure).last(),
              QStringLiteral("Niepowodzenie podczas żądania potwierdzenia dla e-deklaracji ") + NAME +
                  QLatin1Char('.') + kPodwojna +
                  QStringLiteral("E-deklaracja nie ma numeru referencyjnego."));

    // Without a stored address the environment is chosen; a cancelled
    // choice sends nothing either.
    wyslana();
    w->cGS_URL.clear();
    DIAGNOSTYKA().wlacz(true);
    wybierzSrodowisko(QStringLiteral("Anuluj"));
    plan.sprawdz();
    EXPECT_EQ(w->nStatus, 2);
    EXPECT_EQ(dialogi.shown().size(), 6u);
    EXPECT_TRUE(serwer.requests().empty());

    // State 3 without a receipt may ask again.
    DIAGNOSTYKA().wlacz(false);
    w->nStatus = 3;
    plan.sprawdz();
    EXPECT_EQ(w->nStatus, 2);
    EXPECT_EQ(serwer.requests().size(), 1u);
    EXPECT_EQ(serwer.requests()[0].path(), kSciezka.toStdString());
}

TEST_F(WysylkaTest, ReceiptDigestLosesItsBrackets)
{
    EXPECT_EQ(plan.pobierzUpoHash(), QString());
    for (const auto &[skrot, oczekiwany] :
         {std::pair{"[BF684DD6]", "BF684DD6"}, std::pair{"BF684DD6", "BF684DD6"},
          std::pair{"[BF684DD6", "BF684DD6"}, std::pair{"", ""}}) {
        w->cGS_UPO = upo(QString(), QString::fromLatin1(skrot));
        EXPECT_EQ(plan.pobierzUpoHash(), QString::fromLatin1(oczekiwany)) << skrot;
    }
    w->cGS_UPO = QStringLiteral("<Inne><SkrotZlozonejStruktury>AB</SkrotZlozonejStruktury></Inne>");
    EXPECT_EQ(plan.pobierzUpoHash(), QString());
    plan.oWybranaEDeklaracja.reset();
    EXPECT_EQ(plan.pobierzUpoHash(), QString());
}

} // namespace

// ---- the whole road ----

// A PIT-37 signed with a certificate, sent, its receipt fetched and kept in
// the set, the reference number in the form, and the receipt printed.
TEST_F(WysylkaTest, ASignedReturnIsSentConfirmedAndItsReceiptPrinted)
{
    w->Czysc();
    kl::test::CertyfikatTestowy certyfikat;
    kl::test::Haslo haslo;
    ustawUstawieniaPodpisuXades(certyfikat.ustawienia());
    const PodawanieHaslaPodpisu poprzednie = ustawPodawanieHaslaPodpisu(haslo.funkcja());
    plan.podpiszPodpisem();
    ustawPodawanieHaslaPodpisu(poprzednie);
    ustawUstawieniaPodpisuXades(std::nullopt);
    ASSERT_EQ(w->nStatus, 1);
    EXPECT_EQ(w->nTypPodpisu, 1);
    ASSERT_FALSE(w->cPodpisanaB64.isEmpty());

    naWysylke(przyjecie(QStringLiteral("sendDocument"), kNumer, 301, QStringLiteral("W trakcie")));
    naUpo(odpowiedzUpo(200, QStringLiteral("Przetwarzanie dokumentu zakończone poprawnie, pobierz UPO"),
                       upo()));
    dialogi.answer({true, false});
    plan.wyslij();
    EXPECT_EQ(w->nStatus, 4);
    EXPECT_EQ(w->cGS_UPO, upo());
    EXPECT_EQ(fd->Pole(3), kNumer);
    EXPECT_EQ(fd->Pole(4), QStringLiteral("200"));
    // What went to the gateway is the document as signed.
    ASSERT_FALSE(serwer.requests().empty());
    EXPECT_NE(serwer.requests().front().body.find(w->cPodpisanaB64.toStdString()), std::string::npos);
    // The receipt stays with the declaration in the set.
    EXPECT_EQ(zestaw->aEDeklaracje.front()->Wysylka()->cGS_UPO, upo());

    const QString pdf = QDir(kl::test::artefactsDir()).filePath(QStringLiteral("upo_wyslanej.pdf"));
    QFile::remove(pdf);
    const auto wyborPrzed = stanDrukarki().wybor;
    stanDrukarki().wybor = [pdf](const StanDrukarki &) {
        WyborDrukarki wybor;
        wybor.pdf = true;
        wybor.plik = pdf;
        return std::optional<WyborDrukarki>(wybor);
    };
    plan.wydrukujPotwierdzenie();
    stanDrukarki().wybor = wyborPrzed;
    ASSERT_TRUE(QFileInfo::exists(pdf));
    QFile plik(pdf);
    ASSERT_TRUE(plik.open(QIODevice::ReadOnly));
    EXPECT_TRUE(plik.read(5).startsWith("%PDF"));
    EXPECT_TRUE(dialogi.texts(DialogKind::Failure).isEmpty())
        << dialogi.texts(DialogKind::Failure).join(u'|').toStdString();
}
