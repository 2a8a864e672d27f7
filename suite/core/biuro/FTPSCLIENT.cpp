#include "suite/core/biuro/FTPSCLIENT.h"

#include <QFile>
#include <QSaveFile>
#include <QUrl>

#include <curl/curl.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace kl {

namespace {

struct Adres {
    QByteArray url; // scheme://host[:port]/folder/, without credentials
    QByteArray uzytkownik;
    QByteArray haslo;
    QByteArray folder; // the path below the login folder, "" or "a/b/"
    bool poprawny = false;
};

// Where the parts of "scheme://[user[:password]@]host[:port]/folder/" lie:
// the "://", the start and end of the part after it, and the last "@" before
// that end (below poczatek when the address has no user part).
struct CzesciAdresu {
    int schemat = -1;
    int poczatek = 0;
    int koniec = 0;
    int malpa = -1;

    static std::optional<CzesciAdresu> z(const QString &tekst)
    {
        CzesciAdresu c;
        c.schemat = int(tekst.indexOf(QStringLiteral("://")));
        if (c.schemat < 0)
            return std::nullopt;
        c.poczatek = c.schemat + 3;
        c.koniec = int(tekst.indexOf(QLatin1Char('/'), c.poczatek));
        if (c.koniec < 0)
            c.koniec = int(tekst.size());
        // A password may itself hold "@": the user part ends at the last one.
        c.malpa = int(tekst.lastIndexOf(QLatin1Char('@'), c.koniec - 1));
        return c;
    }
};

// "ftp://user:password@host:port/folder/": the credentials are taken apart so
// that they go to the transfer library as options and never into the URL,
// which may surface in its error texts.
Adres rozbierz(const QString &lokalizacja)
{
    Adres a;
    const auto c = CzesciAdresu::z(lokalizacja);
    if (!c)
        return a;
    const auto [schemat, poczatek, koniec, malpa] = *c;
    QString host = lokalizacja.mid(poczatek, koniec - poczatek);
    if (malpa >= poczatek) {
        const QString uzytkownik = lokalizacja.mid(poczatek, malpa - poczatek);
        host = lokalizacja.mid(malpa + 1, koniec - malpa - 1);
        const int dwukropek = uzytkownik.indexOf(QLatin1Char(':'));
        a.uzytkownik = QByteArray::fromPercentEncoding(uzytkownik.left(dwukropek).toUtf8());
        if (dwukropek >= 0)
            a.haslo = QByteArray::fromPercentEncoding(uzytkownik.mid(dwukropek + 1).toUtf8());
    }
    if (host.isEmpty())
        return a;
    QString sciezka = lokalizacja.mid(koniec);
    if (!sciezka.endsWith(QLatin1Char('/')))
        sciezka += QLatin1Char('/');
    a.folder = sciezka.mid(1).toUtf8();
    a.url = lokalizacja.left(schemat).toLower().toUtf8() + "://" + host.toUtf8() +
            QUrl::toPercentEncoding(sciezka, "/");
    a.poprawny = true;
    return a;
}

struct Zwalniacz {
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
};
using Uchwyt = std::unique_ptr<CURL, Zwalniacz>;

struct Lista {
    curl_slist *l = nullptr;
    ~Lista() { curl_slist_free_all(l); }
    void dodaj(const QByteArray &s) { l = curl_slist_append(l, s.constData()); }
};

size_t zapisz(char *dane, size_t rozmiar, size_t ile, void *cel)
{
    auto *plik = static_cast<QSaveFile *>(cel);
    const qint64 n = qint64(rozmiar * ile);
    return plik->write(dane, n) == n ? size_t(n) : 0;
}

size_t czytaj(char *dane, size_t rozmiar, size_t ile, void *zrodlo)
{
    auto *plik = static_cast<QFile *>(zrodlo);
    const qint64 n = plik->read(dane, qint64(rozmiar * ile));
    return n < 0 ? CURL_READFUNC_ABORT : size_t(n);
}

QByteArray nazwaZdalna(const QString &zdalny)
{
    return QUrl::toPercentEncoding(zdalny);
}

// A line break in a name would end the FTP command and start another.
bool bezpiecznaNazwa(const QString &zdalny, QString *blad)
{
    if (!zdalny.isEmpty() && !zdalny.contains(QLatin1Char('\r')) && !zdalny.contains(QLatin1Char('\n')) &&
        !zdalny.contains(QLatin1Char('/')))
        return true;
    *blad = QStringLiteral("Niepoprawna nazwa pliku na serwerze FTP");
    return false;
}

} // namespace

