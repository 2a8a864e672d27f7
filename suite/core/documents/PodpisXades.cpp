// A token's key reaches OpenSSL through a key method of ours: the
// provider route would need a PKCS#11 provider the system does not carry.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "suite/core/documents/PodpisXades.h"

#include "suite/core/Diagnostyka.h"
#include "suite/core/documents/XMLDOCUMENT.h"
#include "suite/core/widgets/PolozenieOdDolu.h"
#include "suite/functions/Registry.h"

#include <QDateTime>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <p11-kit/p11-kit.h>
#include <p11-kit/pkcs11.h>
#include <xmlsec/crypto.h>
#include <xmlsec/keys.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/openssl/x509.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <memory>
#include <mutex>
#include <stdexcept>

namespace kl {

namespace {

// Kept per thread, so signatures made at the same time on different threads don't overwrite each
// other's reason.
thread_local QString tBlad;

// Guards both statics below, `podawanie` and `ustawieniaWlasne`. They hand out bare references, so
// a caller must hold this lock for as long as it uses them. The mutex isn't recursive.
std::mutex &zamekUstawien()
{
    static std::mutex m;
    return m;
}

PodawanieHaslaPodpisu &podawanie()
{
    static PodawanieHaslaPodpisu p;
    return p;
}

// No value means that the settings are read from the registry at each signature.
std::optional<UstawieniaPodpisuXades> &ustawieniaWlasne()
{
    static std::optional<UstawieniaPodpisuXades> u;
    return u;
}

const QString kKluczRejestru = QStringLiteral("Software\\Wertola Borealii\\Podpis");

// Returns false so that a bool function can record the reason and leave in one statement;
// functions that give a text call it and then return an empty one. The reason also goes to the
// trace, so no password or PIN may be put in it.
bool porazka(const QString &powod)
{
    tBlad = powod;
    DIAGNOSTYKA().trace(QStringLiteral("Podpis XAdES: ") + powod);
    return false;
}

// A secret held only as long as it is needed, wiped when it goes.
class Sekret {
public:
    explicit Sekret(QByteArray &&b) : m_b(std::move(b)) {}
    // The non-const data() detaches a shared QByteArray, and then only a fresh copy would be
    // wiped. The secret must therefore be moved in, with no other QByteArray sharing its bytes.
    ~Sekret() { OPENSSL_cleanse(m_b.data(), size_t(m_b.size())); }
    Sekret(const Sekret &) = delete;
    Sekret &operator=(const Sekret &) = delete;
    char *data() { return m_b.data(); }
    qsizetype size() const { return m_b.size(); }

private:
    QByteArray m_b;
};

// No value means that no window can be shown or the user cancelled. An empty password confirmed
// with OK is still an answer and is passed on.
std::optional<QByteArray> zapytajOknem(const QString &pytanie)
{
    if (!oknaDostepne())
        return std::nullopt;
    bool ok = false;
    QString t = QInputDialog::getText(nullptr, QStringLiteral("Podpis kwalifikowany"), pytanie,
                                      QLineEdit::Password, {}, &ok);
    if (!ok)
        return std::nullopt;
    QByteArray b = t.toUtf8();
    // toUtf8 made a separate copy, so the dialog's text is overwritten here on its own; the bytes
    // in b are left for the caller to wipe.
    t.fill(QLatin1Char(' '));
    return b;
}

// Runs the setup once per process, whichever thread comes first, while the others wait for it. The
// result is kept, so a failed setup is not tried again. The steps depend on their order: the
// xmlsec core, its version check, then the OpenSSL side.
bool zainicjujXmlsec()
{
    static std::once_flag raz;
    static bool gotowe = false;
    std::call_once(raz, [] {
        gotowe = xmlSecInit() >= 0 && xmlSecCheckVersion() == 1 && xmlSecOpenSSLAppInit(nullptr) >= 0 &&
                 xmlSecOpenSSLInit() >= 0;
    });
    return gotowe;
}

struct UsunX509 {
    void operator()(X509 *x) const { X509_free(x); }
};
struct UsunKlucz {
    void operator()(EVP_PKEY *k) const { EVP_PKEY_free(k); }
};
using X509Ptr = std::unique_ptr<X509, UsunX509>;
using KluczPtr = std::unique_ptr<EVP_PKEY, UsunKlucz>;

// The key and certificate of a PKCS#12 file.
bool zPliku(const QString &plik, Sekret &haslo, KluczPtr &klucz, X509Ptr &cert)
{
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly))
        return porazka(QStringLiteral("nie można odczytać pliku certyfikatu %1").arg(plik));
    const QByteArray dane = f.readAll();
    // The BIO reads straight from dane without copying it, so dane must live until the BIO is
    // freed.
    BIO *bio = BIO_new_mem_buf(dane.constData(), int(dane.size()));
    PKCS12 *p12 = bio ? d2i_PKCS12_bio(bio, nullptr) : nullptr;
    BIO_free(bio);
    if (!p12)
        return porazka(QStringLiteral("plik %1 nie jest plikiem PKCS#12").arg(plik));
    EVP_PKEY *k = nullptr;
    X509 *c = nullptr;
    STACK_OF(X509) *ca = nullptr;
    const int ok = PKCS12_parse(p12, haslo.data(), &k, &c, &ca);
    PKCS12_free(p12);
    // The extra certificates are not used: the signature carries just the signer's own.
    sk_X509_pop_free(ca, X509_free);
    // Ownership is taken before the result is checked, so whatever was handed out is freed on
    // every return below.
    klucz.reset(k);
    cert.reset(c);
    if (ok != 1)
        return porazka(QStringLiteral("nieprawidłowe hasło lub uszkodzony plik %1").arg(plik));
    // Parsing can succeed for a file that holds only a key or only certificates; the missing one
    // is then null.
    if (!klucz || !cert)
        return porazka(QStringLiteral("plik %1 nie zawiera klucza z certyfikatem").arg(plik));
    // The template names rsa-sha256 as its signature method, so a key of another kind cannot fill
    // it.
    if (EVP_PKEY_get_base_id(klucz.get()) != EVP_PKEY_RSA)
        return porazka(QStringLiteral("klucz w pliku %1 nie jest kluczem RSA").arg(plik));
    return true;
}

