/*
 * Carries out the component's exchanges with the e-invoice service over HTTP and keeps the state
 * of one interactive session. initToken and initSigned get a challenge through autoryzacja, build
 * the opening XML and hand it to otworzSesje, which stores the session token that wymien can send
 * as a header. wyslijPartie works without a session: it encrypts a zip file, signs a description
 * of it, then sends Init, the part and Finish in that order. Results are codes from Kod; the
 * details stay in the shared object until the next wyczyscBledy, so they must be read before
 * another exchange.
 */
#include "einvoice/component/SesjaSorbitala.h"

#include "runtime/net/HttpKlient.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/documents/PodpisXades.h"
#include "suite/core/documents/XMLDOCUMENT.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

#include <dlfcn.h>

#include <memory>

namespace kl::sorbital {

namespace {

// A local service (tests, a developer's stand-in) is spoken to in plain HTTP;
// every other host only over HTTPS with its certificate checked.
bool hostLokalny(const QString &host)
{
    // The port is cut off first, so "LOCALHOST:8080" compares as "localhost". The whole name has
    // to match: this machine's network address counts as remote and gets HTTPS.
    const QString h = host.section(QLatin1Char(':'), 0, 0).toLower();
    return h == QLatin1String("127.0.0.1") || h == QLatin1String("localhost");
}

QString katalogKomponentu()
{
    // dladdr on this function's own address finds the binary that holds this code, which may be a
    // library in another folder than the program's. An empty text means the lookup failed.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&katalogKomponentu), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

bool trescHtml(const HttpOdpowiedz &odp)
{
    if (odp.typZawartosci.contains(QLatin1String("html"), Qt::CaseInsensitive))
        return true;
    // Catches a page sent under another content type. Leading blanks and letter case don't matter:
    // "  <!DOCTYPE HTML>" is recognised.
    const QByteArray poczatek = odp.tresc.left(512).trimmed().toLower();
    return poczatek.startsWith("<!doctype html") || poczatek.startsWith("<html");
}

QString tekstJson(const QJsonValue &v)
{
    if (v.isString())
        return v.toString();
    // A code may come as a JSON number: 21405 becomes "21405", and a fraction is cut off.
    // Booleans, null, objects and missing fields give a null text.
    if (v.isDouble())
        return QString::number(qint64(v.toDouble()));
    return {};
}

// RSA PKCS#1 v1.5 with the environment's public key, as Base64.
QString zaszyfrujRsa(const QString &plikPem, const QByteArray &dane, QString *blad)
{
    QFile f(plikPem);
    if (!f.open(QIODevice::ReadOnly)) {
        *blad = QStringLiteral("Brak klucza publicznego środowiska: ") + plikPem;
        return {};
    }
    const QByteArray pem = f.readAll();
    // The BIO reads straight from pem's memory without copying it, so pem has to be declared
    // before it and stay unchanged while it is in use.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())),
                                                  &BIO_free);
    // Expects a "PUBLIC KEY" block; a certificate in the file does not parse as one and ends in
    // the error below.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> klucz(
        PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr), &EVP_PKEY_free);
    if (!klucz) {
        *blad = QStringLiteral("Nieprawidłowy klucz publiczny środowiska: ") + plikPem;
        return {};
    }
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new(klucz.get(), nullptr),
                                                                    &EVP_PKEY_CTX_free);
    size_t dl = 0;
    // With a null output the encrypt call just reports the room needed in dl. Padding has to be
    // set before it, after the init.
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) <= 0 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0 ||
        EVP_PKEY_encrypt(ctx.get(), nullptr, &dl, reinterpret_cast<const unsigned char *>(dane.constData()),
                         size_t(dane.size())) <= 0) {
        *blad = QStringLiteral("Nie można zaszyfrować tokenu kluczem środowiska.");
        return {};
    }
    QByteArray wynik(qsizetype(dl), '\0');
    // dl goes in as the room available and comes out as the length written. A 2048-bit key gives
    // 256 bytes, or 344 Base64 characters. The padding takes at least 11 bytes, so such a key
    // accepts at most 245 bytes of data; longer input fails with a message.
    if (EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char *>(wynik.data()), &dl,
                         reinterpret_cast<const unsigned char *>(dane.constData()),
                         size_t(dane.size())) <= 0) {
        *blad = QStringLiteral("Nie można zaszyfrować tokenu kluczem środowiska.");
        return {};
    }
    wynik.resize(qsizetype(dl));
    return QString::fromLatin1(wynik.toBase64());
}

