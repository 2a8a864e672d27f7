/*
 * Plays the invoice service on a local HTTP port and prepares a temporary program folder in which
 * a client finds its libraries and the server's public key. The constructor makes the key and
 * registers the routes; each route answers with fixed JSON, a computed page or raw bytes, and
 * several leave what they received in members for the test to check. The replies hang together:
 * the login hands out the session token that the status, send and terminate routes compare, and
 * the reference numbers given in one reply form the paths or bodies of later requests.
 */
#include "einvoice/tests/SerwerKSeF.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrlQuery>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <stdexcept>

namespace kl::test {

// Owns the RSA key pair. It is defined here, so the header needs no OpenSSL types, and
// EVP_PKEY_free accepts null, so a failed generation can be destroyed too.
struct SerwerKSeF::Klucz {
    EVP_PKEY *klucz = nullptr;
    ~Klucz() { EVP_PKEY_free(klucz); }
};

namespace {

// Compact JSON in UTF-8 with its content type. Refusals use the same helper and pass their own
// status, such as 401.
LocalHttpServer::Response odpowiedzJson(const QJsonObject &o, int status = 200)
{
    LocalHttpServer::Response r;
    r.status = status;
    r.headers = {{"Content-Type", "application/json"}};
    r.body = QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString();
    return r;
}

QString s(const std::string &t)
{
    return QString::fromStdString(t);
}

} // namespace

// The order matters: folders before the links and the key file that go into them, and the key
// before it is exported. The handlers capture this, so the object has to stay where it was built.
SerwerKSeF::SerwerKSeF() : m_klucz(std::make_unique<Klucz>())
{
    const QString bin = QStringLiteral(KL_BINARY_DIR "/bin");
    // One path creates all three levels, so Biblioteki/Faktel is also there for the second link
    // below.
    QDir(m_katalog.path()).mkpath(QStringLiteral("Biblioteki/Faktel/klucze"));
    QFile::link(bin + QStringLiteral("/libSorbinek.so"),
                m_katalog.path() + QStringLiteral("/libSorbinek.so"));
    QFile::link(bin + QStringLiteral("/Biblioteki/Faktel/libSorbital.so"),
                m_katalog.path() + QStringLiteral("/Biblioteki/Faktel/libSorbital.so"));

    // Each server makes a fresh pair, so a token encrypted for one instance does not decrypt to
    // the right text on another.
    m_klucz->klucz = EVP_RSA_gen(2048);
    if (!m_klucz->klucz)
        throw std::runtime_error("no RSA key");
    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, m_klucz->klucz);
    char *dane = nullptr;
    // The pointer leads into the BIO's own buffer and is not a copy, so the BIO may be freed only
    // after the file has been written.
    const long dl = BIO_get_mem_data(bio, &dane);
    QFile pem(m_katalog.path() + QStringLiteral("/Biblioteki/Faktel/klucze/127.0.0.1_") +
              QString::number(m_serwer.port()) + QStringLiteral(".pem"));
    pem.open(QIODevice::WriteOnly);
    pem.write(dane, dl);
    pem.close();
    BIO_free(bio);