// ---- The token: its session stays open while the signature is made, and
// the private key never leaves it; OpenSSL reaches it through a key method
// of ours that hands the padded digest to C_Sign.

struct Token {
    // The module the session is on: the one named, or one of those p11-kit
    // has registered.
    CK_FUNCTION_LIST *modul = nullptr;
    // Either nazwany or zarejestrowane is set, depending on whether a module path was given; modul
    // merely points at one of their function lists and is not freed by itself.
    CK_FUNCTION_LIST *nazwany = nullptr;
    CK_FUNCTION_LIST **zarejestrowane = nullptr;
    // Meaningful only while otwarta is true; the key handle below belongs to the same module and
    // session.
    CK_SESSION_HANDLE sesja = 0;
    bool otwarta = false;
    bool zalogowany = false;
    CK_OBJECT_HANDLE klucz = 0;
    RSA_METHOD *metoda = nullptr;
    ~Token()
    {
        // The order matters: logout needs the open session, and both calls need the module, which
        // must not be used once it is finalized and released. The flags let a Token abandoned
        // halfway undo just the steps that were done.
        if (modul && zalogowany)
            modul->C_Logout(sesja);
        if (modul && otwarta)
            modul->C_CloseSession(sesja);
        if (nazwany) {
            p11_kit_module_finalize(nazwany);
            p11_kit_module_release(nazwany);
        }
        if (zarejestrowane)
            p11_kit_modules_finalize_and_release(zarejestrowane);
        // The key that used the method is freed before the token.
        if (metoda)
            RSA_meth_free(metoda);
    }
};

