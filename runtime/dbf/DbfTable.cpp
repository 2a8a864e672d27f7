/*
 * Keeps one record of a DBF file in memory and carries reads, changes, appends and locks through
 * it. Changes go into the buffer only; leaveRecord writes it and tells the listeners, and goTo,
 * flush, commit, unlockRecord and unlockAll run it first. Past the last record stands the phantom,
 * a blank record that can be read but not written. A shared handle must hold a record's lock
 * before changing it and looks up the record count anew where others may have appended; an
 * exclusive one needs neither.
 */
#include "runtime/dbf/DbfTable.h"

#include "runtime/CodePage.h"
#include "runtime/dbf/ByteRangeLock.h"
#include "runtime/dbf/FieldCodec.h"
#include "runtime/dbf/FileIo.h"
#include "runtime/dbf/MemoFile.h"
#include "runtime/dbf/RecordFile.h"
#include "runtime/dbf/RecordLocks.h"
#include "runtime/dbf/TableHeader.h"
#include "runtime/dbf/TableListener.h"

#include <QFile>

#include <algorithm>
#include <unistd.h>

namespace kl::dbf {

// The state behind one handle. After close, fd is -1 and records, memo and locks are null, so
// methods must check isOpen or ready before reaching through them; memo is also null when the
// table has no memo field.
struct DbfTable::Private {
    QString path;
    OpenMode mode;
    TableHeader header;
    int fd = -1;
    std::unique_ptr<RecordFile> records;
    std::unique_ptr<MemoFile> memo;
    std::unique_ptr<RecordLocks> locks;
    std::vector<char> current;  // the record as this handle sees it now
    std::vector<char> original; // while dirty: as it was read or last written
    std::vector<char> blank;
    int64_t recno = 0;
    bool dirty = false;    // current differs from the file
    bool appended = false; // appended by this handle, listeners not told yet
    std::vector<TableListener *> listeners;
    mutable QString error;

    bool exclusive() const { return mode.share == Share::Exclusive; }
    // Measured against the count as known now: with 10 records the phantom is 11, and once a
    // refreshed count reaches 11 the same recno names a real record.
    bool onPhantom() const { return recno < 1 || recno > records->count(); }
    // Throws away unsaved changes, so they must go through leaveRecord first unless they are meant
    // to be lost. Copying blank also gives current its full length, which the first read into it
    // relies on.
    void toPhantom()
    {
        recno = records->count() + 1;
        current = blank;
        dirty = appended = false;
    }
    // Keeps the bytes before the first change, for the listeners.
    void keepOriginal()
    {
        // Must run before the bytes change and before dirty is set; a second change to the same
        // record then keeps the first copy.
        if (!dirty)
            original = current;
    }
};

namespace {

// "KLIENT.DBF" keeps its memo in "KLIENT.DBT", "klient.dbf" in "klient.dbt".
QStringList memoCandidates(const QString &path, MemoKind kind)
{
    // The preferred name comes first, since create makes that one: "A.DBF" gives "A.DBT" then
    // "A.dbt", while "a.Dbf" gives "a.dbt" then "a.DBT". A path without the .dbf ending gets the
    // extension added to it.
    QString base = path;
    bool upper = false;
    if (path.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive)) {
        upper = path.endsWith(QLatin1String(".DBF"));
        base.chop(4);
    }
    const QString ext = kind == MemoKind::Fpt ? QStringLiteral(".fpt") : QStringLiteral(".dbt");
    return upper ? QStringList{base + ext.toUpper(), base + ext}
                 : QStringList{base + ext, base + ext.toUpper()};
}

const Field &noField()
{
    static const Field none;
    return none;
}

} // namespace

DbfTable::DbfTable(std::unique_ptr<Private> p) : d(std::move(p)) {}

// A failed last write goes unreported here; call close() first to learn of it.
DbfTable::~DbfTable()
{
    close();
}

bool DbfTable::fail(const QString &message) const
{
    d->error = message;
    return false;
}

