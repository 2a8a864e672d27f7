#include "runtime/dbf/MemoFile.h"

#include "runtime/dbf/ByteRangeLock.h"
#include "runtime/dbf/FileIo.h"

#include <unistd.h>

namespace kl::dbf {

namespace {

constexpr int HeaderSize = 512;
constexpr int DbtBlock = 512;
constexpr int FptBlock = 64; // FoxPro's default
constexpr char MemoEnd = 0x1A;
constexpr uint32_t FptText = 1;
// Appenders hold the allocation lock for a moment only; a holder that takes
// longer than this is stuck, and waiting on would hang the program.
constexpr std::chrono::milliseconds AllocationWait(10000);

uint32_t be32(const char *p)
{
    const auto *u = reinterpret_cast<const uint8_t *>(p);
    return uint32_t(u[0]) << 24 | uint32_t(u[1]) << 16 | uint32_t(u[2]) << 8 | uint32_t(u[3]);
}

void putBe32(char *p, uint32_t v)
{
    p[0] = char(v >> 24);
    p[1] = char((v >> 16) & 0xFF);
    p[2] = char((v >> 8) & 0xFF);
    p[3] = char(v & 0xFF);
}

uint32_t le32(const char *p)
{
    const auto *u = reinterpret_cast<const uint8_t *>(p);
    return uint32_t(u[0]) | uint32_t(u[1]) << 8 | uint32_t(u[2]) << 16 | uint32_t(u[3]) << 24;
}

void putLe32(char *p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = char((v >> (8 * i)) & 0xFF);
}

} // namespace

MemoFile::MemoFile(QString path, MemoKind kind, int fd, bool shared, int blockSize)
    : m_path(std::move(path)), m_kind(kind), m_fd(fd), m_shared(shared), m_blockSize(blockSize)
{
}

MemoFile::~MemoFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QByteArray MemoFile::emptyFile(MemoKind kind)
{
    QByteArray bytes(HeaderSize, '\0');
    if (kind == MemoKind::Fpt) {
        putBe32(bytes.data(), HeaderSize / FptBlock);
        bytes[6] = char(FptBlock >> 8);
        bytes[7] = char(FptBlock & 0xFF);
    } else {
        putLe32(bytes.data(), 1);
    }
    return bytes;
}

std::unique_ptr<MemoFile> MemoFile::open(const QString &path, MemoKind kind, bool writable, bool shared,
                                         QString *error)
{
    int fd = openFile(path, writable, error);
    if (fd < 0)
        return nullptr;
    char header[8];
    const int64_t got = readAt(fd, 0, header, sizeof header, path, error);
    if (got < 0) {
        ::close(fd);
        return nullptr;
    }
    int blockSize = DbtBlock;
    if (got < int64_t(sizeof header)) {
        if (error)
            *error = QStringLiteral("%1: damaged memo file: the header is cut short (%2 bytes)")
                         .arg(path)
                         .arg(got);
        ::close(fd);
        return nullptr;
    }
    if (kind == MemoKind::Fpt) {
        blockSize = (uint8_t(header[6]) << 8) | uint8_t(header[7]);
        if (blockSize == 0) {
            if (error)
                *error = QStringLiteral("%1: damaged memo file: block size 0").arg(path);
            ::close(fd);
            return nullptr;
        }
    }
    return std::unique_ptr<MemoFile>(new MemoFile(path, kind, fd, shared, blockSize));
}

std::optional<uint32_t> MemoFile::nextFree(QString *error) const
{
    char header[4];
    if (readAt(m_fd, 0, header, 4, m_path, error) != 4) {
        if (error && error->isEmpty())
            *error = QStringLiteral("%1: damaged memo file: no header").arg(m_path);
        return std::nullopt;
    }
    return m_kind == MemoKind::Fpt ? be32(header) : le32(header);
}

bool MemoFile::setNextFree(uint32_t block, QString *error)
{
    char header[4];
    if (m_kind == MemoKind::Fpt)
        putBe32(header, block);
    else
        putLe32(header, block);
    return writeAt(m_fd, 0, header, 4, m_path, error);
}

std::optional<QByteArray> MemoFile::read(uint32_t block, QString *error) const
{
    if (block == 0)
        return QByteArray();
    const int64_t size = fileSize(m_fd, m_path, error);
    if (size < 0)
        return std::nullopt;
    const int64_t at = int64_t(block) * m_blockSize;
    auto outside = [&](const QString &why) -> std::optional<QByteArray> {
        if (error)
            *error = QStringLiteral("%1: bad memo pointer %2: %3").arg(m_path).arg(block).arg(why);
        return std::nullopt;
    };
    if (block < firstBlock())
        return outside(QStringLiteral("the block lies in the file header"));
    if (at >= size)
        return outside(QStringLiteral("the block lies past the end of the file (%1 bytes)").arg(size));
    if (m_kind == MemoKind::Fpt) {
        char head[8];
        if (readAt(m_fd, at, head, 8, m_path, error) != 8)
            return outside(QStringLiteral("the block header is cut short"));
        const int64_t length = be32(head + 4);
        if (at + 8 + length > size)
            return outside(QStringLiteral("the memo claims %1 bytes, past the end of the file").arg(length));
        QByteArray data(qsizetype(length), Qt::Uninitialized);
        if (readAt(m_fd, at + 8, data.data(), size_t(length), m_path, error) != length)
            return std::nullopt;
        return data;
    }
    // DBT: the text runs to its end mark, or to the end of a damaged file.
    QByteArray data;
    char chunk[4096];
    for (int64_t pos = at; pos < size;) {
        const int64_t n = readAt(m_fd, pos, chunk, sizeof chunk, m_path, error);
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        const void *end = memchr(chunk, MemoEnd, size_t(n));
        if (end) {
            data.append(chunk, qsizetype(static_cast<const char *>(end) - chunk));
            return data;
        }
        data.append(chunk, qsizetype(n));
        pos += n;
    }
    return data;
}

std::optional<int64_t> MemoFile::extent(uint32_t block) const
{
    if (block < firstBlock())
        return std::nullopt;
    QString ignored;
    if (m_kind == MemoKind::Fpt) {
        char head[8];
        if (readAt(m_fd, int64_t(block) * m_blockSize, head, 8, m_path, &ignored) != 8)
            return std::nullopt;
        return 8 + int64_t(be32(head + 4));
    }
    auto text = read(block, &ignored);
    if (!text)
        return std::nullopt;
    return text->size() + 1; // every writer puts at least one end mark
}

QByteArray MemoFile::blockImage(QByteArrayView data, int64_t room) const
{
    QByteArray image;
    if (m_kind == MemoKind::Fpt) {
        image.resize(8);
        putBe32(image.data(), FptText);
        putBe32(image.data() + 4, uint32_t(data.size()));
        image.append(data);
    } else {
        image.append(data);
        image.append(MemoEnd);
        if (image.size() < room)
            image.append(MemoEnd);
    }
    return image;
}

std::optional<uint32_t> MemoFile::write(uint32_t oldBlock, QByteArrayView data, QString *error)
{
    if (data.isEmpty())
        return 0u;
    if (m_kind == MemoKind::Dbt && data.contains(MemoEnd)) {
        if (error)
            *error = QStringLiteral("%1: a DBT memo cannot hold the byte 0x1A").arg(m_path);
        return std::nullopt;
    }
    const int64_t need = m_kind == MemoKind::Fpt ? 8 + data.size() : data.size() + 1;
    if (oldBlock != 0) {
        // The old memo's own blocks, as far as it is known to reach; reused
        // only when they lie wholly inside the allocated part of the file.
        const auto used = extent(oldBlock);
        const auto next = nextFree(error);
        if (!next)
            return std::nullopt;
        if (used) {
            const int64_t blocks = (*used + m_blockSize - 1) / m_blockSize;
            const int64_t room = blocks * m_blockSize;
            if (need <= room && int64_t(oldBlock) + blocks <= int64_t(*next)) {
                const QByteArray image = blockImage(data, room);
                if (!writeAt(m_fd, int64_t(oldBlock) * m_blockSize, image.constData(), size_t(image.size()),
                             m_path, error))
                    return std::nullopt;
                return oldBlock;
            }
        }
    }
    return allocate(data, error);
}

std::optional<uint32_t> MemoFile::allocate(QByteArrayView data, QString *error)
{
    if (m_shared) {
        QString why;
        if (lockBytesWithin(m_fd, lockLayout::HeaderByte, 1, true, AllocationWait, &why) !=
            LockResult::Locked) {
            if (error)
                *error = why.isEmpty()
                             ? QStringLiteral("%1: the memo file stays locked by another program").arg(m_path)
                             : QStringLiteral("%1: cannot lock the memo file: %2").arg(m_path, why);
            return std::nullopt;
        }
    }
    auto result = [&]() -> std::optional<uint32_t> {
        const auto next = nextFree(error);
        const int64_t size = fileSize(m_fd, m_path, error);
        if (!next || size < 0)
            return std::nullopt;
        // Past both the header's next free block and the file's end: a writer
        // that died before updating the header left its blocks in use.
        int64_t start = std::max<int64_t>(
            {int64_t(*next), (size + m_blockSize - 1) / m_blockSize, int64_t(firstBlock())});
        const int64_t room = m_kind == MemoKind::Fpt ? 8 + data.size() : data.size() + 2;
        const int64_t blocks = (room + m_blockSize - 1) / m_blockSize;
        if (start + blocks > int64_t(UINT32_MAX)) {
            if (error)
                *error = QStringLiteral("%1: the memo file is full").arg(m_path);
            return std::nullopt;
        }
        QByteArray image = blockImage(data, room);
        image.append(QByteArray(qsizetype(blocks * m_blockSize - image.size()), '\0'));
        // The blocks first, the header after: a crash between leaves unused
        // blocks, never a header that points into a memo.
        if (!writeAt(m_fd, start * m_blockSize, image.constData(), size_t(image.size()), m_path, error) ||
            !setNextFree(uint32_t(start + blocks), error))
            return std::nullopt;
        return uint32_t(start);
    }();
    if (m_shared)
        unlockBytes(m_fd, lockLayout::HeaderByte, 1);
    return result;
}

bool MemoFile::reset(QString *error)
{
    return setNextFree(firstBlock(), error) &&
           truncateFile(m_fd, int64_t(firstBlock()) * m_blockSize, m_path, error);
}

bool MemoFile::sync(QString *error)
{
    return syncFile(m_fd, m_path, error);
}

} // namespace kl::dbf