// Stands in for OpenSSL's private RSA operation. The input is the encoded DigestInfo, for SHA-256
// 19 bytes of prefix and 32 of digest, 51 in all, and CKM_RSA_PKCS adds the PKCS#1 padding on the
// token. Returns the signature's length, or -1, which makes the signing fail.
int podpiszTokenem(int flen, const unsigned char *from, unsigned char *to, RSA *rsa, int padding)
{
    // The pointer was attached to the RSA key by zTokenu; it is how this plain callback finds its
    // session.
    auto *t = static_cast<Token *>(RSA_get_app_data(rsa));
    if (!t || padding != RSA_PKCS1_PADDING)
        return -1;
    CK_MECHANISM mech{CKM_RSA_PKCS, nullptr, 0};
    if (t->modul->C_SignInit(t->sesja, &mech, t->klucz) != CKR_OK)
        return -1;
    // Goes in as the room in the output buffer and comes back as the bytes written: 256 for a
    // 2048-bit key.
    CK_ULONG dl = CK_ULONG(RSA_size(rsa));
    if (t->modul->C_Sign(t->sesja, const_cast<unsigned char *>(from), CK_ULONG(flen), to, &dl) != CKR_OK)
        return -1;
    return int(dl);
}

// PKCS#11 texts are fixed-width fields padded with blanks and have no closing zero, so the length
// is passed in and the padding trimmed: a 32-byte label of "Karta" and 27 blanks gives "Karta".
QString tekstTokenu(const unsigned char *p, size_t n)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(p), qsizetype(n)).trimmed();
}

// Asks twice, as PKCS#11 expects: with a null buffer for the length, then for the value itself.
// When it returns false, wynik must not be used.
bool atrybut(Token &t, CK_OBJECT_HANDLE o, CK_ATTRIBUTE_TYPE typ, QByteArray &wynik)
{
    CK_ATTRIBUTE a{typ, nullptr, 0};
    if (t.modul->C_GetAttributeValue(t.sesja, o, &a, 1) != CKR_OK ||
        a.ulValueLen == CK_UNAVAILABLE_INFORMATION)
        return false;
    wynik.resize(qsizetype(a.ulValueLen));
    a.pValue = wynik.data();
    return t.modul->C_GetAttributeValue(t.sesja, o, &a, 1) == CKR_OK;
}

// Collects all matching handles before returning, because a session can run one search at a time
// and zTokenu starts a certificate search while it goes through the keys found. A search that
// cannot start gives an empty list.
std::vector<CK_OBJECT_HANDLE> znajdz(Token &t, CK_ATTRIBUTE *wzor, CK_ULONG ile)
{
    std::vector<CK_OBJECT_HANDLE> w;
    if (t.modul->C_FindObjectsInit(t.sesja, wzor, ile) != CKR_OK)
        return w;
    CK_OBJECT_HANDLE o;
    CK_ULONG n = 0;
    while (t.modul->C_FindObjects(t.sesja, &o, 1, &n) == CKR_OK && n == 1)
        w.push_back(o);
    // Ends the active search; without it the next C_FindObjectsInit on this session would be
    // refused.
    t.modul->C_FindObjectsFinal(t.sesja);
    return w;
}

