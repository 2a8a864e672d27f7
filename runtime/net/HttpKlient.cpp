/*
 * Performs blocking HTTP requests through libcurl and decodes the replies. get, post and zadanie
 * all end in wykonaj, which uses a fresh easy handle per call, so requests share only the client's
 * address and limits. While the transfer runs, zapisz gathers the body under the size limit. The
 * result holds either a status with body and type, or an error text and status 0; tekst later
 * picks the character set through zestawZnakow.
 */
#include "runtime/net/HttpKlient.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <curl/curl.h>

#include <mutex>

namespace kl {

namespace {

void zainicjujCurl()
{
    // Global initialisation has to come before the first easy handle; call_once also makes other
    // threads wait while the first one is still doing it.
    static std::once_flag raz;
    std::call_once(raz, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Odbior {
    QByteArray *tresc;
    qint64 limit;
    bool zaDuzo = false;
};

size_t zapisz(char *dane, size_t rozmiar, size_t ile, void *cel)
{
    auto *odbior = static_cast<Odbior *>(cel);
    const size_t n = rozmiar * ile;
    // Checked before appending, so the stored body never passes the limit: with a limit of 1000
    // and 900 bytes held, a chunk of 200 is refused whole. The flag lets wykonaj tell this abort
    // from other write errors.
    if (odbior->tresc->size() + qint64(n) > odbior->limit) {
        odbior->zaDuzo = true;
        return 0; // makes libcurl abort the transfer
    }
    odbior->tresc->append(dane, qsizetype(n));
    return n;
}

// A charset in the Content-Type wins over the XML declaration; an empty result means neither names
// one.
QString zestawZnakow(const QString &typ, const QByteArray &tresc)
{
    static const QRegularExpression charset(QStringLiteral("charset\\s*=\\s*\"?([A-Za-z0-9._:-]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto m = charset.match(typ);
    if (m.hasMatch())
        return m.captured(1);
    if (tresc.startsWith("<?xml")) {
        const qsizetype koniec = tresc.indexOf("?>");
        // Latin-1 maps every byte to a character, so the declaration can be searched before the
        // real encoding is known. Without a closing "?>" only the first 200 bytes are looked at.
        const QString deklaracja = QString::fromLatin1(tresc.left(koniec < 0 ? 200 : koniec));
        static const QRegularExpression encoding(
            QStringLiteral("encoding\\s*=\\s*[\"']([A-Za-z0-9._:-]+)[\"']"));
        const auto e = encoding.match(deklaracja);
        if (e.hasMatch())
            return e.captured(1);
    }
    return {};
}

} // namespace

QString HttpOdpowiedz::tekst() const
{
    const QString nazwa = zestawZnakow(typZawartosci, tresc);
    if (!nazwa.isEmpty()) {
        QStringDecoder dekoder(nazwa.toLatin1().constData());
        // A charset name Qt has no decoder for falls through to UTF-8 instead of failing.
        if (dekoder.isValid())
            return dekoder.decode(tresc);
    }
    return QString::fromUtf8(tresc);
}

HttpKlient::HttpKlient(QString adres) : m_adres(std::move(adres)) {}

HttpOdpowiedz HttpKlient::get() const
{
    return wykonaj(nullptr, {});
}

HttpOdpowiedz HttpKlient::post(const QByteArray &tresc, const QList<QByteArray> &naglowki) const
{
    return wykonaj(&tresc, naglowki);
}

HttpOdpowiedz HttpKlient::zadanie(const QByteArray &metoda, const QByteArray *tresc,
                                  const QList<QByteArray> &naglowki) const
{
    // An empty method must not reach wykonaj from here: there it marks a call from get() or
    // post(), and without a body it would switch redirects on.
    return wykonaj(tresc, naglowki, metoda.isEmpty() ? QByteArrayLiteral("GET") : metoda);
}

HttpOdpowiedz HttpKlient::wykonaj(const QByteArray *tresc, const QList<QByteArray> &naglowki,
                                  const QByteArray &metoda) const
{
    zainicjujCurl();
    HttpOdpowiedz odp;
    CURL *curl = curl_easy_init();
    if (!curl) {
        odp.blad = QStringLiteral("libcurl nie daje połączenia");
        return odp;
    }
    curl_slist *lista = nullptr;
    for (const QByteArray &n : naglowki)
        lista = curl_slist_append(lista, n.constData());
    const QByteArray url = m_adres.toUtf8();
    // The callback writes straight into odp.tresc, so odp and odbior must both outlive the
    // transfer.
    Odbior odbior{&odp.tresc, m_limitRozmiaru};
    char bufor[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Worker threads must not get the signals libcurl would use for time-outs.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(m_limit.count()));
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &zapisz);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &odbior);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, bufor);
    if (tresc) {
        // No "Expect: 100-continue" round trip before the body.
        lista = curl_slist_append(lista, "Expect:");
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // libcurl does not copy this data; the caller's body must stay unchanged until
        // curl_easy_perform returns.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, tresc->constData());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(tresc->size()));
    } else if (metoda.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    }
    // This replaces only the method word; a PUT with a body still sends it by way of the POST
    // options above.
    if (!metoda.isEmpty() && metoda != "GET" && metoda != "POST")
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, metoda.constData());
    if (lista)
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, lista);
    const CURLcode wynik = curl_easy_perform(curl);
    if (wynik == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        odp.status = int(status);
        char *typ = nullptr;
        // The type string belongs to the handle, so it is copied before the cleanup below.
        if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &typ) == CURLE_OK && typ)
            odp.typZawartosci = QString::fromLatin1(typ);
    } else {
        // A transfer can fail after part of the body has arrived; clearing it keeps a failed
        // answer from looking like a short one.
        odp.tresc.clear();
        odp.blad = odbior.zaDuzo ? QStringLiteral("odpowiedź przekracza %1 bajtów").arg(m_limitRozmiaru)
                                 : QString::fromUtf8(bufor[0] ? bufor : curl_easy_strerror(wynik));
    }
    // The header list is used during the transfer, so it can be freed only after it.
    curl_slist_free_all(lista);
    curl_easy_cleanup(curl);
    return odp;
}

QString HttpKlient::send() const
{
    const HttpOdpowiedz odp = get();
    // Statuses such as 404 pass, so their body text reaches the caller.
    if (!odp.polaczono() || odp.status >= 500)
        return {};
    return odp.tekst();
}

} // namespace kl
