/*
 * Loads the protocol library at run time, calls its functions by name and turns their result codes
 * and last-error data into messages. restart() must succeed before calls reach the library; until
 * then zawolaj() answers S_NOT_IMPLEMENTED. A call goes through zawolaj(), which looks up the
 * symbol, runs the caller's typed cast and logs the arguments on both sides of it. The library
 * handle and the log are shared by all wrappers in the process, while the folder and session
 * fields belong to each object.
 */
#include "einvoice/KSEFAPI.h"

#include "einvoice/BuforKSeF.h"
#include "einvoice/UstawieniaKSeF.h"
#include "suite/application/APLIKACJA.h"
#include "suite/core/Diagnostyka.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/OpenWeb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

#include <cstdint>

namespace kl {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kAkapit = QStringLiteral("\r\n\r\n");

// The protocol library's handle and the open call log, one for the process.
void *s_nDll = nullptr;
std::unique_ptr<QFile> s_oLog;
// The program folder of the wrapper made last, where the log is written.
QString s_katalogLogu;

QString wartoscLogu(const QVariant &v)
{
    // Texts lose their padding and NULs, since answer buffers arrive here whole. Fifteen digits
    // let 0.1 appear as 0.1 and not with the tail of its binary form.
    switch (v.typeId()) {
    case QMetaType::QString: {
        QString t = v.toString().trimmed();
        t.remove(QChar(u'\0'));
        return QLatin1Char('"') + t + QLatin1Char('"');
    }
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral(".T.") : QStringLiteral(".F.");
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(v.toLongLong());
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', 15);
    default:
        return v.toString();
    }
}

void zapiszLinie(const QString &linia)
{
    if (!s_oLog)
        return;
    QByteArray u = linia.toUtf8();
    u.append('\n');
    s_oLog->write(u);
    // Flushed line by line, so that the log still shows the last call if the component brings the
    // process down.
    s_oLog->flush();
}

QByteArray u8(const QString &t)
{
    return t.toUtf8();
}

QString komunikatLadowania(const QString &biblioteka, int kod)
{
    return QStringLiteral("Nie mogę załadować biblioteki \"") + biblioteka + QStringLiteral("\"") + kAkapit +
           QStringLiteral("Kod błędu: ") + QString::number(kod) + kAkapit +
           QStringLiteral("Korzystanie z funkcjonalności będzie nie możliwe.");
}

// The platform's code for a failed load: 126 when the file or a library it
// needs is not found (the module-not-found code), 193 (not a valid module)
// for any other failure.
int kodBleduLadowania(const char *blad)
{
    // dlerror() may return null, which is read as an empty text and so gives 193.
    const QString t = QString::fromLocal8Bit(blad ? blad : "");
    if (DIAGNOSTYKA().wlaczona())
        DIAGNOSTYKA().trace(QStringLiteral("KSeFApi: ") + t);
    return t.contains(QLatin1String("No such file")) ? 126 : 193;
}

} // namespace

UstawieniaKSeF &ustawieniaKSeF()
{
    // Built at first use and shared: a change made through the reference is seen by every later
    // reader.
    static UstawieniaKSeF u;
    return u;
}

KSEFAPI::KSEFAPI(QString katalogProgramu) : m_katalog(std::move(katalogProgramu))
{
    if (m_katalog.isEmpty())
        m_katalog = QDir::currentPath();
    // The paths below add their own slash, so "/opt/kl//" becomes "/opt/kl". The size check keeps
    // the root folder "/" whole.
    while (m_katalog.size() > 1 && m_katalog.endsWith(QLatin1Char('/')))
        m_katalog.chop(1);
    s_katalogLogu = m_katalog;
    init();
}

// The library and the log outlive the wrapper, because they belong to the process. destroy() is
// what closes them.
KSEFAPI::~KSEFAPI() = default;

QString KSEFAPI::plikLadowacza() const
{
    return m_katalog + QStringLiteral("/libSorbinek.so");
}

QString KSEFAPI::plikBiblioteki() const
{
    return m_katalog + QStringLiteral("/Biblioteki/Faktel/libSorbital.so");
}

QString KSEFAPI::plikLogu() const
{
    return m_katalog + QStringLiteral("/Raporty/KSeF.log");
}

bool KSEFAPI::zaladowany() const
{
    return s_nDll != nullptr;
}

quintptr KSEFAPI::uchwyt()
{
    return quintptr(s_nDll);
}

