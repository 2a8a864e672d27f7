/*
 * Finds the booking rule that applies to a document and hands out its parts. The three public
 * questions check the firm's switches and then share one search, which loads the symbol's rules
 * from REGKS, closes the query, sorts them and evaluates the conditions one by one until one
 * holds. Partner placeholders are turned into literals just before a condition is evaluated.
 * Conditions are evaluated only after the queries are closed, because they read the caller's
 * current row. Before the first answer in a process, old rules are moved from the firm's ini file
 * into the table.
 */
#include "basics/registers/KsiegowanieAutomatyczne.h"

#include "basics/partners/WierszBiezacy.h"
#include "runtime/expr/Expression.h"
#include "runtime/expr/Literal.h"
#include "runtime/workarea/WorkArea.h"
#include "suite/company/Firma.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/documents/INIFILE.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/tables/DictionaryFunctions.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableFunctions.h"
#include "suite/functions/tables/Xql.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <mutex>
#include <vector>

namespace kl {

namespace {

// These names are data: the three sections are looked up in existing ini files and the placeholder
// prefix occurs in stored conditions. A changed spelling would no longer find them.
const QString SekcjaKsiegowania = QStringLiteral("Księgowanie automatyczne");
const QString SekcjaRozrachunkow = QStringLiteral("Rozrachunki automatyczne");
const QString SekcjaOpisu = QStringLiteral("Opis zdarzenia gospodarczego");
const QString ZnacznikKlienta = QStringLiteral("KLIENT:");

// The condition is kept as stored, because it is the sort key and the text shown in error
// messages. Placeholders are filled in on a copy.
struct ZapisanaRegula {
    QString warunek;
    KsiegowanieAutomatyczne::Regula odpowiedz;
};

// The migration runs once per process, at the first question.
void zapewnijPrzeniesienie()
{
    // If initClass() throws, the flag stays unset and the next question tries again. initClass()
    // must not call the lookup methods: they would enter call_once on the same flag while it is
    // still running and block.
    static std::once_flag raz;
    std::call_once(raz, [] { KsiegowanieAutomatyczne::initClass(); });
}

bool wlaczoneKsiegowanie()
{
    // No open firm counts as switched off.
    const auto f = oFirma();
    return f && f->ksiegowanieAutomatyczne;
}

bool wlaczoneRozrachunki()
{
    const auto f = oFirma();
    return f && f->rozrachunkiAutomatyczne;
}

// Text columns are read by their leading number; a value that is neither number nor text gives 0.
Decimal liczba(const Value &v)
{
    if (v.isNumber())
        return v.number();
    return v.isText() ? Decimal::parseLeading(v.text()) : Decimal(0);
}

// Each placeholder is a whole field name after "KLIENT:" (so KLIENT:NIP is
// the field NIP, never the front of KLIENT:NIP_KOD), spelled as the
// dictionary spells it. Its value enters as one literal that stands for
// exactly that value, so no partner's data can change the condition's shape.
QString podstawKlienta(const QString &warunek, const QString &kontrahent)
{
    const OpisTabeli klient = XDLTABLE(QStringLiteral("KLIENT"));
    // For an unknown partner the condition goes back with its placeholders still in it.
    if (!XQL(QStringLiteral("FROM KLIENT WHERE NAZWA_SKR={1}"), {Value(kontrahent)}))
        return warunek;
    QHash<QString, QString> literaly;
    // All literals are collected while the partner's row is current, before XQLCLOSE() below.
    // Character fields lose the blanks at both ends, so padding does not disturb comparisons; a
    // value of another type without a literal form becomes NIL.
    for (const OpisTabeli::Pole &p : klient.Struct) {
        const Value v = wiersz::wartosc(p.nazwa);
        if (p.typ == QLatin1Char('C'))
            literaly.insert(p.nazwa, toLiteral(Value(v.text().trimmed())).value_or(QString()));
        else
            literaly.insert(p.nazwa, toLiteral(v).value_or(QStringLiteral("NIL")));
    }
    XQLCLOSE();

    static const QRegularExpression znacznik(QStringLiteral("KLIENT:([A-Za-z0-9_]+)"));
    QString wynik;
    qsizetype od = 0;
    // The matches come from the original text, and od marks the end of what has been copied. In
    // "1=KLIENT:NIP" the match runs from 2 to 12, so "1=" and the literal are appended and od
    // becomes 12. Inserted values are never scanned again, so a partner's value containing
    // "KLIENT:" stays plain data. An unknown field leaves od alone, and its placeholder is copied
    // later with the surrounding text.
    for (const QRegularExpressionMatch &m : znacznik.globalMatch(warunek)) {
        const auto literal = literaly.constFind(m.captured(1));
        if (literal == literaly.constEnd())
            continue;
        wynik += warunek.mid(od, m.capturedStart() - od) + *literal;
        od = m.capturedEnd();
    }
    return wynik + warunek.mid(od);
}

// A condition holds when it is blank or evaluates to the logical true. One
// that fails is reported and shown, and does not hold.
bool warunekSpelniony(const QString &warunek, const QString &zapisany)
{
    if (warunek.trimmed().isEmpty())
        return true;
    // The caller's row is the context: its fields, and the registered
    // functions, are all a stored condition can reach.
    const WorkArea *obszar = wiersz::obszar();
    const ExprContext &kontekst = obszar ? static_cast<const ExprContext &>(*obszar) : ExprContext::none();
    EvalResult wynik;
    // Evaluation can report an error in its result or by throwing; both end up in wynik.error, so
    // the check below covers them alike.
    try {
        wynik = evaluateText(warunek, kontekst);
    } catch (const ExprException &e) {
        wynik.error = e.error();
    }
    if (!wynik.ok()) {
        DIAGNOSTYKA().trace(QStringLiteral("KsiegowanieAutomatyczne: warunek \"%1\": %2")
                                .arg(zapisany.trimmed(), wynik.error->toString()));
        NIEPOWODZENIE(QStringLiteral("Błąd w trakcie wykonywania warunku ") + zapisany);
        return false;
    }
    // The value must be of logical type: a condition that yields the number 1 does not hold.
    return wynik.value.isLogical() && wynik.value.logical();
}

// Adds a rule with a blank condition, which holds for every document of the symbol but is tried
// after the rules with a condition. The result is true only if each field was stored, and
// initClass() relies on that before it deletes the old keys.
bool dopiszRegule(const QString &symbol, const Decimal &konto, const Decimal &rozrach, const QString &opis)
{
    if (OTWORZZBIOR(QStringLiteral("REGKS")) <= 0)
        return false;
    bool zapisana = false;
    if (RECAPPEND()) {
        WorkArea *a = wiersz::obszar();
        zapisana = a->put(u"SYMBOL", Value(symbol)) && a->put(u"WARUNEK", Value(QString())) &&
                   a->put(u"KONTO", Value(konto)) && a->put(u"ROZRACH", Value(rozrach)) &&
                   a->put(u"OPIS", Value(opis));
        RECUNLOCK();
    }
    ZAMKNIJZBIOR();
    return zapisana;
}

} // namespace

std::optional<KsiegowanieAutomatyczne::Regula> KsiegowanieAutomatyczne::wyszukaj(const QString &symbol,
                                                                                 const QString &kontrahent)
{
    zapewnijPrzeniesienie();
    if (symbol.isEmpty())
        return std::nullopt;

    // The rules are copied out and the query closed before any condition runs, since
    // podstawKlienta() opens a query of its own and the conditions need the caller's row. Sorted,
    // the conditions "B", "" and "A" are tried as "B", "A", ""; rules with equal conditions keep
    // the order in which they were read.
    std::vector<ZapisanaRegula> reguly;
    if (XQL(QStringLiteral("FROM REGKS WHERE SYMBOL={1}"), {Value(symbol)})) {
        while (XQLNEXT())
            reguly.push_back({wiersz::wartosc(u"WARUNEK").text(),
                              {liczba(wiersz::wartosc(u"KONTO")), liczba(wiersz::wartosc(u"ROZRACH")),
                               wiersz::wartosc(u"OPIS").text()}});
        XQLCLOSE();
    }
    // Descending by condition: the rules without one come last.
    std::stable_sort(reguly.begin(), reguly.end(),
                     [](const ZapisanaRegula &a, const ZapisanaRegula &b) { return a.warunek > b.warunek; });

    for (const ZapisanaRegula &r : reguly) {
        QString warunek = r.warunek;
        if (!kontrahent.isEmpty() && warunek.contains(ZnacznikKlienta))
            warunek = podstawKlienta(warunek, kontrahent);
        if (warunekSpelniony(warunek, r.warunek))
            return r.odpowiedz;
    }
    return std::nullopt;
}

Decimal KsiegowanieAutomatyczne::ksiegowanie(const QString &symbol, const QString &kontrahent)
{
    // Runs ahead of the switch test, so old rules are moved even in a firm with automatic booking
    // off. The repeated call inside wyszukaj() then does nothing.
    zapewnijPrzeniesienie();
    if (!wlaczoneKsiegowanie() || symbol.isEmpty())
        return Decimal(0);
    const auto r = wyszukaj(symbol, kontrahent);
    return r ? r->konto : Decimal(0);
}

Decimal KsiegowanieAutomatyczne::rozrachunki(const QString &symbol, const QString &kontrahent)
{
    zapewnijPrzeniesienie();
    if (!wlaczoneRozrachunki() || symbol.isEmpty())
        return Decimal(0);
    const auto r = wyszukaj(symbol, kontrahent);
    return r ? r->rozrach : Decimal(0);
}

QString KsiegowanieAutomatyczne::opisZdarzenia(const QString &symbol, const QString &kontrahent)
{
    zapewnijPrzeniesienie();
    // Either switch is enough here, unlike in the two methods above, because the description
    // belongs to booking and settlement alike.
    if ((!wlaczoneKsiegowanie() && !wlaczoneRozrachunki()) || symbol.isEmpty())
        return {};
    const auto r = wyszukaj(symbol, kontrahent);
    return r ? r->opis : QString();
}

void KsiegowanieAutomatyczne::initClass()
{
    // Only these symbols are moved; entries under any other symbol stay in the ini file.
    static const char *const symbole[] = {"WZ",  "WZ+", "KWZ", "PZ", "KPZ", "FA", "FA+",
                                          "KFA", "FW",  "KFW", "FZ", "KFZ", "PA", "KPA"};
    // Without an open firm there is no file of its own to look at.
    if (KatalogKorzenia().isEmpty())
        return;
    INIFILE ini(KatalogKorzenia() + QStringLiteral("Ustawienia.ini"));
    bool zmieniony = false;
    for (const char *s : symbole) {
        const QString symbol = QString::fromLatin1(s);
        const Decimal konto = Decimal::parseLeading(ini.get(SekcjaKsiegowania, symbol));
        const Decimal rozrach = Decimal::parseLeading(ini.get(SekcjaRozrachunkow, symbol));
        const QString opis = ini.get(SekcjaOpisu, symbol);
        // An entry without account and settlement number is not moved, even if it has a
        // description. One number is enough: account 5 without a settlement becomes a rule with
        // KONTO 5 and ROZRACH 0.
        if (konto.isZero() && rozrach.isZero())
            continue;
        // The keys leave the file only once their rule is in the table.
        if (!dopiszRegule(symbol, konto, rozrach, opis))
            continue;
        ini.deleteKey(SekcjaKsiegowania, symbol);
        ini.deleteKey(SekcjaRozrachunkow, symbol);
        ini.deleteKey(SekcjaOpisu, symbol);
        zmieniony = true;
    }
    if (zmieniony)
        ini.save();
}

} // namespace kl
