#pragma once

#include <QString>
#include <QtGlobal>

#include <cstring>
#include <vector>

namespace kl::detail {

// An index file open for page reads and in-place page writes. Short reads
// and reads past the end are damage: the file was cut or points outside
// itself.
//
// Programs sharing the file coordinate through a byte-range lock on it (an
// open-file-description lock: two handles of one process exclude each
// other too), shared while a call reads pages and exclusive while one
// changes them, and through the first bytes of the header, which every
// change rewrites (the format's change counter among them): a program that
// finds them other than it last saw drops what it read before.
class IndexFile {
public:
    // Past the 4 GB that page numbers of either format can address: no
    // engine ever keeps data or its own locks there, so the lock hinders no
    // one's reads or writes.
    static constexpr qint64 LockOffset = qint64(1) << 32;
    // Bytes of the header that every change rewrites, in both formats.
    static constexpr int StampSize = 16;

    enum class Lock { None, Shared, Exclusive };

    IndexFile() = default;
    IndexFile(const IndexFile &) = delete;
    IndexFile &operator=(const IndexFile &) = delete;
    ~IndexFile();

    bool open(const QString &path, bool readOnly, QString *error);
    void close();
    // Opens the file of the path again (another program wrote it anew and
    // renamed it over this one), keeping the lock this handle held; may
    // throw IndexFailure.
    void reopen();
    bool isOpen() const { return m_fd >= 0; }
    bool isReadOnly() const { return m_readOnly; }
    const QString &path() const { return m_path; }
    qint64 size() const { return m_size; }

    void read(qint64 offset, char *buffer, qint64 length) const;
    void write(qint64 offset, const char *buffer, qint64 length);

    // Waits a while for the lock, then throws IndexFailure (not damage).
    void lock(bool exclusive);
    void unlock();
    Lock held() const { return m_lock; }

    // Whether the header's first bytes (and those of the other headers
    // named) differ from those last taken.
    bool changed() const
    {
        if (!m_stamped)
            return true;
        const char *taken = m_stamp.data();
        for (qint64 at : m_stampAt) {
            if (!m_map || at + StampSize > m_mapBytes)
                return changedOnDisk();
            if (std::memcmp(m_map + at, taken, StampSize) != 0)
                return true;
            taken += StampSize;
        }
        return false;
    }
    void takeStamp();
    // Headers besides the file's own that other programs rewrite on a
    // change (a compound file's tag headers); the next check takes them.
    void setStampedHeaders(const std::vector<qint64> &offsets);
    // The next check finds the file changed.
    void forgetStamp() { m_stamped = false; }
    // Whether the path now names another file than the one open.
    bool replaced() const;
    // Takes the size the file has now (other programs add pages).
    void refreshSize();

    // A read that goes ahead without the lock: the first page it must read
    // takes the shared lock and throws IndexRestart when the file changed.
    void setLazy(bool lazy) { m_lazy = lazy; }
    void beforePageRead()
    {
        if (m_lazy && m_lock == Lock::None)
            lockForRead();
    }
    // Ends a call: the lazy mode and the lock it held go.
    void endCall();

    // A change of several calls (see IndexOrder::beginUpdate); nests.
    bool inUpdate() const { return m_updates > 0; }
    void enterUpdate() { ++m_updates; }
    // True when the outermost one ends.
    bool leaveUpdate() { return m_updates > 0 && --m_updates == 0; }

private:
    bool changedOnDisk() const;
    void lockForRead();

    int m_fd = -1;
    // The file as it was opened, mapped so that reading a page costs no
    // system call; pages added since are read from the file. This engine
    // never shortens an index file in place (it writes a new one and
    // renames it), so the mapping stays within the file.
    const char *m_map = nullptr;
    qint64 m_mapBytes = 0;
    bool m_readOnly = false;
    qint64 m_size = 0;
    QString m_path;
    Lock m_lock = Lock::None;
    bool m_lazy = false;
    int m_updates = 0;
    bool m_stamped = false;
    std::vector<qint64> m_stampAt{0};
    std::vector<char> m_stamp;
};

} // namespace kl::detail
