/*
 * Keeps a compound index file: it opens and checks the file, gives out its tags, writes changed
 * nodes back and rewrites the whole file when a tag is added, replaced or removed. Changes inside
 * a tag go through flushAll, which marks the file as being updated, writes the nodes, then raises
 * the counter and clears the mark. Adding or removing a tag instead collects the keys of the tags
 * that stay, writes a new file and loads it again. Inner code reports trouble by throwing
 * IndexFailure; the public methods turn that into an error text. Tag objects survive a reload,
 * since callers hold plain pointers to them.
 */
#include "runtime/index/CdxFile.h"

#include "runtime/CodePage.h"
#include "runtime/index/CdxFilePrivate.h"
#include "runtime/index/CdxTree.h"
#include "runtime/index/CdxWriter.h"
#include "runtime/index/IndexFailure.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace kl {

using namespace detail;

namespace {

constexpr int TagNameLength = 10;

// Returns the reason for refusing the layout, or an empty string when it is usable. The name is
// checked in upper case, so "nazwa" passes and is later stored as NAZWA.
QString checkLayout(const IndexLayout &layout)
{
    const QString name = layout.tagName.toUpper();
    if (name.isEmpty() || name.size() > TagNameLength || !std::all_of(name.begin(), name.end(), [](QChar c) {
            return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                   (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_');
        }))
        return QStringLiteral("tag name \"%1\" is not 1 to 10 letters, digits or _").arg(layout.tagName);
    // Has to hold before headerOf runs, which narrows the length to 16 bits without a check of its
    // own.
    if (layout.keyLength < 1 || layout.keyLength > CdxTagHeader::MaxKeyLength)
        return QStringLiteral("tag %1: key length %2 is not between 1 and %3")
            .arg(name)
            .arg(layout.keyLength)
            .arg(CdxTagHeader::MaxKeyLength);
    if (layout.keyExpression.isEmpty())
        return QStringLiteral("tag %1: the key expression is empty").arg(name);
    // Both expressions share one pool in the header, so their lengths are added. They are measured
    // as the Cp852 bytes that headerOf stores, and two bytes of the pool are kept free of text.
    if (encode(CodePage::Cp852, layout.keyExpression).size() +
            encode(CodePage::Cp852, layout.forExpression).size() + 2 >
        CdxTagHeader::PoolSize)
        return QStringLiteral("tag %1: the expressions are longer than %2 characters together")
            .arg(name)
            .arg(CdxTagHeader::PoolSize - 2);
    return QString();
}

CdxTagHeader headerOf(const IndexLayout &layout)
{
    CdxTagHeader h;
    h.keyLength = quint16(layout.keyLength);
    h.options = CdxTagHeader::Compact | CdxTagHeader::Compound;
    if (layout.unique)
        h.options |= CdxTagHeader::Unique;
    // The option and the text must agree: the flag is set only when there is a condition to store.
    if (!layout.forExpression.isEmpty())
        h.options |= CdxTagHeader::ForClause;
    h.descending = layout.descending;
    h.keyExpression = encode(CodePage::Cp852, layout.keyExpression);
    h.forExpression = encode(CodePage::Cp852, layout.forExpression);
    return h;
}

// Expects keys that are already in tag order and, for a unique tag, already reduced; nothing is
// sorted here. The name becomes upper case, the form in which duplicates are compared.
CdxTagImage imageOf(const IndexLayout &layout, std::shared_ptr<const IndexKeys> ordered)
{
    CdxTagImage image;
    image.name = layout.tagName.toUpper().toLatin1();
    image.header = headerOf(layout);
    image.ordered = std::move(ordered);
    // Binary keys are filled with zero bytes and text keys with blanks.
    image.fill = layout.binaryKeys ? '\0' : ' ';
    return image;
}

} // namespace

// Only moves the end kept in memory; the page reaches the file when its owner writes it. The limit
// is tested before the offset is narrowed to 32 bits, the width of a page number.
quint32 CdxFilePrivate::allocate()
{
    if (end + CdxTagHeader::PageSize > 0xFFFFFFFFull)
        failIo(QStringLiteral("the file has reached 4 GB"));
    const quint32 page = quint32(end);
    end += CdxTagHeader::PageSize;
    return page;
}

// Writes the changes of all undamaged tags as one step. The order carries the protection: mark
// first, nodes next, counter and cleared mark last, so that an interruption in between leaves a
// file that readers refuse.
void CdxFilePrivate::flushAll()
{
    const bool changes = std::any_of(tags.begin(), tags.end(), [](const std::unique_ptr<CdxTag> &tag) {
        return !tag->isDamaged() && tag->d->hasChanges();
    });
    // A file still marked from an earlier attempt goes on even without new changes, because its
    // mark has yet to be cleared.
    if (!changes && !marked)
        return;
    markUpdating();
    // Read after marking, so these bytes already hold the updating bit, which is cleared further
    // down only if no tag is damaged.
    char fields[IndexFile::StampSize];
    file.read(0, fields, sizeof fields);
    // One tag that cannot be written does not keep the others from it.
    std::optional<IndexFailure> failed;
    for (auto &tag : tags) {
        // A damaged tag's half-made change is not written over the file.
        if (tag->isDamaged())
            continue;
        try {
            tag->d->writeChanges();
        } catch (const IndexFailure &f) {
            if (!failed)
                failed = f;
        }
    }
    // A failed write leaves the mark: what reached the file is not trusted.
    if (failed)
        throw *failed;
    // The counter continues from the value in the file, not from the copy in memory: 41 in the
    // file becomes 42, whatever was read earlier.
    header.counter = qFromLittleEndian<quint32>(fields + CdxTagHeader::AtCounter) + 1;
    qToLittleEndian(header.counter, fields + CdxTagHeader::AtCounter);
    // A tag that failed while marked missed its part of the change: the file
    // stays marked, for every program to build it again.
    const bool missed = std::any_of(tags.begin(), tags.end(),
                                    [](const std::unique_ptr<CdxTag> &tag) { return tag->isDamaged(); });
    if (!missed)
        fields[CdxTagHeader::AtSignature] =
            char(quint8(fields[CdxTagHeader::AtSignature]) & ~CdxTagHeader::UpdatingBit);
    // One write covers everything from the first byte of the counter to the signature, so the new
    // counter and the cleared mark go out together. The length counts the signature byte itself,
    // hence the + 1.
    file.write(CdxTagHeader::AtCounter, fields + CdxTagHeader::AtCounter,
               CdxTagHeader::AtSignature + 1 - CdxTagHeader::AtCounter);
    marked = missed;
    // Whoever writes holds the file alone: the header as it is now is what
    // the next check compares with.
    file.takeStamp();
}

// May be called repeatedly; after the first time it does nothing until flushAll clears the mark.
// Only the updating bit of the signature is changed, the other bits are read and written back.
void CdxFilePrivate::markUpdating()
{
    if (marked)
        return;
    if (file.isReadOnly())
        failIo(QStringLiteral("the file is open for reading only"));
    // Marked while nodes are written: a file left so by a writer that died
    // half-way is damaged, not trusted.
    char signature;
    file.read(CdxTagHeader::AtSignature, &signature, 1);
    signature = char(quint8(signature) | CdxTagHeader::UpdatingBit);
    file.write(CdxTagHeader::AtSignature, &signature, 1);
    marked = true;
}

// Brings the object up to date after another program's change. A file that was replaced has its
// directory read anew; one changed in place only has its headers read again, and the tags keep
// their objects. Trouble is thrown as IndexFailure.
void CdxFilePrivate::reload()
{
    if (file.replaced()) {
        file.reopen();
        owner->readTags();
    } else {
        // The size comes first, because the header checks and the new end of the file depend on
        // it.
        file.refreshSize();
        const qint64 size = file.size();
        char raw[CdxTagHeader::Size];
        file.read(0, raw, sizeof raw);
        QString reason;
        const auto fileHeader = CdxTagHeader::read(raw, size, &reason);
        if (!fileHeader)
            failDamaged(reason);
        if (fileHeader->signature & CdxTagHeader::UpdatingBit)
            failDamaged(QStringLiteral("a change of the file was cut short"));
        header = *fileHeader;
        end = quint64(size);
        for (auto &tag : tags) {
            file.read(tag->d->headerPage(), raw, sizeof raw);
            const auto h = CdxTagHeader::read(raw, size, &reason);
            if (!h)
                failDamaged(QStringLiteral("tag %1: %2").arg(tag->tagName(), reason));
            if (h->keyLength != tag->keyLength())
                failDamaged(QStringLiteral("tag %1: another program gave it keys of %2 bytes in place of %3")
                                .arg(tag->tagName())
                                .arg(h->keyLength)
                                .arg(tag->keyLength()));
            tag->d->reopen(tag->d->headerPage(), *h);
        }
    }
    // A tag standing on a key may point into a node that has since changed, so its position has to
    // be found again before use. Tags without a position have nothing to renew.
    for (auto &tag : tags)
        if (tag->isPositioned())
            tag->d->markStale();
    // Taken last: had a check above thrown, the old stamp would remain and the change would not
    // count as seen.
    file.takeStamp();
}

// Compares addresses only and never looks into the tree, so it can be asked about one that no
// longer exists. Tags moved to the gone list do not count as live.
bool CdxFilePrivate::isLive(const CdxTree *tree) const
{
    return std::any_of(tags.begin(), tags.end(),
                       [tree](const std::unique_ptr<CdxTag> &tag) { return tag->d.get() == tree; });
}

struct CdxFile::Private : CdxFilePrivate {
    QString error;
};

CdxFile::CdxFile() : d(std::make_unique<Private>())
{
    // reload needs the way back to the file object, since reading the directory is a method of
    // CdxFile.
    d->owner = this;
}

// Writes what is pending, but a failure here reaches nobody. A caller who has to know calls flush
// first and looks at its result.
CdxFile::~CdxFile()
{
    flush();
}

std::unique_ptr<CdxFile> CdxFile::open(const QString &path, KeyCollation collation, QString *error,
                                       bool readOnly)
{
    std::unique_ptr<CdxFile> f(new CdxFile);
    f->d->path = path;
    f->d->collation = collation;
    // A file that cannot be written is opened for reading without an error; the first attempt to
    // change it fails instead.
    if (!readOnly && !QFileInfo(path).isWritable())
        readOnly = true;
    if (!f->d->file.open(path, readOnly, error) || !f->loadTags(error))
        return nullptr;
    return f;
}

bool CdxFile::loadTags(QString *error)
{
    IndexFile &file = d->file;
    try {
        // Another program may be changing the file: the tags are read as
        // they stand between two changes.
        file.lock(false);
        // Asked under the lock, so the file cannot be exchanged by a program that respects the
        // lock between this check and the reading.
        if (file.replaced())
            file.reopen();
        readTags();
        file.takeStamp();
        file.unlock();
    } catch (const IndexFailure &f) {
        file.unlock();
        if (error)
            *error = failureMessage(d->path, f);
        // Tags handed out before stay, damaged, so that no caller is left
        // with a dangling one.
        for (auto &tag : d->tags)
            tag->setFailure(f);
        return false;
    }
    return true;
}

// Reads the header and the directory and matches the result with the tags already held. Failures
// are thrown; loadTags catches them and marks the held tags as damaged. New entries are gathered
// in local lists first, so a bad header is found before the tag list is touched.
void CdxFile::readTags()
{
    d->marked = false;
    {
        IndexFile &file = d->file;
        const qint64 size = file.size();
        // The smallest file is a header and one node, and beyond that it may grow only by whole
        // pages.
        if (size < CdxTagHeader::Size + CdxTagHeader::PageSize || size % CdxTagHeader::PageSize != 0)
            failDamaged(
                QStringLiteral("the file is cut: %1 bytes is not a header and whole nodes").arg(size));
        char raw[CdxTagHeader::Size];
        file.read(0, raw, sizeof raw);
        QString reason;
        const auto header = CdxTagHeader::read(raw, size, &reason);
        if (!header)
            failDamaged(reason);
        // The mark that flushAll sets is still there, so a writer stopped between two nodes and
        // the trees may not fit together.
        if (header->signature & CdxTagHeader::UpdatingBit)
            failDamaged(QStringLiteral("a change of the file was cut short"));
        if (!(header->options & CdxTagHeader::Compound))
            failDamaged(QStringLiteral("not a compound index (options 0x%1)")
                            .arg(header->options, 2, 16, QLatin1Char('0')));
        d->header = *header;
        d->end = quint64(size);

        // The directory is a tag of its own: names as keys, header offsets as
        // record numbers.
        CdxTree directory(d.get(), 0, *header, false, nullptr, nullptr);
        struct Entry {
            QString name;
            quint32 at;
        };
        std::vector<Entry> entries;
        for (bool on = directory.first(); on; on = directory.next()) {
            // Names are stored padded to the key length of the directory, so the padding is cut
            // off before they are compared.
            const QString name =
                decode(CodePage::Cp852, QByteArray(directory.key(), header->keyLength)).trimmed();
            entries.push_back({name, directory.recno()});
        }
        // The directory yields names in key order; sorting by header offset puts the tags in the
        // order of their place in the file. That is the order that tagAt and tagNames show.
        std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.at < b.at; });

