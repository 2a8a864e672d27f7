/*
 * Lets a test run the maintenance, whole or step by step, against a throw-away firm while
 * process-wide state is swapped out and put back. KonserwacjaTest replaces the application,
 * options, quit handler and table dictionary in SetUp, so a derived fixture must call that before
 * declaring tables. Definitions made by tabela() enter the dictionary through deklaruj(), which
 * notes their names for TearDown. KrokiKonserwacji opens single steps on years and flags set by
 * hand, and NagrywajacySerwerSql turns the calls made to the SQL manager into text lines that can
 * be compared in order.
 */
#pragma once

// What the tests of the maintenance run share: a firm root with the program
// folder beside it, tables the test declares, the program's version, the
// options, a recorder of the program's end, and a view of the run's steps.

#include "TestowyKorzen.h"

#include "accounting/maintenance/Indeksowanie.h"
#include "accounting/maintenance/SerwerSqlKonserwacji.h"
#include "runtime/dbf/DbfTable.h"
#include "suite/application/APLIKACJA.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/options/OPCJERDZENIA.h"
#include "suite/functions/ScriptedDialogs.h"
#include "suite/functions/tables/DictionaryTables.h"
#include "suite/functions/tables/TableDictionary.h"
#include "suite/functions/tables/TableFunctions.h"
#include "suite/functions/tables/Xql.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTimer>
#include <QWidget>

namespace kl::wertola::test {

// The steps of a run, one at a time, on members the test sets.
class KrokiKonserwacji : public Indeksowanie {
public:
    // BezStartu chooses the constructor that does not start the run. The others carry it out
    // before they return, which would leave no step to call on its own.
    KrokiKonserwacji() : Indeksowanie(BezStartu{}) {}

    using Indeksowanie::OczyszczaniePlikowTymczasowych;
    using Indeksowanie::SprawdzaniePlikowBazyDanych;
    using Indeksowanie::SprawdzanieWersjiBazyDanych;
    using Indeksowanie::TestowaniePolaczenia;
    using Indeksowanie::TworzeniePlikowIndeksowych;
    using Indeksowanie::UaktualnienieStrukturyBazyDanych;
    using Indeksowanie::UsuwaniePlikowIndeksowych;
    using Indeksowanie::UsuwaniePlikowUaktualnien;
    using Indeksowanie::UzupelnienieDanych;
    using Indeksowanie::ZarejestrowanieLeniwychTabel;

    // The count is derived from the list so that the two cannot disagree. The years to index are
    // taken as they are, without a check that they occur among the firm's years.
    void ustawLata(const QList<int> &lata, const QList<int> &indeksowane)
    {
        m_aLata = lata;
        m_nLata = int(lata.size());
        m_aLataIndeksowane = indeksowane;
    }
    void ustawSzybki(bool szybki) { m_lQuick = szybki; }
    void otworzOkno(int kroki)
    {
        // A second call destroys the window before it, so a pointer taken earlier from okno() must
        // not be used afterwards.
        oOkno = std::make_unique<OKNOPOSTEPU>(kroki, QStringLiteral("Indeksowanie"));
    }
    OKNOPOSTEPU *okno() const { return oOkno.get(); }
    bool daneNowsze() const { return m_lDaneNowsze; }
    bool zakonczono() const { return m_zakonczono; }
    const QStringList &bledy() const { return m_bledy; }
};

// An SQL manager that records what the run asks of it.
class NagrywajacySerwerSql : public SerwerSqlKonserwacji {
public:
    bool skonfigurowany = true;
    QStringList wszystkie;
    QStringList naSerwerze;
    QString bladPolaczenia;
    bool dajOkno = false;
    QStringList wywolania;

