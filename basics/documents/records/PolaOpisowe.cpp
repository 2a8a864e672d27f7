/*
 * Reads and writes the memo fields of the current document row, and completes the remarks with the
 * phrase of the exchange rate. NOTATKI and OPIS_KDBR share poleOpisowe, which chooses between the
 * server path and the plain field of the work area; UWAGI makes a similar choice when it reads. On
 * the server path a memo is read by a separate query by ID, but written through the selected work
 * area. Failures caught there are traced: a read then gives an empty text, and a write still
 * answers the text it was given.
 */
#include "basics/documents/records/PolaOpisowe.h"

#include "basics/documents/PowrotDoObszaru.h"
#include "basics/partners/WierszBiezacy.h"
#include "basics/rates/Kursy.h"
#include "basics/rates/Waluta.h"
#include "runtime/Conversions.h"
#include "runtime/workarea/WorkArea.h"
#include "suite/company/Firma.h"
#include "suite/core/Diagnostyka.h"
#include "suite/functions/tables/DictionaryFunctions.h"
#include "suite/functions/tables/TableDictionary.h"
#include "suite/functions/tables/Xql.h"

#include <exception>

namespace kl {

namespace {

QString aliasLubDziennik(const QString &alias)
{
    // A blank alias becomes DZIENNIK, any other is trimmed: " WPISY " gives "WPISY".
    return alias.trimmed().isEmpty() ? QStringLiteral("DZIENNIK") : alias.trimmed();
}

// The dictionary's own name of the table: the only form of a table name that goes into an
// SQL text. Empty for a name the dictionary does not hold.
QString nazwaZeSlownika(const QString &alias)
{
    if (!TableDictionary::isValidName(alias))
        return {};
    const TableDefinition *t = TableDictionary::instance().find(alias);
    return t ? t->name : QString();
}

void zglosBlad(const QString &opis)
{
    DIAGNOSTYKA().trace(QStringLiteral("raportujBlad: ") + opis);
}

// The memo of the row with that ID read by a query of its own; a failure is reported and
// counts as an empty memo.
QString czytajZSerwera(const QString &pole, const QString &tabela, const Value &id)
{
    QString tekst;
    bool otwarte = false;
    try {
        // Only the ID is bound as a parameter. Field and table are joined into the text, so the
        // field must be a fixed name and the table must come from nazwaZeSlownika.
        otwarte = XQL(QStringLiteral("#SELECT ") + pole + QStringLiteral(" FROM ") + tabela +
                          QStringLiteral(" WHERE ID={1}"),
                      {id});
        if (otwarte) {
            tekst = wiersz::wartosc(pole).text();
            XQLCLOSE();
            // Cleared once the result is closed, so that the handler below calls XQLCLOSE only for
            // a result still marked open.
            otwarte = false;
        } else if (const QString blad = XQLERROR(); !blad.isEmpty()) {
            // A query that gives nothing and leaves no error text passes silently as an empty
            // memo.
            zglosBlad(blad);
        }
    } catch (const std::exception &e) {
        if (otwarte)
            XQLCLOSE();
        zglosBlad(QString::fromUtf8(e.what()));
        // Drops a memo already read, so that a failure counts as empty whatever step it came from.
        tekst.clear();
    }
    return tekst;
}

void zapiszNaSerwerze(const QString &pole, const QString &tekst)
{
    try {
        WorkArea *a = wiersz::obszar();
        if (!a)
            zglosBlad(pole + QStringLiteral(": no work area selected"));
        else if (!a->put(pole, Value(tekst)))
            zglosBlad(a->lastError());
    } catch (const std::exception &e) {
        zglosBlad(QString::fromUtf8(e.what()));
    }
}

bool pustyWariant(const QVariant &v)
{
    // Blank text, false and zero count as empty. A valid, non-null value of a type not listed,
    // such as a date, counts as filled.
    if (!v.isValid() || v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString().trimmed().isEmpty();
    case QMetaType::Bool:
        return !v.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return v.toDouble() == 0;
    default:
        return false;
    }
}

// NOTATKI and OPIS_KDBR differ only in the field.
QString poleOpisowe(const QString &pole, const Value &tekst, const QString &aliasPodany)
{
    const QString alias = aliasLubDziennik(aliasPodany);
    // Brings back the area selected at entry on whichever return is taken.
    PowrotDoObszaru powrot;
    const QString tabela = nazwaZeSlownika(alias);
    // The query needs a table known to the dictionary, kept on the server, and a current row with
    // an ID; otherwise the field is used directly.
    if (!tabela.isEmpty() && XDLISSQLTABLE(tabela) && wiersz::maPole(u"ID")) {
        // Any text means writing, an empty one included, which blanks the field; Value() means
        // reading.
        if (tekst.isText()) {
            zapiszNaSerwerze(pole, tekst.text());
            return tekst.text();
        }
        return czytajZSerwera(pole, tabela, wiersz::wartosc(u"ID"));
    }
    if (tekst.isText()) {
        wiersz::ustaw(pole, tekst);
        return tekst.text();
    }
    return wiersz::tekst(pole);
}

} // namespace

QString FunkcjeKsiegoweOpisy::UWAGI(const Value &uwagiPodane, const Value &walutaPodana,
                                    const Value &kursPodany, const Value &tabelaPodana,
                                    const Value &dataTabeliPodana, const QString &aliasPodany)
{
    const QString alias = aliasLubDziennik(aliasPodany);
    PowrotDoObszaru powrot;
    QString uwagi;
    // Only an undefined argument falls back to the row. An empty text given stays empty, and a
    // value that is not text is taken as it is displayed.
    if (!uwagiPodane.isUndefined()) {
        uwagi = uwagiPodane.isText() ? uwagiPodane.text() : uwagiPodane.toDisplay();
    } else {
        const QString tabela = nazwaZeSlownika(alias);
        if (ISSQL() && !tabela.isEmpty() && XDLISSQLTABLE(tabela) && wiersz::maPole(u"ID")) {
            // Ends with this block, so the document row is selected again before WALUTA and the
            // other fields are read below.
            const PowrotDoObszaru poZapytaniu;
            uwagi = czytajZSerwera(QStringLiteral("UWAGI"), tabela, wiersz::wartosc(u"ID"));
        } else {
            uwagi = wiersz::tekst(u"UWAGI");
        }
    }

    const std::shared_ptr<UstawieniaFirmy> ustawienia = oUstawieniaFirmy();
    // A filled PKPIR_UKW turns the phrase off; without a settings object it stays on.
    const bool bezKursu = ustawienia && !pustyWariant(ustawienia->PKPIR_UKW);
    if (bezKursu || !wiersz::maPole(u"WALUTA") || !wiersz::maPole(u"KURS") || !wiersz::maPole(u"TABELA") ||
        !wiersz::maPole(u"TABELA_D"))
        return uwagi;

    const Value waluta = walutaPodana.isUndefined() ? wiersz::wartosc(u"WALUTA") : walutaPodana;
    const Value kurs = kursPodany.isUndefined() ? wiersz::wartosc(u"KURS") : kursPodany;
    const Value tabela = tabelaPodana.isUndefined() ? wiersz::wartosc(u"TABELA") : tabelaPodana;
    const Value dataTabeli = dataTabeliPodana.isUndefined() ? wiersz::wartosc(u"TABELA_D") : dataTabeliPodana;
    // The row's own currency decides: an argument cannot make a home-currency row foreign.
    if (!Waluta::obca(wiersz::tekst(u"WALUTA")))
        return uwagi;
    const QString fraza =
        Kursy::zastosowanoKurs(kurs.number(), waluta.text(), tabela.text(), dataTabeli.date());
    // Keeps a repeated call from adding the same phrase twice; the remarks then go back untrimmed.
    if (uwagi.contains(fraza))
        return uwagi;
    const QString przyciete = alltrim(uwagi);
    // Remarks "pilne " and a phrase F give "pilne F"; remarks of blanks alone give just F.
    return przyciete.isEmpty() ? fraza : przyciete + QLatin1Char(' ') + fraza;
}

QString FunkcjeKsiegoweOpisy::NOTATKI(const Value &tekst, const QString &alias)
{
    return poleOpisowe(QStringLiteral("NOTATKI"), tekst, alias);
}

QString FunkcjeKsiegoweOpisy::OPIS_KDBR(const Value &tekst, const QString &alias)
{
    return poleOpisowe(QStringLiteral("OPIS_KDBR"), tekst, alias);
}

} // namespace kl