        std::vector<CdxTagHeader> headers;
        // An offset has to lie on a page boundary, behind the file header, with the whole tag
        // header inside the file. The sum is made in 64 bits, so an offset near 4 GB does not wrap
        // round to a small one.
        for (const Entry &e : entries) {
            if (e.at % CdxTagHeader::PageSize != 0 || e.at < CdxTagHeader::Size ||
                qint64(e.at) + CdxTagHeader::Size > size)
                failDamaged(QStringLiteral("the header of tag %1 at %2 lies outside the file")
                                .arg(e.name, hexOffset(e.at)));
            // Compares each entry with the others, skipping itself by address. Two names for one
            // header are refused just like one name in two spellings.
            for (const Entry &other : entries)
                if (&other != &e &&
                    (other.at == e.at || other.name.compare(e.name, Qt::CaseInsensitive) == 0))
                    failDamaged(QStringLiteral("tag %1 is listed twice").arg(e.name));
            file.read(e.at, raw, sizeof raw);
            const auto tagHeader = CdxTagHeader::read(raw, size, &reason);
            if (!tagHeader)
                failDamaged(QStringLiteral("tag %1: %2").arg(e.name, reason));
            // Kept in step with entries: headers[i] belongs to entries[i] in the loop that builds
            // the tags.
            headers.push_back(*tagHeader);
        }