// The request that opens a session, for the FA(2) invoices.
QString zadanieSesji(const QString &element, const QString &wyzwanie, const QString &identyfikator,
                     const QString &token)
{
    // This arg overload fills %1 to %3 in one pass, so a value that itself contains "%2" is not
    // expanded again. The challenge and the identifier are escaped because they come from outside
    // this function.
    QString x =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
            "<ns3:%1 xmlns=\"http://ksef.mf.gov.pl/schema/gtw/svc/online/types/2021/10/01/0001\" "
            "xmlns:ns2=\"http://ksef.mf.gov.pl/schema/gtw/svc/types/2021/10/01/0001\" "
            "xmlns:ns3=\"http://ksef.mf.gov.pl/schema/gtw/svc/online/auth/request/2021/10/01/0001\">"
            "<ns3:Context><Challenge>%2</Challenge>"
            "<Identifier xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "xsi:type=\"ns2:SubjectIdentifierByCompanyType\"><ns2:Identifier>%3</ns2:Identifier></Identifier>"
            "<DocumentType><ns2:Service>KSeF</ns2:Service><ns2:FormCode>"
            "<ns2:SystemCode>FA (2)</ns2:SystemCode><ns2:SchemaVersion>1-0E</ns2:SchemaVersion>"
            "<ns2:TargetNamespace>http://crd.gov.pl/wzor/2023/06/29/12648/</ns2:TargetNamespace>"
            "<ns2:Value>FA</ns2:Value></ns2:FormCode></DocumentType>")
            .arg(element, wyzwanie.toHtmlEscaped(), identyfikator.toHtmlEscaped());
    // initSigned passes no token and gets a request without the Token element. A token arrives
    // here as Base64, which has no characters that XML would need escaped.
    if (!token.isEmpty())
        x += QStringLiteral("<Token>%1</Token>").arg(token);
    x += QStringLiteral("</ns3:Context></ns3:%1>").arg(element);
    return x;
}

} // namespace

SesjaSorbitala &sesja()
{
    // Made on first use and shared by the whole process, so host, session and error fields set
    // through one call are seen by the next.
    static SesjaSorbitala s;
    return s;
}

QString plikKlucza(const QString &host)
{
    // The host "LOCALHOST:8080" leads to klucze/localhost_8080.pem next to the binary. A host with
    // no such file makes zaszyfrujRsa fail, which stops both the token login and the batch
    // sending.
    QString nazwa = host.trimmed().toLower();
    nazwa.replace(QLatin1Char(':'), QLatin1Char('_'));
    return katalogKomponentu() + QStringLiteral("/klucze/") + nazwa + QStringLiteral(".pem");
}

void SesjaSorbitala::wyczyscBledy()
{
    // bladSystemu has to be reset as a whole: wymien appends to its szczegoly, so details of an
    // earlier failure would otherwise be reported with the next one.
    ostatniWyjatek.clear();
    ostatniWyjatekSieci.clear();
    ostatniStatusHttp = 0;
    jestBladSystemu = false;
    bladSystemu = {};
}

QString SesjaSorbitala::adres(const QString &sciezka) const
{
    // sciezka has to begin with a slash, since none is put between it and "/api".
    return (hostLokalny(host) ? QStringLiteral("http://") : QStringLiteral("https://")) + host +
           QStringLiteral("/api") + sciezka;
}

int SesjaSorbitala::wyjatek(const QString &opis)
{
    ostatniWyjatek = opis;
    return S_EXCEPTION;
}

