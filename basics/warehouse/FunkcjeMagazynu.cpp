/*
 * Classifies warehouse documents by kind and register, computes a charge on purchase documents,
 * finds documents by a typed number and prints a document's number. Most methods take optional
 * values: one that is not given is read from the current row through wiersz::wartosc, so the right
 * row must be selected before the call. The search moves through OBROTYD with XQL and collects its
 * hits from the row each query stands on.
 */
#include "basics/warehouse/FunkcjeMagazynu.h"

#include "basics/partners/WierszBiezacy.h"
#include "runtime/Conversions.h"
#include "runtime/workarea/WorkArea.h"
#include "suite/functions/Rounding.h"
#include "suite/functions/StrTrim.h"
#include "suite/functions/tables/TableDictionary.h"
#include "suite/functions/tables/Xql.h"

namespace kl {

namespace {

using wiersz::wartosc;

// Symbols are three characters wide, padded with blanks, and are looked up as substrings. The bar
// keeps neighbouring symbols apart.
const QString SymboleFaktur = QStringLiteral("FA |KFA|FP |KFP|FW |KFW|RR |KRR|FZ |KFZ|PA |KPA");

bool symbolFaktury(const QString &symbol)
{
    // The blank check comes first because an empty text or a single blank is found in the list
    // too.
    return !alltrim(symbol).isEmpty() && SymboleFaktur.contains(symbol);
}

QString liczbaBezSpacji(const Value &v)
{
    // Drops trailing zeros, so 12.00 prints as 12; text values are just trimmed.
    return v.isNumber() ? v.number().normalized().toString() : alltrim(v.text());
}

// Writes the result only when the text parses; otherwise the caller's variable keeps its value.
bool liczba(const QString &tekst, Decimal *wynik)
{
    const std::optional<Decimal> d = Decimal::parse(QStringView(tekst).trimmed());
    if (!d)
        return false;
    *wynik = *d;
    return true;
}

// Appends a hit unless one equal in every element is there already.
void dodajBezPowtorzen(ValueList &trafienia, ValueList trafienie)
{
    // One row can be found by several candidates and again by the printed number. Hits are equal
    // when all their elements are.
    for (const Value &t : trafienia)
        if (t.items() == trafienie)
            return;
    trafienia.push_back(Value::array(std::move(trafienie)));
}

} // namespace

Decimal FunkcjeMagazynu::rodzajDokumentu(const Value &rodzaj)
{
    // A value that is not a number counts as not given; the number 0 is a kind of its own and does
    // not fall back to the row.
    return rodzaj.isNumber() ? rodzaj.number() : wartosc(u"TYP_FAKT").number();
}

bool FunkcjeMagazynu::wartosciDokumentuZapisaneWWalucieObcej(const Value &rodzaj)
{
    const Decimal r = rodzajDokumentu(rodzaj);
    return r == Decimal(21) || r == Decimal(22) || r == Decimal(23);
}

bool FunkcjeMagazynu::podatnikiemJestNabywca(const Value &rodzaj)
{
    const Decimal r = rodzajDokumentu(rodzaj);
    return r == Decimal(2) || r == Decimal(9);
}

Decimal FunkcjeMagazynu::numerRejestru(const Value &rejestr)
{
    if (rejestr.isNumber())
        return rejestr.number();
    // A register that is not a number becomes 0, which fails the "at least 2" tests below.
    const Value v = wartosc(u"REJESTR");
    return v.isNumber() ? v.number() : Decimal(0);
}

bool FunkcjeMagazynu::pozaTerytoriumKraju(const Value &rodzaj)
{
    const Decimal r = rodzajDokumentu(rodzaj);
    return r == Decimal(4) || r == Decimal(6);
}

bool FunkcjeMagazynu::odwrotneObciazenie(const Value &rodzaj)
{
    // The kind is resolved once and passed on as a number, so both tests judge the same kind
    // without reading the row again. True for 2, 4, 6 and 9.
    const Value r(rodzajDokumentu(rodzaj));
    return podatnikiemJestNabywca(r) || pozaTerytoriumKraju(r);
}

bool FunkcjeMagazynu::importUslug(const Value &rodzaj)
{
    const Decimal r = rodzajDokumentu(rodzaj);
    return r == Decimal(7) || r == Decimal(19);
}

bool FunkcjeMagazynu::wewnatrzwspolnotoweNabycieTowarow(const Value &rodzaj, const Value &rejestr)
{
    // The register is looked at only when the kind matches.
    return rodzajDokumentu(rodzaj) == Decimal(1) && numerRejestru(rejestr) >= Decimal(2);
}

bool FunkcjeMagazynu::wewnatrzwspolnotoweNabycieSrodkaTransportu(const Value &rodzaj, const Value &rejestr)
{
    return rodzajDokumentu(rodzaj) == Decimal(5) && numerRejestru(rejestr) >= Decimal(2);
}

bool FunkcjeMagazynu::wewnatrzwspolnotoweNabyciePaliwSilnikowych(const Value &rodzaj, const Value &rejestr)
{
    return rodzajDokumentu(rodzaj) == Decimal(10) && numerRejestru(rejestr) >= Decimal(2);
}

Decimal FunkcjeMagazynu::funduszPromocji(const Value &stawka)
{
    const QString symbol = wartosc(u"SYMBOL").text();
    // The symbol is compared untrimmed against the padded list. The check for a blank one is
    // needed because a blank would be found in it.
    if (alltrim(symbol).isEmpty() || !QStringLiteral("RR |KRR").contains(symbol))
        return 0;
    // The default rate is one per mille: a value of 12345.67 gives 12.34567, rounded to 12.35.
    const Decimal r = stawka.isNumber() ? stawka.number() : *Decimal::parse("0.001");
    return ZAOKRAGLIJ(wartosc(u"WARTOSC_D").number() * r, 2);
}

ValueList FunkcjeMagazynu::wyszukajDokumentMagazynowy(const QString &numer, const QString &filtr, int forma)
{
    ValueList trafienia;
    // Form 0 describes a hit by table and record number, form 1 by table, year, symbol, month and
    // number. Other forms find nothing.
    if (forma != 0 && forma != 1)
        return trafienia;
    const QString obrotyd = QStringLiteral("OBROTYD");
    // Width of the FAKTURA field, to which candidates are padded. It stays 0 when the definition
    // is not found, and then nothing is padded.
    int dlugosc = 0;
    if (const TableDefinition *t = TableDictionary::instance().find(obrotyd))
        for (const dbf::Field &f : t->fields)
            if (f.name.compare(QLatin1String("FAKTURA"), Qt::CaseInsensitive) == 0)
                dlugosc = f.length;
    auto przepuszcza = [&filtr](const QString &symbol) {
        // A blank filter lets each symbol through; otherwise the symbol must occur in the filter
        // text as it is stored, blanks included.
        return alltrim(filtr).isEmpty() || filtr.contains(symbol);
    };
    auto dodajBiezacy = [&trafienia, forma, &obrotyd]() {
        // Reads the row the query stands on, so it must run before XQLCLOSE.
        const WorkArea *obszar = wiersz::obszar();
        if (!obszar)
            return;
        if (forma == 0)
            dodajBezPowtorzen(trafienia, {Value(obrotyd), Value(obszar->recNo())});
        else
            dodajBezPowtorzen(trafienia, {Value(obrotyd), obszar->get(u"ROK"), obszar->get(u"SYMBOL"),
                                          obszar->get(u"MIESIAC"), obszar->get(u"NUMER")});
    };

    const QString goly = alltrim(numer);
    // The number is tried as typed and again without a leading symbol: "FA 123" gives "FA 123" and
    // "123". "FA+7" matches both prefix lists and gives "FA+7", "+7" and "7".
    QStringList podstawy{goly};
    for (const char *p : {"FA", "RR", "FW", "FP", "FZ"})
        if (goly.startsWith(QLatin1String(p)))
            podstawy << alltrim(goly.mid(2));
    for (const char *p : {"FA+", "KFA", "KRR", "KFW", "KFP", "KFZ"})
        if (goly.startsWith(QLatin1String(p)))
            podstawy << alltrim(goly.mid(3));
    for (const QString &podstawa : podstawy)
        for (int k = 4; k >= 0; --k) {
            // FAKTURA is compared as a padded text and may start with blanks, so each base is
            // tried with 4 down to 0 of them. With a width of 8, "123" starts as four blanks,
            // "123" and one blank.
            QString kandydat = QString(k, QLatin1Char(' ')) + podstawa;
            if (kandydat.size() < dlugosc)
                kandydat += QString(dlugosc - kandydat.size(), QLatin1Char(' '));
            if (!XQL(QStringLiteral("FROM OBROTYD WHERE FAKTURA={1}"), {Value(kandydat)}))
                continue;
            while (XQLNEXT()) {
                const QString symbol = wartosc(u"SYMBOL").text();
                // Rows with the symbol "FP " are left out whatever the filter says.
                if (symbol == QLatin1String("FP ") || !przepuszcza(symbol))
                    continue;
                dodajBiezacy();
            }
            XQLCLOSE();
        }

    // A printed warehouse number: symbol, blank, number "/" [month "/"] year.
    const int spacja = numer.indexOf(QLatin1Char(' '));
    if (spacja < 0)
        return trafienia;
    const QString symbol = numer.left(spacja);
    const int ukosnik = numer.indexOf(QLatin1Char('/'), spacja + 1);
    if (ukosnik < 0)
        return trafienia;
    const QString nr = numer.mid(spacja + 1, ukosnik - spacja - 1).trimmed();
    // Without a month part the search uses month 0, matching numerDokumentu, which prints no month
    // when it is 0.
    QString miesiac = QStringLiteral("0");
    int poczatekRoku = ukosnik + 1;
    const int drugi = numer.indexOf(QLatin1Char('/'), ukosnik + 1);
    if (drugi >= 0) {
        miesiac = numer.mid(ukosnik + 1, drugi - ukosnik - 1).trimmed();
        poczatekRoku = drugi + 1;
    }
    const int koniecRoku = numer.indexOf(QLatin1Char(' '), poczatekRoku);
    const QString rok =
        koniecRoku < 0 ? QString() : numer.mid(poczatekRoku, koniecRoku - poczatekRoku).trimmed();
    Decimal r, n, m;
    // The parts must parse as numbers and the symbol must pass the filter before the query runs.
    // It names the document by year, symbol, month and number, and adds at most one hit.
    if (liczba(rok, &r) && liczba(nr, &n) && liczba(miesiac, &m) && przepuszcza(symbol)) {
        if (XQL(QStringLiteral("FROM OBROTYD WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}"),
                {Value(r), Value(symbol), Value(m), Value(n)})) {
            dodajBiezacy();
            XQLCLOSE();
        }
    }
    return trafienia;
}

QString FunkcjeMagazynu::numerDokumentu(const Value &rok, const Value &symbol, const Value &miesiac,
                                        const Value &numer, const Value &faktura)
{
    // Here only an undefined argument is taken from the row; other values are used as given, even
    // when they are not numbers.
    const Value r = rok.isUndefined() ? wartosc(u"ROK") : rok;
    const QString s = (symbol.isUndefined() ? wartosc(u"SYMBOL") : symbol).text();
    const Value m = miesiac.isUndefined() ? wartosc(u"MIESIAC") : miesiac;
    const Value n = numer.isUndefined() ? wartosc(u"NUMER") : numer;
    // Invoice symbols print the text of FAKTURA instead of the warehouse number: "FA " with " 123
    // " gives "FA 123".
    if (symbolFaktury(s)) {
        const Value f = faktura.isUndefined() ? wartosc(u"FAKTURA") : faktura;
        return alltrim(s) + QLatin1Char(' ') + alltrim(f.text());
    }
    QString reszta = liczbaBezSpacji(n);
    // The month is padded to two digits and left out when 0: "WZ", 12, month 3 and 2024 give "WZ
    // 12/03/2024", with month 0 "WZ 12/2024".
    if (!m.number().isZero())
        reszta += QLatin1Char('/') + QStringLiteral("%1").arg(m.number().toInt64(), 2, 10, QLatin1Char('0'));
    return alltrim(s) + QLatin1Char(' ') + reszta + QLatin1Char('/') + liczbaBezSpacji(r);
}

} // namespace kl