bool DbfTable::ready() const
{
    d->error.clear();
    return isOpen() || fail(QStringLiteral("the table is closed"));
}

DbfTable::Result DbfTable::create(const QString &path, const std::vector<Field> &fields, MemoKind memo,
                                  OpenMode mode)
{
    Result r;
    auto header = TableHeader::layout(fields, memo, &r.error);
    if (!header) {
        r.error = QStringLiteral("%1: cannot create the table: %2").arg(path, r.error);
        return r;
    }
    if (QFile::exists(path)) {
        // Replacing a table under another program's feet would leave it
        // writing into a file no one sees any more.
        QString ignored;
        const int fd = openFile(path, true, &ignored);
        if (fd >= 0) {
            // The write lock clashes with the use lock of any open handle, reader or writer, in
            // this process too. It is a probe only, gone once the descriptor is closed. Just Busy
            // stops the creation; a file that could not be opened or locked is left to
            // replaceFile.
            const LockResult use = tryLockBytes(fd, lockLayout::UseByte, 1, true);
            ::close(fd);
            if (use == LockResult::Busy) {
                r.error =
                    QStringLiteral("%1: cannot create the table: it is in use by another program").arg(path);
                return r;
            }
        }
    }
    const MemoKind kind = TableHeader::memoKindOf(header->version);
    // The memo file goes first, so that a new table file does not appear without the memo open()
    // will look for.
    if (kind != MemoKind::None) {
        const QString memoPath = memoCandidates(path, kind).first();
        const QByteArray empty = MemoFile::emptyFile(kind);
        if (!replaceFile(memoPath, empty.constData(), size_t(empty.size()), &r.error))
            return r;
    }
    QByteArray bytes = header->bytes();
    bytes.append(TableHeader::EndOfFile);
    if (!replaceFile(path, bytes.constData(), size_t(bytes.size()), &r.error))
        return r;
    return open(path, mode);
}