int SesjaSorbitala::wymien(const QByteArray &metoda, const QString &sciezka, const QByteArray *tresc,
                           const QByteArray &typTresci, QJsonObject *odpowiedz, QByteArray *surowa,
                           bool zTokenemSesji)
{
    // Clearing first makes the error fields describe this exchange alone. The session fields are
    // left as they are, because the request below may need tokenSesji.
    wyczyscBledy();
    HttpKlient klient(adres(sciezka));
    klient.ustawLimitCzasu(std::chrono::seconds(120));
    QList<QByteArray> naglowki{QByteArrayLiteral("Accept: application/json")};
    // A raw answer may be of a type other than JSON, so the Accept header is widened for it.
    if (surowa)
        naglowki[0] = QByteArrayLiteral("Accept: */*");
    if (tresc)
        naglowki.append("Content-Type: " + typTresci);
    // With no session open the request still goes out, just without this header; no code here
    // turns it back.
    if (zTokenemSesji && !tokenSesji.isEmpty())
        naglowki.append("SessionToken: " + tokenSesji.toUtf8());
    const HttpOdpowiedz odp = klient.zadanie(metoda, tresc, naglowki);
    // With diagnostics on each exchange is traced: the method, the path and
    // the outcome, never a header or a body (they carry the secrets).
    if (diagnostyka)
        DIAGNOSTYKA().trace(QStringLiteral("Sorbital: ") + QString::fromLatin1(metoda) + QLatin1Char(' ') +
                            sciezka + QStringLiteral(" -> ") +
                            (odp.polaczono() ? QString::number(odp.status) : odp.blad));
    // No answer arrived, so ostatniStatusHttp stays 0. That tells this S_WEB_EXCEPTION from the
    // one below, which stores the status the server sent.
    if (!odp.polaczono()) {
        ostatniWyjatekSieci = odp.blad;
        return S_WEB_EXCEPTION;
    }
    // Comes before the status and the JSON checks, so an HTML page sent with 200 is not reported
    // as malformed JSON, and one sent with 503 counts as an unreachable service. A raw download
    // whose body starts as HTML ends here too.
    if (trescHtml(odp)) {
        ostatniStatusHttp = odp.status;
        ostatniWyjatekSieci = QStringLiteral("Odpowiedź HTML zamiast odpowiedzi systemu");
        return S_SERVICE_UNREACHABLE;
    }
    // A body that is not JSON gives a null document. For a raw answer that does not matter; in the
    // error branch its object is empty, so the failure ends in the plain HTTP status message.
    const QJsonDocument json = QJsonDocument::fromJson(odp.tresc);
    if (odp.status >= 400) {
        const QJsonObject blad = json.object().value(QLatin1String("exception")).toObject();
        if (!blad.isEmpty()) {
            jestBladSystemu = true;
            bladSystemu.referenceNumber = tekstJson(blad.value(QLatin1String("referenceNumber")));
            bladSystemu.serviceCode = tekstJson(blad.value(QLatin1String("serviceCode")));
            bladSystemu.serviceCtx = tekstJson(blad.value(QLatin1String("serviceCtx")));
            bladSystemu.serviceName = tekstJson(blad.value(QLatin1String("serviceName")));
            bladSystemu.timestamp = tekstJson(blad.value(QLatin1String("timestamp")));
            for (const QJsonValue &d : blad.value(QLatin1String("exceptionDetailList")).toArray()) {
                const QJsonObject o = d.toObject();
                bladSystemu.szczegoly.append({o.value(QLatin1String("exceptionCode")).toInt(),
                                              o.value(QLatin1String("exceptionDescription")).toString()});
            }
            // A session the system no longer knows is no session.
            if (odp.status == 401)
                tokenSesji.clear();
            return S_KSEF_EXCEPTION;
        }
        ostatniStatusHttp = odp.status;
        ostatniWyjatekSieci = QStringLiteral("Serwer odpowiedział kodem HTTP %1").arg(odp.status);
        return S_WEB_EXCEPTION;
    }
    // Stands after the error handling, so surowa is written on success alone. odpowiedz is not
    // filled in this mode.
    if (surowa) {
        *surowa = odp.tresc;
        return S_OK;
    }
    // A JSON array or an unreadable body is a failure even for a caller that passed no odpowiedz.
    if (!json.isObject())
        return wyjatek(QStringLiteral("Nieprawidłowa odpowiedź systemu (%1)").arg(sciezka));
    if (odpowiedz)
        *odpowiedz = json.object();
    return S_OK;
}

