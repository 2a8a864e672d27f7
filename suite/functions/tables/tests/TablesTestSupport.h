/*
 * Sets up a firm of DBF tables in a temporary folder and collects query results for the tests to
 * compare. Constructing a DbfFirm declares the two tables, copies the fixture files and makes a
 * FirmContext current. XQL, OTWORZZBIOR and the other free functions then work on that context, so
 * one has to be current before queryRows is called.
 */
#pragma once

#include "runtime/workarea/tests/WorkAreaTestSupport.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableDictionary.h"
#include "suite/functions/tables/Xql.h"

#include <QDir>
#include <QTemporaryDir>

namespace kl::test {

// KLIENT (a year table with two NTX orders) and KURS (one table for all
// years, with the tags of its CDX file) as the fixture files lay them out.
inline void declareFixtureTables()
{
    TableDefinition klient;
    klient.name = QStringLiteral("KLIENT");
    klient.fields = {dbf::Field::number("ID", 6), dbf::Field::text("NAZWA", 40),
                     dbf::Field::text("NIP", 10), dbf::Field::number("SALDO", 14, 2),
                     dbf::Field::date("DATA"),    dbf::Field::logical("AKTYWNY"),
                     dbf::Field::memo("UWAGI")};
    // Each NTX order is a file of its own, named last; the KURS tags leave that name empty, as
    // both are in kurs.cdx.
    klient.indexes = {{"KLIENT_N", "UPPER(NAZWA)", {}, false, false, "klient_n.ntx"},
                      {"KLIENT_P", "NIP", {}, false, false, "klient_p.ntx"}};
    TableDefinition kurs;
    kurs.name = QStringLiteral("KURS");
    kurs.fields = {dbf::Field::text("WALUTA", 3), dbf::Field::date("DATA"), dbf::Field::number("KURS", 12, 6),
                   dbf::Field::text("TABELA", 20), dbf::Field::memo("OPIS")};
    // The rate for USD on 5 January 2024 has the key USD20240105, so one currency's rates lie
    // together in date order.
    kurs.indexes = {{"WALDATA", "WALUTA + DTOS(DATA)", {}, false, false, {}},
                    {"DATA", "DTOS(DATA)", {}, false, false, {}}};
    kurs.yearTable = false;
    kurs.memo = dbf::MemoKind::Fpt;
    QString error;
    EXPECT_TRUE(TableDictionary::instance().add(klient, &error)) << error.toStdString();
    EXPECT_TRUE(TableDictionary::instance().add(kurs, &error)) << error.toStdString();
}

// A firm folder for 2024 holding copies of the fixture tables, made the
// current firm.
class DbfFirm {
public:
    explicit DbfFirm(const QString &sqlServer = QString(), int firmId = 1)
    {
        // The dictionary outlives the firm and a test may have widened a definition; adding the
        // tables again puts the fixture layout back.
        declareFixtureTables();
        QDir root(m_dir.path());
        root.mkpath(QStringLiteral("2024"));
        root.mkpath(QStringLiteral("Tabele"));
        copy({"klient.dbf", "klient.dbt", "klient_n.ntx", "klient_p.ntx"}, root.filePath("2024"));
        copy({"kurs.dbf", "kurs.fpt", "kurs.cdx"}, root.filePath("Tabele"));
        FirmContext::Settings s;
        s.root = m_dir.path();
        s.year = 2024;
        s.firmId = firmId;
        s.sqlServer = sqlServer;
        // Kept short, since a test of FORCERECLOCK on a held record waits this long.
        s.lockWait = std::chrono::milliseconds(200);
        m_firm = std::make_unique<FirmContext>(s);
        FirmContext::setCurrent(m_firm.get());
    }
    ~DbfFirm()
    {
        m_firm.reset();
        FirmContext::setCurrent(nullptr);
    }
    FirmContext &firm() { return *m_firm; }
    QString path(const QString &relative) const { return QDir(m_dir.path()).filePath(relative); }

private:
    static void copy(const QStringList &names, const QString &folder)
    {
        for (const QString &name : names) {
            const QString target = QDir(folder).filePath(name);
            EXPECT_TRUE(QFile::copy(QStringLiteral(KL_SHARED_DIR "/fixtures/dbf/") + name, target));
            // QFile::copy carries the permissions over, so read-only fixtures would give copies
            // the tests could not write.
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    // Declared before m_firm, so the folder is removed only after the context is gone.
    QTemporaryDir m_dir;
    std::unique_ptr<FirmContext> m_firm;
};

// The rows an XQLNEXT loop visits, each as its values of the named fields.
inline std::vector<ValueList> queryRows(const QString &query, const ValueList &values,
                                        const QStringList &fields)
{
    std::vector<ValueList> rows;
    // False means no rows or a refused query; only XQLERROR tells them apart. Either way there is
    // nothing to close.
    if (!XQL(query, values))
        return rows;
    // The cap ends a loop that would not end by itself; a longer result comes back cut to 1000
    // rows.
    while (XQLNEXT() && rows.size() < 1000) {
        WorkArea *area = FirmContext::current()->areas().current();
        ValueList row;
        for (const QString &f : fields)
            row.push_back(area->get(QStringView(f)));
        rows.push_back(row);
    }
    XQLCLOSE();
    return rows;
}

} // namespace kl::test
