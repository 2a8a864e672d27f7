#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

#include <chrono>
#include <optional>

namespace kl {

// Where the rows of a RowsWorkArea go back to: a server table whose rows
// are known by their ID. Every call names the table and says in *error why
// it failed.
class KL_EXPORT RowStore {
public:
    enum class Lock { Locked, Busy, Failed };

    virtual ~RowStore();
    virtual bool update(const QString &table, qint64 id, const QString &column, const Value &value,
                        QString *error) = 0;
    // A new row with the columns' blank values; its ID, or nullopt.
    virtual std::optional<qint64> insert(const QString &table, QString *error) = 0;
    virtual bool remove(const QString &table, qint64 id, QString *error) = 0;
    // The row's values in the work area's column order, nullopt when there
    // is no such row (error empty) or the read failed.
    virtual std::optional<ValueList> fetch(const QString &table, qint64 id, QString *error) = 0;
    // wait 0: one attempt; negative: as long as it takes.
    virtual Lock lock(const QString &table, qint64 id, std::chrono::milliseconds wait, const void *owner,
                      QString *error) = 0;
    virtual bool unlock(const QString &table, qint64 id, const void *owner, QString *error) = 0;
    virtual bool isLocked(const QString &table, qint64 id, const void *owner) const = 0;
};

} // namespace kl
