/*
 * Gets average rates from the NBP in one of two modes chosen by baseUrl. In API mode Url requests
 * one currency on one day; in file mode plikDnia first finds the day's file name in a yearly
 * listing, and Url then fetches that whole table. Pobierz runs on the calling thread, obtains the
 * text through pobierzHTML and brings the rate to the units of Waluta::przelicznik. The listings
 * in m_aDirs are shared by the workers under m_dirsMutex, which is not held while a download runs.
 */
#include "basics/rates/KursyNBP.h"

#include "basics/rates/SladKursow.h"
#include "basics/rates/UstawieniaKursow.h"
#include "basics/rates/Waluta.h"
#include "runtime/net/HttpKlient.h"
#include "suite/core/documents/JSONDOCUMENT.h"
#include "suite/core/documents/XMLDOCUMENT.h"

#include <QUrl>

namespace kl {

namespace {

const QString kTabelaA =
    QStringLiteral("THB|USD|AUD|HKD|CAD|NZD|SGD|EUR|HUF|CHF|GBP|UAH|JPY|CZK|DKK|ISK|NOK|SEK|HRK|RON|BGN|"
                   "TRY|ILS|CLP|PHP|MXN|ZAR|BRL|MYR|IDR|INR|KRW|CNY|XDR|");
const QString kTabelaB = QStringLiteral("AED|AFN|ALL|AMD|ANG|AOA|ARS|AWG|AZN|BAM|BBD|BDT|BHD|BIF|BND|BOB|BSD|"
                                        "BWP|BYN|BZD|CDF|COP|CRC|CUP|CVE|DJF|DOP|"
                                        "DZD|EGP|ERN|ETB|FJD|GEL|GHS|GIP|GMD|GNF|GTQ|GYD|HNL|HTG|IQD|IRR|JMD|"
                                        "JOD|KES|KGS|KHR|KMF|KWD|KZT|LAK|LBP|LKR|"
                                        "LRD|LSL|LYD|MAD|MDL|MGA|MKD|MMK|MNT|MOP|MRU|MUR|MVR|MWK|MZN|NAD|NGN|"
                                        "NIO|NPR|OMR|PAB|PEN|PGK|PKR|PYG|QAR|RSD|"
                                        "RUB|RWF|SAR|SBD|SCR|SDG|SLL|SOS|SRD|SSP|STN|SVC|SYP|SZL|TJS|TMT|TND|"
                                        "TOP|TTD|TWD|TZS|UGX|UYU|UZS|VES|VND|VUV|"
                                        "WST|XAF|XCD|XOF|XPF|YER|ZMW");

QString pobierzAdres(const QString &adres)
{
    const QString odp = HttpKlient(adres).send();
    if (odp.isEmpty())
        SladKursow::trace(QStringLiteral("Nie można pobrać ") + adres);
    return odp;
}

QString dwieCyfry(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Listing lines name files on the bank's server; only plain names are
// taken into an address.
bool zwyklaNazwa(const QString &linia)
{
    // isLetterOrNumber accepts letters of other scripts too, so the bound of 128 narrows it to
    // ASCII. Slashes, dots and percent signs are refused. An empty line passes here; plikDnia
    // checks the length first.
    for (QChar c : linia)
        if (!(c.isLetterOrNumber() && c.unicode() < 128))
            return false;
    return true;
}

Decimal liczba(QString tekst)
{
    // Turns a decimal comma into a point: "4,2718" is read as 4.2718. Unreadable text gives 0,
    // which szukaj takes as no rate.
    tekst.replace(QLatin1Char(','), QLatin1Char('.'));
    return Decimal::parse(tekst).value_or(Decimal(0));
}

} // namespace

KursyNBP::KursyNBP()
{
    cNazwa = QStringLiteral("średnich NBP");
}

std::shared_ptr<KursyNBP> KursyNBP::utworz()
{
    return std::shared_ptr<KursyNBP>(new KursyNBP());
}

void KursyNBP::INITCLASS()
{
    Kursy::initClass();
}

QString KursyNBP::baseUrl() const
{
    const QString opcja = UstawieniaKursow::AktualizacjaKursyZrodlo();
    const QString api = UstawieniaKursow::adresApiNBP();
    const QString pliki = UstawieniaKursow::adresPlikiNBP();
    const QString www = UstawieniaKursow::adresWwwNBP();
    if (opcja == api || opcja == pliki || opcja == www)
        return opcja;
    // Options stored with the plain-HTTP names of the servers keep their mode.
    if (opcja == QLatin1String("http://www.nbp.pl"))
        return www;
    if (opcja == QLatin1String("http://static.nbp.pl"))
        return pliki;
    return api;
}

bool KursyNBP::trybApi() const
{
    return baseUrl() == UstawieniaKursow::adresApiNBP();
}

QString KursyNBP::literaTabeli(const QString &kod)
{
    const QString k = kod.toUpper();
    // Table A is tried first, and a code found in neither list is also looked for there.
    if (kTabelaA.contains(k))
        return QStringLiteral("A");
    if (kTabelaB.contains(k))
        return QStringLiteral("B");
    return QStringLiteral("A");
}

std::optional<std::vector<KursyNBP::Katalog>> KursyNBP::aDirs() const
{
    std::lock_guard lock(m_dirsMutex);
    return m_aDirs;
}

Value KursyNBP::Url(const QString &kod, const QDate &dzien, const Value &parametr)
{
    {
        // plikDnia uses m_aDirs without checking it, so the list must exist before that call.
        std::lock_guard lock(m_dirsMutex);
        if (!m_aDirs)
            m_aDirs.emplace();
    }
    const QString baza = baseUrl();
    const QString litera = parametr.text();
    if (baza == UstawieniaKursow::adresApiNBP()) {
        const QString adres = baza + QStringLiteral("/api/exchangerates/rates/") +
                              QString::fromLatin1(QUrl::toPercentEncoding(litera.toLower())) +
                              QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(kod.toLower())) +
                              QLatin1Char('/') + dzien.toString(QStringLiteral("yyyy-MM-dd"));
        const QString odp = pobierzAdres(adres);
        if (odp.isEmpty())
            return Value();
        SladKursow::trace(odp);
        return Value(odp);
    }
    bool blad = false;
    // The flag separates two empty results. A listing that could not be fetched gives undefined
    // and ends the search; a day without a table gives the empty text, which Pobierz turns into -1
    // so that the day before is tried.
    const QString plik = plikDnia(dzien, litera, baza, &blad);
    if (blad)
        return Value();
    if (plik.isEmpty())
        return Value(QString());
    const QString adres = baza + QStringLiteral("/dane/kursy/xml/") + plik + QStringLiteral(".xml");
    const QString odp = pobierzAdres(adres);
    if (odp.isEmpty())
        return Value();
    return Value(odp);
}

QString KursyNBP::plikDnia(const QDate &dzien, const QString &litera, const QString &baza, bool *blad)
{
    const int rok = dzien.year();
    // 2 January 2025 becomes "250102". The fixed width lets days of one year be compared as text.
    const QString kodDnia = dwieCyfry(rok % 100) + dwieCyfry(dzien.month()) + dwieCyfry(dzien.day());
    const QDateTime t = teraz();
    const QDate dzis = t.date();
    const QString godzina = t.toString(QStringLiteral("HH"));

    QStringList linie;
    bool znaleziony = false;
    {
        std::lock_guard lock(m_dirsMutex);
        for (auto it = m_aDirs->begin(); it != m_aDirs->end(); ++it) {
            if (it->rok != rok || it->litera != litera)
                continue;
            // A day past the listing's last line may have been published since:
            // fetch the listing again, but not twice within one clock hour.
            if (kodDnia > it->ostatniDzien && (dzis > it->pobrano || godzina > it->godzina)) {
                SladKursow::trace(QStringLiteral("Odrzuca plik cache"));
                // Erasing invalidates the iterator; the break below leaves the loop before it is
                // used again.
                m_aDirs->erase(it);
            } else {
                linie = it->linie;
                znaleziony = true;
            }
            break;
        }
    }
    if (!znaleziony) {
        // The current year's listing has no year in its name; another year adds four digits, as in
        // dir2024.txt.
        const QString adres =
            baza + (rok == dzis.year()
                        ? QStringLiteral("/dane/kursy/xml/dir.txt")
                        : QStringLiteral("/dane/kursy/xml/dir%1.txt").arg(rok, 4, 10, QLatin1Char('0')));
        QString tekst = pobierzAdres(adres);
        if (tekst.isEmpty()) {
            *blad = true;
            return {};
        }
        // With the carriage return left in, an 11-character name would count 12 and fail the
        // length test below.
        tekst.remove(QLatin1Char('\r'));
        linie = tekst.split(QLatin1Char('\n'));
        // A listing that ends with a line break has no line after it.
        if (linie.size() > 1 && linie.last().isEmpty())
            linie.removeLast();
        if (!linie.isEmpty()) {
            std::lock_guard lock(m_dirsMutex);
            // Another worker may have fetched the same listing meanwhile: one entry each.
            std::erase_if(*m_aDirs, [&](const Katalog &k) { return k.rok == rok && k.litera == litera; });
            // Characters 6 to 11 of a name are its date: "a001z250102" gives 250102. The last line
            // is taken whatever its table letter.
            m_aDirs->push_back({rok, litera, linie.last().mid(5, 6), dzis, godzina, linie});
        }
    }
    const QString mala = litera.toLower();
    // Takes the first name with the right letter and date. The test for an empty letter is needed
    // because every line starts with the empty text.
    for (const QString &linia : linie)
        if (linia.size() == 11 && !mala.isEmpty() && linia.startsWith(mala) && linia.mid(5, 6) == kodDnia &&
            zwyklaNazwa(linia))
            return linia;
    SladKursow::trace(QStringLiteral("Nie odnaleziono kursu dla daty ") + kodDnia);
    return {};
}

Value KursyNBP::Pobierz(const QString &kod, const QDate &dzien, OknoOczekiwania *okno)
{
    const bool api = trybApi();
    const QString k = kod.toUpper();
    const QString litera = literaTabeli(k);
    // A table file serves all its currencies, so it may be cached. An API answer holds one
    // currency, and the cache would hand it to another code of the same table and day.
    const Value dokument = pobierzHTML(k, dzien, okno, Value(litera), !api);
    if (dokument.isUndefined())
        return Value();
    const QString tekst = dokument.text();
    // Either no table was published for the day or the user cancelled; szukaj tells the two apart
    // by the flag.
    if (tekst.isEmpty())
        return Value(-1);

    if (api && tekst.startsWith(QLatin1Char('{'))) {
        JSONDOCUMENT doc;
        doc.load({}, tekst);
        const JsonNode rates = doc.selectSingleNode(QStringLiteral("/rates"));
        if (!rates)
            return Value(-1);
        // Goes down level by level to the first rate, checking each step, since an answer without
        // rates must give -1 and not a null access.
        const auto wartosc = rates->getChildList();
        if (wartosc.empty() || !wartosc.front())
            return Value(-1);
        const auto kursy = wartosc.front()->getChildList();
        if (kursy.empty() || !kursy.front())
            return Value(-1);
        const JsonNode pierwszy = kursy.front();
        // The API quotes one unit: a mid of 0.0265 with a converter of 100 becomes 2.65.
        const Decimal kurs = liczba(pierwszy->selectValue(QStringLiteral("/mid"))) * Waluta::przelicznik(k);
        return Value::array({Value(kurs), Value(pierwszy->selectValue(QStringLiteral("/no")))});
    }
    if (api) {
        XMLDOCUMENT doc;
        doc.load({}, tekst);
        // An answer in which no Rate is found gives -1, so the search moves to the day before.
        const XmlNode rate = doc.selectSingleNode(QStringLiteral("/ExchangeRatesSeries/Rates/Rate"));
        if (!rate)
            return Value(-1);
        // Per converter units, as the JSON answer and the conversions take it.
        const Decimal kurs = liczba(rate->selectValue(QStringLiteral("/Mid"))) * Waluta::przelicznik(k);
        return Value::array({Value(kurs), Value(rate->selectValue(QStringLiteral("/No")))});
    }

    XMLDOCUMENT doc;
    doc.load({}, tekst);
    const XmlNode numer = doc.selectSingleNode(QStringLiteral("/tabela_kursow/numer_tabeli"));
    const QString tabela = numer ? numer->getValue() : QString();
    for (const XmlNode &pozycja : doc.select(QStringLiteral("/tabela_kursow/pozycja"))) {
        const XmlNode kodWaluty = pozycja->selectSingleNode(QStringLiteral("/kod_waluty"));
        const XmlNode kursSredni = pozycja->selectSingleNode(QStringLiteral("/kurs_sredni"));
        // Rows lacking a code or a rate are passed over, not taken as a failure.
        if (!kodWaluty || !kursSredni || kodWaluty->getValue().toUpper() != k)
            continue;
        // The file quotes some currencies per 100 or 10000 units (its own
        // przelicznik); the rate is brought to the units of our converter.
        Decimal kurs = liczba(kursSredni->getValue());
        const Decimal jednostki = liczba(pozycja->selectValue(QStringLiteral("/przelicznik")));
        // A row of 2,6500 per 100 gives 0.0265 for one unit, then 2.65 with a converter of 100, or
        // 0.0265 with a converter of 1. A missing or unreadable przelicznik reads as 0 and leaves
        // the rate as quoted for one unit.
        if (jednostki > Decimal(0) && jednostki != Decimal(1))
            kurs = kurs.divided(jednostki, 16).value_or(kurs).normalized();
        kurs = (kurs * Waluta::przelicznik(k)).normalized();
        // Without a table number the rate goes back alone, and szukaj then clears the number it
        // holds.
        if (tabela.isEmpty())
            return Value(kurs);
        return Value::array({Value(kurs), Value(tabela)});
    }
    // The table exists but does not list the currency; szukaj goes on to the day before.
    return Value(-1);
}

} // namespace kl
