/*
 * Describes the DS table, holds its whole content as a constant list and passes both to the shared
 * table builder. Rows are appended in list order, so the record order in the file is the order of
 * the list. The definition and the list are each built at the first call and then handed out by
 * reference. The rows are written only while the file is missing, so a change to the list does not
 * reach a table that already exists.
 */
#include "annual/wizards/TabelaDS.h"

#include "annual/wizards/TabelaProgramu.h"
#include "runtime/Value.h"
#include "runtime/dbf/DbfTable.h"
#include "suite/functions/tables/TableDictionary.h"

namespace kl::ds {

namespace {

const QString nazwaTabeli = QStringLiteral("DS");
// The longest group title is well below this.
constexpr int DlugoscNazwy = 130;
// The longest unit, "rodzina (-ny)", has 13 characters and fits.
constexpr int DlugoscJM = 15;

// These constants are set up with this file's other globals, so call wykaz() from running code and
// not from another file's static initialiser, which may run earlier.
const QString m2 = QStringLiteral("m2");
const QString dm3 = QStringLiteral("dm3");
const QString szt = QStringLiteral("szt.");
const QString rodziny = QStringLiteral("rodzina (-ny)");

// A group title or a sub-heading: no code, no unit.
Wiersz naglowek(const QString &nazwa)
{
    // An empty DZIAL marks the row as a title; a reader of the table can tell the three kinds of
    // row apart by that field alone: empty, "-" or a two-digit code.
    return {QString(), nazwa, QString()};
}

Wiersz odstep()
{
    // The dash keeps a gap distinct from a title, whose code is empty, and the blank name and unit
    // leave nothing to show.
    return {QStringLiteral("-"), QString(), QString()};
}

} // namespace

const TableDefinition &definicja()
{
    // The lambda runs once, at the first call, and the language guarantees this even when several
    // threads call together.
    static const TableDefinition d = [] {
        TableDefinition t;
        t.name = nazwaTabeli;
        // The widths must hold every row of wykaz(): two characters are enough for "01" to "85"
        // and for "-". The filling code finds the fields by name, so a renamed field has to be
        // renamed in zapewnij() too.
        t.fields = {dbf::Field::text(QStringLiteral("DZIAL"), 2),
                    dbf::Field::text(QStringLiteral("NAZWA"), DlugoscNazwy),
                    dbf::Field::text(QStringLiteral("JM"), DlugoscJM)};
        // The table belongs to the data of one tax year and stays a file even when a server is in
        // use.
        t.yearTable = true;
        t.onSql = false;
        return t;
    }();
    return d;
}

const std::vector<Wiersz> &wykaz()
{
    // The order carries meaning, because a title applies to the rows that follow it. Names repeat:
    // "Rośliny ozdobne" is 01 under the glasshouses and 04 under the tunnels, so only the code
    // identifies a branch. The codes rise but leave gaps, as from 08 to 21, so they cannot be
    // computed from the row position.
    static const std::vector<Wiersz> w = {
        naglowek(QStringLiteral("01-12 Uprawy w szklarniach, tunelach foliowych ogrzewanych, uprawy grzybów, "
                                "roślin in vitro, hodowla entomofagów")),
        odstep(),
        naglowek(QStringLiteral("Szklarnie ogrzewane")),
        {QStringLiteral("01"), QStringLiteral("Rośliny ozdobne"), m2},
        {QStringLiteral("02"), QStringLiteral("Rośliny pozostałe"), m2},
        {QStringLiteral("03"), QStringLiteral("Szklarnie nieogrzewane"), m2},
        naglowek(QStringLiteral("Tunele foliowe ogrzewane")),
        {QStringLiteral("04"), QStringLiteral("Rośliny ozdobne"), m2},
        {QStringLiteral("05"), QStringLiteral("Rośliny pozostałe"), m2},
        {QStringLiteral("06"), QStringLiteral("Uprawa grzybów i ich grzybni (powierzchnia uprawowa)"), m2},
        {QStringLiteral("07"), QStringLiteral("Uprawy roślin in vitro (powierzchnia półek)"), m2},
        {QStringLiteral("08"),
         QStringLiteral("Hodowla entomofagów (powierzchnia upraw roślin żywicielskich)"), m2},
        naglowek(QStringLiteral("01-21 Chów i hodowla bydła rzeźnego i mlecznego poza gospodarstwem rolnym")),
        {QStringLiteral("21"), QStringLiteral("Krowy"), szt},
        {QStringLiteral("22"), QStringLiteral("Cielęta"), szt},
        {QStringLiteral("23"), QStringLiteral("Pozostałe bydło rzeźne, z wyjątkiem opasów"), szt},
        naglowek(QStringLiteral("01-22 Chów i hodowla owiec i koni poza gospodarstwem rolnym")),
        {QStringLiteral("31"), QStringLiteral("Owce - chów i hodowla"), szt},
        {QStringLiteral("32"), QStringLiteral("Owce - tucz"), szt},
        {QStringLiteral("33"), QStringLiteral("Konie rzeźne"), szt},
        {QStringLiteral("34"), QStringLiteral("Konie hodowlane"), szt},
        naglowek(QStringLiteral("01-23 Chów i hodowla trzody chlewnej poza gospodarstwem rolnym")),
        {QStringLiteral("41"), QStringLiteral("Tuczniki"), szt},
        {QStringLiteral("42"), QStringLiteral("Prosięta i warchlaki"), szt},
        naglowek(QStringLiteral("01-24 Chów i hodowla drobiu")),
        naglowek(QStringLiteral("Drób rzeźny")),
        {QStringLiteral("51"), QStringLiteral("Kurczęta"), szt},
        {QStringLiteral("52"), QStringLiteral("Gęsi"), szt},
        {QStringLiteral("53"), QStringLiteral("Kaczki"), szt},
        {QStringLiteral("54"), QStringLiteral("Indyki"), szt},
        naglowek(QStringLiteral("Drób nieśny (stado reprodukcyjne)")),
        {QStringLiteral("55"), QStringLiteral("Kury nieśne"), szt},
        {QStringLiteral("56"), QStringLiteral("Kury mięsne"), szt},
        {QStringLiteral("57"), QStringLiteral("Gęsi"), szt},
        {QStringLiteral("58"), QStringLiteral("Kaczki"), szt},
        {QStringLiteral("59"), QStringLiteral("Indyki"), szt},
        {QStringLiteral("60"), QStringLiteral("Drób nieśny - kury (produkcja jaj konsumpcyjnych)"), szt},
        naglowek(QStringLiteral("Wylęgarnie drobiu")),
        {QStringLiteral("61"), QStringLiteral("Kurczęta"), szt},
        {QStringLiteral("62"), QStringLiteral("Gęsi"), szt},
        {QStringLiteral("63"), QStringLiteral("Kaczki"), szt},
        {QStringLiteral("64"), QStringLiteral("Indyki"), szt},
        naglowek(QStringLiteral("01-25 Pozostały chów i hodowla zwierząt")),
        naglowek(QStringLiteral("Zwierzęta futerkowe")),
        {QStringLiteral("71"), QStringLiteral("Lisy"), szt},
        {QStringLiteral("72"), QStringLiteral("Jenoty"), szt},
        {QStringLiteral("73"), QStringLiteral("Norki"), szt},
        {QStringLiteral("74"), QStringLiteral("Tchórze"), szt},
        {QStringLiteral("75"), QStringLiteral("Szynszyle"), szt},
        {QStringLiteral("76"), QStringLiteral("Nutrie"), szt},
        {QStringLiteral("77"), QStringLiteral("Króliki"), szt},
        naglowek(QStringLiteral("Zwierzęta laboratoryjne")),
        {QStringLiteral("78"), QStringLiteral("Szczury białe"), szt},
        {QStringLiteral("79"), QStringLiteral("Myszy białe"), szt},
        {QStringLiteral("80"), QStringLiteral("Jedwabniki (produkcja kokonów)"), dm3},
        odstep(),
        {QStringLiteral("81"), QStringLiteral("Pasieki"), rodziny},
        {QStringLiteral("82"), QStringLiteral("Hodowla dżdżownic (powierzchnia łoża hodowlanego)"), m2},
        naglowek(QStringLiteral("Pozostała hodowla poza gospodarstwem rolnym")),
        {QStringLiteral("83"), QStringLiteral("Ryby akwariowe"), dm3},
        {QStringLiteral("84"), QStringLiteral("Psy rasowe"), szt},
        {QStringLiteral("85"), QStringLiteral("Koty rasowe"), szt},
    };
    return w;
}

bool zapewnij(QString *bladOpis)
{
    return tabeleprogramu::zapewnij(
        definicja(),
        [](dbf::DbfTable &t, QString *why) {
            // The positions are looked up once, before the loop, since they are the same for every
            // record.
            const int dzial = t.fieldIndex(u"DZIAL");
            const int nazwa = t.fieldIndex(u"NAZWA");
            const int jm = t.fieldIndex(u"JM");
            for (const Wiersz &w : wykaz()) {
                // The short-circuit order matters: the record must be appended before its fields
                // are put, and the first failed step stops the others, so lastError() is read
                // straight after the step that failed.
                if (!t.append() || !t.put(dzial, Value(w.dzial)) || !t.put(nazwa, Value(w.nazwa)) ||
                    !t.put(jm, Value(w.jm))) {
                    *why = t.lastError();
                    // Returning false makes the shared builder delete its temporary file, so a
                    // partly filled list never takes the table's name.
                    return false;
                }
            }
            return true;
        },
        bladOpis);
}

} // namespace kl::ds
