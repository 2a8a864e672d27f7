#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kl::detail {

// The 1024-byte header of a tag of a CDX compound file, and of the file
// itself (the header of its tag directory at offset 0): 512 bytes of
// fields, then the pool of the key and FOR expressions. Numbers are
// little-endian.
struct CdxTagHeader {
    static constexpr int PageSize = 512;
    static constexpr int Size = 1024;
    static constexpr int MaxKeyLength = 240;
    static constexpr int PoolSize = 512;

    enum Option : quint8 {
        Unique = 0x01,
        ForClause = 0x08,
        Compact = 0x20,
        Compound = 0x40,
        // Marks the header of the tag directory.
        Directory = 0x80,
    };

    quint32 root = 0;
    quint32 freeList = 0;
    // Raised on every change, so that other programs drop their caches.
    quint32 counter = 0;
    quint16 keyLength = 0;
    quint8 options = Compact | Compound;
    quint8 signature = 1;
    bool descending = false;
    // Code page bytes as stored, without the closing NUL.
    QByteArray keyExpression;
    QByteArray forExpression;

    // Reads a header of a file of fileSize bytes; nullopt and a reason when
    // it is not a compact compound header this engine can keep.
    static std::optional<CdxTagHeader> read(const char *raw, qint64 fileSize, QString *reason);
    void write(char *raw) const;
    // Offsets of the fields changed in place by a flush.
    static constexpr int AtRoot = 0, AtFreeList = 4, AtCounter = 8, AtSignature = 15;
    // Set in the file header's signature while a change is written.
    static constexpr quint8 UpdatingBit = 0x80;
};

} // namespace kl::detail
