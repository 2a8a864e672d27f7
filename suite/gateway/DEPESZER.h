#pragma once

#include "runtime/Export.h"

#include <QString>

#include <chrono>

struct DepeszerApi;
struct DepeszerSesja;

namespace kl {

// Where the e-declaration gateway is reached. The program sets them at
// start-up (tests point them at a local server); the defaults are the
// published production and test services.
struct KL_EXPORT UstawieniaDepeszera {
    QString adresProdukcyjny = QStringLiteral("https://bramka.e-deklaracje.mf.gov.pl/uslugi/dokumenty");
    QString adresTestowy = QStringLiteral("https://test-bramka.edeklaracje.gov.pl/uslugi/dokumenty");
    // The component's file; empty: libDepeszer.so beside this library.
    QString plikKomponentu;
    std::chrono::milliseconds limitCzasu{60000};
};
KL_EXPORT UstawieniaDepeszera &ustawieniaDepeszera();

// The gateway component as the register sees it: one object per call. It
// loads libDepeszer.so at the first call; a component that cannot be loaded
// raises a run-time error (std::runtime_error) from that call.
class KL_EXPORT DEPESZER {
public:
    DEPESZER();
    ~DEPESZER();
    DEPESZER(const DEPESZER &) = delete;
    DEPESZER &operator=(const DEPESZER &) = delete;

    // The gateway's address; Url() reads back the one the last call used.
    QString URL;

    // Sends the signed document (Base64). Documents signed with
    // authorisation data go to the gateway's unsigned-document service;
    // jezyk is the language of its answers (empty: Polish), wersjaSoap 1 or
    // 2 the SOAP version, daneAutoryzujaceVap the VAP kind of authorisation
    // data. True when the gateway took the document in.
    bool SendDocument(const QString &dokumentB64, bool daneAutoryzujace, const QString &jezyk = QString(),
                      int wersjaSoap = 2, bool daneAutoryzujaceVap = false);
    // Asks for the receipt of the reference number after waiting czekajMs
    // (the gateway needs a moment right after a send); wersjaSoap empty is
    // SOAP 1.2. True when the gateway answered with a status.
    bool RequestUpo(const QString &refId, const QString &jezyk = QString(),
                    const QString &wersjaSoap = QString(), int czekajMs = 0);

    QString Url() const;
    QString RefID() const;
    int Status() const;
    QString Opis() const;
    QString UPO() const;
    QString Error() const;

private:
    void przygotuj();
    QString pobierz(const char *wlasciwosc) const;

    const DepeszerApi *m_api = nullptr;
    DepeszerSesja *m_sesja = nullptr;
};

} // namespace kl
