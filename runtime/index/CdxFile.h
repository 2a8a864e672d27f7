#pragma once

#include "runtime/Export.h"
#include "runtime/index/CdxTag.h"
#include "runtime/index/IndexKeys.h"
#include "runtime/index/IndexLayout.h"
#include "runtime/index/KeyCollation.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace kl {

namespace detail {
struct CdxFilePrivate;
}

// A CDX compound index file: several tags, each its own B+tree, found
// through the file's tag directory (a B+tree of tag names pointing to each
// tag's header). Adding, replacing or removing a tag writes the whole file
// anew beside the old one and renames it over it; keys change in place.
//
// Like the orders, nothing throws: a failure gives null or false and a
// message in errorText() (or *error).
class KL_EXPORT CdxFile {
public:
    struct TagSource {
        IndexLayout layout;
        const IndexKeys *keys = nullptr;
    };

    // Opens an existing file with all its tags; null and a message when it
    // cannot be opened or its header, directory or a tag header is damaged.
    // A file without write permission opens for reading only. The tags'
    // keys are read as text keys until a tag is told otherwise
    // (CdxTag::setBinaryKeys).
    static std::unique_ptr<CdxFile> open(const QString &path, KeyCollation collation,
                                         QString *error = nullptr, bool readOnly = false);
    // Writes a new file with these tags (replacing any file of that name
    // whole) and opens it.
    static std::unique_ptr<CdxFile> create(const QString &path, KeyCollation collation,
                                           const std::vector<TagSource> &tags, QString *error = nullptr);
    CdxFile(const CdxFile &) = delete;
    CdxFile &operator=(const CdxFile &) = delete;
    // Writes what changed.
    ~CdxFile();

    QString fileName() const;
    KeyCollation collation() const;
    // In the order the tags were made.
    QStringList tagNames() const;
    // The tag of that name (any case), null when there is none. The pointer
    // lives as long as the file and its tag.
    CdxTag *tag(const QString &name) const;
    CdxTag *tagAt(int i) const;
    int tagCount() const;

    // Adds the tag, or replaces the tag of that name, built from the pairs;
    // the other tags keep their keys. Returns the tag, null on failure.
    CdxTag *writeTag(const IndexLayout &layout, const IndexKeys &keys);
    bool removeTag(const QString &name);
    bool flush();
    // Nodes each tag keeps decoded in memory.
    void setCacheLimit(qsizetype nodes);
    QString errorText() const;

private:
    friend class CdxTag;
    friend struct detail::CdxFilePrivate;
    struct Private;
    CdxFile();
    bool loadTags(QString *error);
    // The directory and every tag header read from the file; throws
    // IndexFailure.
    void readTags();
    // Writes the file anew with layout's tag built from keys (when keys is
    // given) and without the tag named drop; returns an error text.
    QString rewrite(const IndexLayout &layout, const IndexKeys *keys, const QString &drop);

    std::unique_ptr<Private> d;
};

} // namespace kl
