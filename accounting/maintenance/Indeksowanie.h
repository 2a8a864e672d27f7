#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QList>
#include <QString>

#include <memory>

namespace kl {
class SQLMANAGER;
}

namespace kl::wertola {

// The program's SQL manager (oSqlManager): empty until the maintenance makes
// it.
KL_EXPORT std::shared_ptr<SQLMANAGER> &oSqlManager();

// The database maintenance of the open firm: its work runs inside the
// creation. For each chosen year it brings the tables of the dictionary up
// to their structure and rebuilds their indexes, under the progress window
// "Indeksowanie bazy danych"; then, when asked, it takes the automatic
// archive of the firm root. Failures are reported to the user here.
class KL_EXPORT Indeksowanie {
public:
    // lata: an array of years or one year; empty: the firm's available years.
    // start: handed to the start step, unused. lQuick skips the structure
    // update, the data conversion and the automatic archive.
    explicit Indeksowanie(const Value &lata = {}, const Value &lAutomatycznaArchiwizacja = {},
                          const Value &start = {}, const Value &lQuick = {});

    // The years that were maintained, ascending.
    QList<int> lata() const { return m_lata; }
    // Whether every year went through without a failure.
    bool powiodlo() const { return m_powiodlo; }
    // The path of the automatic archive taken, empty when none.
    QString archiwum() const { return m_archiwum; }

private:
    QList<int> m_lata;
    bool m_powiodlo = true;
    QString m_archiwum;
};

} // namespace kl::wertola