int SesjaSorbitala::autoryzacja(QString *wyzwanie, QString *czas)
{
    // Uses the member identyfikator, not a parameter, so initToken and initSigned have to set it
    // before they call.
    const QByteArray zadanie =
        QJsonDocument(QJsonObject{{QStringLiteral("contextIdentifier"),
                                   QJsonObject{{QStringLiteral("type"), QStringLiteral("onip")},
                                               {QStringLiteral("identifier"), identyfikator}}}})
            .toJson(QJsonDocument::Compact);
    QJsonObject odp;
    const int kod = wymien("POST", QStringLiteral("/online/Session/AuthorisationChallenge"), &zadanie,
                           "application/json", &odp, nullptr, false);
    if (kod != S_OK)
        return kod;
    *wyzwanie = odp.value(QLatin1String("challenge")).toString();
    *czas = odp.value(QLatin1String("timestamp")).toString();
    // The challenge is the one field required here. An empty czas passes: initToken finds it when
    // it parses the time, and initSigned does not use it.
    if (wyzwanie->isEmpty())
        return wyjatek(QStringLiteral("System nie podał wyzwania autoryzacyjnego."));
    return S_OK;
}

namespace {

// The last step of both ways to open a session. tokenSesji is set after the answer has proved to
// hold a token; since both callers clear it beforehand, a failed opening leaves no session token
// behind.
int otworzSesje(SesjaSorbitala &s, const QString &sciezka, const QByteArray &zadanie)
{
    QJsonObject odp;
    const int kod = s.wymien("POST", sciezka, &zadanie, "application/octet-stream", &odp, nullptr, false);
    if (kod != S_OK)
        return kod;
    const QString token =
        odp.value(QLatin1String("sessionToken")).toObject().value(QLatin1String("token")).toString();
    if (token.isEmpty())
        return s.wyjatek(QStringLiteral("System nie podał tokenu sesji."));
    s.tokenSesji = token;
    s.numerSesji = odp.value(QLatin1String("referenceNumber")).toString();
    return S_OK;
}

} // namespace

int SesjaSorbitala::initToken(const QString &id, const QString &token)
{
    // Returns before any member is touched: an open session survives a call with a blank token,
    // and the error fields still show the previous operation.
    if (token.trimmed().isEmpty())
        return S_NO_DATA_TO_READ;
    identyfikator = id;
    tokenSesji.clear();
    QString wyzwanie, czas;
    if (const int kod = autoryzacja(&wyzwanie, &czas); kod != S_OK)
        return kod;
    const QDateTime chwila = QDateTime::fromString(czas, Qt::ISODateWithMs);
    if (!chwila.isValid())
        return wyjatek(QStringLiteral("Nieprawidłowy czas wyzwania autoryzacyjnego: ") + czas);
    // The token travels as "token|challenge time in milliseconds".
    QString blad;
    // A token "abc" and a challenge time 1.5 seconds after the epoch are encrypted as "abc|1500".
    // The time is the one the service sent, not this computer's clock. host picks the key file, so
    // it has to match the environment that issued the challenge.
    const QString zaszyfrowany =
        zaszyfrujRsa(plikKlucza(host),
                     token.trimmed().toUtf8() + '|' + QByteArray::number(chwila.toMSecsSinceEpoch()), &blad);
    if (zaszyfrowany.isEmpty())
        return wyjatek(blad);
    return otworzSesje(
        *this, QStringLiteral("/online/Session/InitToken"),
        zadanieSesji(QStringLiteral("InitSessionTokenRequest"), wyzwanie, id, zaszyfrowany).toUtf8());
}

