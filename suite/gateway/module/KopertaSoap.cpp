#include "suite/gateway/module/KopertaSoap.h"

#include "suite/core/documents/XMLDOCUMENT.h"

namespace kl::depeszer {

namespace {

const QString kPrzestrzenUslugi = QStringLiteral("https://bramka.e-deklaracje.mf.gov.pl/xsd");

QString przestrzenKoperty(int wersjaSoap)
{
    return wersjaSoap == 1 ? QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/")
                           : QStringLiteral("http://www.w3.org/2003/05/soap-envelope");
}

} // namespace

QByteArray koperta(int wersjaSoap, const QString &operacja, const QList<PoleZadania> &pola)
{
    QString t = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") +
                QStringLiteral("<soapenv:Envelope xmlns:soapenv=\"%1\" xmlns:xsd=\"%2\">")
                    .arg(przestrzenKoperty(wersjaSoap), kPrzestrzenUslugi) +
                QStringLiteral("<soapenv:Header/><soapenv:Body><xsd:") + operacja + QLatin1Char('>');
    for (const PoleZadania &p : pola)
        t += QStringLiteral("<xsd:%1>%2</xsd:%1>").arg(p.first, p.second.toHtmlEscaped());
    t += QStringLiteral("</xsd:") + operacja + QStringLiteral("></soapenv:Body></soapenv:Envelope>");
    return t.toUtf8();
}

QList<QByteArray> naglowki(int wersjaSoap, const QString &operacja)
{
    const QByteArray akcja = "urn:" + operacja.toLatin1();
    if (wersjaSoap == 1)
        return {QByteArrayLiteral("Content-Type: text/xml; charset=UTF-8"), "SOAPAction: \"" + akcja + '"'};
    return {"Content-Type: application/soap+xml; charset=UTF-8; action=\"" + akcja + '"'};
}

OdpowiedzBramki odczytaj(const QByteArray &tresc, const QString &operacja, int statusHttp)
{
    OdpowiedzBramki o;
    XMLDOCUMENT doc;
    if (!doc.load(QString::fromUtf8(tresc))) {
        o.blad = QStringLiteral("Bramka odpowiedziała w nieznanej postaci (HTTP %1).").arg(statusHttp);
        return o;
    }
    if (const XmlNode fault = doc.selectSingleNode(QStringLiteral("/Envelope/Body/Fault"), true)) {
        QString powod = fault->selectValue(QStringLiteral("/faultstring"), true);
        if (powod.isEmpty())
            powod = fault->selectValue(QStringLiteral("/Reason/Text"), true);
        o.blad = QStringLiteral("Bramka odrzuciła żądanie: ") + powod.simplified();
        return o;
    }
    const XmlNode odp =
        doc.selectSingleNode(QStringLiteral("/Envelope/Body/") + operacja + QStringLiteral("Response"), true);
    bool liczba = false;
    const int status = odp ? odp->selectValue(QStringLiteral("/status"), true).trimmed().toInt(&liczba) : 0;
    if (!odp || !liczba) {
        o.blad = QStringLiteral("Bramka odpowiedziała w nieznanej postaci (HTTP %1).").arg(statusHttp);
        return o;
    }
    o.status = status;
    o.refId = odp->selectValue(QStringLiteral("/refId"), true).trimmed();
    o.opis = odp->selectValue(QStringLiteral("/statusOpis"), true).trimmed();
    o.upo = odp->selectValue(QStringLiteral("/upo"), true);
    return o;
}

} // namespace kl::depeszer
