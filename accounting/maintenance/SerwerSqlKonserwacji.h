#pragma once

#include "runtime/Export.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace kl::wertola {

// What the database maintenance asks of the program's SQL manager
// (oSqlManager), over the SQL server of the open firm. The default works on
// FirmContext::current(): the firm's data are on SQL when the firm has a
// server, the tables on it are the dictionary's tables it keeps there.
class KL_EXPORT SerwerSqlKonserwacji {
public:
    virtual ~SerwerSqlKonserwacji();

    // Whether the firm's tables are configured for an SQL server.
    virtual bool isSqlConfigured();
    // Upper-case names of the tables the SQL configuration covers.
    virtual QStringList allTables();
    // Upper-case names of the tables held on the server, in order.
    virtual QStringList aTable();
    // Appends a name to aTable (the caller then moves and saves it).
    virtual void dodajDoATable(const QString &nazwa);
    // The tables are moved to the server: made there from their definitions.
    virtual bool updateSQL(bool lQueit, const QStringList &tabele);
    // Stores the configuration with the extended aTable.
    virtual bool save();
    // The server table gets the columns of its definition it lacks.
    virtual bool StructureUpdate(const QString &tabela, bool lQueit);
    // The table's SQL structure is generated into the SQL script folder.
    virtual bool generateStructure(const QString &tabela);
    // The server-side functions the program uses exist.
    virtual bool CreateFunctions(bool lQueit);
    // Empty when the server answers; otherwise the failure's text as shown
    // to the user.
    virtual QString Connect(bool lCichy);
    // The SQL configuration window, opened; null when the program offers
    // none.
    virtual QWidget *edytuj();

    // The folder the structures are generated into.
    static QString katalogSkryptow();
    // The SQL configuration window the program installs for edytuj; none
    // until then.
    static std::function<QWidget *()> &oknoKonfiguracji();

protected:
    QStringList m_dodane;
};

// The maintenance's SQL manager; the default is made on first use, tests
// install their own.
KL_EXPORT std::shared_ptr<SerwerSqlKonserwacji> &serwerSqlKonserwacji();

} // namespace kl::wertola
