#pragma once

#include "einvoice/KSeFException.h"
#include "einvoice/KSeFInvoiceHeader.h"
#include "einvoice/KSeFResponse.h"
#include "einvoice/component/KodSorbitala.h"
#include "runtime/Export.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace kl {

// The result of SendInvoice: the response, or none; przerwano tells the
// operation the component broke off (code 6, "false") from every other
// failure ("nothing").
struct KL_EXPORT WynikWysylkiKSeF {
    std::shared_ptr<KSeFSendInvoiceResponse> odpowiedz;
    bool przerwano = false;
    explicit operator bool() const { return bool(odpowiedz); }
    KSeFSendInvoiceResponse *operator->() const { return odpowiedz.get(); }
};

// The wrapper of the e-invoice component pair: the loader libSorbinek.so in
// the program folder and the protocol library libSorbital.so in its
// "Biblioteki/Faktel" folder. Every call into the component goes through one
// frame: a guard, answer buffers of blanks, a log line before and after, and
// a dispatch on the result code; codes an operation does not expect are
// reported to the user with the component's last error.
class KL_EXPORT KSEFAPI {
public:
    // Result codes of the component.
    using Kod = sorbital::Kod;
    using enum sorbital::Kod;

    // katalogProgramu: the program folder; empty takes the current folder.
    explicit KSEFAPI(QString katalogProgramu = {});
    ~KSEFAPI();
    KSEFAPI(const KSEFAPI &) = delete;
    KSEFAPI &operator=(const KSEFAPI &) = delete;

    // The files of the pair and of the call log.
    QString plikLadowacza() const;
    QString plikBiblioteki() const;
    QString plikLogu() const;
    // Whether the protocol library is loaded (its handle is not 0).
    bool zaladowany() const;

    // Text helpers of the frame: Trim drops the blanks around the text and
    // then one NUL at its end; CToD reads a date from such a text.
    static QString Trim(const QString &tekst);
    static QDate CToD(const QString &tekst);

    // The state last selected in the component.
    QString cIdentifier;
    QString cEnvironment;
    bool lForceProxy = false;

    void init();
    // (Re)loads the pair; true when the protocol library is loaded.
    bool restart();
    // Ends the call log and unloads the protocol library (the loader stays).
    void destroy();

    // The environment and session.
    bool ensureInitialized(const QString &srodowisko = {});
    bool ensureSession(bool zPamieci = false);
    bool SelectEnvironment(const QString &srodowisko, const QString &identyfikator);
    bool SetDiagnostics(bool wlaczone);
    bool ForceProxy(bool wymus);
    bool InitSigned(const QString &identyfikator);
    bool InitToken(const QString &identyfikator, const QString &token);
    std::shared_ptr<KSeFSessionStatusResponse> GetSessionStatus(bool zPamieci = false);
    bool TerminateSession();

    // The last error of the component; the properties never load it.
    QString LastExceptionMessage();
    QString LastWebExceptionMessage();
    int LastWebExceptionStatusCode();
    std::shared_ptr<KSeFException> LastKseFException();

    // The invoice operations.
    WynikWysylkiKSeF SendInvoice(const QString &plikXml);
    std::shared_ptr<KSeFStatusInvoiceResponse> GetInvoiceStatus(const QString &numerElementu);
    // The reference as SendInvoiceBatch returned it, all 100 characters;
    // none on a failure.
    std::optional<QString> SendInvoiceBatch(const QString &plikZip);
    std::shared_ptr<KSeFStatusResponse> GetStatus(const QString &numerReferencyjny);
    // Invoices of the date range, page by page from the offset; none on a
    // failure of the first page's query, an empty list when none were found.
    std::optional<QList<std::shared_ptr<KSeFInvoiceHeader>>> QueryInvoice(int rozmiarStrony, int numerStrony,
                                                                          const QVariant &trzeci,
                                                                          const QDate &od, const QDate &do_);
    // The invoice XML; none when there is none or the call failed.
    std::optional<QString> GetInvoice(const QString &numerFaktel);
    bool GetInvoicePdfFile(const QString &numerFaktel, const QString &plikXml, const QString &plikPdf);
    bool GetInvoiceHtmlView(const QString &plikXml, const QString &plikHtml);

protected:
    void StoreSessionStatus(const std::shared_ptr<KSeFResponse> &odpowiedz);
    // The cached session status (tests look at it).
    const std::shared_ptr<KSeFSessionStatusResponse> &statusWPamieci() const
    {
        return m_oSessionStatusResponse;
    }

    // The call log, open for all instances while diagnostics are on.
    static void startLog();
    static void endLog();
    static void logText(const QString &tekst);
    static void beforeCall(const QString &nazwa, const QVariantList &argumenty);
    static void afterCall(const QVariant &wynik);

private:
    static quintptr uchwyt();
    void unhandledResult(const QString &funkcja, int kod);
    void *funkcja(const char *nazwa) const;
    // One call through the frame: the log line before, the call by name
    // (S_NOT_IMPLEMENTED when the library has no such function), the log
    // line with the answers after it and the result line.
    int zawolaj(const char *nazwa, const std::function<QVariantList()> &argumenty,
                const std::function<int(void *)> &wywolanie);
    // A component switch set through the frame; true on S_OK, a code other than
    // an abort is reported.
    bool ustawPrzelacznik(const char *nazwa, bool wartosc);
    // A text of the last failure, read into a buffer of 4096 blanks.
    QString ostatniTekst(const char *nazwa);
    std::shared_ptr<KSeFSessionStatusResponse> pobierzStatusSesji();
    std::optional<QList<std::shared_ptr<KSeFInvoiceHeader>>> zapytajStrone(int rozmiarStrony, int numerStrony,
                                                                           const QVariant &trzeci,
                                                                           const QString &od,
                                                                           const QString &do_);

    QString m_katalog;
    std::shared_ptr<KSeFSessionStatusResponse> m_oSessionStatusResponse;
    int m_nSeconds = 0;
};

} // namespace kl