// Goes through modules, then their slots, then the RSA keys on the token, until a key is paired
// with its certificate. On success klucz is an OpenSSL key whose private operation runs through t,
// so t must stay in place and outlive it. On failure the caller's Token closes whatever was
// opened.
bool zTokenu(const UstawieniaPodpisuXades &u, const PodawanieHaslaPodpisu &haslo, Token &t, KluczPtr &klucz,
             X509Ptr &cert)
{
    std::vector<CK_FUNCTION_LIST *> moduly;
    const QString sciezka = u.modulPKCS11.trimmed();
    if (sciezka.isEmpty()) {
        t.zarejestrowane = p11_kit_modules_load_and_initialize(0);
        // The list ends with a null pointer and is itself null when loading failed; then there are
        // no modules to try, and the search ends with the "no card" message.
        for (CK_FUNCTION_LIST **m = t.zarejestrowane; m && *m; ++m)
            moduly.push_back(*m);
    } else {
        t.nazwany = p11_kit_module_load(sciezka.toUtf8().constData(), 0);
        if (!t.nazwany)
            return porazka(QStringLiteral("nie można załadować modułu PKCS#11 %1").arg(sciezka));
        if (p11_kit_module_initialize(t.nazwany) != CKR_OK) {
            // A module that did not initialize is released without being finalized. The pointer is
            // cleared so that ~Token does neither a second time.
            p11_kit_module_release(t.nazwany);
            t.nazwany = nullptr;
            return porazka(QStringLiteral("moduł PKCS#11 %1 nie daje się uruchomić").arg(sciezka));
        }
        moduly.push_back(t.nazwany);
    }
    for (CK_FUNCTION_LIST *modul : moduly) {
        // Set before anything else is called, since atrybut, znajdz and ~Token all reach the
        // module through it.
        t.modul = modul;
        CK_ULONG ile = 0;
        // CK_TRUE asks for slots with a token inserted. The first call gives the count, the second
        // fills the list and sets ile to the number written.
        if (t.modul->C_GetSlotList(CK_TRUE, nullptr, &ile) != CKR_OK || ile == 0)
            continue;
        std::vector<CK_SLOT_ID> sloty(ile);
        t.modul->C_GetSlotList(CK_TRUE, sloty.data(), &ile);
        for (CK_ULONG i = 0; i < ile; ++i) {
            CK_TOKEN_INFO info;
            if (t.modul->C_GetTokenInfo(sloty[i], &info) != CKR_OK)
                continue;
            const QString etykieta = tekstTokenu(info.label, sizeof info.label);
            // Blanks around the configured label are ignored, letter case is not; an empty setting
            // accepts any label.
            if (!u.tokenPKCS11.trimmed().isEmpty() && etykieta != u.tokenPKCS11.trimmed())
                continue;
            // A read-only session is enough for signing. CKF_SERIAL_SESSION must be given, as
            // PKCS#11 requires it.
            if (t.modul->C_OpenSession(sloty[i], CKF_SERIAL_SESSION, nullptr, nullptr, &t.sesja) != CKR_OK)
                continue;
            t.otwarta = true;
            // Tokens usually hide private keys until login, so this comes before the search. A
            // missing or wrong PIN ends the whole search instead of moving on to the next slot.
            if (info.flags & CKF_LOGIN_REQUIRED) {
                auto pin = haslo ? haslo(QStringLiteral("PIN karty ") + etykieta) : std::nullopt;
                if (!pin)
                    return porazka(QStringLiteral("nie podano PIN-u"));
                Sekret s(std::move(*pin));
                if (t.modul->C_Login(t.sesja, CKU_USER, reinterpret_cast<CK_UTF8CHAR_PTR>(s.data()),
                                     CK_ULONG(s.size())) != CKR_OK)
                    return porazka(QStringLiteral("nieprawidłowy PIN karty %1").arg(etykieta));
                // Set only after a successful login, so that ~Token logs out only then.
                t.zalogowany = true;
            }
            CK_OBJECT_CLASS klasaKlucza = CKO_PRIVATE_KEY;
            CK_KEY_TYPE rsa = CKK_RSA;
            CK_ATTRIBUTE wzorKlucza[] = {{CKA_CLASS, &klasaKlucza, sizeof klasaKlucza},
                                         {CKA_KEY_TYPE, &rsa, sizeof rsa}};
            for (CK_OBJECT_HANDLE k : znajdz(t, wzorKlucza, 2)) {
                // CKA_ID is what ties a certificate to its private key on a token; a key whose id
                // cannot be read is passed over.
                QByteArray id;
                if (!atrybut(t, k, CKA_ID, id))
                    continue;
                CK_OBJECT_CLASS klasaCert = CKO_CERTIFICATE;
                CK_ATTRIBUTE wzorCert[] = {{CKA_CLASS, &klasaCert, sizeof klasaCert},
                                           {CKA_ID, id.data(), CK_ULONG(id.size())}};
                for (CK_OBJECT_HANDLE c : znajdz(t, wzorCert, 2)) {
                    QByteArray der;
                    if (!atrybut(t, c, CKA_VALUE, der))
                        continue;
                    // d2i_X509 moves the pointer it is given past the data it read, so it gets one
                    // of its own.
                    const unsigned char *p = reinterpret_cast<const unsigned char *>(der.constData());
                    cert.reset(d2i_X509(nullptr, &p, long(der.size())));
                    if (!cert)
                        continue;
                    // The public half from the certificate, the private operation on the token.
                    EVP_PKEY *pub = X509_get0_pubkey(cert.get());
                    // Borrowed from the certificate and not freed here; null when the
                    // certificate's key is not RSA.
                    const RSA *r = pub ? EVP_PKEY_get0_RSA(pub) : nullptr;
                    if (!r)
                        continue;
                    t.klucz = k;
                    // A copy of OpenSSL's software method in which just the private operation is
                    // replaced, so public operations still run in software. It belongs to the
                    // Token.
                    t.metoda = RSA_meth_dup(RSA_PKCS1_OpenSSL());
                    RSA_meth_set1_name(t.metoda, "token PKCS#11");
                    RSA_meth_set_priv_enc(t.metoda, podpiszTokenem);
                    // Holds the modulus and public exponent alone. That is enough for OpenSSL to
                    // know the signature's size.
                    RSA *kopia = RSAPublicKey_dup(r);
                    RSA_set_method(kopia, t.metoda);
                    // Stores the address of t, not a copy, so the Token must not be moved or
                    // destroyed while the key is in use.
                    RSA_set_app_data(kopia, &t);
                    klucz.reset(EVP_PKEY_new());
                    // The EVP_PKEY now owns kopia, and freeing klucz frees both.
                    EVP_PKEY_assign_RSA(klucz.get(), kopia);
                    return true;
                }
            }
            return porazka(QStringLiteral("na karcie %1 nie ma klucza RSA z certyfikatem").arg(etykieta));
        }
    }
    return porazka(u.tokenPKCS11.trimmed().isEmpty()
                       ? QStringLiteral("brak karty lub tokenu")
                       : QStringLiteral("nie znaleziono karty %1").arg(u.tokenPKCS11));
}