int SesjaSorbitala::initSigned(const QString &id)
{
    identyfikator = id;
    tokenSesji.clear();
    QString wyzwanie, czas;
    if (const int kod = autoryzacja(&wyzwanie, &czas); kod != S_OK)
        return kod;
    // The signing function takes a parsed document, so the request text is loaded first, which
    // also catches XML that does not parse.
    XMLDOCUMENT dokument;
    if (!dokument.load(zadanieSesji(QStringLiteral("InitSessionSignedRequest"), wyzwanie, id, {})))
        return wyjatek(QStringLiteral("Nie można zbudować żądania sesji."));
    const QString podpisany = SignWithXades(dokument);
    // No signature (no key, the password not given): nothing to send.
    if (podpisany.isEmpty()) {
        // initToken gives the same code for a blank token without any text; here ostatniWyjatek
        // carries the reason reported by the signing.
        ostatniWyjatek = ostatniBladPodpisuXades();
        return S_NO_DATA_TO_READ;
    }
    // The signature comes back as Base64 text, while the service is sent the decoded bytes, hence
    // the octet-stream type in otworzSesje.
    return otworzSesje(*this, QStringLiteral("/online/Session/InitSigned"),
                       QByteArray::fromBase64(podpisany.toLatin1()));
}

namespace {

// AES-256-CBC with PKCS#7 padding, as the batch parts travel.
QByteArray zaszyfrujAes(const QByteArray &dane, const QByteArray &klucz, const QByteArray &iv)
{
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        &EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so 32 spare bytes are enough. For 100 bytes of input the update
    // writes 96 and the final step 16, 112 in all. Even empty input gives 16 bytes, so an empty
    // result can stand for failure.
    QByteArray wynik(dane.size() + 32, '\0');
    int dl = 0, reszta = 0;
    if (!ctx ||
        EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr,
                           reinterpret_cast<const unsigned char *>(klucz.constData()),
                           reinterpret_cast<const unsigned char *>(iv.constData())) != 1 ||
        EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(wynik.data()), &dl,
                          reinterpret_cast<const unsigned char *>(dane.constData()), int(dane.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(wynik.data()) + dl, &reszta) != 1)
        return {};
    wynik.resize(dl + reszta);
    return wynik;
}

QString skrot(const QByteArray &dane)
{
    // Gives two sibling elements without a common root, to be placed inside another element. Hash
    // and size come from the same bytes. Base64 has no percent sign, so the second arg finds its
    // own marker and nothing else.
    return QStringLiteral(
               "<HashSHA xmlns=\"http://ksef.mf.gov.pl/schema/gtw/svc/types/2021/10/01/0001\">"
               "<Algorithm>SHA-256</Algorithm><Encoding>Base64</Encoding><Value>%1</Value></HashSHA>"
               "<FileSize xmlns=\"http://ksef.mf.gov.pl/schema/gtw/svc/types/2021/10/01/0001\">%2</FileSize>")
        .arg(QString::fromLatin1(QCryptographicHash::hash(dane, QCryptographicHash::Sha256).toBase64()))
        .arg(dane.size());
}

} // namespace

