#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace kl::depeszer {

struct WynikPost {
    int status = 0; // 0: no answer at all
    QByteArray tresc;
    QString blad;
};

// Only HTTPS, except to this computer itself (a local gateway for tests):
// the documents and receipts never travel unencrypted.
bool dozwolonyAdres(const QString &adres);

// One POST, with the same guards as the suite's HTTP client: certificates
// and host names checked, http and https only, a time limit and a size
// limit. Redirects are not followed: a SOAP request is not re-sent elsewhere.
WynikPost wyslijPost(const QString &adres, const QByteArray &tresc, const QList<QByteArray> &naglowki,
                     long limitMs);

} // namespace kl::depeszer