// ---- The signature.

QString base64(const QByteArray &b)
{
    return QString::fromLatin1(b.toBase64());
}

// Encodes in two passes, first for the length and then into the buffer. Gives an empty array when
// the certificate cannot be encoded.
QByteArray derCertyfikatu(X509 *cert)
{
    const int n = i2d_X509(cert, nullptr);
    if (n <= 0)
        return {};
    QByteArray der(n, Qt::Uninitialized);
    unsigned char *p = reinterpret_cast<unsigned char *>(der.data());
    // i2d_X509 moves p past the bytes written, so the result is taken from der and not from p.
    i2d_X509(cert, &p);
    return der;
}

// The issuer's name in RFC 2253 form, which starts with the most specific part, as in
// "CN=Urząd,O=Firma,C=PL". It isn't escaped for XML; szablon does that.
QString wystawca(X509 *cert)
{
    BIO *bio = BIO_new(BIO_s_mem());
    X509_NAME_print_ex(bio, X509_get_issuer_name(cert), 0, XN_FLAG_RFC2253);
    char *dane = nullptr;
    const long n = BIO_get_mem_data(bio, &dane);
    // dane points into the BIO's own memory, so the text is copied before the BIO is freed.
    const QString w = QString::fromUtf8(dane, qsizetype(n));
    BIO_free(bio);
    return w;
}

// Written in decimal, as ds:X509SerialNumber holds an integer: the bytes 01 00 give "256". It goes
// through BIGNUM because serial numbers may be longer than 64 bits.
QString numerSeryjny(X509 *cert)
{
    BIGNUM *bn = ASN1_INTEGER_to_BN(X509_get0_serialNumber(cert), nullptr);
    char *dec = bn ? BN_bn2dec(bn) : nullptr;
    const QString w = dec ? QString::fromLatin1(dec) : QString();
    OPENSSL_free(dec);
    BN_free(bn);
    return w;
}

// Used both to write the placeholder element in szablon and to find it in podpisz, so it must stay
// a valid XML name without a prefix.
const char *const kZnacznik = "Dokument-do-podpisu";

