#pragma once

#include "suite/core/documents/PodpisXades.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <optional>

namespace kl::test {

// Protects the PKCS#12 file and is the default answer of Haslo, so the two agree unless a test
// changes the answer.
inline const char *const kHaslo = "tajne-haslo";

// A test signer: an RSA key with a self-signed certificate, kept as a
// PKCS#12 file in a temporary folder, and the certificate as PEM.
class CertyfikatTestowy {
public:
    CertyfikatTestowy()
    {
        EVP_PKEY *klucz = EVP_RSA_gen(2048);
        X509 *cert = X509_new();
        // X.509 versions count from zero, so 2 means version 3.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 4711);
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600L * 24);
        X509_set_pubkey(cert, klucz);
        X509_NAME *n = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(n, "CN", MBSTRING_UTF8,
                                   reinterpret_cast<const unsigned char *>("Łucja Test"), -1, -1, 0);
        X509_NAME_add_entry_by_txt(n, "C", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("PL"), -1,
                                   -1, 0);
        // Issuer and subject are the same name, which with the signature by its own key makes the
        // certificate self-signed.
        X509_set_issuer_name(cert, n);
        X509_sign(cert, klucz, EVP_sha256());

        PKCS12 *p12 = PKCS12_create(kHaslo, "test", klucz, cert, nullptr, 0, 0, 0, 0, 0);
        plik = m_dir.filePath(QStringLiteral("podpis.p12"));
        BIO *b = BIO_new_file(plik.toUtf8().constData(), "wb");
        i2d_PKCS12_bio(b, p12);
        BIO_free(b);
        PKCS12_free(p12);

        BIO *pem = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(pem, cert);
        char *dane = nullptr;
        const long dl = BIO_get_mem_data(pem, &dane);
        // The bytes belong to the memory BIO, so they are copied before it is freed.
        pemCertyfikatu = QByteArray(dane, int(dl));
        BIO_free(pem);
        X509_free(cert);
        EVP_PKEY_free(klucz);
    }

    UstawieniaPodpisuXades ustawienia() const
    {
        UstawieniaPodpisuXades u;
        u.plikPKCS12 = plik;
        return u;
    }

    QString plik;
    QByteArray pemCertyfikatu;

private:
    QTemporaryDir m_dir;
};

// The password prompt answered from the test; records what was asked.
struct Haslo {
    std::optional<QByteArray> odpowiedz = QByteArray(kHaslo);
    QStringList pytania;
    PodawanieHaslaPodpisu funkcja()
    {
        // The function holds a pointer to this object, which must stay in place while the prompt
        // can be called. The answer is read at each call, so a test may change it in between.
        return [this](const QString &p) {
            pytania << p;
            return odpowiedz;
        };
    }
};

} // namespace kl::test
