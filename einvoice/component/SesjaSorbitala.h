#pragma once

#include "einvoice/component/KodSorbitala.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace kl::sorbital {

// One detail of an error the e-invoice system answered with.
struct SzczegolBledu {
    int kod = 0;
    QString opis;
};

// The error record of the system's answer ("exception").
struct BladSystemu {
    QString referenceNumber, serviceCode, serviceCtx, serviceName, timestamp;
    QList<SzczegolBledu> szczegoly;
};

// One row of the last invoice query.
struct NaglowekFaktury {
    QString dataWystawienia, numerKsef, wersjaSchemy;
};

// What the component keeps between calls: the environment, the interactive
// session and the last failure. Calls come from the client's one thread.
struct SesjaSorbitala {
    QString host;
    QString identyfikator;
    bool diagnostyka = false;
    bool wymusProxy = false;

    QString tokenSesji;
    QString numerSesji;

    // The last failure, for the Last functions.
    QString ostatniWyjatek;
    QString ostatniWyjatekSieci;
    int ostatniStatusHttp = 0;
    bool jestBladSystemu = false;
    BladSystemu bladSystemu;

    QList<NaglowekFaktury> strona;

    void wyczyscBledy();
    // The service's address for a path below "/api".
    QString adres(const QString &sciezka) const;
    // One exchange; S_OK with the JSON object of the answer, or the failure
    // code with its description kept for the Last functions.
    int wymien(const QByteArray &metoda, const QString &sciezka, const QByteArray *tresc,
               const QByteArray &typTresci, QJsonObject *odpowiedz, QByteArray *surowa = nullptr,
               bool zTokenemSesji = true);
    int wyjatek(const QString &opis);

    int autoryzacja(QString *wyzwanie, QString *czas);
    int initToken(const QString &identyfikator, const QString &token);
    int initSigned(const QString &identyfikator);
    // Sends the zip of invoices the batch way (signed init, encrypted part,
    // finish); the batch's reference number in *numer.
    int wyslijPartie(const QString &identyfikator, const QString &plikZip, QString *numer);
};

SesjaSorbitala &sesja();

// The environment's public key for the token's encryption: a PEM file in the
// "klucze" folder beside the component, named after the host.
QString plikKlucza(const QString &host);

} // namespace kl::sorbital
