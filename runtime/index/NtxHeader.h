#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kl::detail {

// Page 0 of an NTX file. Offsets are bytes from the start of the file,
// all numbers little-endian.
struct NtxHeader {
    static constexpr int PageSize = 1024;
    static constexpr int ExpressionSize = 256;
    static constexpr int MaxKeyLength = 256;
    static constexpr quint16 Signature = 0x0006;
    // Set in the signature while a change is written.
    static constexpr quint16 UpdatingBit = 0x8000;

    quint16 signature = Signature;
    // Raised on every change, so that other programs drop their caches.
    quint16 version = 1;
    quint32 root = 0;
    // First page of the free list, 0 when there is none.
    quint32 freePage = 0;
    quint16 itemSize = 0;
    quint16 keySize = 0;
    quint16 keyDecimals = 0;
    quint16 maxItems = 0;
    quint16 halfPage = 0;
    // Code page bytes as stored, without the closing NUL.
    QByteArray keyExpression;
    QByteArray forExpression;
    QByteArray tagName;
    bool unique = false;
    bool descending = false;

    // The geometry of a page of keys of this length: an even number of
    // items that fits a page with its offset table.
    static NtxHeader forKeyLength(int keyLength);
    // Reads page 0 of a file of fileSize bytes; nullopt and a reason when it
    // is not an NTX header this engine can keep.
    static std::optional<NtxHeader> read(const char *page, qint64 fileSize, QString *reason);
    void write(char *page) const;
};

} // namespace kl::detail