// The signature template: the signed document goes in place of the marker,
// the signing certificate is named in the signed XAdES properties.
QByteArray szablon(X509 *cert)
{
    // The same DER bytes go into KeyInfo and into the digest in SigningCertificate, so the two
    // name the same certificate.
    const QByteArray der = derCertyfikatu(cert);
    unsigned char skrot[EVP_MAX_MD_SIZE];
    unsigned int dl = 0;
    EVP_Digest(der.constData(), size_t(der.size()), skrot, &dl, EVP_sha256(), nullptr);
    // The Z is plain text in the format and is right only because the time is taken in UTC.
    const QString czas = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
    // One reference covers the object with the document, the other the signed properties; their
    // empty DigestValue elements and SignatureValue are filled in by xmlsec. The fragments are
    // joined without whitespace between elements. All six values go into a single arg call, so a
    // "%3" inside an issuer's name is not taken for a placeholder. The issuer is escaped because
    // it may hold "&" or "<".
    const QString t =
        QStringLiteral(
            "<ds:Signature xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\" Id=\"Signature-1\">"
            "<ds:SignedInfo>"
            "<ds:CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
            "<ds:SignatureMethod Algorithm=\"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256\"/>"
            "<ds:Reference Id=\"Reference-1\" URI=\"#Object-1\">"
            "<ds:Transforms><ds:Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
            "</ds:Transforms>"
            "<ds:DigestMethod Algorithm=\"http://www.w3.org/2001/04/xmlenc#sha256\"/><ds:DigestValue/>"
            "</ds:Reference>"
            "<ds:Reference URI=\"#SignedProperties-1\" Type=\"http://uri.etsi.org/01903#SignedProperties\">"
            "<ds:Transforms><ds:Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
            "</ds:Transforms>"
            "<ds:DigestMethod Algorithm=\"http://www.w3.org/2001/04/xmlenc#sha256\"/><ds:DigestValue/>"
            "</ds:Reference>"
            "</ds:SignedInfo>"
            "<ds:SignatureValue Id=\"SignatureValue-1\"/>"
            "<ds:KeyInfo><ds:X509Data><ds:X509Certificate>%1</ds:X509Certificate></ds:X509Data></ds:KeyInfo>"
            "<ds:Object Id=\"Object-1\"><%2/></ds:Object>"
            "<ds:Object><xades:QualifyingProperties xmlns:xades=\"http://uri.etsi.org/01903/v1.3.2#\" "
            "Target=\"#Signature-1\"><xades:SignedProperties Id=\"SignedProperties-1\">"
            "<xades:SignedSignatureProperties><xades:SigningTime>%3</xades:SigningTime>"
            "<xades:SigningCertificate><xades:Cert><xades:CertDigest>"
            "<ds:DigestMethod Algorithm=\"http://www.w3.org/2001/04/xmlenc#sha256\"/>"
            "<ds:DigestValue>%4</ds:DigestValue></xades:CertDigest><xades:IssuerSerial>"
            "<ds:X509IssuerName>%5</ds:X509IssuerName><ds:X509SerialNumber>%6</ds:X509SerialNumber>"
            "</xades:IssuerSerial></xades:Cert></xades:SigningCertificate></xades:SignedSignatureProperties>"
            "<xades:SignedDataObjectProperties><xades:DataObjectFormat ObjectReference=\"#Reference-1\">"
            "<xades:MimeType>text/xml</xades:MimeType></xades:DataObjectFormat>"
            "</xades:SignedDataObjectProperties></xades:SignedProperties></xades:QualifyingProperties>"
            "</ds:Object></ds:Signature>")
            .arg(base64(der), QString::fromLatin1(kZnacznik), czas,
                 base64(QByteArray(reinterpret_cast<const char *>(skrot), int(dl))),
                 wystawca(cert).toHtmlEscaped(), numerSeryjny(cert));
    return t.toUtf8();
}

struct UsunDokument {
    void operator()(xmlDocPtr d) const { xmlFreeDoc(d); }
};
using DokumentPtr = std::unique_ptr<xmlDoc, UsunDokument>;

// The text was encoded by toUtf8, so UTF-8 is given explicitly and overrides an encoding named in
// the XML declaration. XML_PARSE_NONET keeps the parser from fetching anything over the network.
// The result is null when the text is not well-formed.
DokumentPtr czytaj(const QByteArray &tekst)
{
    return DokumentPtr(
        xmlReadMemory(tekst.constData(), int(tekst.size()), nullptr, "UTF-8", XML_PARSE_NONET));
}