        // Nothing fails from here to the roots: a tag kept from before a
        // rewrite keeps its object and its key type.
        std::vector<std::unique_ptr<CdxTag>> tags;
        // A tag of the same name is moved over and reopened, so pointers held by callers stay
        // valid. Old entries that were already taken are null, hence the test before the name is
        // read.
        for (size_t i = 0; i < entries.size(); ++i) {
            std::unique_ptr<CdxTag> tag;
            for (auto &old : d->tags)
                if (old && old->tagName().compare(entries[i].name, Qt::CaseInsensitive) == 0)
                    tag = std::move(old);
            if (tag)
                tag->reopen(entries[i].at, headers[i]);
            else
                tag.reset(
                    new CdxTag(this, d.get(), entries[i].at, headers[i], entries[i].name, d->collation));
            tags.push_back(std::move(tag));
        }
        // A tag another program took out stays for whoever holds it.
        for (auto &old : d->tags) {
            if (!old)
                continue;
            old->setFailure(
                IndexFailure{QStringLiteral("tag %1 was taken out of the file").arg(old->tagName()), true});
            // Moved and not destroyed: a caller may still hold the pointer and now finds a failed
            // tag behind it.
            d->gone.push_back(std::move(old));
        }
        // The new list is in place before the roots are checked, so if a root is bad, loadTags
        // marks all current tags and not the emptied old list.
        d->tags = std::move(tags);
        for (auto &tag : d->tags)
            tag->d->checkRoot();
        // Other writers raise a tag's counter in its own header.
        std::vector<qint64> tagHeaders;
        for (auto &tag : d->tags)
            tagHeaders.push_back(tag->d->headerPage());
        file.setStampedHeaders(tagHeaders);
    }
}