QString KSEFAPI::Trim(const QString &tekst)
{
    // A component may end its answer with a NUL and leave the blanks after it: "abc", NUL and
    // blanks is first cut to "abc" and NUL, then to "abc". The NUL is not white space, so
    // trimmed() stops at it.
    QString t = tekst.trimmed();
    if (!t.isEmpty() && t.back() == QChar(u'\0'))
        t.chop(1);
    return t;
}

QDate KSEFAPI::CToD(const QString &tekst)
{
    const QString t = Trim(tekst);
    for (const QString &wzor : {QStringLiteral("yyyyMMdd"), QStringLiteral("yyyy-MM-dd"),
                                QStringLiteral("dd.MM.yyyy"), QStringLiteral("dd-MM-yyyy")}) {
        // Only as many characters as the pattern has are read, so a time after the date does no
        // harm: "2024-01-31T10:00" fails as yyyyMMdd on "2024-01-" and is then read by the second
        // pattern. A text that fits none gives a null date.
        const QDate d = QDate::fromString(t.left(wzor.size()), wzor);
        if (d.isValid())
            return d;
    }
    return {};
}

void KSEFAPI::init()
{
    // Clears the session fields only; the loaded library and the open log stay as they are.
    cIdentifier.clear();
    cEnvironment.clear();
    lForceProxy = false;
    m_oSessionStatusResponse.reset();
    m_nSeconds = 0;
}

// ---- the call log ----

