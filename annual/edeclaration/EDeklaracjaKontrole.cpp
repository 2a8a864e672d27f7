#include "annual/edeclaration/EDeklaracja.h"

#include "runtime/Conversions.h"
#include "suite/core/documents/SLOWNIK.h"

namespace kl {

namespace {

struct Slowniki {
    std::shared_ptr<SLOWNIK> urzedy;
    std::shared_ptr<SLOWNIK> kraje;
};

Slowniki &slowniki()
{
    static Slowniki s;
    return s;
}

bool cyfry(const QString &s)
{
    // Empty text passes this loop, so it is the length test in the caller that rejects it. Only
    // ASCII digits are accepted.
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool identyfikator(const QString &tekst, std::initializer_list<int> dlugosci)
{
    const QString s = tekst.trimmed();
    // Surrounding spaces are ignored but inner separators are not: " 1234567890 " passes for
    // length 10, while "123-456-78-90" has 13 characters and fails. Such text has to go through
    // PrzygotujNIP first.
    return std::find(dlugosci.begin(), dlugosci.end(), int(s.size())) != dlugosci.end() && cyfry(s);
}

} // namespace

QString EDeklaracja::PrzygotujNIP(const Value &nip)
{
    QString s;
    if (nip.isNumber()) {
        // A numeric zero means that no NIP was given.
        if (nip.number().isZero())
            return {};
        s = strTrim(nip.number());
    } else if (nip.isText()) {
        s = nip.text();
    }
    if (s.trimmed().isEmpty())
        return {};
    // "123-456-78-90" becomes "1234567890". No digits are checked here, so other characters stay
    // for SprawdzNIP to reject.
    s.remove(QLatin1Char('-'));
    s.remove(QLatin1Char(' '));
    return s.trimmed();
}

bool EDeklaracja::SprawdzNIP(const QString &nip)
{
    return identyfikator(nip, {10});
}

bool EDeklaracja::SprawdzPESEL(const QString &pesel)
{
    return identyfikator(pesel, {11});
}

bool EDeklaracja::SprawdzREGON(const QString &regon)
{
    return identyfikator(regon, {9, 14});
}

QString EDeklaracja::PrzygotujDate(const QString &data)
{
    QString t = data;
    // All separators become dashes, so one search serves them all. "31.12.2020" turns into
    // "31-12-2020"; the last dash splits off "2020", the next one "12", and the rest is "31",
    // which gives "2020-12-31".
    for (const QChar c : {QLatin1Char('/'), QLatin1Char('.'), QLatin1Char(' ')})
        t.replace(c, QLatin1Char('-'));
    qsizetype p = t.lastIndexOf(QLatin1Char('-'));
    // Positions here count from 0: a dash that is neither missing nor last.
    if (p >= 0 && p < t.size() - 1) {
        QString wynik = t.mid(p + 1).trimmed();
        t = t.left(p).trimmed();
        p = t.lastIndexOf(QLatin1Char('-'));
        if (p >= 0 && p < t.size() - 1)
            wynik += QLatin1Char('-') + t.mid(p + 1).trimmed() + QLatin1Char('-') + t.left(p).trimmed();
        return wynik;
    }
    // Eight characters without a separator are cut as day, month and year: "31122020" gives
    // "2020-12-31". Other input that reaches this point gives an empty text.
    if (p < 0 && t.size() == 8)
        return t.mid(4, 4) + QLatin1Char('-') + t.mid(2, 2) + QLatin1Char('-') + t.left(2);
    return {};
}

bool EDeklaracja::SprawdzDate(const QString &data)
{
    const QString s = data.trimmed();
    // The length test must come first, as the fixed positions read here and below exist only in a
    // text of 10 characters.
    if (s.size() != 10 || (s[0] != QLatin1Char('1') && s[0] != QLatin1Char('2')))
        return false;
    for (const int i : {1, 2, 3, 5, 6, 8, 9})
        if (!s[i].isDigit() || s[i] > QLatin1Char('9'))
            return false;
    return s[4] == QLatin1Char('-') && s[7] == QLatin1Char('-');
}

void EDeklaracja::UpewnijSieZeSaSlowniki()
{
    Slowniki &s = slowniki();
    // Each dictionary is created only where it is missing, so one set through UstawSlowniki is
    // kept.
    if (!s.urzedy)
        s.urzedy = std::make_shared<SLOWNIK>(QStringLiteral("KODUS"),
                                             QStringList{QStringLiteral(" w "), QStringLiteral(" we "),
                                                         QStringLiteral("Urząd"), QStringLiteral("Skarbowy"),
                                                         QStringLiteral("-")});
    if (!s.kraje)
        s.kraje = std::make_shared<SLOWNIK>(QStringLiteral("KRAJ"));
}

void EDeklaracja::UstawSlowniki(std::shared_ptr<SLOWNIK> urzedy, std::shared_ptr<SLOWNIK> kraje)
{
    // Passing null drops a dictionary, and the next UpewnijSieZeSaSlowniki() creates the default
    // one in its place.
    slowniki().urzedy = std::move(urzedy);
    slowniki().kraje = std::move(kraje);
}

std::shared_ptr<SLOWNIK> EDeklaracja::SlownikUrzedow()
{
    return slowniki().urzedy;
}

std::shared_ptr<SLOWNIK> EDeklaracja::SlownikKrajow()
{
    return slowniki().kraje;
}

QString EDeklaracja::PrzygotujKodUrzedu(const QString &urzad, bool *przyblizone)
{
    // The flag is optional and is reset before the lookup, which receives the same pointer.
    if (przyblizone)
        *przyblizone = false;
    UpewnijSieZeSaSlowniki();
    const QString kod = slowniki().urzedy ? slowniki().urzedy->ZnajdzKlucz(urzad, przyblizone) : QString();
    return kod.isEmpty() ? QStringLiteral("0") : kod;
}

QString EDeklaracja::ZdekodujKodUrzedu(const QString &kod)
{
    UpewnijSieZeSaSlowniki();
    const QString nazwa = slowniki().urzedy ? slowniki().urzedy->ZnajdzWartosc(kod) : QString();
    return nazwa.isEmpty() ? QStringLiteral("Nie udało się rozpoznać urzędu skarbowego") : nazwa;
}

bool EDeklaracja::SprawdzKodUrzedu(const QString &kod)
{
    // Unlike the neighbouring functions this one does not create the dictionaries, so it gives
    // false until another call has done so.
    return slowniki().urzedy && !slowniki().urzedy->ZnajdzWartosc(kod).isEmpty();
}

QString EDeklaracja::PrzygotujKodKraju(const QString &kraj)
{
    UpewnijSieZeSaSlowniki();
    const QString k = kraj.trimmed().toUpper();
    // An empty country counts as Poland. The trimmed upper-case copy serves only this test; the
    // lookup below gets the text as entered.
    if (k.isEmpty() || k == QLatin1String("POLSKA"))
        return QStringLiteral("PL");
    const QString kod = slowniki().kraje ? slowniki().kraje->ZnajdzKlucz(kraj) : QString();
    return kod.isEmpty() ? QStringLiteral("??") : kod;
}

QString EDeklaracja::ZdekodujKodKraju(const QString &kod)
{
    UpewnijSieZeSaSlowniki();
    if (kod == QLatin1String("??"))
        return QStringLiteral("Nie udało się rozpoznać kraju");
    return slowniki().kraje ? slowniki().kraje->ZnajdzWartosc(kod) : QString();
}

bool EDeklaracja::SprawdzKodKraju(const QString &kod)
{
    // Only the marker of a failed lookup is refused; an empty code passes.
    return kod != QLatin1String("??");
}

QString EDeklaracja::ZdekodujCelZlozenia(const QString &cel)
{
    // The purpose is compared by its numeric value rather than as text.
    const Decimal n = val(cel);
    if (n == Decimal(1))
        return QStringLiteral("Złożenie deklaracji");
    if (n == Decimal(2))
        return QStringLiteral("Korekta deklaracji");
    return QStringLiteral("Nie podano");
}

bool EDeklaracja::SprawdzCelZlozenia(const QString &cel)
{
    const Decimal n = val(cel);
    return n == Decimal(1) || n == Decimal(2);
}

} // namespace kl