// Takes the use lock, reads the header, finds the memo file and ends on record 1. Once the
// descriptor is open, each failure goes through refuse, which closes it; a table handed out owns
// it until close().
DbfTable::Result DbfTable::open(const QString &path, OpenMode mode)
{
    Result r;
    const bool exclusive = mode.share == Share::Exclusive;
    const int fd = openFile(path, !mode.readOnly, &r.error);
    if (fd < 0)
        return r;
    auto refuse = [&](const QString &message) {
        ::close(fd);
        r.error = message;
        return std::move(r);
    };

    // A read-only descriptor can hold only a read lock: a read-only
    // exclusive handle keeps out exclusive writers, not shared ones.
    QString why;
    // Locked before the header is read, so an exclusive writer cannot be changing it meanwhile,
    // and held until close().
    switch (tryLockBytes(fd, lockLayout::UseByte, 1, exclusive && !mode.readOnly, &why)) {
    case LockResult::Locked:
        break;
    case LockResult::Busy:
        return refuse(
            exclusive ? QStringLiteral("%1: the table is in use by another program").arg(path)
                      : QStringLiteral("%1: the table is opened exclusively by another program").arg(path));
    case LockResult::Failed:
        return refuse(QStringLiteral("%1: cannot lock: %2").arg(path, why));
    }

    char prologue[TableHeader::PrologueSize];
    int64_t got = readAt(fd, 0, prologue, sizeof prologue, path, &r.error);
    if (got < 0)
        return refuse(r.error);
    QByteArray headerBytes(prologue, qsizetype(got));
    if (got == TableHeader::PrologueSize) {
        // The header length is a 16-bit number, low byte first: bytes 0x61 0x01 give 97 + 256 =
        // 353. The casts keep a byte above 127 from turning negative.
        const int length = uint8_t(prologue[8]) | uint8_t(prologue[9]) << 8;
        if (length > got) {
            headerBytes.resize(length);
            got = readAt(fd, 0, headerBytes.data(), size_t(length), path, &r.error);
            if (got < 0)
                return refuse(r.error);
            headerBytes.truncate(qsizetype(got));
        }
    }
    auto header = TableHeader::parse(headerBytes.constData(), headerBytes.size(), path, &r.error);
    if (!header)
        return refuse(r.error);

    auto p = std::make_unique<Private>();
    p->path = path;
    p->mode = mode;
    p->fd = fd;
    p->records =
        std::make_unique<RecordFile>(fd, path, header->version, header->headerLength, header->recordLength,
                                     !mode.readOnly, exclusive || mode.readOnly);
    if (!p->records->refreshCount(&r.error))
        return refuse(r.error);
    p->locks = std::make_unique<RecordLocks>(fd, path);

    const bool hasMemo =
        std::any_of(header->fields.begin(), header->fields.end(), [](const Field &f) { return f.isMemo(); });
    if (hasMemo) {
        const MemoKind named = TableHeader::memoKindOf(header->version);
        QString found;
        MemoKind kind = MemoKind::None;
        // A version that names no memo kind leaves both open: the .dbt names are tried first, and
        // the first file that exists wins.
        for (MemoKind k :
             named == MemoKind::None ? std::vector{MemoKind::Dbt, MemoKind::Fpt} : std::vector{named}) {
            for (const QString &candidate : memoCandidates(path, k)) {
                if (found.isEmpty() && QFile::exists(candidate)) {
                    found = candidate;
                    kind = k;
                }
            }
        }
        if (found.isEmpty())
            return refuse(
                QStringLiteral("%1: the memo file %2 is missing")
                    .arg(path,
                         memoCandidates(path, named == MemoKind::None ? MemoKind::Dbt : named).first()));
        p->memo = MemoFile::open(found, kind, !mode.readOnly, !exclusive, &r.error);
        if (!p->memo)
            return refuse(r.error);
    }

    // The record that appends start from and the phantom shows: spaces, so the flag in byte 0 says
    // not deleted, then each field's own empty form.
    p->blank.assign(size_t(header->recordLength), ' ');
    for (const Field &f : header->fields)
        blankField(f, p->blank.data());
    p->header = std::move(*header);
    p->toPhantom();
    r.table.reset(new DbfTable(std::move(p)));
    // In an empty table this returns false and stays on the phantom, which does not make the
    // opening a failure.
    r.table->goTo(1);
    r.table->d->error.clear();
    return r;
}

bool DbfTable::close()
{
    if (d->fd < 0)
        return true;
    d->error.clear();
    bool ok = true;
    // Pending changes need the descriptor and records, so they are written before anything is
    // released. The handle closes even if that fails; false and lastError then tell of it.
    if (!d->mode.readOnly)
        ok = leaveRecord() && d->records->flush(false, &d->error);
    // Closing the descriptor drops every lock this handle holds.
    d->memo.reset();
    d->records.reset();
    d->locks.reset();
    ::close(d->fd);
    d->fd = -1;
    return ok;
}

bool DbfTable::isOpen() const
{
    return d->fd >= 0;
}
const QString &DbfTable::path() const
{
    return d->path;
}
QString DbfTable::memoPath() const
{
    return d->memo ? d->memo->path() : QString();
}
MemoKind DbfTable::memoKind() const
{
    return d->memo ? d->memo->kind() : MemoKind::None;
}
uint8_t DbfTable::version() const
{
    return d->header.version;
}
QDate DbfTable::lastUpdate() const
{
    return d->header.lastUpdate;
}
bool DbfTable::isShared() const
{
    return !d->exclusive();
}
bool DbfTable::isReadOnly() const
{
    return d->mode.readOnly;
}
int DbfTable::headerLength() const
{
    return d->header.headerLength;
}
int DbfTable::recordLength() const
{
    return d->header.recordLength;
}
QString DbfTable::lastError() const
{
    return d->error;
}

int DbfTable::fieldCount() const
{
    return int(d->header.fields.size());
}

