/*
 * Joins one tag's tree to the general index order and to the compound file that owns it. Node work
 * goes to the tree, while a rebuild goes to the owner, because it writes the whole file anew. The
 * layout comes from the tag's header, except for the name and the binary setting, which are passed
 * in.
 */
#include "runtime/index/CdxTag.h"

#include "runtime/CodePage.h"
#include "runtime/index/CdxFile.h"
#include "runtime/index/CdxFilePrivate.h"
#include "runtime/index/CdxTree.h"

namespace kl {

using namespace detail;

namespace {

IndexLayout layoutOf(const CdxTagHeader &h, const QString &name, bool binaryKeys)
{
    IndexLayout layout;
    layout.tagName = name;
    layout.keyExpression = decode(CodePage::Cp852, h.keyExpression);
    layout.forExpression = decode(CodePage::Cp852, h.forExpression);
    layout.keyLength = h.keyLength;
    layout.unique = h.options & CdxTagHeader::Unique;
    layout.descending = h.descending;
    layout.binaryKeys = binaryKeys;
    return layout;
}

} // namespace

// The base is constructed before the members, so toSort() and toRaw() can already be handed to the
// tree.
CdxTag::CdxTag(CdxFile *owner, CdxFilePrivate *store, quint32 headerPage, const CdxTagHeader &header,
               const QString &name, KeyCollation collation)
    : IndexOrder(layoutOf(header, name, false), collation), m_owner(owner), m_store(store),
      d(std::make_unique<CdxTree>(store, headerPage, header, false, toSort(), toRaw()))
{
    setTree(d.get());
}

CdxTag::~CdxTag() = default;

// The name and the binary setting are carried over from the current layout; a failure noted
// earlier is cleared.
void CdxTag::reopen(quint32 headerPage, const CdxTagHeader &header)
{
    d->reopen(headerPage, header);
    setLayout(layoutOf(header, tagName(), layout().binaryKeys));
    clearFailure();
}

QString CdxTag::fileName() const
{
    return m_store->path;
}

CdxFile *CdxTag::file() const
{
    return m_owner;
}

void CdxTag::setBinaryKeys(bool binary)
{
    if (binary == layout().binaryKeys)
        return;
    // Changes are flushed while the tree still works with the old setting.
    flush();
    IndexLayout s = layout();
    s.binaryKeys = binary;
    setLayout(s);
    d->setBinaryKeys(binary);
}

void CdxTag::setCacheLimit(qsizetype nodes)
{
    d->setCacheLimit(nodes);
}

char CdxTag::padByte() const
{
    return d->fill();
}

QString CdxTag::rebuild(const IndexKeys &keys)
{
    return m_owner->rewrite(layout(), &keys, QString());
}

} // namespace kl
