#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace kl::depeszer {

// One element of the gateway's request: name (without prefix) and text.
using PoleZadania = QPair<QString, QString>;

// The whole SOAP request for the gateway's operation ("sendDocument"...),
// in SOAP 1.1 or 1.2, its fields in the service's namespace.
QByteArray koperta(int wersjaSoap, const QString &operacja, const QList<PoleZadania> &pola);
// The HTTP headers that go with it (content type and the action).
QList<QByteArray> naglowki(int wersjaSoap, const QString &operacja);

// What an answer of the gateway says.
struct OdpowiedzBramki {
    // Empty when the answer is the operation's response with a status.
    QString blad;
    int status = 0;
    QString refId;
    QString opis;
    QString upo;
};
// Reads the response element "<operacja>Response" or a SOAP fault.
OdpowiedzBramki odczytaj(const QByteArray &tresc, const QString &operacja, int statusHttp);

} // namespace kl::depeszer