int SesjaSorbitala::wyslijPartie(const QString &id, const QString &plikZip, QString *numer)
{
    // Reading and encrypting can fail before the first wymien, which would otherwise do the
    // clearing.
    wyczyscBledy();
    QFile f(plikZip);
    if (!f.open(QIODevice::ReadOnly))
        return wyjatek(QStringLiteral("Nie można odczytać paczki faktur: ") + plikZip);
    const QByteArray paczka = f.readAll();
    // A new key and vector are drawn for each package. The key goes into the request encrypted
    // with RSA, the vector as plain Base64.
    QByteArray klucz(32, '\0'), iv(16, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(klucz.data()), 32) != 1 ||
        RAND_bytes(reinterpret_cast<unsigned char *>(iv.data()), 16) != 1)
        return wyjatek(QStringLiteral("Nie można wylosować klucza paczki."));
    const QByteArray czesc = zaszyfrujAes(paczka, klucz, iv);
    QString blad;
    const QString kluczRsa = zaszyfrujRsa(plikKlucza(host), klucz, &blad);
    // blad is filled by the RSA step alone, so an empty blad means that the AES step failed. If
    // both failed, the RSA message is the one shown.
    if (czesc.isEmpty() || kluczRsa.isEmpty())
        return wyjatek(blad.isEmpty() ? QStringLiteral("Nie można zaszyfrować paczki.") : blad);

    // The names the service knows the package and its one part by.
    QString nazwa = QFileInfo(plikZip).fileName();
    // "a b.zip" becomes "a_b.zip", and its part "a_b.zip.aes". A name under five characters gets a
    // prefix: "ab.c" becomes "paczka_ab.c".
    nazwa.replace(QRegularExpression(QStringLiteral("[^a-zA-Z0-9_.-]")), QStringLiteral("_"));
    if (nazwa.size() < 5)
        nazwa = QStringLiteral("paczka_") + nazwa;
    const QString nazwaCzesci = nazwa + QStringLiteral(".aes");
    // The package hash (%5) covers the zip before encryption, the part hash (%7) the encrypted
    // bytes that are uploaded; swapped, neither would match its data. The values go in by one arg
    // call, so a percent sign in one of them is not expanded.
    const QString zadanie =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
            "<InitRequest xmlns=\"http://ksef.mf.gov.pl/schema/gtw/svc/batch/init/request/2021/10/01/0001\" "
            "xmlns:types=\"http://ksef.mf.gov.pl/schema/gtw/svc/types/2021/10/01/0001\" "
            "xmlns:batch=\"http://ksef.mf.gov.pl/schema/gtw/svc/batch/types/2021/10/01/0001\" "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
            "<Identifier "
            "xsi:type=\"types:SubjectIdentifierByCompanyType\"><types:Identifier>%1</types:Identifier>"
            "</Identifier>"
            "<DocumentType><types:Service>KSeF</types:Service><types:FormCode>"
            "<types:SystemCode>FA (2)</types:SystemCode><types:SchemaVersion>1-0E</types:SchemaVersion>"
            "<types:TargetNamespace>http://crd.gov.pl/wzor/2023/06/29/12648/</types:TargetNamespace>"
            "<types:Value>FA</types:Value></types:FormCode></DocumentType>"
            "<Encryption><types:EncryptionKey><types:Encoding>Base64</types:Encoding>"
            "<types:Algorithm>AES</types:Algorithm><types:Size>256</types:Size><types:Value>%2</types:Value>"
            "</types:EncryptionKey><types:EncryptionInitializationVector><types:Encoding>Base64</"
            "types:Encoding>"
            "<types:Bytes>16</types:Bytes><types:Value>%3</types:Value></"
            "types:EncryptionInitializationVector>"
            "<types:EncryptionAlgorithmKey><types:Algorithm>RSA</types:Algorithm><types:Mode>ECB</types:Mode>"
            "<types:Padding>PKCS#1</types:Padding></types:EncryptionAlgorithmKey>"
            "<types:EncryptionAlgorithmData><types:Algorithm>AES</types:Algorithm><types:Mode>CBC</"
            "types:Mode>"
            "<types:Padding>PKCS#7</types:Padding></types:EncryptionAlgorithmData></Encryption>"
            "<PackageSignature><Package><batch:PackageType>single</batch:PackageType>"
            "<batch:CompressionType>zip</batch:CompressionType><batch:Value>%4</batch:Value></Package>"
            "<PackageFileHash>%5</PackageFileHash><PackagePartsList><PackagePartSignature>"
            "<batch:OrdinalNumber>1</batch:OrdinalNumber><batch:PartFileName>%6</batch:PartFileName>"
            "<batch:PartFileHash>%7</batch:PartFileHash></PackagePartSignature></PackagePartsList>"
            "</PackageSignature></InitRequest>")
            .arg(id.toHtmlEscaped(), kluczRsa, QString::fromLatin1(iv.toBase64()), nazwa, skrot(paczka),
                 nazwaCzesci, skrot(czesc));
    XMLDOCUMENT dokument;
    if (!dokument.load(zadanie))
        return wyjatek(QStringLiteral("Nie można zbudować żądania wysyłki wsadowej."));
    const QString podpisany = SignWithXades(dokument);
    if (podpisany.isEmpty()) {
        ostatniWyjatek = ostatniBladPodpisuXades();
        return S_NO_DATA_TO_READ;
    }
    const QByteArray init = QByteArray::fromBase64(podpisany.toLatin1());
    QJsonObject odp;
    if (const int kod = wymien("POST", QStringLiteral("/batch/Init"), &init, "application/octet-stream", &odp,
                               nullptr, false);
        kod != S_OK)
        return kod;
    const QString referencja = odp.value(QLatin1String("referenceNumber")).toString();
    const QJsonArray czesci = odp.value(QLatin1String("packageSignature"))
                                  .toObject()
                                  .value(QLatin1String("packagePartSignatureList"))
                                  .toArray();
    // The request announced one part, so an answer with none or several can't be matched to czesc.
    if (referencja.isEmpty() || czesci.size() != 1)
        return wyjatek(QStringLiteral("Nieprawidłowa odpowiedź systemu na inicjalizację wysyłki wsadowej."));

    // The part goes where the service said, with the headers it gave; only
    // over HTTPS unless the service itself is local.
    const QJsonObject opis = czesci.at(0).toObject();
    const QUrl cel(opis.value(QLatin1String("url")).toString());
    if (!cel.isValid() || (cel.scheme() != QLatin1String("https") &&
                           !(hostLokalny(cel.authority()) && cel.scheme() == QLatin1String("http"))))
        return wyjatek(QStringLiteral("Nieprawidłowy adres wysyłki części paczki: ") + cel.toString());
    // The content type is ours; the service's own headers are added after it in the order given,
    // as they came.
    QList<QByteArray> naglowki{QByteArrayLiteral("Content-Type: application/octet-stream")};
    for (const QJsonValue &n : opis.value(QLatin1String("headerEntryList")).toArray())
        naglowki.append(n.toObject().value(QLatin1String("key")).toString().toUtf8() + ": " +
                        n.toObject().value(QLatin1String("value")).toString().toUtf8());
    // wymien is not used here, because it builds its address from host and sends its own headers.
    // Its handling of failures is therefore repeated below for this request. The time limit is
    // longer than its two minutes, since the whole package travels at once.
    HttpKlient klient(cel.toString());
    klient.ustawLimitCzasu(std::chrono::minutes(10));
    // PUT stands in when the service names no method or the field is not a text.
    const QByteArray metoda =
        opis.value(QLatin1String("method")).toString(QStringLiteral("PUT")).toUpper().toLatin1();
    const HttpOdpowiedz wyslana = klient.zadanie(metoda, &czesc, naglowki);
    if (!wyslana.polaczono()) {
        ostatniWyjatekSieci = wyslana.blad;
        return S_WEB_EXCEPTION;
    }
    if (wyslana.status >= 400) {
        ostatniStatusHttp = wyslana.status;
        ostatniWyjatekSieci = QStringLiteral("Serwer odpowiedział kodem HTTP %1").arg(wyslana.status);
        return S_WEB_EXCEPTION;
    }
    // Finish refers to the package by the reference number from Init and goes out after the upload
    // has succeeded; a failed upload returns above without it.
    const QByteArray koniec = QJsonDocument(QJsonObject{{QStringLiteral("referenceNumber"), referencja}})
                                  .toJson(QJsonDocument::Compact);
    // numer is written after this succeeds, so on a failure the caller's text stays unchanged,
    // even though the service has already given out a reference number.
    if (const int kod = wymien("POST", QStringLiteral("/batch/Finish"), &koniec, "application/json", &odp,
                               nullptr, false);
        kod != S_OK)
        return kod;
    *numer = referencja;
    return S_OK;
}

} // namespace kl::sorbital
