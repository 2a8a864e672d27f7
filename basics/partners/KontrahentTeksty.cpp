/*
 * Composes a partner's one-line address, takes a street line apart again and strips stock business
 * phrases from a name. The methods work only on their arguments and keep no state between calls.
 * zbudujAdres and parsujAdres share one form of the house part, a blank, the house number, then
 * "/" and the flat, so a change to that form must be made in both. They are not full inverses: the
 * parser looks at the last word only and knows nothing of postal code, town or country.
 */
#include "basics/partners/Kontrahent.h"

#include "basics/partners/WierszBiezacy.h"
#include "basics/rates/KodKraju.h"

namespace kl {

// Joins the trimmed parts with single blanks and leaves out an empty part together with its
// separator. Street "Polna", house "5", flat "2", code "00-001" and town "Warszawa", with a
// country that toPolska accepts, give "Polna 5/2 00-001 Warszawa".
QString Kontrahent::zbudujAdres(const Value &ulicaArg, const Value &nrDomuArg, const Value &nrLokaluArg,
                                const Value &kodArg, const Value &miejscowoscArg, const Value &krajArg)
{
    const QString nrDomu = alltrim(nrDomuArg.text());
    const QString nrLokalu = alltrim(nrLokaluArg.text());
    const QString kodPocztowy = alltrim(kodArg.text());
    const QString miasto = alltrim(miejscowoscArg.text());
    const QString krajTekst = krajArg.text();
    // Not trimmed at the end: with no street the line begins with a blank.
    QString a = alltrim(ulicaArg.text());
    if (!nrDomu.isEmpty()) {
        a += QLatin1Char(' ') + nrDomu;
        if (!nrLokalu.isEmpty())
            a += QLatin1Char('/') + nrLokalu;
    } else if (!nrLokalu.isEmpty()) {
        // A flat without a house number takes the house number's place: "Polna" with flat "2"
        // gives "Polna 2", which parsujAdres returns as house "2".
        a += QLatin1Char(' ') + nrLokalu;
    }
    if (!kodPocztowy.isEmpty())
        a += QLatin1Char(' ') + kodPocztowy;
    if (!miasto.isEmpty())
        a += QLatin1Char(' ') + miasto;
    // The country is tested as passed in but added trimmed.
    if (!KodKraju::toPolska(krajTekst))
        a += QLatin1Char(' ') + alltrim(krajTekst);
    return a;
}

// The result has three entries in fixed order, street, house and flat, empty where nothing was
// found. "Polna 5/2" gives "Polna", "5" and "2". It expects a street line: in "Polna 5 00-001
// Warszawa" the last word starts with no digit, so the whole text comes back as the street.
QStringList Kontrahent::parsujAdres(const QString &adres)
{
    auto cyfra = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    QString ulica = alltrim(adres);
    QString nrDomu;
    QString nrLokalu;
    const qsizetype spacja = adres.lastIndexOf(QLatin1Char(' '));
    if (spacja >= 0) {
        // The first test keeps at() inside the string when the address ends with a blank. The
        // second takes the last word as a house number only if it starts with a digit, so "Polna
        // 12a" is split and "Aleja Lipowa" is not.
        if (spacja + 1 < adres.size() && cyfra(adres.at(spacja + 1))) {
            ulica = alltrim(adres.left(spacja));
            nrDomu = alltrim(adres.mid(spacja + 1));
        }
    } else if (!adres.isEmpty() && cyfra(adres.at(0))) {
        // A single word that starts with a digit is a house number without a street. A text such
        // as " 5" has a blank and takes the branch above, where left(0) leaves the street empty.
        ulica.clear();
        nrDomu = alltrim(adres);
    }
    // The last slash divides: "5/7/2" becomes house "5/7" and flat "2". Without a slash the index
    // is -1 and the flat stays empty.
    const qsizetype kreska = nrDomu.lastIndexOf(QLatin1Char('/'));
    if (!nrDomu.isEmpty() && kreska >= 0) {
        nrLokalu = alltrim(nrDomu.mid(kreska + 1));
        nrDomu = alltrim(nrDomu.left(kreska));
    }
    return {ulica, nrDomu, nrLokalu};
}

namespace {
// Longer phrases stand before the shorter ones they begin with.
const char *const frazy[] = {"Firma Handlowa",
                             "Firma Handlowo Usługowa",
                             "Firma Handlowo-Przewozowa",
                             "Firma Handlowo-Transportowa",
                             "Firma Handlowo-Usługowa",
                             "Firma Produkcyjno-Handlowa",
                             "Firma Produkcyjno-Usługowa",
                             "Firma Remontowo-Budowlana",
                             "Firma Transportowa",
                             "Firma Transportowo-Budowlana",
                             "Firma Transportowo-Handlowa",
                             "Firma Transportowo-Ogólnobudowlana",
                             "Firma Transportowo-Sprzętowa",
                             "Firma Usługowa",
                             "Firma Usługowo-Transportowa",
                             "Firma Wielobranżowa",
                             "Gospodarstwo Nasienno-Hodowlane",
                             "Gospodarstwo Ogrodnicze",
                             "Gospodarstwo Ogrodniczo-Warzywne",
                             "Gospodarstwo Rolne",
                             "Gospodarstwo Rolno-Przetwórcze",
                             "Gospodarstwo Rybackie",
                             "Gospodarstwo Warzywno-Ogrodowe",
                             "Kancelaria Radcy Prawnego",
                             "Przedsiębiorstwo Handlowe",
                             "Przedsiębiorstwo Handlowo Usługowe",
                             "Przedsiębiorstwo Handlowo-Usługowe",
                             "Przedsiębiorstwo Usługowo Produkcyjne",
                             "Przedsiębiorstwo Usługowo-Produkcyjne",
                             "Przedsiębiorstwo Wielobranżowe",
                             "Radca Prawny",
                             "Skup Sprzedaż",
                             "Skup i Sprzedaż",
                             "Sp. z o.o.",
                             "Spółka Akcyjna",
                             "Spółka Komadytowa",
                             "Spółka Komandytowa",
                             "Spółka z Ograniczoną Odpowiedzialnością",
                             "Transport Ciężarowy",
                             "Transport Drogowy-Handel",
                             "Transport Drogowy",
                             "Transport Krajowy i Międzynarodowy",
                             "Transport Krajowy",
                             "Transport Międzynarodowy",
                             "Transport Osobowo-Towarowy",
                             "Transport Osobowy",
                             "Transport Osób i Towarów",
                             "Transport Osób",
                             "Transport Towarowy",
                             "Transport Towarów",
                             "Transport-Spedycja",
                             "Usługi Budowlane",
                             "Usługi Leśne",
                             "Usługi Ogólno-Budowlane",
                             "Usługi Ogólnobudowlane",
                             "Usługi Przewozowe",
                             "Usługi Remontowe",
                             "Usługi Remontowo-Budowlane",
                             "Usługi Remontowo-Wykończeniowe",
                             "Usługi Transportowe",
                             "Usługi Transportowo-Budowlane",
                             "Usługi Transportowo-Drogowe",
                             "Usługi Transportowo-Handlowe",
                             "Usługi Transportowo-Spedycyjne",
                             "Usługi Transportowo-Sprzętowe",
                             "Zakład Handlu i Usług",
                             "Zakład Kominiarski",
                             "Zakład Mechaniczny",
                             "Zakład Mięsny",
                             "Zakład Ogólno Budowlany",
                             "Zakład Ogólno-Budowlany",
                             "Zakład Produkcyjno-Handlowy",
                             "Zakład Produkcyjny",
                             "Zakład Przerobu",
                             "Zakład Remontowo Budowlany",
                             "Zakład Remontowo-Budowlany",
                             "Zakład Remontowy",
                             "Zakład Rolniczo-Przemysłowy",
                             "Zakład Transportowo-Handlowy",
                             "Zakład Transportowy",
                             "Zakład Usług Leśnych",
                             "Zakład Usługowo Handlowy",
                             "Zakład Usługowo Produkcyjny",
                             "Zakład Usługowo Wytwórczy",
                             "Zakład Usługowo-Handlowy",
                             "Zakład Usługowo-Produkcyjny"};
} // namespace

// Deletes each listed phrase wherever it occurs, in three spellings: as listed, all lower case and
// all upper case. Other mixtures of case stay. Nothing is trimmed, so "Firma Handlowa Nowak"
// becomes " Nowak" with its leading blank.
QString Kontrahent::uproscNazweSkrocona(const QString &nazwa)
{
    QString n = nazwa;
    // Each pass works on what the earlier ones left. If "Transport Krajowy" went first, " i
    // Międzynarodowy" would remain of the longer phrase.
    for (const char *f : frazy) {
        const QString fraza = QString::fromUtf8(f);
        n.remove(fraza, Qt::CaseSensitive);
        n.remove(fraza.toLower(), Qt::CaseSensitive);
        n.remove(fraza.toUpper(), Qt::CaseSensitive);
    }
    return n;
}

} // namespace kl