void KSEFAPI::startLog()
{
    // Does nothing while a log is open, so repeated calls neither reopen the file nor write the
    // version line again.
    if (!DIAGNOSTYKA().wlaczona() || s_oLog)
        return;
    const QString plik =
        (s_katalogLogu.isEmpty() ? QDir::currentPath() : s_katalogLogu) + QStringLiteral("/Raporty/KSeF.log");
    QDir().mkpath(QFileInfo(plik).absolutePath());
    auto log = std::make_unique<QFile>(plik);
    // Appended to, so earlier runs stay in the file. If it cannot be opened, s_oLog stays empty
    // and the logging calls do nothing.
    if (!log->open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    s_oLog = std::move(log);
    // The version comes from the settings' own function if one is set, then from the application,
    // and is otherwise empty.
    const QString wersja = ustawieniaKSeF().numerWersji ? ustawieniaKSeF().numerWersji()
                           : oApp()                     ? oApp()->wersja()
                                                        : QString();
    zapiszLinie(QStringLiteral("WL : ") + wersja);
}

void KSEFAPI::endLog()
{
    if (s_oLog) {
        s_oLog->close();
        s_oLog.reset();
    }
}

void KSEFAPI::logText(const QString &tekst)
{
    zapiszLinie(tekst);
}

void KSEFAPI::beforeCall(const QString &nazwa, const QVariantList &argumenty)
{
    if (!s_oLog)
        return;
    QString linia = QStringLiteral("Function : ") + nazwa + QLatin1Char('(');
    for (qsizetype i = 0; i < argumenty.size(); ++i) {
        // An invalid QVariant stands for an argument that is not to be logged.
        if (!argumenty.at(i).isValid())
            continue;
        if (i > 0)
            linia += QLatin1Char(',');
        linia += wartoscLogu(argumenty.at(i));
    }
    zapiszLinie(linia + QLatin1Char(')'));
}

void KSEFAPI::afterCall(const QVariant &wynik)
{
    if (!s_oLog)
        return;
    const int typ = wynik.typeId();
    // Results of other types, bool among them, are logged as "?".
    const bool tekstLubLiczba = typ == QMetaType::QString || typ == QMetaType::Int ||
                                typ == QMetaType::LongLong || typ == QMetaType::Double ||
                                typ == QMetaType::UInt;
    zapiszLinie(QStringLiteral("Return   : ") + (tekstLubLiczba ? wartoscLogu(wynik) : QStringLiteral("?")));
}

// ---- loading and the frame ----

bool KSEFAPI::restart()
{
    // The earlier handle is released first, so that repeated restarts do not pile up references to
    // the library. If loading then fails, the handle stays null and zaladowany() answers false.
    if (s_nDll) {
        dlclose(s_nDll);
        s_nDll = nullptr;
    }
    // The loader stays loaded for the rest of the process: its handle is
    // not kept.
    if (!dlopen(u8(plikLadowacza()).constData(), RTLD_NOW | RTLD_GLOBAL)) {
        NIEPOWODZENIE(komunikatLadowania(QStringLiteral("Sorbinek"), kodBleduLadowania(dlerror())));
        return false;
    }
    s_nDll = dlopen(u8(plikBiblioteki()).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!s_nDll) {
        // Read straight after the failure, as a later dl call may replace the text.
        const int kod = kodBleduLadowania(dlerror());
        // Only "not found" has causes the user can be guided through; other failures show their
        // code and end here.
        if (kod != 126) {
            NIEPOWODZENIE(komunikatLadowania(QStringLiteral("Sorbital"), kod));
            return false;
        }
        const auto &u = ustawieniaKSeF();
        const QString naglowek = QStringLiteral("Nie mogę załadować biblioteki \"Sorbital\"") + kAkapit;
        // Code 126 also covers a missing dependency, so the file itself is checked first. If it is
        // there, a .NET check that is set and fails is blamed next, and the Visual C++ package is
        // what remains. Whatever the user answers, the load has failed and false is returned.
        if (!QFileInfo::exists(plikBiblioteki())) {
            if (PYTANIE(QStringLiteral("Brak pliku \"") + m_katalog +
                        QStringLiteral("/Biblioteki/Faktel/Sorbital\"") + kAkapit +
                        QStringLiteral("Zainstaluj ponownie uaktualnienie z strony ") + u.stronaPobierania +
                        QStringLiteral(".") + kAkapit +
                        QStringLiteral("Czy chcesz przejść do strony aby zrobić to teraz?")))
                OPENWEB(u.stronaPobierania);
        } else if (u.netFramework461 && !u.netFramework461()) {
            if (PYTANIE(naglowek + QStringLiteral("Brak wymaganego .NET Framework 4.6.1 (lub nowszy)") +
                        kAkapit + QStringLiteral("Więcej informacji na stronie:") + kAkapit +
                        u.stronaNetFramework + kAkapit +
                        QStringLiteral("Czy chcesz przejść do strony aby dowiedzieć się więcej?")))
                OPENWEB(u.stronaNetFramework);
        } else {
            if (PYTANIE(naglowek +
                        QStringLiteral("Brak wymaganego pakietu redystrybucyjnego programu Visual C++") +
                        kAkapit + QStringLiteral("Więcej informacji na stronie:") + kAkapit +
                        u.stronaVisualCpp + kAkapit +
                        QStringLiteral("Czy chcesz przejść do strony aby dowiedzieć się więcej?")))
                OPENWEB(u.stronaVisualCpp);
        }
        return false;
    }
    return true;
}

void KSEFAPI::destroy()
{
    endLog();
    if (s_nDll) {
        dlclose(s_nDll);
        s_nDll = nullptr;
    }
}

void *KSEFAPI::funkcja(const char *nazwa) const
{
    // The check is needed because glibc takes a null handle as the default search scope and could
    // find a function of the same name elsewhere.
    return s_nDll ? dlsym(s_nDll, nazwa) : nullptr;
}

int KSEFAPI::zawolaj(const char *nazwa, const std::function<QVariantList()> &argumenty,
                     const std::function<int(void *)> &wywolanie)
{
    const QString n = QString::fromLatin1(nazwa);
    // The arguments are given as a function so that they can be read twice, before the call and
    // after it, when the output values are filled in. GetLastWebExceptionStatusCode might log (0)
    // and then (404). The second line has blanks in place of the name, as many as it has letters,
    // so the two line up.
    beforeCall(n, argumenty());
    void *f = funkcja(nazwa);
    // A function the library does not export gives the same code as a library that is not loaded.
    const int kod = f ? wywolanie(f) : S_NOT_IMPLEMENTED;
    beforeCall(QString(n.size(), QLatin1Char(' ')), argumenty());
    afterCall(kod);
    return kod;
}

void KSEFAPI::unhandledResult(const QString &nazwa, int kod)
{
    // An unexpected error drops the remembered session status, whatever the code.
    m_oSessionStatusResponse.reset();
    QString tekst;
    switch (kod) {
    case S_OK:
        tekst = QStringLiteral("Brak błędu");
        break;
    case S_EXCEPTION:
        tekst = QStringLiteral("Nieobsługiwany wyjątek") + kCrLf + LastExceptionMessage();
        break;
    case S_INDEX_OUT_OF_RANGE:
        tekst = QStringLiteral("Nieprawidłowy indeks");
        break;
    case S_NO_DATA_TO_READ:
        tekst = QStringLiteral("Brak danych do odczytu");
        break;
    case S_WEB_EXCEPTION: {
        // Fetched in a statement of its own, so the text is read before the status code; inside
        // one expression the order would not be fixed.
        const QString wiadomosc = LastWebExceptionMessage();
        tekst = QStringLiteral("Nieobsługiwany wyjątek sieciowy ") + kCrLf + wiadomosc + QStringLiteral("(") +
                QString::number(LastWebExceptionStatusCode()) + QStringLiteral(")");
        break;
    }
    case S_NOT_IMPLEMENTED:
        tekst = QStringLiteral("Funkcjonalność nie obsługiwana");
        break;
    case S_OPERATION_ABORTED:
        tekst = QStringLiteral("Operacja przerwana");
        break;
    case S_KSEF_EXCEPTION: {
        const auto wyjatek = LastKseFException();
        tekst = wyjatek ? kCrLf + wyjatek->toString() : QStringLiteral("Nieznany błąd Faktel");
        break;
    }
    case S_SESSION_TOKEN_REQUIRED:
        tekst = QStringLiteral("Wymagany token sesyjny");
        break;
    case S_SERVICE_UNREACHABLE:
        tekst = QStringLiteral("System Faktel nie jest osiągalny (zwrócona treść HTML)");
        break;
    default:
        tekst = QStringLiteral("Nieznany kod błędu");
        break;
    }
    NIEPOWODZENIE(QStringLiteral("Wystąpił nieoczekiwany błąd w trakcie wykonywania funkcji \"") + nazwa +
                  QStringLiteral("\":") + tekst);
}

// ---- the last error ----

QString KSEFAPI::ostatniTekst(const char *nazwa)
{
    if (!s_nDll)
        return {};
    // The result code is not looked at: if the function is missing, the buffer keeps its blanks
    // and the answer trims to an empty text. The cast must match the component's signature, since
    // a symbol found by name carries no types.
    BuforKSeF b(4096);
    zawolaj(
        nazwa, [&] { return QVariantList{b.surowy()}; },
        [&](void *f) { return reinterpret_cast<int32_t (*)(char *)>(f)(b.p()); });
    return b.tekst();
}

QString KSEFAPI::LastExceptionMessage()
{
    return ostatniTekst("GetLastException");
}

QString KSEFAPI::LastWebExceptionMessage()
{
    return ostatniTekst("GetLastWebException");
}

int KSEFAPI::LastWebExceptionStatusCode()
{
    int32_t kod = 0;
    // Zero stands for no status, both without a library and when the call leaves the variable
    // untouched.
    if (!s_nDll)
        return 0;
    zawolaj(
        "GetLastWebExceptionStatusCode", [&] { return QVariantList{int(kod)}; },
        [&](void *f) { return reinterpret_cast<int32_t (*)(int32_t *)>(f)(&kod); });
    return kod;
}

std::shared_ptr<KSeFException> KSEFAPI::LastKseFException()
{
    auto wyjatek = std::make_shared<KSeFException>();
    if (!s_nDll)
        return nullptr;
    // A bound the system's error lists never reach, so that a component that
    // never says "past the last" cannot keep the reading going.
    constexpr int kNajwiecej = 1000;
    for (int32_t i = 0; i < kNajwiecej; ++i) {
        // New buffers on each turn, so that a shorter answer cannot keep the end of the one
        // before.
        BuforKSeF numer(256), kodUslugi(256), kontekst(256), usluga(256), czas(256), opis(256);
        int32_t kod = 0;
        const int wynik = zawolaj(
            "GetLastKSeFException",
            [&] {
                return QVariantList{int(i),          numer.surowy(), kodUslugi.surowy(), kontekst.surowy(),
                                    usluga.surowy(), czas.surowy(),  int(kod),           opis.surowy()};
            },
            [&](void *f) {
                return reinterpret_cast<int32_t (*)(int32_t, char *, char *, char *, char *, char *,
                                                    int32_t *, char *)>(f)(
                    i, numer.p(), kodUslugi.p(), kontekst.p(), usluga.p(), czas.p(), &kod, opis.p());
            });
        // No data means there is no exception to report, while an index past the last one is the
        // normal end of the list. With two details, turns 0 and 1 each add one and turn 2 ends the
        // loop.
        if (wynik == S_NO_DATA_TO_READ)
            return nullptr;
        if (wynik == S_INDEX_OUT_OF_RANGE)
            break;
        // The reference number, service and time describe the exception as a whole, so they are
        // taken once; later turns add only a code and a description.
        if (i == 0) {
            wyjatek->cReferenceNumber = numer.tekst();
            wyjatek->cServiceCode = kodUslugi.tekst();
            wyjatek->cServiceCtx = kontekst.tekst();
            wyjatek->cServiceName = usluga.tekst();
            wyjatek->cTimeStamp = czas.tekst();
        }
        wyjatek->aExceptionDetailList.append(KseFExceptionDetail(kod, opis.tekst()));
    }
    // An exception without details counts as none, and unhandledResult() then shows its general
    // text.
    if (wyjatek->aExceptionDetailList.isEmpty())
        return nullptr;
    return wyjatek;
}

} // namespace kl