    bool isSqlConfigured() override { return skonfigurowany; }
    QStringList allTables() override { return wszystkie; }
    QStringList aTable() override { return naSerwerze; }
    void dodajDoATable(const QString &n) override
    {
        // The table joins the list that aTable() returns, so a later step sees it as being on the
        // server.
        naSerwerze << n;
        wywolania << QStringLiteral("aTable+") + n;
    }
    bool updateSQL(bool cichy, const QStringList &t) override
    {
        // Flags are written as 1 or 0 and the tables joined by commas: a quiet update of TJEDNA
        // and TROCZNA reads "updateSQL(1,TJEDNA,TROCZNA)".
        wywolania << QStringLiteral("updateSQL(%1,%2)").arg(cichy).arg(t.join(QLatin1Char(',')));
        return true;
    }
    bool save() override
    {
        wywolania << QStringLiteral("save");
        return true;
    }
    bool StructureUpdate(const QString &t, bool cichy) override
    {
        wywolania << QStringLiteral("StructureUpdate(%1,%2)").arg(t).arg(cichy);
        return true;
    }
    bool generateStructure(const QString &t) override
    {
        wywolania << QStringLiteral("generateStructure(%1)").arg(t);
        return true;
    }
    bool CreateFunctions(bool cichy) override
    {
        wywolania << QStringLiteral("CreateFunctions(%1)").arg(cichy);
        return true;
    }
    QString Connect(bool) override
    {
        wywolania << QStringLiteral("Connect");
        return bladPolaczenia;
    }
    // The configuration window, shown, that the user closes at once.
    QWidget *edytuj() override
    {
        wywolania << QStringLiteral("edytuj");
        if (!dajOkno)
            return nullptr;
        auto *okno = new QWidget;
        okno->show();
        // The window has no parent and deletes itself once control is back in an event loop. The
        // caller must not delete it, nor use the pointer after that.
        QTimer::singleShot(0, [okno] { delete okno; });
        return okno;
    }
};

// Every field is text of width 20. The one index is keyed on NAZWA, so a list passed as pola has
// to contain that field.
inline TableDefinition tabela(const QString &nazwa, bool roczna, QStringList pola = {QStringLiteral("NAZWA")})
{
    TableDefinition t;
    t.name = nazwa;
    t.memo = dbf::MemoKind::None;
    t.yearTable = roczna;
    for (const QString &p : pola)
        t.fields.push_back(dbf::Field::text(p, 20));
    OrderDefinition o;
    o.tagName = QStringLiteral("NAZWA");
    o.keyExpression = QStringLiteral("NAZWA");
    t.indexes = {o};
    return t;
}

class KonserwacjaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Ends with a slash because paths are made by appending to it directly.
        publiczne().KatalogRdzenia = k.sciezka(QStringLiteral("Program/Rdzen/WL/"));
        m_wersja = oApp();
        oApp() = std::make_shared<APLIKACJA>(QStringLiteral("3.1.0"));
        Opcje() = std::make_shared<OPCJERDZENIA>(k.sciezka(QStringLiteral("Opcje.ini")));
        // The exit code goes to koniec and the test process lives on. The handler holds this
        // fixture's pointer, so TearDown has to take it out.
        ustawAPPQUIT([this](int kod) { koniec << kod; });
        XDLRESETLAZY();
        // The run walks the whole dictionary: it holds only the tables the
        // test declares, the others' come back afterwards.
        TableDictionary &slownik = TableDictionary::instance();
        for (const QString &n : slownik.names()) {
            // The definition is copied before the name is removed, as find() gives only a pointer
            // into the dictionary.
            m_zachowane.push_back(*slownik.find(n));
            slownik.remove(n);
        }
    }
    void TearDown() override
    {
        // The test's tables go first and the kept ones come back after them. In the other order a
        // test table sharing its name with a program's table would take the restored one away.
        for (const QString &n : m_tabele)
            TableDictionary::instance().remove(n);
        for (const TableDefinition &t : m_zachowane)
            TableDictionary::instance().add(t);
        k.firma().areas().closeAll();
        // Replaces whatever manager the test put in, such as a recording one, so that the next
        // test starts with the ordinary one.
        serwerSqlKonserwacji() = std::make_shared<SerwerSqlKonserwacji>();
        Opcje().reset();
        oApp() = m_wersja;
        ustawAPPQUIT({});
        XDLRESETLAZY();
        DIAGNOSTYKA().wlacz(false);
        DIAGNOSTYKA().wyczysc();
    }

    void deklaruj(const TableDefinition &t)
    {
        QString blad;
        ASSERT_TRUE(TableDictionary::instance().add(t, &blad)) << blad.toStdString();
        // Declaring a name again replaces its definition, which is how tests give a table a new
        // column; the name is noted once.
        if (!m_tabele.contains(t.name))
            m_tabele << t.name;
    }
    // The three kinds of table the maintenance tells apart: TROCZNA of every
    // year, TJEDNA of the firm, and the temporary TTYMCZAS.
    void deklarujTrzyRodzaje(bool tymczasowaRoczna)
    {
        deklaruj(tabela(QStringLiteral("TROCZNA"), true));
        deklaruj(tabela(QStringLiteral("TJEDNA"), false));
        TableDefinition tymczasowa = tabela(QStringLiteral("TTYMCZAS"), tymczasowaRoczna);
        tymczasowa.isTemporaryTable = true;
        deklaruj(tymczasowa);
    }
    // A table file with these rows (its NAZWA field), the structure given.
    void utworzPlik(const QString &sciezka, const TableDefinition &t, const QStringList &nazwy)
    {
        QDir().mkpath(QFileInfo(sciezka).absolutePath());
        auto r = dbf::DbfTable::create(sciezka, t.fields, dbf::MemoKind::None);
        ASSERT_TRUE(r) << r.error.toStdString();
        // Values go into field 0, so NAZWA must be the first field of the structure.
        for (const QString &n : nazwy) {
            ASSERT_TRUE(r.table->append());
            ASSERT_TRUE(r.table->put(0, Value(n)));
        }
        ASSERT_TRUE(r.table->close());
    }
    // Reads in record order, without an index. A file that cannot be opened gives "(brak)", which
    // keeps it apart from an empty table's empty list.
    QStringList nazwyWPliku(const QString &sciezka)
    {
        QStringList wynik;
        auto t = dbf::DbfTable::open(sciezka);
        if (!t)
            return {QStringLiteral("(brak)")};
        const int pole = t.table->fieldIndex(u"NAZWA");
        for (int64_t r = 1; r <= t.table->recordCount(); ++r)
            if (t.table->goTo(r))
                wynik << t.table->get(pole).text().trimmed();
        return wynik;
    }
    int polaPliku(const QString &sciezka)
    {
        auto t = dbf::DbfTable::open(sciezka);
        // -1 stands for a file that cannot be opened, so it never equals an expected number of
        // fields.
        return t ? int(t.table->fields().size()) : -1;
    }
    QString rok(int r, const QString &plik = {}) const
    {
        // The root ends with a slash: rok(2023) gives the year's folder without one, and rok(2023,
        // "a.dbf") gives "2023/a.dbf" under the root.
        return k.korzen() + QString::number(r) + (plik.isEmpty() ? QString() : QLatin1Char('/') + plik);
    }

    TestowyKorzen k;
    ScriptedDialogs dialogi;
    QList<int> koniec;
    QStringList m_tabele;
    std::vector<TableDefinition> m_zachowane;
    std::shared_ptr<APLIKACJA> m_wersja;
};

} // namespace kl::wertola::test