FTPSCLIENT::FTPSCLIENT(QString lokalizacja) : m_lokalizacja(std::move(lokalizacja))
{
    static std::once_flag raz;
    std::call_once(raz, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool FTPSCLIENT::jestFtp(const QString &tekst)
{
    return tekst.startsWith(QStringLiteral("ftp://"), Qt::CaseInsensitive) ||
           tekst.startsWith(QStringLiteral("ftps://"), Qt::CaseInsensitive);
}

QString FTPSCLIENT::bezHasla(const QString &tekst)
{
    const auto c = CzesciAdresu::z(tekst);
    if (!c || c->malpa < c->poczatek)
        return tekst;
    const int poczatek = c->poczatek;
    const int malpa = c->malpa;
    const int dwukropek = tekst.indexOf(QLatin1Char(':'), poczatek);
    if (dwukropek < 0 || dwukropek > malpa)
        return tekst;
    return tekst.left(dwukropek + 1) + QStringLiteral("***") + tekst.mid(malpa);
}

namespace {

// One transfer with the options every call shares; the error text, if any,
// goes to *blad with the password masked.
bool wykonaj(const QString &lokalizacja, const QByteArray &plik, std::chrono::milliseconds limit,
             const std::function<void(CURL *)> &ustaw, QString *blad, CURLcode *kod = nullptr)
{
    const Adres a = rozbierz(lokalizacja);
    if (!a.poprawny || !FTPSCLIENT::jestFtp(lokalizacja)) {
        *blad = QStringLiteral("Niepoprawny adres serwera FTP: ") + FTPSCLIENT::bezHasla(lokalizacja);
        return false;
    }
    Uchwyt c(curl_easy_init());
    if (!c) {
        *blad = QStringLiteral("Nie można rozpocząć połączenia FTP");
        return false;
    }
    char bufor[CURL_ERROR_SIZE] = {};
    const QByteArray url = a.url + plik;
    curl_easy_setopt(c.get(), CURLOPT_URL, url.constData());
    curl_easy_setopt(c.get(), CURLOPT_PROTOCOLS_STR, "ftp,ftps");
    if (!a.uzytkownik.isEmpty()) {
        curl_easy_setopt(c.get(), CURLOPT_USERNAME, a.uzytkownik.constData());
        curl_easy_setopt(c.get(), CURLOPT_PASSWORD, a.haslo.constData());
    }
    curl_easy_setopt(c.get(), CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c.get(), CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c.get(), CURLOPT_TIMEOUT_MS, long(limit.count()));
    curl_easy_setopt(c.get(), CURLOPT_CONNECTTIMEOUT_MS, 15000L);
    curl_easy_setopt(c.get(), CURLOPT_ERRORBUFFER, bufor);
    ustaw(c.get());
    const CURLcode r = curl_easy_perform(c.get());
    if (kod)
        *kod = r;
    if (r == CURLE_OK)
        return true;
    const QString opis = QString::fromUtf8(bufor[0] ? bufor : curl_easy_strerror(r));
    *blad = FTPSCLIENT::bezHasla(lokalizacja) + QStringLiteral(": ") + FTPSCLIENT::bezHasla(opis);
    return false;
}

} // namespace

bool FTPSCLIENT::download(const QString &zdalny, const QString &lokalny)
{
    m_blad.clear();
    if (!bezpiecznaNazwa(zdalny, &m_blad))
        return false;
    QSaveFile plik(lokalny);
    if (!plik.open(QIODevice::WriteOnly)) {
        m_blad = lokalny + QStringLiteral(": ") + plik.errorString();
        return false;
    }
    const bool ok = wykonaj(
        m_lokalizacja, nazwaZdalna(zdalny), m_limit,
        [&](CURL *c) {
            curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &zapisz);
            curl_easy_setopt(c, CURLOPT_WRITEDATA, &plik);
        },
        &m_blad);
    if (!ok) {
        plik.cancelWriting();
        return false;
    }
    if (!plik.commit()) {
        m_blad = lokalny + QStringLiteral(": ") + plik.errorString();
        return false;
    }
    return true;
}

bool FTPSCLIENT::upload(const QString &zdalny, const QString &lokalny)
{
    m_blad.clear();
    if (!bezpiecznaNazwa(zdalny, &m_blad))
        return false;
    QFile plik(lokalny);
    if (!plik.open(QIODevice::ReadOnly)) {
        m_blad = lokalny + QStringLiteral(": ") + plik.errorString();
        return false;
    }
    // Sent under a passing name and renamed over the target once complete,
    // so a broken transfer never leaves half a file in the target's place.
    const QString czesc = zdalny + QStringLiteral(".part");
    Lista potem;
    potem.dodaj("RNFR " + czesc.toUtf8());
    potem.dodaj("RNTO " + zdalny.toUtf8());
    CURLcode kod = CURLE_OK;
    if (wykonaj(
            m_lokalizacja, nazwaZdalna(czesc), m_limit,
            [&](CURL *c) {
                curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
                curl_easy_setopt(c, CURLOPT_READFUNCTION, &czytaj);
                curl_easy_setopt(c, CURLOPT_READDATA, &plik);
                curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(plik.size()));
                curl_easy_setopt(c, CURLOPT_POSTQUOTE, potem.l);
            },
            &m_blad, &kod))
        return true;
    if (kod != CURLE_QUOTE_ERROR)
        return false;
    // The file is there whole, but the server renames over no existing file:
    // the old one goes first. Commands before a transfer run in the login
    // folder, so the names go with their path.
    const QByteArray folder = rozbierz(m_lokalizacja).folder;
    Lista zamiana;
    zamiana.dodaj("*DELE " + folder + zdalny.toUtf8());
    zamiana.dodaj("RNFR " + folder + czesc.toUtf8());
    zamiana.dodaj("RNTO " + folder + zdalny.toUtf8());
    m_blad.clear();
    return wykonaj(
        m_lokalizacja, QByteArray(), m_limit,
        [&](CURL *c) {
            curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
            curl_easy_setopt(c, CURLOPT_QUOTE, zamiana.l);
        },
        &m_blad);
}

bool FTPSCLIENT::remove(const QString &zdalny)
{
    m_blad.clear();
    if (!bezpiecznaNazwa(zdalny, &m_blad))
        return false;
    // Commands before the transfer run in the login folder: the name goes
    // with its path below it.
    Lista polecenia;
    polecenia.dodaj("DELE " + rozbierz(m_lokalizacja).folder + zdalny.toUtf8());
    return wykonaj(
        m_lokalizacja, QByteArray(), m_limit,
        [&](CURL *c) {
            curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
            curl_easy_setopt(c, CURLOPT_QUOTE, polecenia.l);
        },
        &m_blad);
}

} // namespace kl
