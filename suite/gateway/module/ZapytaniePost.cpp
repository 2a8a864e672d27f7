/*
 * Checks whether an address may be posted to, and sends one POST through HttpKlient. The two
 * functions are independent: wyslijPost does not call dozwolonyAdres, so a caller has to ask
 * first.
 */
#include "suite/gateway/module/ZapytaniePost.h"

#include "runtime/net/HttpKlient.h"

#include <QUrl>

namespace kl::depeszer {

bool dozwolonyAdres(const QString &adres)
{
    const QUrl url(adres, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString schemat = url.scheme().toLower();
    if (schemat == QLatin1String("https"))
        return true;
    // QUrl gives an IPv6 host without its brackets, hence "::1".
    const QString host = url.host().toLower();
    return schemat == QLatin1String("http") &&
           (host == QLatin1String("127.0.0.1") || host == QLatin1String("::1") ||
            host == QLatin1String("localhost"));
}

WynikPost wyslijPost(const QString &adres, const QByteArray &tresc, const QList<QByteArray> &naglowki,
                     long limitMs)
{
    HttpKlient klient(adres);
    // Zero or a negative limit means 60 seconds, not waiting without end.
    klient.ustawLimitCzasu(std::chrono::milliseconds(limitMs > 0 ? limitMs : 60000L));
    klient.ustawLimitRozmiaru(32LL * 1024 * 1024);
    const HttpOdpowiedz odp = klient.post(tresc, naglowki);
    return {odp.status, odp.tresc, odp.blad};
}

} // namespace kl::depeszer
