#pragma once

#include "runtime/dbf/Field.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace kl::dbf {

// The memo file of a table (.dbt or .fpt), addressed by block number.
//   DBT: 512-byte blocks; block 0 holds the next free block (little-endian);
//        a text runs to its 0x1A (two of them are written).
//   FPT: big-endian header with the next free block (bytes 0-3) and the block
//        size (bytes 6-7) in the first 512 bytes; a memo block begins with its
//        type (1 = text) and length, 4 big-endian bytes each.
// Texts are stored as the table gives them (code page 852 bytes).
class MemoFile {
public:
    static std::unique_ptr<MemoFile> open(const QString &path, MemoKind kind, bool writable, bool shared,
                                          QString *error);
    // The bytes of an empty memo file.
    static QByteArray emptyFile(MemoKind kind);
    ~MemoFile();
    MemoFile(const MemoFile &) = delete;
    MemoFile &operator=(const MemoFile &) = delete;

    const QString &path() const { return m_path; }
    MemoKind kind() const { return m_kind; }

    // The memo at `block`; block 0 is no memo (empty). A block outside the
    // file or a length past its end gives nullopt and a message.
    std::optional<QByteArray> read(uint32_t block, QString *error) const;
    // Stores `data` as the new content of the memo that was at `oldBlock` (0:
    // none) and returns where it is now (0 for empty data). It stays in its
    // blocks when it fits them, otherwise it goes past every block in use, so
    // no other record's memo is ever overwritten.
    std::optional<uint32_t> write(uint32_t oldBlock, QByteArrayView data, QString *error);
    // Drops every memo (ZAP).
    bool reset(QString *error);
    bool sync(QString *error);

private:
    MemoFile(QString path, MemoKind kind, int fd, bool shared, int blockSize);
    std::optional<uint32_t> nextFree(QString *error) const;
    bool setNextFree(uint32_t block, QString *error);
    // The bytes the memo at `block` occupies, or nullopt when unreadable.
    std::optional<int64_t> extent(uint32_t block) const;
    std::optional<uint32_t> allocate(QByteArrayView data, QString *error);
    QByteArray blockImage(QByteArrayView data, int64_t room) const;
    uint32_t firstBlock() const { return uint32_t((512 + m_blockSize - 1) / m_blockSize); }

    QString m_path;
    MemoKind m_kind;
    int m_fd = -1;
    bool m_shared = false;
    int m_blockSize = 512;
};

} // namespace kl::dbf
