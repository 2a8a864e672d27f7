/*
 * Reads rates against the euro from the ECB's data service. Pobierz runs on the calling thread and
 * goes through pobierzHTML, which has Url fetch the address built by adres on a worker. The reply
 * is a series of several days, in which Pobierz looks for the day asked for and then for the
 * nearest later one.
 */
#include "basics/rates/KursyEBC.h"

#include "basics/rates/SladKursow.h"
#include "basics/rates/UstawieniaKursow.h"
#include "runtime/net/HttpKlient.h"
#include "suite/core/documents/XMLDOCUMENT.h"

#include <QUrl>

namespace kl {

namespace {

QString formatDaty(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

KursyEBC::KursyEBC()
{
    cNazwa = QStringLiteral("EBC");
}

std::shared_ptr<KursyEBC> KursyEBC::utworz()
{
    return std::shared_ptr<KursyEBC>(new KursyEBC());
}

void KursyEBC::INITCLASS()
{
    Kursy::initClass();
}

QString KursyEBC::adres(const QString &kod, const QDate &dzien) const
{
    // The code comes from the caller: encoded, it cannot change the request.
    const QString klucz = QStringLiteral("D.") + QString::fromLatin1(QUrl::toPercentEncoding(kod)) +
                          QStringLiteral(".EUR.SP00.A");
    const QDate pierwszy(dzien.year(), dzien.month(), 1);
    const QDate dzis = teraz().date();
    const QDate tydzienPo = dzien.addDays(7);
    // For 30 January the request covers 1 January to 6 February, or ends today if today is
    // earlier.
    const QDate ostatni = dzis > tydzienPo ? tydzienPo : dzis;
    return UstawieniaKursow::adresEBC() + QStringLiteral("data") + QLatin1Char('/') + QStringLiteral("EXR") +
           QLatin1Char('/') + klucz + QStringLiteral("?startPeriod=") + formatDaty(pierwszy) +
           QStringLiteral("&endPeriod=") + formatDaty(ostatni);
}

Value KursyEBC::Url(const QString &kod, const QDate &dzien, const Value &)
{
    const QString a = adres(kod, dzien);
    SladKursow::trace(a);
    const QString odp = HttpKlient(a).send();
    // An empty reply counts as a failed download and becomes undefined, which ends the search in
    // szukaj.
    if (odp.isEmpty()) {
        SladKursow::trace(QStringLiteral("Nie można pobrać ") + a);
        return Value();
    }
    return Value(odp);
}

Value KursyEBC::Pobierz(const QString &kod, const QDate &dzien, OknoOczekiwania *okno)
{
    const QString k = kod.toUpper();
    // Every request reaches the service: the series grows through the month.
    const Value odp = pobierzHTML(k, dzien, okno, Value(), false);
    if (odp.isUndefined())
        return Value();
    const QString tekst = odp.text();
    // Url gives no empty text, so this one comes from a cancelled download; szukaj sees the flag
    // and ignores the -1.
    if (tekst.isEmpty())
        return Value(-1);
    XMLDOCUMENT doc;
    doc.load({}, tekst);
    const auto obserwacje = doc.select(QStringLiteral("/GenericData/DataSet/Series/Obs"), true);
    // Days form the outer loop, so the nearest day wins whatever the order of the observations:
    // for Saturday the 4th, an observation of Monday the 6th matches at offset 2.
    for (int przesuniecie = 0; przesuniecie <= 7; ++przesuniecie) {
        const QString cel = formatDaty(dzien.addDays(przesuniecie));
        for (const XmlNode &obs : obserwacje) {
            const XmlNode wymiar = obs->selectSingleNode(QStringLiteral("/ObsDimension"), true);
            const XmlNode wartosc = obs->selectSingleNode(QStringLiteral("/ObsValue"), true);
            // A value that cannot be parsed becomes 0, which szukaj treats as no rate.
            if (wymiar && wartosc && wymiar->getAtribute(QStringLiteral("value")) == cel)
                return Value::array(
                    {Value(
                         Decimal::parse(wartosc->getAtribute(QStringLiteral("value"))).value_or(Decimal(0))),
                     Value(QString())});
        }
    }
    return Value(-1);
}

} // namespace kl