const Field &DbfTable::field(int i) const
{
    return i >= 0 && i < fieldCount() ? d->header.fields[size_t(i)] : noField();
}

const std::vector<Field> &DbfTable::fields() const
{
    return d->header.fields;
}

// Spaces around the wanted name and its case do not matter: " name " finds NAME. The first match
// wins, and -1 means none.
int DbfTable::fieldIndex(QStringView name) const
{
    const QStringView wanted = name.trimmed();
    for (int i = 0; i < fieldCount(); ++i)
        if (QStringView(d->header.fields[size_t(i)].name).compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int64_t DbfTable::recordCount() const
{
    return d->records ? d->records->count() : 0;
}
int64_t DbfTable::recNo() const
{
    return d->recno;
}
bool DbfTable::eof() const
{
    return !d->records || d->onPhantom();
}

// Writes the pending record and tells the listeners. On failure dirty stays set, so the changes
// remain in the buffer, callers such as goTo refuse to move on, and the next call tries again.
bool DbfTable::leaveRecord()
{
    if (!d->dirty && !d->appended)
        return true;
    const std::string_view now(d->current.data(), d->current.size());
    const std::string_view before(d->original.data(), d->original.size());
    if (!d->appended && now == before) {
        // Written back as it was: nothing for the indexes.
        if (!d->records->write(d->recno, d->current.data(), &d->error))
            return false;
        d->dirty = false;
        return true;
    }
    // Each begin is matched by an end below, even when the write fails.
    for (TableListener *l : d->listeners)
        l->beginRecordWrite();
    // A record appended in exclusive mode but not changed since was already handed to RecordFile
    // as a blank; only the listeners still have to hear of it.
    const bool ok = !d->dirty || d->records->write(d->recno, d->current.data(), &d->error);
    if (ok) {
        for (TableListener *l : d->listeners) {
            if (d->appended)
                l->recordAppended(d->recno, now);
            else
                l->recordChanged(d->recno, before, now);
        }
        d->dirty = d->appended = false;
    }
    for (TableListener *l : d->listeners)
        l->endRecordWrite();
    return ok;
}

bool DbfTable::loadCurrent()
{
    // Overwrites the buffer, so recno must be in range and changes written already. After a failed
    // read the bytes cannot pass for that record, so the handle goes to the phantom.
    if (!d->records->read(d->recno, d->current.data(), &d->error)) {
        d->toPhantom();
        return false;
    }
    return true;
}

bool DbfTable::goTo(int64_t recno)
{
    if (!ready())
        return false;
    if (!leaveRecord())
        return false;
    // Only a shared handle asked for a record past the known count looks again: with 10 known,
    // goTo(11) finds one that another user has just added.
    if (recno > d->records->count() && !d->exclusive() && !d->records->refreshCount(&d->error))
        return false;
    // False without a message of its own: there is no such record, which callers can tell from a
    // failure by the empty lastError.
    if (recno < 1 || recno > d->records->count()) {
        d->toPhantom();
        return false;
    }
    d->recno = recno;
    return loadCurrent();
}

bool DbfTable::refresh()
{
    if (!ready())
        return false;
    if (d->exclusive())
        return true;
    if (!leaveRecord() || !d->records->refreshCount(&d->error))
        return false;
    // Ending on the phantom is a valid outcome of a refresh, unlike in goTo, hence true.
    if (d->recno < 1 || d->recno > d->records->count()) {
        d->toPhantom();
        return true;
    }
    return loadCurrent();
}

// An undefined result comes with lastError set, while a memo field without a block gives an empty
// text. On the phantom the bytes are those of the blank record.
Value DbfTable::get(int i) const
{
    d->error.clear();
    if (!isOpen() || i < 0 || i >= fieldCount()) {
        fail(QStringLiteral("%1: no field %2").arg(d->path).arg(i));
        return Value();
    }
    const Field &f = d->header.fields[size_t(i)];
    if (!f.isMemo())
        return decodeField(f, d->current.data());
    const auto where = [&] {
        return QStringLiteral(" (record %1, field %2 of %3)").arg(d->recno).arg(f.name, d->path);
    };
    const auto block = parseMemoPointer(rawField(i));
    if (!block) {
        fail(QStringLiteral("bad memo pointer \"%1\"").arg(QString::fromLatin1(rawField(i))) + where());
        return Value();
    }
    if (*block == 0)
        return Value(QString());
    // open() refuses a table that has memo fields but no memo file, so memo is not null here.
    auto bytes = d->memo->read(*block, &d->error);
    if (!bytes) {
        d->error += where();
        return Value();
    }
    return Value(decode(CodePage::Cp852, *bytes));
}

bool DbfTable::canWrite(const char *what) const
{
    if (!ready())
        return false;
    if (d->mode.readOnly)
        return fail(
            QStringLiteral("%1: cannot %2: the table is opened read-only").arg(d->path, QLatin1String(what)));
    if (d->onPhantom())
        return fail(QStringLiteral("%1: cannot %2: no current record").arg(d->path, QLatin1String(what)));
    // An exclusive handle needs no record locks, and a shared append has already locked the record
    // it adds, so it can be filled at once.
    if (!d->exclusive() && !d->locks->holds(d->recno))
        return fail(QStringLiteral("%1: cannot %2: record %3 is not locked")
                        .arg(d->path, QLatin1String(what))
                        .arg(d->recno));
    return true;
}

bool DbfTable::put(int i, const Value &value)
{
    if (!canWrite("write"))
        return false;
    if (i < 0 || i >= fieldCount())
        return fail(QStringLiteral("%1: no field %2").arg(d->path).arg(i));
    const Field &f = d->header.fields[size_t(i)];
    if (f.isMemo()) {
        if (!value.isText())
            return fail(QStringLiteral("field %1 (memo) takes a text, not the value %2")
                            .arg(f.name, value.toDisplay()));
        // A pointer that was damaged names no blocks to reuse.
        const uint32_t old = parseMemoPointer(rawField(i)).value_or(0);
        // The pointer goes into the record only once the text has a block; if the memo write
        // fails, the record buffer stays as it was.
        const auto block = d->memo->write(old, encode(CodePage::Cp852, value.text()), &d->error);
        if (!block)
            return false;
        d->keepOriginal();
        formatMemoPointer(*block, d->current.data() + f.offset, f.length);
    } else {
        d->keepOriginal();
        if (!encodeField(f, value, d->current.data(), &d->error)) { // a refusal leaves the bytes
            d->error = QStringLiteral("%1: %2").arg(d->path, d->error);
            return false;
        }
    }
    d->dirty = true;
    return true;
}

bool DbfTable::isDeleted() const
{
    return d->current[0] == '*';
}

bool DbfTable::setDeleted(bool deleted)
{
    if (!canWrite(deleted ? "delete" : "recall"))
        return false;
    d->keepOriginal();
    d->current[0] = deleted ? '*' : ' ';
    d->dirty = true;
    return true;
}

// A view into the record buffer, not a copy: it shows other bytes once the cursor moves or the
// field is changed.
std::string_view DbfTable::rawField(int i) const
{
    if (i < 0 || i >= fieldCount())
        return {};
    const Field &f = d->header.fields[size_t(i)];
    return std::string_view(d->current.data() + f.offset, size_t(f.length));
}

std::string_view DbfTable::recordBytes() const
{
    return std::string_view(d->current.data(), d->current.size());
}

Decimal DbfTable::number(int i) const
{
    const Field &f = field(i);
    if (f.type == 'N' || f.type == 'F')
        return parseNumber(rawField(i), f.decimals);
    if (f.type == 'I')
        return decodeField(f, d->current.data()).number();
    return Decimal();
}

bool DbfTable::append()
{
    return appendLocked();
}

bool DbfTable::appendLocked()
{
    if (!ready())
        return false;
    if (d->mode.readOnly)
        return fail(QStringLiteral("%1: cannot append: the table is opened read-only").arg(d->path));
    if (!leaveRecord())
        return false;
    if (d->exclusive()) {
        // The blank goes to RecordFile now but the listeners wait for leaveRecord, so an index
        // sees the filled record once, not a blank and then a change.
        if (!d->records->appendBuffered(d->blank.data(), &d->error))
            return false;
        d->recno = d->records->count();
    } else {
        // Between processes: under the header lock, the count as it is on
        // disk now, the new record locked before it is written, the record
        // before the header that counts it.
        if (!d->locks->lockHeader(&d->error))
            return false;
        int64_t recno = 0;
        bool ok = d->records->refreshCount(&d->error);
        if (ok) {
            recno = d->records->count() + 1;
            // With 41 records on disk this locks record 42. It does not wait, since the header
            // lock is held meanwhile: if another handle has that byte or the whole file locked,
            // the append fails at once.
            ok = d->locks->lockRecord(recno, std::chrono::milliseconds(0), &d->error);
        }
        // Other programs find the record in the indexes as soon as in the
        // table: the blank record is indexed before the header lock goes,
        // what is written into it later is a change.
        if (ok) {
            for (TableListener *l : d->listeners)
                l->beginRecordWrite();
            ok = d->records->appendDirect(d->blank.data(), &d->error);
            if (ok) {
                const std::string_view blank(d->blank.data(), d->blank.size());
                for (TableListener *l : d->listeners)
                    l->recordAppended(recno, blank);
            }
            for (TableListener *l : d->listeners)
                l->endRecordWrite();
            if (!ok)
                d->locks->unlockRecord(recno, nullptr);
        }
        d->locks->unlockHeader();
        if (!ok) {
            d->toPhantom();
            return false;
        }
        d->recno = recno;
        d->current = d->blank;
        d->dirty = false;
        // The listeners already know the record; with appended set, leaveRecord would report it a
        // second time.
        d->appended = false;
        return true;
    }
    d->current = d->blank;
    d->dirty = false;
    d->appended = true;
    return true;
}

// Takes the header lock that shared appends need, so no other handle's append can change the count
// read here until unlockAppends. Exclusive and read-only handles take no lock and get true.
bool DbfTable::lockAppends()
{
    if (!ready())
        return false;
    if (d->exclusive() || d->mode.readOnly)
        return true;
    if (!d->locks->lockHeader(&d->error))
        return false;
    if (!leaveRecord() || !d->records->refreshCount(&d->error)) {
        d->locks->unlockHeader();
        return false;
    }
    return true;
}

void DbfTable::unlockAppends()
{
    if (isOpen() && !d->exclusive() && !d->mode.readOnly)
        d->locks->unlockHeader();
}

bool DbfTable::flush()
{
    if (!ready())
        return false;
    if (d->mode.readOnly)
        return true;
    return leaveRecord() && d->records->flush(false, &d->error);
}

bool DbfTable::commit()
{
    if (!ready())
        return false;
    // Stops at the first step that fails, so the records are not flushed after a memo that could
    // not be synced.
    if (d->mode.readOnly)
        return true;
    // Memo blocks before the records that point at them.
    return leaveRecord() && (!d->memo || d->memo->sync(&d->error)) && d->records->flush(true, &d->error);
}

bool DbfTable::readyForMaintenance(const char *what) const
{
    if (!ready())
        return false;
    if (!d->exclusive() || d->mode.readOnly)
        return fail(QStringLiteral("%1: %2 needs the table opened exclusively for writing")
                        .arg(d->path, QLatin1String(what)));
    return true;
}

bool DbfTable::pack()
{
    if (!readyForMaintenance("pack"))
        return false;
    // Pending changes are written first, since packing renumbers records and recno could then name
    // another one.
    if (!leaveRecord() || !d->records->pack(nullptr, &d->error))
        return false;
    for (TableListener *l : d->listeners)
        l->recordsRenumbered();
    // If no record is left this ends on the phantom; the result is ignored because the pack itself
    // succeeded.
    goTo(1);
    return true;
}

bool DbfTable::zap()
{
    if (!readyForMaintenance("zap"))
        return false;
    d->dirty = d->appended = false; // the current record goes with the rest
    // Records first: a crash between the two leaves unused memo blocks only.
    if (!d->records->zap(&d->error) || (d->memo && !d->memo->reset(&d->error)))
        return false;
    d->toPhantom();
    for (TableListener *l : d->listeners)
        l->recordsRenumbered();
    return true;
}

bool DbfTable::canLock() const
{
    if (!ready())
        return false;
    if (!d->exclusive() && d->mode.readOnly)
        return fail(QStringLiteral("%1: cannot lock: the table is opened read-only").arg(d->path));
    return true;
}

// Serves both public lock calls, a zero wait meaning a single try. An exclusive handle gets true
// without any lock or check of recno.
bool DbfTable::lockAndReload(int64_t recno, std::chrono::milliseconds wait)
{
    if (!canLock())
        return false;
    if (d->exclusive())
        return true;
    if (recno > d->records->count() && !d->records->refreshCount(&d->error))
        return false;
    if (recno < 1 || recno > d->records->count())
        return fail(
            QStringLiteral("%1: cannot lock record %2: there is no such record").arg(d->path).arg(recno));
    if (!d->locks->lockRecord(recno, wait, &d->error))
        return false;
    // What another user wrote before letting go is what this one changes.
    if (recno == d->recno && !d->dirty)
        return loadCurrent();
    return true;
}

bool DbfTable::lockRecord(int64_t recno)
{
    return lockAndReload(recno, std::chrono::milliseconds(0));
}

bool DbfTable::lockRecordWait(int64_t recno, std::chrono::milliseconds timeout)
{
    return lockAndReload(recno, timeout);
}

bool DbfTable::unlockRecord(int64_t recno)
{
    if (!ready())
        return false;
    // Others must find the changes in the file once the lock is gone.
    if (recno == d->recno && !leaveRecord())
        return false;
    // Reached only when no write was needed or it succeeded; otherwise the lock stays and the
    // changes can be tried again.
    return d->exclusive() || d->locks->unlockRecord(recno, &d->error);
}

bool DbfTable::lockFile(std::chrono::milliseconds timeout)
{
    if (!canLock())
        return false;
    if (d->exclusive())
        return true;
    if (!d->locks->lockFile(timeout, &d->error))
        return false;
    // Others may have changed the record before the file lock was had. A dirty buffer is kept, as
    // reloading would drop its changes.
    if (!d->dirty && !d->onPhantom())
        return loadCurrent();
    return true;
}

bool DbfTable::unlockAll()
{
    if (!ready())
        return false;
    return leaveRecord() && (d->exclusive() || d->locks->unlockAll(&d->error));
}

bool DbfTable::isLocked(int64_t recno) const
{
    return isOpen() && (d->exclusive() || d->locks->holds(recno));
}

bool DbfTable::hasFileLock() const
{
    return isOpen() && (d->exclusive() || d->locks->hasFileLock());
}

// Empty for an exclusive handle, although isLocked answers true there for any number, because such
// a handle takes no record locks.
std::vector<int64_t> DbfTable::lockedRecords() const
{
    if (!isOpen())
        return {};
    return std::vector<int64_t>(d->locks->records().begin(), d->locks->records().end());
}

// Listeners are not owned, and adding one twice has no effect. One must be removed before it is
// destroyed, since even the table's destructor may call it through leaveRecord. The list must not
// change from inside a callback, while it is being walked.
void DbfTable::addListener(TableListener *listener)
{
    if (std::find(d->listeners.begin(), d->listeners.end(), listener) == d->listeners.end())
        d->listeners.push_back(listener);
}

void DbfTable::removeListener(TableListener *listener)
{
    d->listeners.erase(std::remove(d->listeners.begin(), d->listeners.end(), listener), d->listeners.end());
}

} // namespace kl::dbf
