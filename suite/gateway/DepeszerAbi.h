#pragma once

// The plain C interface between the gateway component (libDepeszer.so) and
// its loader. The component is loaded by file name at run time, so only C
// types cross: texts are UTF-8, NULL counts as empty.
extern "C" {

#define KL_DEPESZER_WERSJA_INTERFEJSU 1

typedef struct DepeszerSesja DepeszerSesja;

typedef struct DepeszerApi {
    int wersja;
    DepeszerSesja *(*utworz)(void);
    void (*zwolnij)(DepeszerSesja *sesja);
    // Settings of the session: "URL" (the gateway's address) and
    // "LimitCzasu" (milliseconds for one whole exchange).
    void (*ustaw)(DepeszerSesja *sesja, const char *wlasciwosc, const char *wartosc);
    // The answer of the last call: "Url", "RefID", "Opis", "UPO", "Error";
    // the text stays valid until the next call on the session.
    const char *(*pobierz)(const DepeszerSesja *sesja, const char *wlasciwosc);
    int (*status)(const DepeszerSesja *sesja);
    // 1 when the gateway took the document in (a reference number came
    // back), 0 on a refusal or a failure, with the reason in "Error".
    int (*wyslijDokument)(DepeszerSesja *sesja, const char *dokumentB64, int daneAutoryzujace,
                          const char *jezyk, int wersjaSoap, int daneAutoryzujaceVap);
    // 1 when the gateway answered with a status, 0 otherwise.
    int (*zadajUpo)(DepeszerSesja *sesja, const char *refId, const char *jezyk, int wersjaSoap, int czekajMs);
} DepeszerApi;

// The one symbol the component exports.
typedef const DepeszerApi *(*DepeszerWejscie)(void);
#define KL_DEPESZER_WEJSCIE "depeszerApi"
}
