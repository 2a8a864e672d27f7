/*
 * Keeps a table's index orders, tags of one CDX file and separate NTX files, in step with its
 * records. Opening checks the orders found on disk against the definitions and the table, and
 * those missing or unfit are built from one scan of the records. From then on the attached table
 * handles report their record writes, and the keys are inserted and removed to match. The orders
 * hold plain pointers to index objects owned by m_cdx and m_ntx, so these must be renewed whenever
 * an owner is replaced. Listener calls return nothing; their first error waits in m_error until it
 * is taken.
 */
#include "runtime/workarea/TableIndexes.h"

#include "runtime/dbf/DbfTable.h"
#include "runtime/dbf/FieldCodec.h"
#include "runtime/index/CdxFile.h"
#include "runtime/index/NtxIndex.h"
#include "runtime/workarea/FileNames.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <sys/stat.h>

namespace kl {

namespace {

// Reads the table's records straight from its file in large blocks: a
// build reads every record once, and a shared handle would read them one
// system call at a time.
template <class F> bool scanRecords(dbf::DbfTable &table, F each, QString *error)
{
    // The records are read below through a second file handle, which sees only what has been
    // written out.
    if (!table.flush()) {
        *error = table.lastError();
        return false;
    }
    const int64_t count = table.recordCount();
    // An empty table is a success without a single call of each(), which is how sampleRecord()
    // keeps its blank record.
    if (count == 0)
        return true;
    QFile file(table.path());
    if (!file.open(QIODevice::ReadOnly) || !file.seek(table.headerLength())) {
        *error = QStringLiteral("%1: cannot read the table to build its index: %2")
                     .arg(table.path(), file.errorString());
        return false;
    }
    const int length = table.recordLength();
    // A block holds about 4 MiB: records of 200 bytes come 20971 at a time. A record longer than
    // that still gets a block of its own.
    const int64_t perBlock = std::max<int64_t>(1, (4 << 20) / length);
    QByteArray block;
    for (int64_t first = 1; first <= count; first += perBlock) {
        // The last block is shorter: of 25000 such records, the second block starts at 20972 and
        // holds 4029.
        const int64_t n = std::min(perBlock, count - first + 1);
        block.resize(qsizetype(n * length));
        if (file.read(block.data(), block.size()) != block.size()) {
            *error = QStringLiteral("%1: the table is shorter than its header says").arg(table.path());
            return false;
        }
        // A false from each() ends the scan and is passed on with *error untouched, so the
        // callback must set the message itself. The view points into the block and is valid only
        // during the call.
        for (int64_t i = 0; i < n; ++i)
            if (!each(first + i, std::string_view(block.constData() + i * length, size_t(length))))
                return false;
    }
    return true;
}

// Record 1 as it is now, or a blank record for an empty table: what the
// natural key length is measured on.
std::vector<char> sampleRecord(dbf::DbfTable &table)
{
    std::vector<char> sample(size_t(table.recordLength()), ' ');
    for (const dbf::Field &f : table.fields())
        dbf::blankField(f, sample.data());
    QString ignored;
    scanRecords(
        table,
        [&](int64_t, std::string_view bytes) {
            // Returning false stops the scan after the first record, so the false result of
            // scanRecords() is no failure here. When nothing can be read, the blank record stays.
            sample.assign(bytes.begin(), bytes.end());
            return false;
        },
        &ignored);
    return sample;
}

// Size and modification time to the nanosecond: two writes within one
// millisecond still differ.
void fileTimes(const QString &path, qint64 *size, qint64 *time)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        *size = *time = -1;
        return;
    }
    *size = st.st_size;
    *time = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
}

} // namespace

TableIndexes::TableIndexes(QString tablePath, KeyCollation collation)
    : m_tablePath(std::move(tablePath)), m_collation(collation)
{
}

TableIndexes::~TableIndexes()
{
    // The handles are told first, so that no table calls a listener that is being destroyed. A
    // handle must therefore be detached before it goes away, unless it outlives this object.
    for (dbf::DbfTable *t : m_handles)
        t->removeListener(this);
    QString ignored;
    flush(&ignored);
}