// Checks and sorts all tags before anything is written, so a bad layout does not touch a file
// already at that path. The result is opened from disk like any other file, and null comes with a
// reason in error.
std::unique_ptr<CdxFile> CdxFile::create(const QString &path, KeyCollation collation,
                                         const std::vector<TagSource> &tags, QString *error)
{
    std::vector<CdxTagImage> images;
    for (const TagSource &t : tags) {
        QString why = checkLayout(t.layout);
        if (why.isEmpty() && (!t.keys || t.keys->keyLength() != t.layout.keyLength))
            why = QStringLiteral("tag %1: keys of another length than the tag's").arg(t.layout.tagName);
        // Once a reason is set it stays, so the message names the first problem of the tag and not
        // a later one.
        for (const CdxTagImage &other : images)
            if (why.isEmpty() && other.name == t.layout.tagName.toUpper().toLatin1())
                why = QStringLiteral("tag %1 is given twice").arg(t.layout.tagName);
        if (!why.isEmpty()) {
            if (error)
                *error = QStringLiteral("index file %1: %2").arg(path, why);
            return nullptr;
        }
        images.push_back(
            imageOf(t.layout, std::make_shared<const IndexKeys>(t.keys->sorted(collation, t.layout.unique))));
    }
    if (const QString why = writeCdxFile(path, images); !why.isEmpty()) {
        if (error)
            *error = why;
        return nullptr;
    }
    auto f = open(path, collation, error);
    // headerOf stores nothing about binary keys, so the opened file cannot know of them and the
    // tag has to be told.
    if (f)
        for (const TagSource &t : tags)
            if (t.layout.binaryKeys)
                f->tag(t.layout.tagName)->setBinaryKeys(true);
    return f;
}