    // Time and challenge are constants, so the text a client must encrypt is known beforehand and
    // does not depend on the clock. The signed login looks for the same challenge.
    m_serwer.route("POST", "/api/online/Session/AuthorisationChallenge",
                   [](const LocalHttpServer::Request &) {
                       return odpowiedzJson({{"timestamp", "2024-03-05T10:00:00.000Z"},
                                             {"challenge", "20240305-CR-1111111111-2222222222-33"}});
                   });
    m_serwer.route("POST", "/api/online/Session/InitToken",
                   [this](const LocalHttpServer::Request &r) { return zalogujToken(r); });
    m_serwer.route("POST", "/api/online/Session/InitSigned", [this](const LocalHttpServer::Request &r) {
        // The body is kept before it is judged, so a test can inspect a refused one as well.
        // Acceptance needs a SignatureValue and the challenge text in it; the signature is not
        // computed again.
        odebranePodpisane = QByteArray::fromStdString(r.body);
        if (!odebranePodpisane.contains("SignatureValue") ||
            !odebranePodpisane.contains("20240305-CR-1111111111-2222222222-33"))
            return odpowiedzJson({{"exception", QJsonObject{{"serviceCode", "x"}}}}, 400);
        return odpowiedzJson({{"timestamp", "2024-03-05T10:00:02.000Z"},
                              {"referenceNumber", "20240305-SE-ABCDEF0123-4567890ABC-DE"},
                              {"sessionToken", QJsonObject{{"token", m_tokenSesji}}}},
                             201);
    });
    m_serwer.route("POST", "/api/batch/Init", [this](const LocalHttpServer::Request &r) {
        odebranyInitPartii = QByteArray::fromStdString(r.body);
        const QJsonObject naglowek{{"key", "x-ms-blob-type"}, {"value", "BlockBlob"}};
        // The upload address points back to this server, so the client's next PUT lands on the
        // /czesci/1 route. The listed header is recorded there from the request.
        const QJsonObject czesc{{"ordinalNumber", 1},
                                {"partFileName", "faktury.zip.aes"},
                                {"method", "PUT"},
                                {"url", QString::fromStdString(m_serwer.url("/czesci/1"))},
                                {"headerEntryList", QJsonArray{naglowek}}};
        const QJsonObject paczka{{"packageName", "faktury.zip"},
                                 {"packagePartSignatureList", QJsonArray{czesc}}};
        return odpowiedzJson({{"timestamp", "2024-03-05T11:00:00.000Z"},
                              {"referenceNumber", "20240305-BE-0000000001-0000000001-01"},
                              {"packageSignature", paczka}},
                             201);
    });
    m_serwer.route("PUT", "/czesci/1", [this](const LocalHttpServer::Request &r) {
        odebranaCzesc = QByteArray::fromStdString(r.body);
        // A missing header is recorded as an empty string, and the upload is answered with 201
        // either way.
        typCzesci = r.header("x-ms-blob-type").value_or("");
        LocalHttpServer::Response o;
        o.status = 201;
        return o;
    });
    m_serwer.route("POST", "/api/batch/Finish", [this](const LocalHttpServer::Request &r) {
        // Records whether the body names the batch opened by Init. The reply is the same in both
        // cases, so the test has to look at the flag.
        zakonczonoPartie = r.body.find("20240305-BE-0000000001-0000000001-01") != std::string::npos;
        return odpowiedzJson({{"timestamp", "2024-03-05T11:00:05.000Z"},
                              {"referenceNumber", "20240305-BE-0000000001-0000000001-01"}});
    });
    m_serwer.route("GET", "/api/online/Session/Status", [this](const LocalHttpServer::Request &r) {
        // Checked before the counter below moves, so a refused query does not use up one of the
        // scripted codes.
        if (r.header("SessionToken").value_or("") != m_tokenSesji.toStdString())
            return odpowiedzJson(
                {{"exception",
                  QJsonObject{{"serviceCode", "20240305-EX-1"},
                              {"exceptionDetailList",
                               QJsonArray{QJsonObject{{"exceptionCode", 21103},
                                                      {"exceptionDescription", "Brak sesji."}}}}}}},
                401);
        // Steps through the scripted codes, one per query, and then repeats the last. With three
        // codes, queries one to four read entries 0, 1, 2 and 2. The list must hold at least one
        // code.
        const int kod = kodySesji.at(std::min<qsizetype>(zapytaniaStatusu++, kodySesji.size() - 1));
        return odpowiedzJson(
            {{"processingCode", kod},
             {"processingDescription", kod == 315 ? "Sesja interaktywna otwarta" : "Sesja w toku"},
             {"referenceNumber", "20240305-SE-ABCDEF0123-4567890ABC-DE"}});
    });
    m_serwer.route("PUT", "/api/online/Invoice/Send", [this](const LocalHttpServer::Request &r) {
        const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(r.body)).object();
        // The payload travels as Base64 inside the JSON; decoding it first gives the bytes that
        // the hash and size below refer to.
        odebranaFaktura =
            QByteArray::fromBase64(o["invoicePayload"].toObject()["invoiceBody"].toString().toLatin1());
        const QJsonObject skrot = o["invoiceHash"].toObject();
        // True only if the SHA-256 in Base64, the byte count and the session token all agree. A
        // mismatch does not change the reply, so the test reads this flag.
        skrotZgodny =
            skrot["hashSHA"].toObject()["value"].toString() ==
                QString::fromLatin1(
                    QCryptographicHash::hash(odebranaFaktura, QCryptographicHash::Sha256).toBase64()) &&
            skrot["fileSize"].toInteger() == odebranaFaktura.size() &&
            r.header("SessionToken").value_or("") == m_tokenSesji.toStdString();
        return odpowiedzJson({{"timestamp", "2024-03-05T10:00:05.000Z"},
                              {"referenceNumber", "20240305-SE-ABCDEF0123-4567890ABC-DE"},
                              {"processingCode", 100},
                              {"processingDescription", "Proces przetwarzania dokumentu rozpoczęty"},
                              {"elementReferenceNumber", "20240305-EE-0000000001-0000000001-01"}},
                             202);
    });
    // The path ends in the element number that Send returns, so a client reaches it only by
    // carrying that number over.
    m_serwer.route(
        "GET", "/api/online/Invoice/Status/20240305-EE-0000000001-0000000001-01",
        [](const LocalHttpServer::Request &) {
            return odpowiedzJson(
                {{"timestamp", "2024-03-05T10:00:09.000Z"},
                 {"referenceNumber", "20240305-SE-ABCDEF0123-4567890ABC-DE"},
                 {"processingCode", 200},
                 {"processingDescription", "Dokument przetworzony"},
                 {"elementReferenceNumber", "20240305-EE-0000000001-0000000001-01"},
                 {"invoiceStatus", QJsonObject{{"invoiceNumber", "FV 1/03/2024"},
                                               {"ksefReferenceNumber", "1234567890-20240305-0123456789AB-CD"},
                                               {"acquisitionTimestamp", "2024-03-05T10:00:08.000Z"}}}});
        });
    // Asked by the session's reference number, without looking at the session token. The receipt
    // is Base64 within the JSON, so the client has to decode it.
    m_serwer.route(
        "GET", "/api/common/Status/20240305-SE-ABCDEF0123-4567890ABC-DE",
        [](const LocalHttpServer::Request &) {
            return odpowiedzJson(
                {{"timestamp", "2024-03-05T10:01:00.000Z"},
                 {"referenceNumber", "20240305-SE-ABCDEF0123-4567890ABC-DE"},
                 {"processingCode", 200},
                 {"processingDescription", "Sesja interaktywna przetworzona pomyślnie"},
                 {"upo", QString::fromLatin1(QByteArray("<Potwierdzenie>UPO</Potwierdzenie>").toBase64())}});
        });
    m_serwer.route("GET", "/api/online/Session/Terminate", [this](const LocalHttpServer::Request &r) {
        if (r.header("SessionToken").value_or("") != m_tokenSesji.toStdString())
            return odpowiedzJson({{"exception", QJsonObject{{"serviceCode", "x"}}}}, 401);
        return odpowiedzJson({{"timestamp", "2024-03-05T10:00:30.000Z"},
                              {"referenceNumber", "20240305-SE-ABCDEF0123-4567890ABC-DE"},
                              {"processingCode", 200},
                              {"processingDescription", "Sesja zamknięta"}});
    });
    m_serwer.route("POST", "/api/online/Query/Invoice/Sync", [this](const LocalHttpServer::Request &r) {
        const QUrlQuery q(s(r.query()));
        const int rozmiar = q.queryItemValue(QStringLiteral("PageSize")).toInt();
        // PageOffset counts pages, not rows. With 25 invoices and a page size of 10, offset 2
        // gives rows 20 to 24, and offset 3 starts at 30, beyond the end, and gives an empty list.
        // A missing size reads as 0 and also gives no rows.
        const int strona = q.queryItemValue(QStringLiteral("PageOffset")).toInt();
        QJsonArray wiersze;
        for (int i = strona * rozmiar; i < std::min(liczbaFaktur, (strona + 1) * rozmiar); ++i)
            wiersze.append(
                QJsonObject{{"invoicingDate", "2024-03-05"},
                            {"ksefReferenceNumber",
                             QStringLiteral("1234567890-20240305-%1-AA").arg(i, 12, 10, QLatin1Char('0'))},
                            {"schemaVersion", "1-0E"}});
        // numberOfElements is the total over all pages, not the length of this one, so a client
        // can tell whether to ask for more.
        return odpowiedzJson({{"invoiceHeaderList", wiersze},
                              {"numberOfElements", liczbaFaktur},
                              {"pageSize", rozmiar},
                              {"pageOffset", strona}});
    });
    m_serwer.route("GET", "/api/online/Invoice/Get/1234567890-20240305-0123456789AB-CD",
                   [](const LocalHttpServer::Request &) {
                       LocalHttpServer::Response r;
                       r.headers = {{"Content-Type", "application/octet-stream"}};
                       // Sent as raw bytes rather than JSON. The Polish letters show up a client
                       // that mangles the encoding on the way.
                       r.body = "<Faktura>zażółć</Faktura>";
                       return r;
                   });
}