QString TableIndexes::cdxPath() const
{
    return siblingFile(m_tablePath, QStringLiteral("cdx"));
}

QString TableIndexes::ntxPath(const OrderDefinition &d) const
{
    return findFile(QFileInfo(m_tablePath).path(), d.ntxFile);
}

// CDX tags and NTX orders share one list, so a name is matched across both kinds and the first
// match counts.
int TableIndexes::find(const QString &tagName) const
{
    for (size_t i = 0; i < m_orders.size(); ++i)
        if (m_orders[i].definition.tagName.compare(tagName, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// Tells whether an order found on disk can be used as it stands, going from its definition over
// key width and entry count to verify(). It fills o.key and o.keyDecimals on the way, so an order
// that fails a later test may already carry a compiled key.
bool TableIndexes::checkOrder(Order &o, std::string_view sample, int64_t records, QString *why)
{
    IndexOrder &order = *o.order;
    const OrderDefinition &d = o.definition;
    if (order.isDamaged()) {
        *why = order.errorText();
        return false;
    }
    if (!d.keyExpression.isEmpty()) {
        if (!IndexKey::sameExpression(d.keyExpression, order.keyExpression()) ||
            !IndexKey::sameExpression(d.forExpression, order.forExpression()) ||
            d.unique != order.isUnique() || d.descending != order.isDescending()) {
            *why = QStringLiteral("it was made for the key \"%1\", not \"%2\"")
                       .arg(order.keyExpression(), d.keyExpression);
            return false;
        }
    }
    // The key is compiled from the texts the index itself holds, which may differ from the
    // definition in blanks and case.
    o.key = IndexKey::compile(order.keyExpression(), order.forExpression(), m_fields, why);
    if (!o.key)
        return false;
    QByteArray natural;
    if (!o.key->naturalKey(sample, &natural, &o.keyDecimals, why))
        return false;
    // A C field of 10 joined with DTOS of a date gives 18 bytes; an index with keys of any other
    // width was made for another layout.
    if (natural.size() != order.keyLength()) {
        *why = QStringLiteral("its keys are %1 bytes long, the key expression gives %2")
                   .arg(order.keyLength())
                   .arg(natural.size());
        return false;
    }
    const qint64 entries = order.count();
    if (entries < 0) {
        *why = order.errorText();
        return false;
    }
    // Only an order without a FOR condition that is not unique must hold one key per record. For
    // 100 records such an order needs exactly 100 keys; the others may hold fewer, but 101 is
    // refused for any of them.
    const bool everyRecord = !o.key->hasFor() && !order.isUnique();
    if (entries > records || (everyRecord && entries != records)) {
        *why = QStringLiteral("it holds %1 keys for %2 records").arg(entries).arg(records);
        return false;
    }
    if (!order.verify()) {
        *why = order.errorText();
        return false;
    }
    return true;
}

std::unique_ptr<TableIndexes> TableIndexes::open(dbf::DbfTable &table,
                                                 const std::vector<OrderDefinition> &definitions,
                                                 KeyCollation collation, QStringList *notes)
{
    std::unique_ptr<TableIndexes> t(new TableIndexes(table.path(), collation));
    t->m_fields = table.fields();
    t->m_shared = table.isShared() || table.isReadOnly();
    QStringList ignoredNotes;
    if (!notes)
        notes = &ignoredNotes;
    // While the orders are checked against the record count, no other
    // program appends: an append it has begun would look like a key missing.
    if (!table.lockAppends())
        notes->append(table.lastError());
    // The destructor gives the append lock back on leaving the function, so it also covers the
    // build further down.
    const struct AppendsBack {
        dbf::DbfTable &table;
        ~AppendsBack() { table.unlockAppends(); }
    } appendsBack{table};
    const std::vector<char> sample = sampleRecord(table);
    const int64_t records = table.recordCount();
    std::vector<int> toBuild;
    bool cdxRebuild = false;

    auto definitionFor = [&](const QString &tag) -> const OrderDefinition * {
        for (const OrderDefinition &d : definitions)
            if (d.ntxFile.isEmpty() && d.tagName.compare(tag, Qt::CaseInsensitive) == 0)
                return &d;
        return nullptr;
    };

    // The compound file of the table's base name and its tags.
    const QString cdx = t->cdxPath();
    bool wantCdx = std::any_of(definitions.begin(), definitions.end(),
                               [](const OrderDefinition &d) { return d.ntxFile.isEmpty(); });
    if (QFile::exists(cdx)) {
        QString why;
        t->m_cdx = CdxFile::open(cdx, collation, &why);
        if (!t->m_cdx) {
            // An unreadable file is replaced only when a definition asks for a tag in it;
            // otherwise it stays on disk unused.
            if (wantCdx) {
                notes->append(QStringLiteral("%1 is built again: %2").arg(cdx, why));
                cdxRebuild = true;
            } else {
                notes->append(QStringLiteral("%1 is left out: %2").arg(cdx, why));
            }
        } else {
            for (int i = 0; i < t->m_cdx->tagCount(); ++i) {
                CdxTag *tag = t->m_cdx->tagAt(i);
                tag->setShared(t->m_shared);
                Order o;
                o.order = tag;
                const OrderDefinition *d = definitionFor(tag->tagName());
                // A tag nobody defined takes its own header as its definition. The comparison in
                // checkOrder() then holds by itself, and the remaining tests decide.
                o.definition =
                    d ? *d : OrderDefinition{tag->tagName(),  tag->keyExpression(), tag->forExpression(),
                                             tag->isUnique(), tag->isDescending(),  QString()};
                if (!t->checkOrder(o, std::string_view(sample.data(), sample.size()), records, &why)) {
                    // A foreign tag whose key cannot be made here cannot be
                    // kept current: the file is written again without it.
                    o.key.reset();
                    // One unfit tag is enough to write the whole file again, because
                    // CdxFile::create() takes all its tags at once.
                    cdxRebuild = true;
                    // A defined tag can be made from its definition whatever the file says; a
                    // foreign one only when its own texts compile against this table.
                    if (!d && !IndexKey::compile(o.definition.keyExpression, o.definition.forExpression,
                                                 t->m_fields, nullptr)) {
                        notes->append(
                            QStringLiteral("tag %1 of %2 is dropped: %3").arg(tag->tagName(), cdx, why));
                        continue;
                    }
                    notes->append(
                        QStringLiteral("tag %1 of %2 is built again: %3").arg(tag->tagName(), cdx, why));
                }
                t->m_orders.push_back(std::move(o));
            }
        }
    }
    for (const OrderDefinition &d : definitions) {
        // This runs before the NTX orders join the list, so find() sees only tags here. Later, an
        // NTX order of the same name would hide a missing tag.
        if (!d.ntxFile.isEmpty() || t->find(d.tagName) >= 0)
            continue;
        Order o;
        o.definition = d;
        t->m_orders.push_back(std::move(o));
        cdxRebuild = true;
    }

    // Orders in NTX files of their own.
    for (const OrderDefinition &d : definitions) {
        if (d.ntxFile.isEmpty())
            continue;
        Order o;
        o.definition = d;
        // An order without a name is called after its file: klient.ntx gives KLIENT.
        if (o.definition.tagName.isEmpty())
            o.definition.tagName = QFileInfo(d.ntxFile).completeBaseName().toUpper();
        const QString path = t->ntxPath(d);
        QString why;
        if (QFile::exists(path)) {
            auto ntx = NtxIndex::open(path, collation, &why);
            if (ntx) {
                ntx->setShared(t->m_shared);
                // The plain pointer stays valid when the owning pointer moves into m_ntx, as the
                // index object itself does not move.
                o.order = ntx.get();
                // The file's own texts and flags fill the definition, so a build after a failed
                // check has an expression to work from.
                if (o.definition.keyExpression.isEmpty()) {
                    o.definition.keyExpression = ntx->keyExpression();
                    o.definition.forExpression = ntx->forExpression();
                    o.definition.unique = ntx->isUnique();
                    o.definition.descending = ntx->isDescending();
                }
                t->m_ntx.push_back(std::move(ntx));
                if (t->checkOrder(o, std::string_view(sample.data(), sample.size()), records, &why)) {
                    t->m_orders.push_back(std::move(o));
                    continue;
                }
            }
            // This point is reached when the file did not open or failed its check. Without a key
            // expression there is nothing to build from.
            if (o.definition.keyExpression.isEmpty()) {
                notes->append(QStringLiteral("%1 is left out: %2").arg(path, why));
                continue;
            }
            notes->append(QStringLiteral("%1 is built again: %2").arg(path, why));
        } else if (o.definition.keyExpression.isEmpty()) {
            notes->append(QStringLiteral("%1 is missing and its key is not known").arg(path));
            continue;
        } else {
            notes->append(QStringLiteral("%1 is missing and is built").arg(path));
        }
        o.key.reset();
        // The present size is the index the order gets from the push on the next line.
        toBuild.push_back(int(t->m_orders.size()));
        t->m_orders.push_back(std::move(o));
    }
    // Tags that passed their check are queued too, since a new compound file without them would
    // lose them.
    if (cdxRebuild)
        for (size_t i = 0; i < t->m_orders.size(); ++i)
            if (t->m_orders[i].definition.ntxFile.isEmpty())
                toBuild.push_back(int(i));

    if (!toBuild.empty()) {
        // The orders are moved out and put back at the same indexes. That works because m_orders
        // does not change size in between.
        std::vector<Order> building;
        for (int i : toBuild)
            building.push_back(std::move(t->m_orders[size_t(i)]));
        QString why;
        const bool built = t->build(table, building, &why);
        for (size_t k = 0; k < toBuild.size(); ++k)
            t->m_orders[size_t(toBuild[k])] = std::move(building[k]);
        if (!built) {
            notes->append(why);
        }
        // What could not be built is not an order of the table.
        t->m_orders.erase(std::remove_if(t->m_orders.begin(), t->m_orders.end(),
                                         [](const Order &o) { return !o.order || !o.key; }),
                          t->m_orders.end());
        t->relinkCdx();
    }
    return t;
}

// A build replaces the index objects, so the shared flag has to be handed to the new ones again.
void TableIndexes::share()
{
    for (Order &o : m_orders)
        if (o.order)
            o.order->setShared(m_shared);
}

// Works in three stages: compile and measure each key, collect the keys of all orders in one scan,
// then write the files. No index file is touched before the scan has succeeded, so a bad
// expression leaves the old files alone. A failure while writing can come after other files are
// already new.
bool TableIndexes::build(dbf::DbfTable &table, std::vector<Order> &orders, QString *error)
{
    if (orders.empty())
        return true;
    // Key lengths come from record 1 (a blank record for an empty table),
    // as an xBase engine measures them when it creates an index.
    std::vector<IndexLayout> layouts(orders.size());
    std::vector<char> sample;
    for (size_t i = 0; i < orders.size(); ++i) {
        Order &o = orders[i];
        o.key = IndexKey::compile(o.definition.keyExpression, o.definition.forExpression, m_fields, error);
        if (!o.key) {
            *error = QStringLiteral("%1: index %2: %3").arg(m_tablePath, o.definition.tagName, *error);
            return false;
        }
        // The sample is read once, for the first order, and serves the others too.
        if (sample.empty())
            sample = sampleRecord(table);
        QByteArray natural;
        int decimals = 0;
        if (!o.key->naturalKey(std::string_view(sample.data(), sample.size()), &natural, &decimals, error)) {
            *error = QStringLiteral("%1: index %2: %3").arg(m_tablePath, o.definition.tagName, *error);
            return false;
        }
        // An expression that trims a blank field can give no bytes at all, and an index needs a
        // key width of at least 1.
        if (natural.isEmpty()) {
            *error = QStringLiteral("%1: index %2: the key expression \"%3\" gives an empty key")
                         .arg(m_tablePath, o.definition.tagName, o.definition.keyExpression);
            return false;
        }
        IndexLayout &s = layouts[i];
        // The tag name is cut to ten characters, so CUSTOMERNAME is stored as CUSTOMERNA. Lookups
        // in the compound file must cut the name the same way.
        s.tagName = o.definition.tagName.toUpper().left(10);
        s.keyExpression = o.definition.keyExpression;
        s.forExpression = o.definition.forExpression;
        s.keyLength = int(natural.size());
        s.keyDecimals = decimals;
        // The order keeps the decimals as well, so that keys of later record writes are formatted
        // like those built here.
        o.keyDecimals = decimals;
        s.unique = o.definition.unique;
        s.descending = o.definition.descending;
    }

    std::vector<IndexKeys> keys;
    keys.reserve(orders.size());
    for (const IndexLayout &s : layouts) {
        keys.emplace_back(s.keyLength);
        // Room is made for one key per record, the most an order can get; a FOR condition leaves
        // part of it unused.
        keys.back().reserve(qsizetype(table.recordCount()));
    }
    QByteArray key;
    bool ok = scanRecords(
        table,
        [&](int64_t recno, std::string_view bytes) {
            for (size_t i = 0; i < orders.size(); ++i) {
                bool fine = true;
                // A record outside the FOR condition is skipped for this order only, while a
                // condition that fails ends the whole build.
                if (!orders[i].key->accepts(bytes, &fine, error)) {
                    if (!fine)
                        return false;
                    continue;
                }
                // The width measured on the sample is used for each record, so longer texts are
                // cut and shorter ones padded to it.
                if (!orders[i].key->key(bytes, layouts[i].keyLength, layouts[i].keyDecimals, &key, error))
                    return false;
                keys[i].append(key, quint32(recno));
            }
            return true;
        },
        error);
    if (!ok) {
        *error = QStringLiteral("%1: cannot build its indexes: %2").arg(m_tablePath, *error);
        return false;
    }

    std::vector<Order *> tags;
    std::vector<IndexKeys> tagKeys;
    std::vector<IndexLayout> tagLayouts;
    for (size_t i = 0; i < orders.size(); ++i) {
        Order &o = orders[i];
        // Builds and record writes both clear mover, so it must not be expected to survive either.
        o.mover = nullptr;
        if (!o.definition.ntxFile.isEmpty()) {
            // The file is written anew; the object of the old one goes.
            IndexOrder *old = o.order;
            o.order = nullptr;
            // The old index object is destroyed before create() writes to the same path. For an
            // order that had no file, old is null and matches nothing in m_ntx.
            m_ntx.erase(std::remove_if(m_ntx.begin(), m_ntx.end(),
                                       [old](const std::unique_ptr<NtxIndex> &n) { return n.get() == old; }),
                        m_ntx.end());
            const QString path = ntxPath(o.definition);
            auto ntx = NtxIndex::create(path, layouts[i], m_collation, keys[i], error);
            if (!ntx)
                return false;
            o.order = ntx.get();
            m_ntx.push_back(std::move(ntx));
        } else {
            tags.push_back(&o);
            tagKeys.push_back(std::move(keys[i]));
            tagLayouts.push_back(layouts[i]);
        }
    }
    if (tags.empty())
        return true;
    // Every tag of the compound file is written at once.
    std::vector<CdxFile::TagSource> sources;
    // The sources point into tagKeys, which is complete by now; adding to it later could move its
    // elements and leave the pointers dangling.
    for (size_t i = 0; i < tags.size(); ++i)
        sources.push_back({tagLayouts[i], &tagKeys[i]});
    // The tags belong to the compound file object and die with it, so pointers to them are cleared
    // before it is reset.
    for (Order &o : m_orders)
        if (o.definition.ntxFile.isEmpty())
            o.order = nullptr;
    // The old object is gone before the same path is written again.
    m_cdx.reset();
    m_cdx = CdxFile::create(cdxPath(), m_collation, sources, error);
    if (!m_cdx)
        return false;
    for (Order *o : tags)
        o->order = m_cdx->tag(o->definition.tagName.left(10));
    return true;
}

// Points each CDX order at its tag in the present compound file, or at null when there is none. It
// has to follow any build, as the earlier tag pointers do not outlive the file object.
void TableIndexes::relinkCdx()
{
    for (Order &o : m_orders) {
        if (!o.definition.ntxFile.isEmpty())
            continue;
        o.order = m_cdx ? m_cdx->tag(o.definition.tagName.left(10)) : nullptr;
        o.mover = nullptr;
    }
    share();
}

// Returns the position of the order in the list, or -1 when it could not be built. A name already
// in use keeps its position and gets the new definition.
int TableIndexes::create(dbf::DbfTable &table, const OrderDefinition &definition, QString *error)
{
    int at = find(definition.tagName);
    if (at < 0) {
        Order o;
        o.definition = definition;
        m_orders.push_back(std::move(o));
        at = int(m_orders.size()) - 1;
    } else {
        m_orders[size_t(at)].definition = definition;
    }
    // A new tag means the compound file is written anew with all its tags.
    std::vector<int> indices{at};
    if (definition.ntxFile.isEmpty())
        for (size_t i = 0; i < m_orders.size(); ++i)
            if (int(i) != at && m_orders[i].definition.ntxFile.isEmpty())
                indices.push_back(int(i));
    std::vector<Order> building;
    for (int i : indices)
        building.push_back(std::move(m_orders[size_t(i)]));
    const bool ok = build(table, building, error);
    for (size_t k = 0; k < indices.size(); ++k)
        m_orders[size_t(indices[k])] = std::move(building[k]);
    relinkCdx();
    if (!ok || !m_orders[size_t(at)].order) {
        // Taking the order out moves those after it down by one, so positions remembered from
        // before no longer fit.
        m_orders.erase(m_orders.begin() + at);
        return -1;
    }
    return at;
}

// Moves the whole list through build() and puts it back even after a failure, so the definitions
// are still there for another attempt.
bool TableIndexes::rebuild(dbf::DbfTable &table, QString *error)
{
    std::vector<Order> building = std::move(m_orders);
    m_orders.clear();
    const bool ok = build(table, building, error);
    m_orders = std::move(building);
    relinkCdx();
    return ok;
}

// A file that fails does not keep the others from being written. When several fail, *error holds
// the message of the last one; it must not be null.
bool TableIndexes::flush(QString *error)
{
    bool ok = true;
    for (auto &n : m_ntx)
        if (!n->flush()) {
            *error = n->errorText();
            ok = false;
        }
    if (m_cdx && !m_cdx->flush()) {
        *error = m_cdx->errorText();
        ok = false;
    }
    return ok;
}

QString TableIndexes::takeError()
{
    QString e;
    // Taking the message empties m_error, so it is reported once and fail() can record a new one.
    std::swap(e, m_error);
    return e;
}

void TableIndexes::attach(dbf::DbfTable *table)
{
    // A handle attached twice is registered once; a second registration could bring the same
    // record write here twice.
    if (std::find(m_handles.begin(), m_handles.end(), table) == m_handles.end()) {
        m_handles.push_back(table);
        table->addListener(this);
    }
    // Other programs may write the files while any handle shares the table.
    m_shared = std::any_of(m_handles.begin(), m_handles.end(),
                           [](const dbf::DbfTable *h) { return h->isShared() || h->isReadOnly(); });
    share();
}

void TableIndexes::detach(dbf::DbfTable *table)
{
    table->removeListener(this);
    m_handles.erase(std::remove(m_handles.begin(), m_handles.end(), table), m_handles.end());
    // The last handle leaving marks the point from which tableUnchanged() looks for writes made
    // without these indexes being told.
    if (m_handles.empty())
        fileTimes(m_tablePath, &m_leftSize, &m_leftTime);
}

bool TableIndexes::tableUnchanged() const
{
    // With a handle attached the remembered size and time are not consulted; they describe the
    // moment the last handle left.
    if (!m_handles.empty())
        return true;
    qint64 size = -1, time = -1;
    fileTimes(m_tablePath, &size, &time);
    // A file that cannot be examined gives -1 for both values, and two such results must not pass
    // for an unchanged table.
    return size == m_leftSize && time == m_leftTime && size >= 0;
}

void TableIndexes::fail(const QString &message)
{
    // The first message is kept, since later ones may only follow from it.
    if (m_error.isEmpty())
        m_error = QStringLiteral("%1: %2").arg(m_tablePath, message);
}

// Each order is handled by itself: when a condition or key fails, the message is recorded and the
// remaining orders still get their keys.
void TableIndexes::recordAppended(int64_t recno, std::string_view bytes)
{
    QByteArray key;
    QString why;
    for (Order &o : m_orders) {
        o.mover = nullptr;
        bool ok = true;
        if (!o.key->accepts(bytes, &ok, &why)) {
            if (!ok)
                fail(why);
            continue;
        }
        if (!o.key->key(bytes, o.order->keyLength(), o.keyDecimals, &key, &why)) {
            fail(why);
            continue;
        }
        // A false from insert() counts as an error only when the order has an error text.
        if (!o.order->insert(key, quint32(recno)) && !o.order->errorText().isEmpty())
            fail(o.order->errorText());
    }
}

void TableIndexes::recordChanged(int64_t recno, std::string_view oldBytes, std::string_view newBytes)
{
    QByteArray oldKey, newKey;
    QString why;
    for (Order &o : m_orders) {
        o.mover = nullptr;
        bool ok = true;
        const bool wasIn = o.key->accepts(oldBytes, &ok, &why);
        // accepts() sets ok to true when it starts, so a second call would wipe out a failure of
        // the first. Testing ok beforehand prevents that.
        const bool isIn = ok && o.key->accepts(newBytes, &ok, &why);
        if (!ok) {
            fail(why);
            continue;
        }
        const int length = o.order->keyLength(), decimals = o.keyDecimals;
        // A key is made only for a side that belongs to the order. With FOR AGE > 30, a change
        // from 25 to 35 needs just the new key and leads to an insert without a removal.
        if ((wasIn && !o.key->key(oldBytes, length, decimals, &oldKey, &why)) ||
            (isIn && !o.key->key(newBytes, length, decimals, &newKey, &why))) {
            fail(why);
            continue;
        }
        // Changing a field the key does not read leaves both keys equal, and the index is not
        // touched.
        if (wasIn && isIn && oldKey == newKey)
            continue;
        // The old key goes before the new one comes, so the record does not stand in the order
        // twice.
        if (wasIn && !o.order->remove(oldKey, quint32(recno)) && !o.order->errorText().isEmpty())
            fail(o.order->errorText());
        if (isIn && !o.order->insert(newKey, quint32(recno)) && !o.order->errorText().isEmpty())
            fail(o.order->errorText());
    }
}

void TableIndexes::beginRecordWrite()
{
    // Without sharing nothing is listed in m_updating, and endRecordWrite() has nothing to end.
    if (!m_shared)
        return;
    // Files in one order in every program: two writers never wait for each
    // other's second file.
    m_updating.clear();
    // The orders are remembered in a list of their own, so that the end of the write finishes the
    // same ones it began, whatever m_orders holds by then.
    for (Order &o : m_orders)
        if (o.order)
            m_updating.push_back(o.order);
    std::sort(m_updating.begin(), m_updating.end(),
              [](const IndexOrder *a, const IndexOrder *b) { return a->fileName() < b->fileName(); });
    for (IndexOrder *order : m_updating)
        if (!order->beginUpdate())
            fail(order->errorText());
}

void TableIndexes::endRecordWrite()
{
    // Updates end in the reverse of the order they began in. A failure is recorded and the others
    // are still ended.
    for (auto it = m_updating.rbegin(); it != m_updating.rend(); ++it)
        if (!(*it)->endUpdate())
            fail((*it)->errorText());
    m_updating.clear();
}

void TableIndexes::recordsRenumbered()
{
    // Pack and zap run on an exclusive handle, the only one there is.
    if (m_handles.empty())
        return;
    QString why;
    // The record numbers kept with the keys no longer fit the table, so the orders are all made
    // anew from its records instead of being adjusted key by key.
    if (!rebuild(*m_handles.front(), &why))
        fail(why);
}

} // namespace kl
