// The environment and the interactive session of the e-invoice wrapper.
#include "einvoice/KSEFAPI.h"

#include "einvoice/BuforKSeF.h"

#include "einvoice/OknaSesjiKSeF.h"
#include "einvoice/UstawieniaKSeF.h"
#include "suite/company/Firma.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/waiting/OknoOczekiwania.h"
#include "suite/functions/Dialogs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTime>

#include <cstdint>

namespace kl {

namespace {

// Two line ends, so that the paragraphs joined with it are parted by a blank line.
const QString kAkapit = QStringLiteral("\r\n\r\n");

// Built anew for each showing, so the page address is the one in the settings at that moment.
QString ostrzezenieTestowe()
{
    return QStringList{
        QStringLiteral("OSTRZEŻENIE!!!!"),
        QStringLiteral("NIE KORZYSTAJ Z ŚRODOWISKA TESTOWEGO NA DANYCH KSIĘGOWYCH"),
        QStringLiteral("Informacja na podstawie informacji z strony ") + ustawieniaKSeF().stronaInformacyjna,
        QStringLiteral(
            "Celem udostępnienia środowiska testowego jest przetestowanie nowego rozwiązania przez "
            "zainteresowane podmioty zajmujące się rozwojem oprogramowania do fakturowania. Testy "
            "umożliwiają dostosowanie systemów informatycznych do wdrożenia Krajowego Systemu e-Faktur."),
        QStringLiteral("W ramach środowiska testowego należy używać zanonimizowanych danych."),
        QStringLiteral(
            "Faktury wystawione w środowisku testowym nie będą wywierały żadnych skutków prawnych i po "
            "określonym czasie zostaną usunięte z systemu."),
        QStringLiteral("Udział w testach nie wymaga oficjalnych zgłoszeń."),
        QStringLiteral("W wersji testowej zastosujesz samodzielnie wygenerowane podpisy i pieczęci.")}
        .join(kAkapit);
}

QString ostrzezeniePrzedprodukcyjne()
{
    return QStringList{
        QStringLiteral("OSTRZEŻENIE!!!!"),
        QStringLiteral("NIE KORZYSTAJ Z ŚRODOWISKA PRZEDPRODUKCYJNEGO NA DANYCH KSIĘGOWYCH"),
        QStringLiteral("Informacja z strony ") + ustawieniaKSeF().stronaInformacyjna,
        QStringLiteral("Celem udostępnienia środowiska przedprodukcyjnego (Demo) jest przetestowanie nowego "
                       "rozwiązania przez zainteresowane podmioty zajmujące się rozwojem oprogramowania do "
                       "fakturowania. Testy umożliwiają dostosowanie systemów informatycznych do wdrożenia "
                       "Krajowego Systemu e-Faktur."),
        QStringLiteral(
            "W ramach środowiska przedprodukcyjnego (Demo) należy używać zanonimizowanych danych."),
        QStringLiteral(
            "Działanie środowiska przedprodukcyjnego (Demo) jest analogiczne do systemu produkcyjnego z "
            "tą różnicą, że znajdujące się tam dane nie są dokumentami księgowymi."),
        QStringLiteral("Faktury wystawione w środowisku przedprodukcyjnym (Demo) nie będą wywierały żadnych "
                       "skutków prawnych i po określonym czasie zostaną usunięte z systemu."),
        QStringLiteral("Udział w testach nie wymaga oficjalnych zgłoszeń."),
        QStringLiteral(
            "W wersji przedprodukcyjnej (Demo) zastosujesz faktyczne dane uwierzytelniające zgodne z "
            "rejestrem informacji o właścicielach firm.")}
        .join(kAkapit);
}

// Waits while the GUI thread keeps serving its events.
void czekaj(std::chrono::milliseconds ile)
{
    // When the settings supply their own wait, it replaces the loop below entirely.
    if (ustawieniaKSeF().czekaj) {
        ustawieniaKSeF().czekaj(ile);
        return;
    }
    QElapsedTimer zegar;
    zegar.start();
    // The wait can run somewhat over, as the time is checked only between rounds of events and
    // sleep. The short sleep keeps the loop from using a whole processor core.
    while (zegar.elapsed() < ile.count()) {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
}

// Seconds since midnight, 0 to 86399. The count starts again at midnight, which GetSessionStatus
// has to allow for when it works out an age.
int teraz()
{
    if (ustawieniaKSeF().sekundyDnia)
        return ustawieniaKSeF().sekundyDnia();
    return QTime::currentTime().msecsSinceStartOfDay() / 1000;
}

QByteArray u8(const QString &t)
{
    return t.toUtf8();
}

} // namespace

// Brings the component in line with the current company, host and proxy setting. It is called
// before most operations, so it returns early when nothing has changed and reselects only after a
// change.
bool KSEFAPI::ensureInitialized(const QString &srodowisko)
{
    const auto firma = oFirma();
    const auto ustawienia = oUstawieniaFirmy();
    // "123-456-78-90" becomes "1234567890". Without a company the identifier is empty, and
    // SelectEnvironment then refuses it.
    const QString identyfikator = firma ? QString(firma->NIP).remove(QLatin1Char('-')).trimmed() : QString();
    const QString zapisane = ustawienia ? ustawienia->KSEF_SRO.trimmed() : QString();
    // The argument wins over the company's stored host, and that over the production host. The
    // choice is made anew on each call, so a later call without an argument goes back to the
    // stored or production host.
    const QString host = !srodowisko.isEmpty() ? srodowisko
                         : !zapisane.isEmpty() ? zapisane
                                               : ustawieniaKSeF().hostProdukcyjny;
    const bool proxy = ustawieniaKSeF().wymusProxy ? ustawieniaKSeF().wymusProxy() : false;

    if (identyfikator == cIdentifier && host == cEnvironment && proxy == lForceProxy)
        return !cEnvironment.isEmpty() && !cIdentifier.isEmpty();
    // Cleared before the steps that can fail: after a failure the fields no longer match the
    // wanted state, so the next call tries again and does not take the early return.
    cEnvironment.clear();
    cIdentifier.clear();

    // The warnings about the test and demo hosts are skipped while diagnostics are on. Thanks to
    // the early return above they appear on a change of selection, not before each operation.
    const bool diagnostyka = DIAGNOSTYKA().wlaczona();
    if (!diagnostyka) {
        if (host == ustawieniaKSeF().hostTestowy)
            POWIADOMIENIE(ostrzezenieTestowe());
        else if (host == ustawieniaKSeF().hostPrzedprodukcyjny)
            POWIADOMIENIE(ostrzezeniePrzedprodukcyjne());
    }
    if (!zaladowany() && !restart())
        return false;
    if (!SelectEnvironment(host, identyfikator))
        return false;
    // The results of both switches are ignored: a switch that fails does not undo the selected
    // environment.
    SetDiagnostics(diagnostyka);
    ForceProxy(proxy);
    // Recorded only now that the selection has succeeded, since these fields are what the early
    // return compares.
    cIdentifier = identyfikator;
    cEnvironment = host;
    lForceProxy = proxy;
    // Runs last, so that a title built from the fields shows the new selection.
    if (ustawieniaKSeF().odswiezTytul)
        ustawieniaKSeF().odswiezTytul();
    return true;
}

// Only tells the component; cEnvironment and cIdentifier are set by ensureInitialized, so a direct
// call leaves them as they were.
bool KSEFAPI::SelectEnvironment(const QString &srodowisko, const QString &identyfikator)
{
    // Comes before the first call of the selection, so that this call can already be logged.
    startLog();
    if (!zaladowany() || identyfikator.isEmpty())
        return false;
    if (DIAGNOSTYKA().wlaczona())
        DIAGNOSTYKA().trace(QStringLiteral("KSeFApi:selectEnvironment ") + srodowisko + QLatin1Char(' ') +
                            identyfikator);
    const QByteArray h = u8(srodowisko), id = u8(identyfikator);
    const int kod = zawolaj(
        "SelectEnvironment",
        [&] {
            return QVariantList{srodowisko, identyfikator};
        },
        [&](void *f) {
            return reinterpret_cast<int32_t (*)(const char *, const char *)>(f)(h.constData(),
                                                                                id.constData());
        });
    if (kod == S_OK)
        return true;
    if (kod != S_OPERATION_ABORTED)
        unhandledResult(QStringLiteral("SelectEnvironment"), kod);
    return false;
}

namespace {

// The component takes its flag as a 32-bit integer, so the bool is passed as 1 or 0.
int logiczna(void *f, bool wartosc)
{
    return reinterpret_cast<int32_t (*)(int32_t)>(f)(wartosc ? 1 : 0);
}

} // namespace

// Shared by SetDiagnostics and ForceProxy, which differ only in the name of the function called.
// Without the library it answers false and reports nothing.
bool KSEFAPI::ustawPrzelacznik(const char *nazwa, bool wartosc)
{
    if (!zaladowany())
        return false;
    const int kod = zawolaj(
        nazwa, [&] { return QVariantList{wartosc}; }, [&](void *f) { return logiczna(f, wartosc); });
    if (kod == S_OK)
        return true;
    if (kod != S_OPERATION_ABORTED)
        unhandledResult(QString::fromLatin1(nazwa), kod);
    return false;
}

bool KSEFAPI::SetDiagnostics(bool wlaczone)
{
    return ustawPrzelacznik("SetDiagnostics", wlaczone);
}

bool KSEFAPI::ForceProxy(bool wymus)
{
    return ustawPrzelacznik("ForceProxy", wymus);
}

// Makes sure a session exists, asking the user to open one if needed, so it can show dialogs and
// block for many seconds. zPamieci applies only to the first check; the polling further down asks
// the component each time.
bool KSEFAPI::ensureSession(bool zPamieci)
{
    if (!ensureInitialized())
        return false;
    // Getting a status at all counts as having a session; its processing code is not looked at
    // here.
    if (GetSessionStatus(zPamieci))
        return true;

    // An empty choice means no session is to be opened, and the method ends without a message.
    const QString sposob = ustawieniaKSeF().wyborSesji ? ustawieniaKSeF().wyborSesji() : wybierzSposobSesji();
    if (sposob.isEmpty())
        return false;
    // Declared outside the branches so that the window stays open through the polling, whichever
    // way the session was started.
    std::unique_ptr<OknoOczekiwania> oczekiwanie;
    if (sposob == QLatin1String("InitSigned")) {
        oczekiwanie =
            std::make_unique<OknoOczekiwania>(QStringLiteral("Rozpoczynanie sesji interaktywnej..."));
        if (!InitSigned(cIdentifier)) {
            oczekiwanie->destroy();
            return false;
        }
    } else {
        // The token is asked for before the waiting window is made, so the two are not on screen
        // together. None, unlike an empty token, ends the method.
        const std::optional<QString> token =
            ustawieniaKSeF().oknoTokenu ? ustawieniaKSeF().oknoTokenu() : podajTokenSesji(cEnvironment);
        if (!token)
            return false;
        oczekiwanie =
            std::make_unique<OknoOczekiwania>(QStringLiteral("Rozpoczynanie sesji interaktywnej..."));
        if (!InitToken(cIdentifier, *token)) {
            oczekiwanie->destroy();
            return false;
        }
    }

    czekaj(std::chrono::milliseconds(2500));
    std::shared_ptr<KSeFSessionStatusResponse> status;
    // Up to ten queries: a missing status or code 315 ends the loop, code 310 waits two seconds,
    // and another code is queried again at once. With 310 throughout, the waits add up to 2.5 + 10
    // * 2 = 22.5 seconds, besides the calls themselves.
    for (int proba = 0; proba < 10; ++proba) {
        status = GetSessionStatus();
        if (!status)
            break;
        if (status->nProcessingCode == 315)
            break;
        if (status->nProcessingCode == 310)
            czekaj(std::chrono::milliseconds(2000));
    }
    oczekiwanie->destroy();
    // The last query decides: a status gives true even when 315 did not come within the ten tries,
    // and a failed query gives false.
    return bool(status);
}

bool KSEFAPI::InitSigned(const QString &identyfikator)
{
    if (!ensureInitialized())
        return false;
    const QByteArray id = u8(identyfikator);
    const int kod = zawolaj(
        "InitSigned", [&] { return QVariantList{identyfikator}; },
        [&](void *f) { return reinterpret_cast<int32_t (*)(const char *)>(f)(id.constData()); });
    if (kod == S_OK)
        return true;
    // These two codes end the attempt quietly; other failures are reported to the user.
    if (kod != S_NO_DATA_TO_READ && kod != S_OPERATION_ABORTED)
        unhandledResult(QStringLiteral("InitSigned"), kod);
    return false;
}

bool KSEFAPI::InitToken(const QString &identyfikator, const QString &token)
{
    if (!ensureInitialized())
        return false;
    // The real token goes into the call from this array; only the log list below holds the mask.
    const QByteArray id = u8(identyfikator), t = u8(token);
    // The token is a secret: the log shows "***" in its place.
    const int kod = zawolaj(
        "InitToken",
        [&] {
            return QVariantList{identyfikator, QStringLiteral("***")};
        },
        [&](void *f) {
            return reinterpret_cast<int32_t (*)(const char *, const char *)>(f)(id.constData(),
                                                                                t.constData());
        });
    if (kod == S_OK)
        return true;
    if (kod != S_NO_DATA_TO_READ && kod != S_OPERATION_ABORTED)
        unhandledResult(QStringLiteral("InitToken"), kod);
    return false;
}

// Answers from the cache when allowed and the entry is under 300 seconds old; otherwise the entry
// is dropped and the component is asked.
std::shared_ptr<KSeFSessionStatusResponse> KSEFAPI::GetSessionStatus(bool zPamieci)
{
    if (zPamieci && m_oSessionStatusResponse) {
        const int wiek = teraz() - m_nSeconds;
        // A negative age means midnight has passed: stored at 86390 and read at 10 gives -86380.
        // The true age is then unknown, so the entry is dropped. Stored at 36000, it is still
        // served at 36299 but no longer at 36300.
        if (wiek < 0)
            m_oSessionStatusResponse.reset();
        else if (wiek < 300)
            return m_oSessionStatusResponse;
        else
            m_oSessionStatusResponse.reset();
    }
    if (DIAGNOSTYKA().wlaczona())
        DIAGNOSTYKA().trace(QStringLiteral("KSeFApi:GetSessionStatus nDll ") + QString::number(uchwyt()));
    // With the library already loaded the component is asked directly, without checking whether
    // the company or host has changed; ensureSession makes that check first.
    if (!zaladowany() && !ensureInitialized())
        return nullptr;
    return pobierzStatusSesji();
}

std::shared_ptr<KSeFSessionStatusResponse> KSEFAPI::pobierzStatusSesji()
{
    int32_t kod = 0;
    BuforKSeF opis(2048), numer(64);
    const int wynik = zawolaj(
        "GetSessionStatus",
        [&] {
            return QVariantList{int(kod), opis.surowy(), numer.surowy()};
        },
        [&](void *f) {
            return reinterpret_cast<int32_t (*)(int32_t *, char *, char *)>(f)(&kod, opis.p(), numer.p());
        });
    if (wynik == S_OK) {
        auto status = std::make_shared<KSeFSessionStatusResponse>();
        status->nProcessingCode = kod;
        status->cProcessingDescription = opis.tekst();
        status->cReferenceNumber = numer.tekst();
        // The cache receives a copy of the fields, so the object returned here is not changed by
        // later answers.
        StoreSessionStatus(status);
        return status;
    }
    // This code is taken to mean that there is no session: the cache is dropped without a report,
    // and ensureSession can go on to open one. An abort leaves the cache as it is.
    if (wynik == S_SESSION_TOKEN_REQUIRED)
        m_oSessionStatusResponse.reset();
    else if (wynik != S_OPERATION_ABORTED)
        unhandledResult(QStringLiteral("GetSessionStatus"), wynik);
    return nullptr;
}

// Takes the base type, so the answers of other operations can refresh the cache too. A null answer
// clears it.
void KSEFAPI::StoreSessionStatus(const std::shared_ptr<KSeFResponse> &odpowiedz)
{
    if (!odpowiedz) {
        m_oSessionStatusResponse.reset();
        return;
    }
    // An existing object is updated in place, so a pointer that GetSessionStatus handed out from
    // the cache shows the new values as well.
    if (!m_oSessionStatusResponse)
        m_oSessionStatusResponse = std::make_shared<KSeFSessionStatusResponse>();
    m_oSessionStatusResponse->nProcessingCode = odpowiedz->nProcessingCode;
    m_oSessionStatusResponse->cProcessingDescription = odpowiedz->cProcessingDescription;
    m_oSessionStatusResponse->cReferenceNumber = odpowiedz->cReferenceNumber;
    // The age is counted from the last stored answer, whichever operation brought it.
    m_nSeconds = teraz();
}

bool KSEFAPI::TerminateSession()
{
    // Without the library there is no session to end.
    if (!zaladowany()) {
        m_oSessionStatusResponse.reset();
        return true;
    }
    const int kod = zawolaj(
        "TerminateSession", [] { return QVariantList{}; },
        [](void *f) { return reinterpret_cast<int32_t (*)()>(f)(); });
    // A session that is already gone counts as ended, so a repeated call also succeeds. On other
    // codes the cached status stays, as the session may still be open.
    if (kod == S_OK || kod == S_SESSION_TOKEN_REQUIRED) {
        m_oSessionStatusResponse.reset();
        return true;
    }
    if (kod != S_OPERATION_ABORTED)
        unhandledResult(QStringLiteral("TerminateSession"), kod);
    return false;
}

} // namespace kl