// Defined here and not in the header because the unique_ptr needs the complete Klucz to delete it.
SerwerKSeF::~SerwerKSeF() = default;

// Reverses the client's encryption with the private key. Decryption takes two calls: with no
// output buffer the first reports the largest possible size, 256 bytes for this key, and the
// second writes the text and sets its real length, to which the array is cut. If a step fails the
// result is empty.
QByteArray SerwerKSeF::odszyfrujRsa(const QByteArray &szyfr) const
{
    EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new(m_klucz->klucz, nullptr);
    size_t dl = 0;
    QByteArray jawny;
    if (EVP_PKEY_decrypt_init(ctx) > 0 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) > 0 &&
        EVP_PKEY_decrypt(ctx, nullptr, &dl, reinterpret_cast<const unsigned char *>(szyfr.constData()),
                         size_t(szyfr.size())) > 0) {
        jawny.resize(qsizetype(dl));
        if (EVP_PKEY_decrypt(ctx, reinterpret_cast<unsigned char *>(jawny.data()), &dl,
                             reinterpret_cast<const unsigned char *>(szyfr.constData()),
                             size_t(szyfr.size())) > 0)
            jawny.resize(qsizetype(dl));
        else
            jawny.clear();
    }
    EVP_PKEY_CTX_free(ctx);
    return jawny;
}

