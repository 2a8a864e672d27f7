// A stand-in protocol library for the frame tests: it answers what the test
// scripted, so that every result code and buffer content can be produced.
#include "einvoice/tests/ScenariuszKomponentu.h"

#include <cstring>
#include <initializer_list>

// Exports C functions that ignore their inputs, but for one index, and answer from a single shared
// ScenariuszKomponentu. A test gets that object through scenariuszKomponentu and fills in texts,
// numbers and result codes under a function's name. When the function is called, odpowiedz records
// the call, copies the scripted data out and hands back the code; GetLastKSeFException does this
// itself because its answer depends on the index. Nothing here clears the scenario, so recorded
// calls and scripted answers last until the test changes them.
#define WYJSCIE extern "C" __attribute__((visibility("default")))

namespace {

ScenariuszKomponentu s_scenariusz;

// Buffers are matched to the scripted texts by position. Exactly the scripted bytes are copied,
// with no terminator added, so a text that must end in a zero has to carry it, and the caller's
// buffer must be large enough. A function with nothing scripted leaves its buffers and number as
// they were and returns 0.
int odpowiedz(const char *nazwa, std::initializer_list<char *> bufory, int32_t *liczba = nullptr)
{
    s_scenariusz.wywolania.push_back(nazwa);
    const auto &teksty = s_scenariusz.bufory[nazwa];
    size_t i = 0;
    for (char *b : bufory) {
        if (i < teksty.size() && b)
            std::memcpy(b, teksty[i].data(), teksty[i].size());
        // Counts past a null buffer too, so the later texts keep their positions.
        ++i;
    }
    if (liczba) {
        const auto it = s_scenariusz.liczby.find(nazwa);
        if (it != s_scenariusz.liczby.end())
            *liczba = it->second;
    }
    const auto k = s_scenariusz.kody.find(nazwa);
    return k == s_scenariusz.kody.end() ? 0 : k->second;
}

} // namespace

WYJSCIE ScenariuszKomponentu *scenariuszKomponentu()
{
    return &s_scenariusz;
}

WYJSCIE int32_t SelectEnvironment(const char *, const char *)
{
    return odpowiedz("SelectEnvironment", {});
}
WYJSCIE int32_t SetDiagnostics(int32_t)
{
    return odpowiedz("SetDiagnostics", {});
}
WYJSCIE int32_t ForceProxy(int32_t)
{
    return odpowiedz("ForceProxy", {});
}
WYJSCIE int32_t InitSigned(const char *)
{
    return odpowiedz("InitSigned", {});
}
WYJSCIE int32_t InitToken(const char *, const char *)
{
    return odpowiedz("InitToken", {});
}
WYJSCIE int32_t GetSessionStatus(int32_t *kod, char *opis, char *numer)
{
    return odpowiedz("GetSessionStatus", {opis, numer}, kod);
}
WYJSCIE int32_t TerminateSession()
{
    return odpowiedz("TerminateSession", {});
}
WYJSCIE int32_t SendInvoice(const char *, char *element, char *numer, int32_t *kod, char *opis, char *czas)
{
    return odpowiedz("SendInvoice", {element, numer, opis, czas}, kod);
}
WYJSCIE int32_t GetInvoiceStatus(const char *, char *element, char *numer, int32_t *kod, char *opis,
                                 char *czas, char *przyjecie, char *faktura, char *ksef)
{
    return odpowiedz("GetInvoiceStatus", {element, numer, opis, czas, przyjecie, faktura, ksef}, kod);
}
WYJSCIE int32_t GetStatus(const char *, int32_t *kod, char *opis, char *czas, const char *)
{
    return odpowiedz("GetStatus", {opis, czas}, kod);
}
WYJSCIE int32_t QueryInvoice(int32_t, int32_t, int32_t, const char *, const char *, int32_t *ile)
{
    return odpowiedz("QueryInvoice", {}, ile);
}
WYJSCIE int32_t ReadInvoiceHeader(int32_t, char *data, char *numer, char *wersja)
{
    return odpowiedz("ReadInvoiceHeader", {data, numer, wersja});
}
WYJSCIE int32_t GetInvoice(const char *, const char *)
{
    return odpowiedz("GetInvoice", {});
}
WYJSCIE int32_t GetInvoicePdfFile(const char *, const char *, const char *)
{
    return odpowiedz("GetInvoicePdfFile", {});
}
WYJSCIE int32_t GetInvoiceHtmlView(const char *, const char *)
{
    return odpowiedz("GetInvoiceHtmlView", {});
}
WYJSCIE int32_t SendInvoiceBatch(const char *, const char *, char *numer)
{
    return odpowiedz("SendInvoiceBatch", {numer});
}
WYJSCIE int32_t GetLastException(char *tekst)
{
    return odpowiedz("GetLastException", {tekst});
}
WYJSCIE int32_t GetLastWebException(char *tekst)
{
    return odpowiedz("GetLastWebException", {tekst});
}
WYJSCIE int32_t GetLastWebExceptionStatusCode(int32_t *kod)
{
    return odpowiedz("GetLastWebExceptionStatusCode", {}, kod);
}
WYJSCIE int32_t GetLastKSeFException(int32_t indeks, char *numer, char *kodUslugi, char *kontekst,
                                     char *usluga, char *czas, int32_t *kod, char *opis)
{
    s_scenariusz.wywolania.push_back("GetLastKSeFException");
    // With two codes scripted, indexes 0 and 1 are answered, and 5 gives the result 2 with the
    // outputs untouched.
    if (indeks < 0 || size_t(indeks) >= s_scenariusz.kodyWyjatku.size())
        return 2;
    const auto &teksty = s_scenariusz.bufory["GetLastKSeFException"];
    char *bufory[] = {numer, kodUslugi, kontekst, usluga, czas, opis};
    for (size_t i = 0; i < 6; ++i) {
        // The texts of the exceptions lie in one flat list, six per index: the fourth buffer (i =
        // 3) of index 1 takes text 9.
        const size_t n = size_t(indeks) * 6 + i;
        if (n < teksty.size())
            std::memcpy(bufory[i], teksty[n].data(), teksty[n].size());
    }
    *kod = indeks + 1;
    return s_scenariusz.kodyWyjatku[size_t(indeks)];
}
