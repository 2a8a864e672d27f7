// The protocol library of the e-invoice component pair: the national
// e-invoice system's interactive API (FA(1)/FA(2) generation) behind plain C
// functions. Texts come in as UTF-8; answers are written into the caller's
// buffers of fixed sizes, NUL-terminated, the rest of the buffer untouched.
#include "einvoice/component/SesjaSorbitala.h"
#include "einvoice/component/WidokFaktury.h"

#include "runtime/Export.h"

#include <QCryptographicHash>
#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QUrl>

#include <cstdint>
#include <cstring>

using namespace kl::sorbital;

namespace {

// Writes the text into a buffer of n bytes: at most n - 1 of them and a NUL,
// never cutting a character in two.
void wpisz(char *bufor, int n, const QString &tekst)
{
    if (!bufor || n <= 0)
        return;
    QByteArray u = tekst.toUtf8();
    // The byte at k is the first that no longer fits. While it is a UTF-8 continuation byte
    // (10xxxxxx), a cut there would split a character, so k steps back to the lead byte. With n =
    // 4 the text "abą" takes 4 bytes: k starts at 3 on the second byte of "ą", moves to 2, and
    // "ab" is written.
    if (u.size() > n - 1) {
        qsizetype k = n - 1;
        while (k > 0 && (uchar(u.at(k)) & 0xC0) == 0x80)
            --k;
        u.truncate(k);
    }
    // After the cut u.size() is at most n - 1, so the NUL lands inside the buffer; an empty text
    // writes the NUL alone.
    std::memcpy(bufor, u.constData(), size_t(u.size()));
    bufor[u.size()] = '\0';
}

// A null pointer becomes an empty text, so one emptiness check covers both a missing and a blank
// argument.
QString tekst(const char *t)
{
    return t ? QString::fromUtf8(t) : QString();
}

// Takes a value that may arrive as a JSON number or a string. A number goes through qint64 so that
// 20240305123 keeps all its digits and gets no exponent form; a fraction is dropped. A missing
// value gives an empty text.
QString tekstJson(const QJsonValue &v)
{
    if (v.isDouble())
        return QString::number(qint64(v.toDouble()));
    return v.toString();
}

// "yyyyMMdd" to the query's date-time; the end of the range is its last second.
QString dataZapytania(const char *t, bool koniec)
{
    // As the end of a range "20240305" gives "2024-03-05T23:59:59". A null, blank or impossible
    // date such as "20240230" gives an empty text, which QueryInvoice takes for a bad range.
    const QDate d = QDate::fromString(tekst(t).trimmed(), QStringLiteral("yyyyMMdd"));
    if (!d.isValid())
        return {};
    return d.toString(Qt::ISODate) + (koniec ? QStringLiteral("T23:59:59") : QStringLiteral("T00:00:00"));
}

// QSaveFile writes to a temporary file and puts it under the real name only in commit(). A failed
// open or a short write stops the chain before that, so a file already at that path keeps its old
// content.
bool zapiszPlik(const QString &plik, const QByteArray &dane)
{
    QSaveFile f(plik);
    return f.open(QIODevice::WriteOnly) && f.write(dane) == dane.size() && f.commit();
}

// Without a token the caller gets the code alone; no text is recorded here for GetLastException.
int bezSesji()
{
    return sesja().tokenSesji.isEmpty() ? S_SESSION_TOKEN_REQUIRED : S_OK;
}

} // namespace

