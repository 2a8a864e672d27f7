#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"
#include "runtime/Value.h"
#include "runtime/dbf/Field.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace kl::dbf {

class TableListener;

enum class Share {
    Shared,    // other handles and processes may open the table too; writes need locks
    Exclusive, // no one else has it open; locks are not needed, writes are buffered
};

struct OpenMode {
    Share share = Share::Shared;
    bool readOnly = false;
};

// One open .dbf table (dBase III / Clipper / FoxPro layout) with its memo
// file, positioned on one record at a time, as an xBase work area sees it.
//
// Fields are numbered from 0. Record numbers from 1; moving past the last
// record gives the phantom record recordCount()+1 (eof()), whose fields read
// blank and which cannot be written.
//
// Failures do not throw: the call returns false (or an undefined value) and
// lastError() says what failed, in which file.
//
// Shared mode: every record is read from the file when it becomes current; a
// record is written only while this handle holds its lock (or the file
// lock), and it reaches the file when the handle leaves it, flushes, unlocks
// it or closes. Locks lie at the Clipper offsets (see ByteRangeLock.h).
// Exclusive and read-only handles read the records through a mapping of the
// file where the system allows one, else ahead in large blocks while reading
// in order. A read-only shared handle sees others' appends after refresh()
// (and, reading in blocks, their changes too). An exclusive handle also
// keeps appended records in memory and writes the header once,
// at flush(), after the records. While open, a handle keeps the other kind
// out: no shared handle opens beside an exclusive writer and vice versa.
class KL_EXPORT DbfTable {
public:
    struct Result {
        std::unique_ptr<DbfTable> table;
        QString error;
        explicit operator bool() const { return table != nullptr; }
    };

    // Makes a new, empty table (and its memo file when a field is M),
    // replacing any table of that name nobody has open, and opens it.
    static Result create(const QString &path, const std::vector<Field> &fields, MemoKind memo = MemoKind::Dbt,
                         OpenMode mode = {Share::Exclusive, false});
    // Opens a table and its memo file, positioned on record 1.
    static Result open(const QString &path, OpenMode mode = {});

    ~DbfTable();
    DbfTable(const DbfTable &) = delete;
    DbfTable &operator=(const DbfTable &) = delete;

    // Writes what is pending and lets the files go. Called by the destructor.
    bool close();
    bool isOpen() const;

    const QString &path() const;
    QString memoPath() const; // empty without a memo file
    MemoKind memoKind() const;
    uint8_t version() const;
    QDate lastUpdate() const; // as the header said when opened
    bool isShared() const;
    bool isReadOnly() const;
    int headerLength() const;
    int recordLength() const;
    QString lastError() const;

    // Structure
    int fieldCount() const;
    const Field &field(int i) const;
    const std::vector<Field> &fields() const;
    // Case-insensitive; -1 when there is no such field.
    int fieldIndex(QStringView name) const;

    // Position
    int64_t recordCount() const; // shared: as last read (refresh(), goTo past it, appends)
    int64_t recNo() const;
    bool eof() const;
    // Leaves the current record (writing it when changed) and reads `recno`;
    // false for a number outside 1..recordCount() (now on the phantom record)
    // or when a write or read failed (lastError() is then set).
    bool goTo(int64_t recno);
    // Shared and read-only handles: reads the record count again, forgets
    // what was read ahead and reads the current record again unless this
    // handle has changed it.
    bool refresh();

    // Values of the current record
    // A memo that cannot be read gives an undefined value and lastError().
    Value get(int i) const;
    // Texts are cut to the field's width. A value of another kind than the
    // field's, or a number too wide for it, is refused and the record stays
    // as it was: an amount is never written as asterisks. Memo texts are
    // stored at once; the record when the handle leaves it.
    bool put(int i, const Value &value);
    bool isDeleted() const;
    bool setDeleted(bool deleted);
    // The field's bytes as they stand in the record (text in code page 852,
    // numbers as ASCII): for scans and index keys.
    std::string_view rawField(int i) const;
    // The whole record, the deleted flag first.
    std::string_view recordBytes() const;
    // An N, F or I field as an exact number without going through text.
    Decimal number(int i) const;

    // Records
    // A new blank record at the end, which becomes current. In shared mode it
    // is written to the file at once and locked (as Clipper's APPEND BLANK).
    bool append();
    // The same, and the new record is locked in every mode.
    bool appendLocked();
    // Writes the current record and buffered appends to the system, and the
    // header where needed (survives the program's death).
    bool flush();
    // flush(), then waits for the disk in the order that survives a power cut.
    bool commit();
    // Exclusive only: drops the deleted records, and all records. Memo texts
    // of the remaining records stay where they are.
    bool pack();
    bool zap();

    // Locks (shared mode; exclusive handles always succeed)
    bool lockRecord(int64_t recno);
    // Waits up to `timeout` for another holder to let go (negative: no limit).
    bool lockRecordWait(int64_t recno, std::chrono::milliseconds timeout);
    bool unlockRecord(int64_t recno);
    bool lockFile(std::chrono::milliseconds timeout = std::chrono::milliseconds(0));
    bool unlockAll();
    // Shared handles: keeps others' appends out (the header lock) until
    // unlockAppends(), so that the record count and the indexes kept on the
    // table agree meanwhile; the count is read again. Other handles need
    // nothing of it.
    bool lockAppends();
    void unlockAppends();
    bool isLocked(int64_t recno) const; // by this handle
    bool hasFileLock() const;
    std::vector<int64_t> lockedRecords() const;

    // Observers of appends and changes (not owned; remove before deleting).
    void addListener(TableListener *listener);
    void removeListener(TableListener *listener);

private:
    struct Private;
    explicit DbfTable(std::unique_ptr<Private> d);
    bool fail(const QString &message) const;
    // Clears the last error; false when the table is closed.
    bool ready() const;
    bool readyForMaintenance(const char *what) const;
    bool leaveRecord();
    bool loadCurrent();
    bool canWrite(const char *what) const;
    bool canLock() const;
    bool lockAndReload(int64_t recno, std::chrono::milliseconds wait);

    std::unique_ptr<Private> d;
};

} // namespace kl::dbf