// Serves both writing and removing a tag. With keys, the layout's tag is added or replaced and
// drop is empty; without keys, the layout is unused and drop names the tag to leave out. An empty
// result means success.
QString CdxFile::rewrite(const IndexLayout &layout, const IndexKeys *keys, const QString &drop)
{
    if (d->file.isReadOnly())
        return QStringLiteral("index file %1 is open for reading only").arg(d->path);
    if (keys) {
        if (QString why = checkLayout(layout); !why.isEmpty())
            return QStringLiteral("index file %1: %2").arg(d->path, why);
        if (keys->keyLength() != layout.keyLength)
            return QStringLiteral("index file %1: tag %2 gets keys of another length than its own")
                .arg(d->path, layout.tagName);
    }
    const QString name = layout.tagName.toUpper();
    // The tags that stay are read whole first: the new file replaces this one.
    std::vector<CdxTagImage> images;
    // A replaced tag keeps its place among the images: with A, B and C, a new B stays second,
    // while a new D goes to the end.
    bool placed = false;
    try {
        // What changed in place goes to the file first, so that nothing is
        // lost should the new file fail to be written.
        d->flushAll();
        for (auto &tag : d->tags) {
            if (tag->tagName().compare(drop, Qt::CaseInsensitive) == 0)
                continue;
            // Stands before the damage check, so a damaged tag can be rebuilt from new keys or
            // dropped. Only a tag whose keys have to be read from the file must be sound.
            if (keys && tag->tagName().compare(name, Qt::CaseInsensitive) == 0) {
                images.push_back(imageOf(
                    layout, std::make_shared<const IndexKeys>(keys->sorted(d->collation, layout.unique))));
                placed = true;
                continue;
            }
            if (tag->isDamaged())
                return QStringLiteral("index file %1: tag %2 is damaged; rebuild every tag")
                    .arg(d->path, tag->tagName());
            // collect gives the keys in the order of the tree, so a kept tag needs no new sorting.
            // The pad byte goes along, so that binary keys are not filled up with blanks.
            auto kept = std::make_shared<IndexKeys>(tag->keyLength(), tag->padByte());
            tag->d->collect(*kept);
            images.push_back(imageOf(tag->layout(), std::move(kept)));
        }
    } catch (const IndexFailure &f) {
        return failureMessage(d->path, f);
    }
    if (keys && !placed)
        images.push_back(
            imageOf(layout, std::make_shared<const IndexKeys>(keys->sorted(d->collation, layout.unique))));

    // Closed before the new file takes its place, and opened again whether or not the writing
    // succeeded, so the object goes on with whatever file is now at the path.
    d->file.close();
    const QString why = writeCdxFile(d->path, images);
    QString error;
    // When both steps fail, the reason of the write is returned, as it came first.
    if (!d->file.open(d->path, false, &error) || !loadTags(&error))
        return why.isEmpty() ? error : why;
    if (keys)
        if (CdxTag *t = tag(name))
            t->setBinaryKeys(layout.binaryKeys);
    return why;
}