// Writes a self-signed certificate with its key, locked with the given password, and returns the
// file's path. The key is separate from the server's own. The file lies in the temporary folder,
// so it lasts as long as the server, and a second call overwrites it.
QString SerwerKSeF::utworzPodpis(const QByteArray &haslo)
{
    EVP_PKEY *klucz = EVP_RSA_gen(2048);
    X509 *cert = X509_new();
    // Versions are counted from zero here, so 2 means X.509 version 3.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 17);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    // The offset is in seconds from now: 3600 times 24 is 86400, one day of validity.
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600L * 24);
    X509_set_pubkey(cert, klucz);
    // This is the certificate's own name object, not a copy, so the entry added next changes the
    // certificate directly and nothing has to be freed.
    X509_NAME *n = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(n, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char *>("Test KSeF"),
                               -1, -1, 0);
    X509_set_issuer_name(cert, n);
    // Signing comes after all fields are set, because the signature covers them and a later change
    // would make it invalid.
    X509_sign(cert, klucz, EVP_sha256());
    PKCS12 *p12 = PKCS12_create(haslo.constData(), "test", klucz, cert, nullptr, 0, 0, 0, 0, 0);
    const QString plik = m_katalog.filePath(QStringLiteral("podpis.p12"));
    BIO *b = BIO_new_file(plik.toUtf8().constData(), "wb");
    i2d_PKCS12_bio(b, p12);
    // Freeing the BIO also flushes and closes the file, so it is complete before the path is
    // returned.
    BIO_free(b);
    PKCS12_free(p12);
    X509_free(cert);
    EVP_PKEY_free(klucz);
    return plik;
}

// Host and port without a scheme, the form in which the tests store it in the settings.
QString SerwerKSeF::host() const
{
    return QStringLiteral("127.0.0.1:") + QString::number(m_serwer.port());
}

// Accepts a login only if the decrypted token equals the expected one with "|1709632800000" after
// it, the challenge time in milliseconds. A body without a plain Token element or with
// undecryptable content leaves an empty text and gets the same 401.
LocalHttpServer::Response SerwerKSeF::zalogujToken(const LocalHttpServer::Request &r)
{
    static const QRegularExpression wzor(QStringLiteral("<Token>([^<]*)</Token>"));
    const auto m = wzor.match(s(r.body));
    // Cleared first, so a request without a token does not leave the value of an earlier login
    // behind.
    odebranyToken.clear();
    if (m.hasMatch()) {
        odebranyToken = QString::fromUtf8(odszyfrujRsa(QByteArray::fromBase64(m.captured(1).toLatin1())));
    }
    if (odebranyToken != tokenPrawidlowy + QStringLiteral("|1709632800000"))
        return odpowiedzJson(
            {{"exception",
              QJsonObject{
                  {"serviceCtx", "srvDVAKA"},
                  {"serviceCode", "20240305-EX-7E5A"},
                  {"serviceName", "online.session.session.token.init"},
                  {"timestamp", "2024-03-05T10:00:01.000Z"},
                  {"referenceNumber", "20240305-SE-FFFFFFFFFF-FFFFFFFFFF-FF"},
                  {"exceptionDetailList",
                   QJsonArray{
                       QJsonObject{{"exceptionCode", 21301}, {"exceptionDescription", "Brak autoryzacji."}},
                       QJsonObject{{"exceptionCode", 21111},
                                   {"exceptionDescription", "Nieprawidłowe wyzwanie autoryzacyjne."}}}}}}},
            401);
    // The token given here is the one that later requests must send in their SessionToken header.
    return odpowiedzJson({{"timestamp", "2024-03-05T10:00:02.000Z"},
                          {"referenceNumber", "20240305-SE-ABCDEF0123-4567890ABC-DE"},
                          {"sessionToken", QJsonObject{{"token", m_tokenSesji}}}},
                         201);
}

} // namespace kl::test