extern "C" {

// Has to succeed before InitToken, InitSigned, GetStatus or SendInvoiceBatch, which refuse to work
// while host is empty. A blank argument fails before anything is stored, so the earlier
// environment and its session stay.
KL_EXPORT int32_t SelectEnvironment(const char *host, const char *identyfikator)
{
    auto &s = sesja();
    s.wyczyscBledy();
    const QString h = tekst(host).trimmed();
    const QString id = tekst(identyfikator).trimmed();
    if (h.isEmpty() || id.isEmpty())
        return s.wyjatek(QStringLiteral("Nie podano środowiska lub identyfikatora."));
    // Another environment or taxpayer ends what the component held.
    if (h != s.host || id != s.identyfikator) {
        // The token, session number and query rows belong to the old pair of host and identifier.
        // Selecting the same pair again skips this, so a repeated call does not end an open
        // session.
        s.tokenSesji.clear();
        s.numerSesji.clear();
        s.strona.clear();
    }
    s.host = h;
    s.identyfikator = id;
    return S_OK;
}

KL_EXPORT int32_t SetDiagnostics(int32_t wlaczone)
{
    sesja().diagnostyka = wlaczone != 0;
    return S_OK;
}

KL_EXPORT int32_t ForceProxy(int32_t wymus)
{
    sesja().wymusProxy = wymus != 0;
    return S_OK;
}

KL_EXPORT int32_t InitToken(const char *identyfikator, const char *token)
{
    auto &s = sesja();
    if (s.host.isEmpty())
        return s.wyjatek(QStringLiteral("Nie wybrano środowiska."));
    return s.initToken(tekst(identyfikator).trimmed(), tekst(token));
}

KL_EXPORT int32_t InitSigned(const char *identyfikator)
{
    auto &s = sesja();
    if (s.host.isEmpty())
        return s.wyjatek(QStringLiteral("Nie wybrano środowiska."));
    return s.initSigned(tekst(identyfikator).trimmed());
}

// Each answer pointer may be null, and none is written unless the exchange succeeds. The buffers
// must hold 2048 bytes for opis and 64 for numer.
KL_EXPORT int32_t GetSessionStatus(int32_t *kod, char *opis, char *numer)
{
    auto &s = sesja();
    s.wyczyscBledy();
    if (const int k = bezSesji(); k != S_OK)
        return k;
    QJsonObject odp;
    const int k = s.wymien(
        "GET", QStringLiteral("/online/Session/Status?PageSize=10&PageOffset=0&IncludeDetails=false"),
        nullptr, {}, &odp);
    // bezSesji() has already found a token, so an empty one here means that wymien() dropped it
    // during the exchange. The caller then learns that it needs a new session instead of getting a
    // system error.
    if (k != S_OK)
        return k == S_KSEF_EXCEPTION && s.tokenSesji.isEmpty() ? S_SESSION_TOKEN_REQUIRED : k;
    if (kod)
        *kod = odp.value(QLatin1String("processingCode")).toInt();
    wpisz(opis, 2048, odp.value(QLatin1String("processingDescription")).toString());
    wpisz(numer, 64, tekstJson(odp.value(QLatin1String("referenceNumber"))));
    return S_OK;
}

KL_EXPORT int32_t TerminateSession()
{
    auto &s = sesja();
    s.wyczyscBledy();
    if (const int k = bezSesji(); k != S_OK)
        return k;
    QJsonObject odp;
    const int k = s.wymien("GET", QStringLiteral("/online/Session/Terminate"), nullptr, {}, &odp);
    // The token goes only after the exchange, which still has to carry it. If wymien() has already
    // emptied it, the answer is a missing session; after other failures it is kept and the call
    // can be repeated.
    if (k == S_OK || s.tokenSesji.isEmpty()) {
        s.tokenSesji.clear();
        return k == S_OK ? S_OK : S_SESSION_TOKEN_REQUIRED;
    }
    return k;
}

KL_EXPORT int32_t SendInvoice(const char *plikXml, char *numerElementu, char *numer, int32_t *kod, char *opis,
                              char *czas)
{
    auto &s = sesja();
    s.wyczyscBledy();
    if (const int k = bezSesji(); k != S_OK)
        return k;
    QFile f(tekst(plikXml));
    if (!f.open(QIODevice::ReadOnly))
        return s.wyjatek(QStringLiteral("Nie można odczytać pliku faktury: ") + f.fileName());
    // The hash, fileSize and invoiceBody must all describe these same bytes, so none of them may
    // come from a re-encoded or reformatted copy. A file of 3000 bytes gives fileSize 3000 and a
    // body of 4000 Base64 characters.
    const QByteArray faktura = f.readAll();
    const QJsonObject zadanie{
        {QStringLiteral("invoiceHash"),
         QJsonObject{
             {QStringLiteral("hashSHA"),
              QJsonObject{{QStringLiteral("algorithm"), QStringLiteral("SHA-256")},
                          {QStringLiteral("encoding"), QStringLiteral("Base64")},
                          {QStringLiteral("value"),
                           QString::fromLatin1(
                               QCryptographicHash::hash(faktura, QCryptographicHash::Sha256).toBase64())}}},
             {QStringLiteral("fileSize"), qint64(faktura.size())}}},
        {QStringLiteral("invoicePayload"),
         QJsonObject{{QStringLiteral("type"), QStringLiteral("plain")},
                     {QStringLiteral("invoiceBody"), QString::fromLatin1(faktura.toBase64())}}}};
    const QByteArray tresc = QJsonDocument(zadanie).toJson(QJsonDocument::Compact);
    QJsonObject odp;
    const int k = s.wymien("PUT", QStringLiteral("/online/Invoice/Send"), &tresc, "application/json", &odp);
    if (k != S_OK)
        return k;
    wpisz(numerElementu, 64, odp.value(QLatin1String("elementReferenceNumber")).toString());
    wpisz(numer, 64, odp.value(QLatin1String("referenceNumber")).toString());
    if (kod)
        *kod = odp.value(QLatin1String("processingCode")).toInt();
    wpisz(opis, 2048, odp.value(QLatin1String("processingDescription")).toString());
    wpisz(czas, 256, odp.value(QLatin1String("timestamp")).toString());
    return S_OK;
}

KL_EXPORT int32_t GetInvoiceStatus(const char *numerElementuWe, char *numerElementu, char *numer,
                                   int32_t *kod, char *opis, char *czas, char *czasPrzyjecia,
                                   char *numerFaktury, char *numerKsef)
{
    auto &s = sesja();
    s.wyczyscBledy();
    if (const int k = bezSesji(); k != S_OK)
        return k;
    const QString element = tekst(numerElementuWe).trimmed();
    if (element.isEmpty())
        return s.wyjatek(QStringLiteral("Nie podano numeru referencyjnego faktury."));
    QJsonObject odp;
    // Percent-encoding keeps a slash or question mark in the number inside this one path segment;
    // the result is plain ASCII, so fromLatin1 loses nothing.
    const int k = s.wymien("GET",
                           QStringLiteral("/online/Invoice/Status/") +
                               QString::fromLatin1(QUrl::toPercentEncoding(element)),
                           nullptr, {}, &odp);
    if (k != S_OK)
        return k;
    // An answer without invoiceStatus gives an empty object here, and the three texts read from it
    // reach the caller's buffers as empty strings.
    const QJsonObject stan = odp.value(QLatin1String("invoiceStatus")).toObject();
    wpisz(numerElementu, 64, odp.value(QLatin1String("elementReferenceNumber")).toString());
    wpisz(numer, 64, odp.value(QLatin1String("referenceNumber")).toString());
    if (kod)
        *kod = odp.value(QLatin1String("processingCode")).toInt();
    wpisz(opis, 2048, odp.value(QLatin1String("processingDescription")).toString());
    wpisz(czas, 64, odp.value(QLatin1String("timestamp")).toString());
    wpisz(czasPrzyjecia, 64, stan.value(QLatin1String("acquisitionTimestamp")).toString());
    wpisz(numerFaktury, 64, stan.value(QLatin1String("invoiceNumber")).toString());
    wpisz(numerKsef, 64, stan.value(QLatin1String("ksefReferenceNumber")).toString());
    return S_OK;
}

// Needs an environment but no session: the last argument of the exchange turns the session token
// off. A batch can thus be followed with the number from SendInvoiceBatch alone.
KL_EXPORT int32_t GetStatus(const char *numerWe, int32_t *kod, char *opis, char *czas, const char *plikUpo)
{
    auto &s = sesja();
    s.wyczyscBledy();
    if (s.host.isEmpty())
        return s.wyjatek(QStringLiteral("Nie wybrano środowiska."));
    const QString numer = tekst(numerWe).trimmed();
    if (numer.isEmpty())
        return s.wyjatek(QStringLiteral("Nie podano numeru referencyjnego."));
    QJsonObject odp;
    const int k = s.wymien(
        "GET", QStringLiteral("/common/Status/") + QString::fromLatin1(QUrl::toPercentEncoding(numer)),
        nullptr, {}, &odp, nullptr, false);
    if (k != S_OK)
        return k;
    if (kod)
        *kod = odp.value(QLatin1String("processingCode")).toInt();
    wpisz(opis, 2048, odp.value(QLatin1String("processingDescription")).toString());
    wpisz(czas, 64, odp.value(QLatin1String("timestamp")).toString());
    // The upo field holds a file in Base64, saved only when the answer has one and the caller
    // named a path. If saving fails, kod, opis and czas have already been written although the
    // call returns the failure.
    const QString upo = odp.value(QLatin1String("upo")).toString();
    if (!upo.isEmpty() && !tekst(plikUpo).isEmpty() &&
        !zapiszPlik(tekst(plikUpo), QByteArray::fromBase64(upo.toLatin1())))
        return s.wyjatek(QStringLiteral("Nie można zapisać pliku UPO: ") + tekst(plikUpo));
    return S_OK;
}

// Fetches one page of headers and keeps it in the session for ReadInvoiceHeader. The old page is
// dropped before the first check, so after a failed query no stale rows can be read.
KL_EXPORT int32_t QueryInvoice(int32_t rozmiarStrony, int32_t numerStrony, int32_t podmiot, const char *od,
                               const char *do_, int32_t *ile)
{
    auto &s = sesja();
    s.wyczyscBledy();
    s.strona.clear();
    if (const int k = bezSesji(); k != S_OK)
        return k;
    const QString poczatek = dataZapytania(od, false);
    const QString koniec = dataZapytania(do_, true);
    if (poczatek.isEmpty() || koniec.isEmpty())
        return s.wyjatek(QStringLiteral("Nieprawidłowy zakres dat zapytania."));
    // The third value says whose invoices: 2 the buyer's, 3 a third party's,
    // anything else the seller's.
    const QString typ = podmiot == 2   ? QStringLiteral("subject2")
                        : podmiot == 3 ? QStringLiteral("subject3")
                                       : QStringLiteral("subject1");
    const QByteArray tresc =
        QJsonDocument(QJsonObject{{QStringLiteral("queryCriteria"),
                                   QJsonObject{{QStringLiteral("subjectType"), typ},
                                               {QStringLiteral("type"), QStringLiteral("range")},
                                               {QStringLiteral("invoicingDateFrom"), poczatek},
                                               {QStringLiteral("invoicingDateTo"), koniec}}}})
            .toJson(QJsonDocument::Compact);
    QJsonObject odp;
    const int k = s.wymien("POST",
                           QStringLiteral("/online/Query/Invoice/Sync?PageSize=%1&PageOffset=%2")
                               .arg(rozmiarStrony)
                               .arg(numerStrony),
                           &tresc, "application/json", &odp);
    if (k != S_OK)
        return k;
    for (const QJsonValue &v : odp.value(QLatin1String("invoiceHeaderList")).toArray()) {
        const QJsonObject o = v.toObject();
        // The braces fill NaglowekFaktury by position, so the values must follow the order of its
        // fields.
        s.strona.append({o.value(QLatin1String("invoicingDate")).toString(),
                         o.value(QLatin1String("ksefReferenceNumber")).toString(),
                         o.value(QLatin1String("schemaVersion")).toString()});
    }
    // This is the system's own figure, not a count of the rows just kept, so the two may differ.
    if (ile)
        *ile = int32_t(odp.value(QLatin1String("numberOfElements")).toInteger());
    return S_OK;
}

// Reads a row of the page left by QueryInvoice, with no exchange. Rows count from 0, so a page of
// 10 accepts 0 to 9. The limits of 12, 38 and 20 bytes include the NUL: "2024-03-05T10:00:00"
// would come out as "2024-03-05T".
KL_EXPORT int32_t ReadInvoiceHeader(int32_t wiersz, char *data, char *numerKsef, char *wersja)
{
    const auto &strona = sesja().strona;
    if (wiersz < 0 || wiersz >= strona.size())
        return S_INDEX_OUT_OF_RANGE;
    const NaglowekFaktury &n = strona.at(wiersz);
    wpisz(data, 12, n.dataWystawienia);
    wpisz(numerKsef, 38, n.numerKsef);
    wpisz(wersja, 20, n.wersjaSchemy);
    return S_OK;
}

KL_EXPORT int32_t GetInvoice(const char *numerKsef, const char *plikXml)
{
    auto &s = sesja();
    s.wyczyscBledy();
    if (const int k = bezSesji(); k != S_OK)
        return k;
    const QString numer = tekst(numerKsef).trimmed();
    if (numer.isEmpty())
        return s.wyjatek(QStringLiteral("Nie podano numeru faktury w systemie."));
    // The answer is the invoice itself and not JSON, so it is taken raw through the last argument
    // and saved byte for byte.
    QByteArray xml;
    const int k = s.wymien(
        "GET", QStringLiteral("/online/Invoice/Get/") + QString::fromLatin1(QUrl::toPercentEncoding(numer)),
        nullptr, {}, nullptr, &xml);
    if (k != S_OK)
        return k;
    if (!zapiszPlik(tekst(plikXml), xml))
        return s.wyjatek(QStringLiteral("Nie można zapisać pliku faktury: ") + tekst(plikXml));
    return S_OK;
}

// Works on a local XML file and needs neither session nor environment; numerKsef is only printed
// on the page.
KL_EXPORT int32_t GetInvoicePdfFile(const char *numerKsef, const char *plikXml, const char *plikPdf)
{
    auto &s = sesja();
    s.wyczyscBledy();
    QString blad;
    const QString html = htmlFaktury(tekst(plikXml), tekst(numerKsef), &blad);
    // An empty page ends the test early, so pdfFaktury() runs only on a finished page and blad
    // holds the reason of whichever step failed.
    if (html.isEmpty() || !pdfFaktury(html, tekst(plikPdf), &blad))
        return s.wyjatek(blad);
    return S_OK;
}

KL_EXPORT int32_t GetInvoiceHtmlView(const char *plikXml, const char *plikHtml)
{
    auto &s = sesja();
    s.wyczyscBledy();
    QString blad;
    const QString html = htmlFaktury(tekst(plikXml), QString(), &blad);
    if (html.isEmpty())
        return s.wyjatek(blad);
    if (!zapiszPlik(tekst(plikHtml), html.toUtf8()))
        return s.wyjatek(QStringLiteral("Nie można zapisać pliku HTML: ") + tekst(plikHtml));
    return S_OK;
}

KL_EXPORT int32_t SendInvoiceBatch(const char *identyfikator, const char *plikZip, char *numer)
{
    auto &s = sesja();
    if (s.host.isEmpty())
        return s.wyjatek(QStringLiteral("Nie wybrano środowiska."));
    QString referencja;
    const int kod = s.wyslijPartie(tekst(identyfikator).trimmed(), tekst(plikZip), &referencja);
    if (kod == S_OK)
        wpisz(numer, 100, referencja);
    return kod;
}

// Reading does not clear the text, so it can be fetched repeatedly; with nothing recorded it is an
// empty string.
KL_EXPORT int32_t GetLastException(char *tekstBledu)
{
    wpisz(tekstBledu, 4096, sesja().ostatniWyjatek);
    return S_OK;
}

KL_EXPORT int32_t GetLastWebException(char *tekstBledu)
{
    wpisz(tekstBledu, 4096, sesja().ostatniWyjatekSieci);
    return S_OK;
}

KL_EXPORT int32_t GetLastWebExceptionStatusCode(int32_t *kod)
{
    if (kod)
        *kod = sesja().ostatniStatusHttp;
    return S_OK;
}

// Gives one detail per call: the caller raises indeks from 0 until S_INDEX_OUT_OF_RANGE, and the
// five header texts repeat each time. S_NO_DATA_TO_READ means that no error record is held.
KL_EXPORT int32_t GetLastKSeFException(int32_t indeks, char *numer, char *kodUslugi, char *kontekst,
                                       char *usluga, char *czas, int32_t *kodSzczegolu, char *opisSzczegolu)
{
    const auto &s = sesja();
    if (!s.jestBladSystemu)
        return S_NO_DATA_TO_READ;
    const BladSystemu &b = s.bladSystemu;
    if (indeks < 0 || indeks >= b.szczegoly.size())
        return S_INDEX_OUT_OF_RANGE;
    wpisz(numer, 256, b.referenceNumber);
    wpisz(kodUslugi, 256, b.serviceCode);
    wpisz(kontekst, 256, b.serviceCtx);
    wpisz(usluga, 256, b.serviceName);
    wpisz(czas, 256, b.timestamp);
    if (kodSzczegolu)
        *kodSzczegolu = b.szczegoly.at(indeks).kod;
    wpisz(opisSzczegolu, 256, b.szczegoly.at(indeks).opis);
    return S_OK;
}

} // extern "C"