// Puts the document into the template, signs the whole tree with xmlsec and gives the result as
// Base64. It takes over the key and certificate, and an empty text means failure, with the reason
// already recorded by porazka.
QString podpisz(const QByteArray &deklaracja, KluczPtr klucz, X509Ptr cert)
{
    DokumentPtr zrodlo = czytaj(deklaracja);
    if (!zrodlo || !xmlDocGetRootElement(zrodlo.get())) {
        porazka(QStringLiteral("dokument do podpisu nie jest poprawnym XML"));
        return {};
    }
    DokumentPtr dok = czytaj(szablon(cert.get()));
    xmlNodePtr podpis = dok ? xmlDocGetRootElement(dok.get()) : nullptr;
    xmlNodePtr znacznik = nullptr;
    // The placeholder is a child of one of the signature's ds:Object elements, so looking two
    // levels down is enough.
    for (xmlNodePtr o = podpis ? podpis->children : nullptr; o && !znacznik; o = o->next)
        for (xmlNodePtr c = o->children; c; c = c->next)
            if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, BAD_CAST kZnacznik))
                znacznik = c;
    if (!znacznik) {
        porazka(QStringLiteral("nie można zbudować szablonu podpisu"));
        return {};
    }
    // A deep copy made for dok, because zrodlo frees its own tree. Just the root element goes in;
    // the declaration and any comments outside the root stay behind.
    xmlNodePtr kopia = xmlDocCopyNode(xmlDocGetRootElement(zrodlo.get()), dok.get(), 1);
    xmlReplaceNode(znacznik, kopia);
    // xmlReplaceNode only unlinks the old node, so it has to be freed here.
    xmlFreeNode(znacznik);
    // There is no DTD to say that "Id" is an identifier, so these attributes are registered by
    // hand. Without this "#Object-1" and "#SignedProperties-1" would not resolve and signing would
    // fail.
    const xmlChar *idy[] = {BAD_CAST "Id", nullptr};
    xmlSecAddIDs(dok.get(), podpis, idy);

    xmlSecKeyPtr k = xmlSecKeyCreate();
    // Takes over the key only when it succeeds, hence the release below; otherwise klucz still
    // owns the key and frees it.
    xmlSecKeyDataPtr wartosc = xmlSecOpenSSLEvpKeyAdopt(klucz.get());
    if (wartosc)
        (void)klucz.release(); // xmlsec owns it now
    // Once the value is set, k owns wartosc. On failure they are still separate, so each is
    // destroyed on its own.
    if (!k || !wartosc || xmlSecKeySetValue(k, wartosc) < 0) {
        if (wartosc)
            xmlSecKeyDataDestroy(wartosc);
        if (k)
            xmlSecKeyDestroy(k);
        porazka(QStringLiteral("nie można przygotować klucza"));
        return {};
    }
    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
    // The context owns the key from here on and destroys it along with itself, so k is not freed
    // separately.
    ctx->signKey = k;
    // Computes the reference digests first, then signs SignedInfo, which contains them. With a
    // token key, this is where podpiszTokenem is called.
    const int wynik = xmlSecDSigCtxSign(ctx, podpis);
    xmlSecDSigCtxDestroy(ctx);
    if (wynik < 0) {
        porazka(QStringLiteral("podpisanie się nie powiodło"));
        return {};
    }
    xmlChar *bufor = nullptr;
    int dl = 0;
    // Written without added indentation: whitespace is part of the canonical form, and changing it
    // after signing would break the digests.
    xmlDocDumpMemoryEnc(dok.get(), &bufor, &dl, "UTF-8");
    const QByteArray tekst(reinterpret_cast<const char *>(bufor), dl);
    xmlFree(bufor);
    return base64(tekst);
}

} // namespace

