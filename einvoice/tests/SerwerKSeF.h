#pragma once

#include "testsupport/LocalHttpServer.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace kl::test {

// A program folder with the real component pair (links to the built
// modules) and a local service that answers as the e-invoice system does,
// with a key pair of its own in place of the environment's public key.
class SerwerKSeF {
public:
    SerwerKSeF();
    ~SerwerKSeF();

    QString katalogProgramu() const { return m_katalog.path(); }
    // The host to select: "127.0.0.1:<port>".
    QString host() const;
    LocalHttpServer &serwer() { return m_serwer; }

    // The token the service accepts, and what reached it in InitToken
    // (decrypted with its private key).
    QString tokenPrawidlowy =
        QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF");
    QString odebranyToken;
    // The session's processing codes answered in turn by Session/Status;
    // the last one repeats.
    QList<int> kodySesji{310, 315};
    int zapytaniaStatusu = 0;
    // The invoice as the service received it (decoded), and whether its
    // hash and size matched.
    QByteArray odebranaFaktura;
    bool skrotZgodny = false;
    // How many invoices the query finds.
    int liczbaFaktur = 0;

    // What reached the batch route: the signed init and the encrypted part
    // with its headers.
    QByteArray odebranyInitPartii;
    QByteArray odebranaCzesc;
    std::string typCzesci;
    bool zakonczonoPartie = false;
    // The service forgets the session (it expired): its token is refused.
    void wygasSesje() { m_tokenSesji = QStringLiteral("SESJA-0002"); }
    // RSA-decrypts with the service's private key; empty when it fails.
    QByteArray odszyfrujRsa(const QByteArray &szyfr) const;

    // What reached InitSigned: the signed request as the service got it.
    QByteArray odebranePodpisane;

    // Makes a signer (an RSA key with a self-signed certificate in a PKCS#12
    // file beside the program folder) and answers the file's name.
    QString utworzPodpis(const QByteArray &haslo);

private:
    LocalHttpServer::Response zalogujToken(const LocalHttpServer::Request &r);

    QTemporaryDir m_katalog;
    LocalHttpServer m_serwer;
    struct Klucz;
    std::unique_ptr<Klucz> m_klucz;
    QString m_tokenSesji = QStringLiteral("SESJA-0001");
};

} // namespace kl::test
