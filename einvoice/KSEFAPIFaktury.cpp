// The invoice operations of the e-invoice wrapper.
#include "einvoice/KSEFAPI.h"

#include "einvoice/BuforKSeF.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <cstdint>

namespace kl {

namespace {

// The component takes its texts as UTF-8 C strings. Callers keep the returned array in a local
// variable, because the pointer from constData() is valid only while that array lives.
QByteArray u8(const QString &t)
{
    return t.toUtf8();
}

// A new name for a file the component writes; the file itself is not made.
QString nazwaTymczasowa()
{
    // A new UUID in the name keeps two calls, or two running copies of the program, from writing
    // to the same file.
    return QDir::tempPath() + QStringLiteral("/ksef_") + QUuid::createUuid().toString(QUuid::WithoutBraces) +
           QStringLiteral(".tmp");
}

// The whole text of an answer file, which is then removed; none without one.
std::optional<QString> wczytajIUsun(const QString &plik)
{
    QFile f(plik);
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // An empty file gives an empty text and not none, so a caller can tell it from a missing or
    // unreadable one.
    const QString tekst = QString::fromUtf8(f.readAll());
    f.close();
    f.remove();
    return tekst;
}

// The query's date: year, month and day run together; a null date is eight
// zeros.
QString dataZapytania(const QDate &d)
{
    // For example, 5 March 2024 becomes "20240305"; a null QDate is not valid and so takes the
    // zeros.
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("00000000");
}

} // namespace

WynikWysylkiKSeF KSEFAPI::SendInvoice(const QString &plikXml)
{
    // Passing true lets a recent cached status vouch for the session, so invoices sent in a row
    // need not query it again. Without a session the result is empty with przerwano false, the
    // same as an ordinary failure.
    if (!ensureSession(true))
        return {};
    const QByteArray sciezka = u8(plikXml);
    // The call passes bare pointers without lengths, so these sizes are part of the agreement with
    // the component: an answer has to fit its buffer.
    BuforKSeF element(64), numer(64), opis(2048), czas(256);
    int32_t kod = 0;
    // The first lambda captures by reference and builds its list anew when called, so the log line
    // after the call can show what the component wrote into the buffers.
    const int wynik = zawolaj(
        "SendInvoice",
        [&] {
            return QVariantList{plikXml,  element.surowy(), numer.surowy(),
                                int(kod), opis.surowy(),    czas.surowy()};
        },
        [&](void *f) {
            // The function arrives as an untyped pointer, so the compiler cannot check this
            // signature; the order and types here must match the library's export exactly.
            return reinterpret_cast<int32_t (*)(const char *, char *, char *, int32_t *, char *, char *)>(f)(
                sciezka.constData(), element.p(), numer.p(), &kod, opis.p(), czas.p());
        });
    // An abort is not reported to the user; the flag lets the caller treat it apart from a
    // failure.
    if (wynik == S_OPERATION_ABORTED)
        return {nullptr, true};
    if (wynik != S_OK) {
        unhandledResult(QStringLiteral("SendInvoice"), wynik);
        return {};
    }
    auto odp = std::make_shared<KSeFSendInvoiceResponse>();
    odp->cElementReferenceNumber = element.tekst();
    odp->cReferenceNumber = numer.tekst();
    odp->nProcessingCode = kod;
    odp->cProcessingDescription = opis.tekst();
    odp->cTimeStamp = czas.tekst();
    // Copies the code, description and reference into the cached session status and starts its 300
    // seconds anew.
    StoreSessionStatus(odp);
    return {odp, false};
}

// Unlike SendInvoice, this gives null for an abort as well as for a failure; the caller cannot
// tell them apart, though only the failure is reported.
std::shared_ptr<KSeFStatusInvoiceResponse> KSEFAPI::GetInvoiceStatus(const QString &numerElementu)
{
    if (!ensureSession(true))
        return nullptr;
    const QByteArray we = u8(numerElementu);
    BuforKSeF element(64), numer(64), opis(2048), czas(64), przyjecie(64), faktura(64), ksef(64);
    int32_t kod = 0;
    const int wynik = zawolaj(
        "GetInvoiceStatus",
        [&] {
            return QVariantList{numerElementu,      element.surowy(), numer.surowy(),
                                int(kod),           opis.surowy(),    czas.surowy(),
                                przyjecie.surowy(), faktura.surowy(), ksef.surowy()};
        },
        [&](void *f) {
            return reinterpret_cast<int32_t (*)(const char *, char *, char *, int32_t *, char *, char *,
                                                char *, char *, char *)>(f)(
                we.constData(), element.p(), numer.p(), &kod, opis.p(), czas.p(), przyjecie.p(), faktura.p(),
                ksef.p());
        });
    if (wynik != S_OK) {
        if (wynik != S_OPERATION_ABORTED)
            unhandledResult(QStringLiteral("GetInvoiceStatus"), wynik);
        return nullptr;
    }
    auto odp = std::make_shared<KSeFStatusInvoiceResponse>();
    odp->cElementReferenceNumber = element.tekst();
    odp->cReferenceNumber = numer.tekst();
    odp->nProcessingCode = kod;
    odp->cProcessingDescription = opis.tekst();
    odp->cTimeStamp() = czas.tekst();
    // The nested status object is dereferenced at once, so a new KSeFStatusInvoiceResponse must
    // already hold one.
    odp->oInvoiceStatus->cAcquisitionTimestamp = przyjecie.tekst();
    odp->oInvoiceStatus->cInvoiceNumber = faktura.tekst();
    odp->oInvoiceStatus->cKsefReferenceNumber = ksef.tekst();
    StoreSessionStatus(odp);
    return odp;
}

std::shared_ptr<KSeFStatusResponse> KSEFAPI::GetStatus(const QString &numerReferencyjny)
{
    // A selected environment is enough here; unlike the single invoice operations, this query does
    // not open a session.
    if (!ensureInitialized())
        return nullptr;
    // The text for cUpo comes back through a file, so no buffer size limits its length.
    const QString plik = nazwaTymczasowa();
    const QByteArray we = u8(numerReferencyjny), sciezka = u8(plik);
    BuforKSeF opis(2048), czas(64);
    int32_t kod = 0;
    const int wynik = zawolaj(
        "GetStatus",
        [&] {
            return QVariantList{numerReferencyjny, int(kod), opis.surowy(), czas.surowy(), plik};
        },
        [&](void *f) {
            return reinterpret_cast<int32_t (*)(const char *, int32_t *, char *, char *, const char *)>(f)(
                we.constData(), &kod, opis.p(), czas.p(), sciezka.constData());
        });
    if (wynik != S_OK) {
        // The component may have made the file before it failed. Removing a file that does not
        // exist only returns false.
        QFile::remove(plik);
        if (wynik != S_OPERATION_ABORTED)
            unhandledResult(QStringLiteral("GetStatus"), wynik);
        return nullptr;
    }
    auto odp = std::make_shared<KSeFStatusResponse>();
    // The call has no output for the reference number, so the caller's own is used, trimmed.
    odp->cReferenceNumber = Trim(numerReferencyjny);
    odp->nProcessingCode = kod;
    odp->cProcessingDescription = opis.tekst();
    odp->cTimeStamp = czas.tekst();
    // When the component wrote no file, cUpo is empty and the rest of the answer is still
    // returned.
    odp->cUpo = Trim(wczytajIUsun(plik).value_or(QString()));
    StoreSessionStatus(odp);
    return odp;
}

std::optional<QList<std::shared_ptr<KSeFInvoiceHeader>>>
KSEFAPI::QueryInvoice(int rozmiarStrony, int numerStrony, const QVariant &trzeci, const QDate &od,
                      const QDate &do_)
{
    return zapytajStrone(rozmiarStrony, numerStrony, trzeci, dataZapytania(od), dataZapytania(do_));
}

// Queries one page, reads its headers, then calls itself for the next page and appends the result.
// With 25 invoices and a page size of 10, pages 0, 1 and 2 give 10, 10 and 5 rows. The page size
// must be positive, since the recursion ends when the pages reach the total.
std::optional<QList<std::shared_ptr<KSeFInvoiceHeader>>>
KSEFAPI::zapytajStrone(int rozmiarStrony, int numerStrony, const QVariant &trzeci, const QString &od,
                       const QString &do_)
{
    if (!ensureSession(true))
        return std::nullopt;
    const QByteArray p = u8(od), k = u8(do_);
    // A value that does not convert to a number is sent as 0, while the log shows trzeci as it was
    // given.
    const int32_t podmiot = trzeci.toInt();
    int32_t ile = 0;
    const int wynik = zawolaj(
        "QueryInvoice", [&] { return QVariantList{rozmiarStrony, numerStrony, trzeci, od, do_, int(ile)}; },
        [&](void *f) {
            return reinterpret_cast<int32_t (*)(int32_t, int32_t, int32_t, const char *, const char *,
                                                int32_t *)>(f)(rozmiarStrony, numerStrony, podmiot,
                                                               p.constData(), k.constData(), &ile);
        });
    if (wynik != S_OK) {
        if (wynik != S_OPERATION_ABORTED)
            unhandledResult(QStringLiteral("QueryInvoice"), wynik);
        return std::nullopt;
    }
    QList<std::shared_ptr<KSeFInvoiceHeader>> wiersze;
    // ile is the total for the whole query, not for this page. With 25 found, page 2 of size 10
    // gives min(25 - 20, 10) = 5. A page past the end gives zero or less and the loop does not
    // run. The 64-bit arithmetic keeps the product from overflowing.
    const qint64 n = std::min<qint64>(qint64(ile) - qint64(numerStrony) * rozmiarStrony, rozmiarStrony);
    for (int32_t i = 1; i <= n; ++i) {
        // New buffers for each row, so a number from the previous row cannot be taken for this
        // one.
        BuforKSeF data(12), numer(38), wersja(20);
        const int32_t indeks = i - 1;
        zawolaj(
            "ReadInvoiceHeader",
            [&] {
                return QVariantList{int(indeks), data.surowy(), numer.surowy(), wersja.surowy()};
            },
            [&](void *f) {
                return reinterpret_cast<int32_t (*)(int32_t, char *, char *, char *)>(f)(
                    indeks, data.p(), numer.p(), wersja.p());
            });
        // The result code of the read is not looked at; a number left blank ends this page, and
        // the rows read so far are kept.
        if (numer.surowy().trimmed().isEmpty())
            break;
        auto w = std::make_shared<KSeFInvoiceHeader>();
        w->cInvoicingDate = data.tekst();
        w->cKsefReferenceNumber = numer.tekst();
        w->cSchemaVersion = wersja.tekst();
        wiersze.append(w);
    }
    // Pages count from 0: with 20 found and size 10, page 0 goes on (20 > 10) and page 1 stops (20
    // > 20 is false). The reads above name only a row index, so this page is read out before the
    // next query is made.
    if (qint64(ile) > (qint64(numerStrony) + 1) * rozmiarStrony) {
        // A later page that fails adds nothing; its failure was reported.
        if (const auto dalej = zapytajStrone(rozmiarStrony, numerStrony + 1, trzeci, od, do_))
            wiersze.append(*dalej);
    }
    return wiersze;
}

std::optional<QString> KSEFAPI::GetInvoice(const QString &numerFaktel)
{
    if (!ensureSession(true))
        return std::nullopt;
    const QString plik = nazwaTymczasowa();
    const QByteArray we = u8(numerFaktel), sciezka = u8(plik);
    const int wynik = zawolaj(
        "GetInvoice",
        [&] {
            return QVariantList{numerFaktel, plik};
        },
        [&](void *f) {
            return reinterpret_cast<int32_t (*)(const char *, const char *)>(f)(we.constData(),
                                                                                sciezka.constData());
        });
    if (wynik != S_OK) {
        QFile::remove(plik);
        if (wynik != S_OPERATION_ABORTED)
            unhandledResult(QStringLiteral("GetInvoice"), wynik);
        return std::nullopt;
    }
    // Success without a readable file also gives none, so the caller sees it as it sees a failure.
    return wczytajIUsun(plik);
}

// Does not check the environment or session and reports no code to the user; the caller learns
// only true or false.
bool KSEFAPI::GetInvoicePdfFile(const QString &numerFaktel, const QString &plikXml, const QString &plikPdf)
{
    const QByteArray a = u8(numerFaktel), b = u8(plikXml), c = u8(plikPdf);
    const int wynik = zawolaj(
        "GetInvoicePdfFile",
        [&] {
            return QVariantList{numerFaktel, plikXml, plikPdf};
        },
        [&](void *f) {
            return reinterpret_cast<int32_t (*)(const char *, const char *, const char *)>(f)(
                a.constData(), b.constData(), c.constData());
        });
    return wynik == S_OK;
}

// Works from an XML file the caller already has, so it takes no invoice number. As with the PDF,
// an unexpected code is not reported.
bool KSEFAPI::GetInvoiceHtmlView(const QString &plikXml, const QString &plikHtml)
{
    const QByteArray a = u8(plikXml), b = u8(plikHtml);
    const int wynik = zawolaj(
        "GetInvoiceHtmlView",
        [&] {
            return QVariantList{plikXml, plikHtml};
        },
        [&](void *f) {
            return reinterpret_cast<int32_t (*)(const char *, const char *)>(f)(a.constData(), b.constData());
        });
    return wynik == S_OK;
}

std::optional<QString> KSEFAPI::SendInvoiceBatch(const QString &plikZip)
{
    if (!ensureInitialized())
        return std::nullopt;
    // cIdentifier is read only after ensureInitialized, which may have just changed it to the
    // current company's.
    const QByteArray id = u8(cIdentifier), sciezka = u8(plikZip);
    BuforKSeF numer(100);
    const int wynik = zawolaj(
        "SendInvoiceBatch",
        [&] {
            return QVariantList{cIdentifier, plikZip, numer.surowy()};
        },
        [&](void *f) {
            return reinterpret_cast<int32_t (*)(const char *, const char *, char *)>(f)(
                id.constData(), sciezka.constData(), numer.p());
        });
    if (wynik != S_OK) {
        if (wynik != S_OPERATION_ABORTED)
            unhandledResult(QStringLiteral("SendInvoiceBatch"), wynik);
        return std::nullopt;
    }
    // As the component wrote it: all 100 characters, untrimmed.
    return numer.surowy();
}

} // namespace kl