UstawieniaPodpisuXades UstawieniaPodpisuXades::zRejestru()
{
    UstawieniaPodpisuXades u;
    const auto czytaj = [](const char *nazwa) {
        return QUERYREGISTRY(RegistryRoot::HKEY_CURRENT_USER, kKluczRejestru, QString::fromLatin1(nazwa))
            .trimmed();
    };
    // Anything other than "PKCS11" in any letter case, a missing entry included, means a PKCS#12
    // file.
    u.zrodlo = czytaj("Zrodlo").compare(QLatin1String("PKCS11"), Qt::CaseInsensitive) == 0 ? Zrodlo::PKCS11
                                                                                           : Zrodlo::PKCS12;
    u.plikPKCS12 = czytaj("PlikPKCS12");
    u.modulPKCS11 = czytaj("ModulPKCS11");
    u.tokenPKCS11 = czytaj("TokenPKCS11");
    return u;
}

PodawanieHaslaPodpisu ustawPodawanieHaslaPodpisu(PodawanieHaslaPodpisu p)
{
    std::lock_guard l(zamekUstawien());
    // After the swap p holds the former function, so the caller can put it back later.
    std::swap(podawanie(), p);
    return p;
}

void ustawUstawieniaPodpisuXades(std::optional<UstawieniaPodpisuXades> u)
{
    std::lock_guard l(zamekUstawien());
    ustawieniaWlasne() = std::move(u);
}

QString ostatniBladPodpisuXades()
{
    return tBlad;
}

QString SignWithXades(const XMLDOCUMENT &dokument, const QString &cTyp)
{
    std::optional<UstawieniaPodpisuXades> u;
    PodawanieHaslaPodpisu haslo;
    {
        // Both are copied and the lock is let go before signing. Asking for a password may take
        // long, and a provider that called one of the setters would otherwise block on the same
        // mutex.
        std::lock_guard l(zamekUstawien());
        u = ustawieniaWlasne();
        haslo = podawanie();
    }
    if (!haslo)
        haslo = zapytajOknem;
    // Settings installed by the program replace the registry's as a whole, not field by field.
    return SignWithXades(dokument, cTyp, u ? *u : UstawieniaPodpisuXades::zRejestru(), haslo);
}

QString SignWithXades(const XMLDOCUMENT &dokument, const QString &cTyp, const UstawieniaPodpisuXades &u,
                      const PodawanieHaslaPodpisu &haslo)
{
    // Clears the reason left by an earlier attempt, so after a success ostatniBladPodpisuXades
    // gives an empty text.
    tBlad.clear();
    if (cTyp != QLatin1String("qualified")) {
        porazka(QStringLiteral("podpis rodzaju \"%1\" nie jest dostępny").arg(cTyp));
        return {};
    }
    // A library that cannot start is thrown as an exception, while the failures reported through
    // porazka give an empty text. Callers must be ready for both.
    if (!zainicjujXmlsec())
        throw std::runtime_error("xmlsec cannot be initialised");
    const QByteArray deklaracja = dokument.Save().toUtf8();
    if (deklaracja.isEmpty()) {
        porazka(QStringLiteral("pusty dokument"));
        return {};
    }
    if (u.zrodlo == UstawieniaPodpisuXades::Zrodlo::PKCS11) {
        // The key uses the token's session: the token outlives the key.
        Token t;
        // Declared after t and so destroyed before it, also when zTokenu fails halfway.
        KluczPtr klucz;
        X509Ptr cert;
        if (!zTokenu(u, haslo, t, klucz, cert))
            return {};
        return podpisz(deklaracja, std::move(klucz), std::move(cert));
    }
    KluczPtr klucz;
    X509Ptr cert;
    if (u.plikPKCS12.trimmed().isEmpty()) {
        porazka(QStringLiteral("nie wskazano pliku certyfikatu"));
        return {};
    }
    // An empty function counts as no answer, just like a cancelled dialog.
    auto podane = haslo ? haslo(QStringLiteral("Hasło do pliku certyfikatu ") + u.plikPKCS12) : std::nullopt;
    if (!podane) {
        porazka(QStringLiteral("nie podano hasła"));
        return {};
    }
    // Moved, not copied, so that Sekret holds the password's bytes and wipes them when this
    // function ends, whether or not the file could be opened.
    Sekret s(std::move(*podane));
    if (!zPliku(u.plikPKCS12, s, klucz, cert))
        return {};
    return podpisz(deklaracja, std::move(klucz), std::move(cert));
}

} // namespace kl
