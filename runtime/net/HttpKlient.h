#pragma once

#include "runtime/Export.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>

namespace kl {

// What one request brought back. A transport failure (no connection, a
// certificate that does not check out, a time-out) has no status.
struct KL_EXPORT HttpOdpowiedz {
    int status = 0;
    QByteArray tresc;
    QString typZawartosci; // Content-Type as sent, empty when none
    QString blad;          // why the request failed, empty when it did not

    bool polaczono() const { return status > 0; }
    // The body as text, in the character set the answer names (its
    // Content-Type, or an XML declaration), UTF-8 otherwise.
    QString tekst() const;
};

// A synchronous HTTP(S) client for one address, to be used on a worker
// thread. Certificates and host names of HTTPS servers are always checked;
// only http and https are spoken, redirects included.
class KL_EXPORT HttpKlient {
public:
    explicit HttpKlient(QString adres);

    // The whole exchange, connecting included, ends after this time.
    void ustawLimitCzasu(std::chrono::milliseconds limit) { m_limit = limit; }
    // Larger answers are cut off and count as failed.
    void ustawLimitRozmiaru(qint64 bajty) { m_limitRozmiaru = bajty; }

    // A plain GET of the address.
    HttpOdpowiedz get() const;
    // A POST of the body with these header lines ("Name: value"). Redirects
    // are not followed: a request is never sent on somewhere else.
    HttpOdpowiedz post(const QByteArray &tresc, const QList<QByteArray> &naglowki = {}) const;
    // A request of that method ("GET", "PUT", ...) with these header lines
    // and, when tresc is given, that body. Redirects are not followed: the
    // headers (a session token among them) never go on somewhere else.
    HttpOdpowiedz zadanie(const QByteArray &metoda, const QByteArray *tresc,
                          const QList<QByteArray> &naglowki = {}) const;
    // The answer's text for a GET; empty when the request failed or the
    // server reported its own failure (status 500 and above).
    QString send() const;

    const QString &adres() const { return m_adres; }

private:
    HttpOdpowiedz wykonaj(const QByteArray *tresc, const QList<QByteArray> &naglowki,
                          const QByteArray &metoda = {}) const;

    QString m_adres;
    std::chrono::milliseconds m_limit{30000};
    qint64 m_limitRozmiaru = 64LL * 1024 * 1024;
};

} // namespace kl
