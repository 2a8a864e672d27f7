/*
 * Ties the NTX tree to the general index order: it converts between the layout callers see and the
 * header in the file, and opens, creates and rebuilds files. Creating checks the layout, writes
 * the sorted pairs and then goes through open(), so a new file passes the same checks as an
 * existing one. The index owns the tree, while the base class is given a plain pointer to it.
 */
#include "runtime/index/NtxIndex.h"

#include "runtime/CodePage.h"
#include "runtime/index/NtxTree.h"
#include "runtime/index/NtxWriter.h"

#include <QFileInfo>

namespace kl {

using namespace detail;

namespace {

IndexLayout layoutOf(const NtxHeader &h)
{
    IndexLayout layout;
    layout.tagName = decode(CodePage::Cp852, h.tagName);
    layout.keyExpression = decode(CodePage::Cp852, h.keyExpression);
    layout.forExpression = decode(CodePage::Cp852, h.forExpression);
    layout.keyLength = h.keySize;
    layout.keyDecimals = h.keyDecimals;
    layout.unique = h.unique;
    layout.descending = h.descending;
    return layout;
}

QString checkLayout(const IndexLayout &layout)
{
    if (layout.keyLength < 1 || layout.keyLength > NtxHeader::MaxKeyLength)
        return QStringLiteral("key length %1 is not between 1 and %2")
            .arg(layout.keyLength)
            .arg(NtxHeader::MaxKeyLength);
    if (layout.keyExpression.isEmpty())
        return QStringLiteral("the key expression is empty");
    // Lengths are measured after encoding, since the field holds bytes. At most 255 fit, because
    // one of the 256 is kept for the closing NUL.
    if (encode(CodePage::Cp852, layout.keyExpression).size() >= NtxHeader::ExpressionSize ||
        encode(CodePage::Cp852, layout.forExpression).size() >= NtxHeader::ExpressionSize)
        return QStringLiteral("an expression is longer than %1 characters")
            .arg(NtxHeader::ExpressionSize - 1);
    if (layout.tagName.size() > 10)
        return QStringLiteral("tag name %1 is longer than 10 characters").arg(layout.tagName);
    return QString();
}

// Needs a key length within the limits of checkLayout(), as it is narrowed to 16 bits. The root
// and free page stay 0 here.
NtxHeader headerOf(const IndexLayout &layout)
{
    NtxHeader h = NtxHeader::forKeyLength(layout.keyLength);
    h.keyDecimals = quint16(layout.keyDecimals);
    h.keyExpression = encode(CodePage::Cp852, layout.keyExpression);
    h.forExpression = encode(CodePage::Cp852, layout.forExpression);
    h.tagName = encode(CodePage::Cp852, layout.tagName.toUpper());
    h.unique = layout.unique;
    h.descending = layout.descending;
    return h;
}

} // namespace

NtxIndex::NtxIndex(std::unique_ptr<NtxTree> tree, const QString &path, const IndexLayout &layout,
                   KeyCollation collation)
    : IndexOrder(layout, collation), d(std::move(tree)), m_path(path)
{
    // Done in the body, because the base class is constructed before d exists.
    setTree(d.get());
}

NtxIndex::~NtxIndex()
{
    // Flushes while d still exists, since members are destroyed after this body. A damaged index
    // is not flushed.
    if (!isDamaged())
        flush();
}

std::unique_ptr<NtxIndex> NtxIndex::open(const QString &path, KeyCollation collation, QString *error,
                                         bool readOnly)
{
    auto tree = std::make_unique<NtxTree>(collationWeights(collation), collationBytes(collation));
    if (!tree->open(path, readOnly || !QFileInfo(path).isWritable(), error))
        return nullptr;
    // Taken before the tree is moved into the constructor, which leaves this pointer empty.
    const IndexLayout layout = layoutOf(tree->header());
    // Plain new, as the constructor is private and std::make_unique cannot reach it.
    return std::unique_ptr<NtxIndex>(new NtxIndex(std::move(tree), path, layout, collation));
}

std::unique_ptr<NtxIndex> NtxIndex::create(const QString &path, const IndexLayout &layout, KeyCollation collation,
                                           const IndexKeys &keys, QString *error)
{
    QString why = checkLayout(layout);
    if (why.isEmpty() && keys.keyLength() != layout.keyLength)
        why = QStringLiteral("keys of %1 bytes given for an order of %2-byte keys")
                  .arg(keys.keyLength())
                  .arg(layout.keyLength);
    if (!why.isEmpty()) {
        if (error)
            *error = QStringLiteral("index file %1: %2").arg(path, why);
        return nullptr;
    }
    why = writeNtxFile(path, headerOf(layout), keys.sorted(collation, layout.unique));
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        return nullptr;
    }
    return open(path, collation, error);
}

QString NtxIndex::fileName() const
{
    return m_path;
}

void NtxIndex::setCacheLimit(qsizetype pages)
{
    d->setCacheLimit(pages);
}

QString NtxIndex::rebuild(const IndexKeys &keys)
{
    const QString why = d->rebuild(headerOf(layout()), keys.sorted(collation(), isUnique()));
    // Runs even when the rebuild gave an error, so that the layout follows the header the tree
    // holds now.
    setLayout(layoutOf(d->header()));
    return why;
}

} // namespace kl