QString CdxFile::fileName() const
{
    return d->path;
}

KeyCollation CdxFile::collation() const
{
    return d->collation;
}

QStringList CdxFile::tagNames() const
{
    QStringList names;
    for (const auto &tag : d->tags)
        names.append(tag->tagName());
    return names;
}

// Finds a tag in any case of letters, or gives null. The file owns the tag; the caller must not
// delete it or use it after the file is gone.
CdxTag *CdxFile::tag(const QString &name) const
{
    for (const auto &tag : d->tags)
        if (tag->tagName().compare(name, Qt::CaseInsensitive) == 0)
            return tag.get();
    return nullptr;
}

CdxTag *CdxFile::tagAt(int i) const
{
    return i >= 0 && i < int(d->tags.size()) ? d->tags[size_t(i)].get() : nullptr;
}

int CdxFile::tagCount() const
{
    return int(d->tags.size());
}

// Null means failure, with the reason in errorText. The pointer is looked up after the reload, so
// it belongs to the tag as it now stands in the file.
CdxTag *CdxFile::writeTag(const IndexLayout &layout, const IndexKeys &keys)
{
    d->error = rewrite(layout, &keys, QString());
    return d->error.isEmpty() ? tag(layout.tagName) : nullptr;
}

bool CdxFile::removeTag(const QString &name)
{
    // Checked here because rewrite would not notice an unknown name: it would write all tags again
    // and report success.
    if (!tag(name)) {
        d->error = QStringLiteral("index file %1 has no tag %2").arg(d->path, name);
        return false;
    }
    d->error = rewrite(IndexLayout{}, nullptr, name);
    return d->error.isEmpty();
}

// Clears the old text first, so errorText afterwards speaks of this call alone.
bool CdxFile::flush()
{
    d->error.clear();
    try {
        d->flushAll();
    } catch (const IndexFailure &f) {
        d->error = failureMessage(d->path, f);
        return false;
    }
    return true;
}

void CdxFile::setCacheLimit(qsizetype nodes)
{
    d->cacheLimit = nodes;
    for (auto &tag : d->tags)
        tag->setCacheLimit(nodes);
}

// Holds the outcome of the last writeTag, removeTag or flush. open and create report through their
// own error argument, since on failure there is no object to ask.
QString CdxFile::errorText() const
{
    return d->error;
}

} // namespace kl
