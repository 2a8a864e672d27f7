// Reading the structured invoice's values back into the program's values.
#include "einvoice/KSeFFormularz.h"

#include "basics/rates/KodKraju.h"
#include "suite/functions/Daty.h"

namespace kl {

namespace {

bool cyfra(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// " dd-ddd " at i (from 0).
bool kodPocztowyOd(const QString &t, qsizetype i)
{
    // Reads eight characters without a bounds check, so the caller must keep i + 7 below the
    // length.
    const QChar sp = QLatin1Char(' ');
    return t.at(i) == sp && cyfra(t.at(i + 1)) && cyfra(t.at(i + 2)) && t.at(i + 3) == QLatin1Char('-') &&
           cyfra(t.at(i + 4)) && cyfra(t.at(i + 5)) && cyfra(t.at(i + 6)) && t.at(i + 7) == sp;
}

} // namespace

std::optional<QDate> KSeFFormularz::parsujDate(const QString &tekst)
{
    const QDate d = PARSUJDATE(tekst);
    return d.isNull() ? std::nullopt : std::optional<QDate>(d);
}

std::optional<Decimal> KSeFFormularz::parsujKwote(const Value &wartosc)
{
    // A numeric zero counts as absent, but the text "0.00" gives 0; blank text gives nullopt.
    if (wartosc.isNumber())
        return wartosc.number().isZero() ? std::nullopt : std::optional<Decimal>(wartosc.number());
    const QString t = wartosc.text().trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // The schema writes amounts with a point; anything else that is no
    // number reads as 0, as the function library's VAL does.
    if (const auto d = Decimal::parse(QStringView(t)))
        return *d;
    return Decimal::parseLeading(QStringView(t));
}

void KSeFFormularz::parsujAdres(QString &adres, QString &kodPocztowy, QString &miejscowosc, QString &kraj)
{
    kodPocztowy.clear();
    miejscowosc.clear();
    kraj.clear();
    if (adres.trimmed().isEmpty())
        return;
    for (qsizetype i = 0; i + 7 < adres.size(); ++i) {
        if (!kodPocztowyOd(adres, i))
            continue;
        // The first match wins, and the code needs a space on both sides. In "Lipowa 7, 12-345
        // Miasteczko" i is 9: the code is "12-345", the town "Miasteczko", the street "Lipowa 7"
        // once its comma is cut. adres is shortened last because the other two are taken from it.
        kodPocztowy = adres.mid(i, 7).trimmed();
        miejscowosc = adres.mid(i + 7).trimmed();
        adres = adres.left(i + 1).trimmed();
        if (adres.endsWith(QLatin1Char(',')))
            adres = adres.chopped(1).trimmed();
        const QStringList podzial = KodKraju::parsujKraj(miejscowosc);
        miejscowosc = podzial.value(0);
        kraj = podzial.value(1);
        return;
    }
    // Without a postal code the whole text stays in adres, less the country; value() gives an
    // empty string where the list is shorter.
    const QStringList podzial = KodKraju::parsujKraj(adres);
    adres = podzial.value(0);
    kraj = podzial.value(1);
}

} // namespace kl
