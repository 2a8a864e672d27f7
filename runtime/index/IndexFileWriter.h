#pragma once

#include <QString>

#include <vector>

namespace kl::detail {

// Writes a new index file whole and in order: the pages go to a temporary
// file beside the target, which replaces the target by a rename only when
// every page is written, so a failed rebuild leaves the old file as it was
// and no reader ever sees half a file. The data is not forced to the disk:
// an index lost to a power cut is rebuilt from its table like any damaged
// one.
class IndexFileWriter {
public:
    explicit IndexFileWriter(const QString &path);
    IndexFileWriter(const IndexFileWriter &) = delete;
    IndexFileWriter &operator=(const IndexFileWriter &) = delete;
    // Removes the temporary file when commit was not reached.
    ~IndexFileWriter();

    bool open(QString *error);
    // A zeroed page of the given size at the end of the file, to be filled
    // before the next call.
    char *appendPage(int size);
    qint64 position() const { return m_written + qint64(m_used); }
    bool commit(QString *error);

private:
    void drain();
    bool fail(QString *error, const QString &what);

    QString m_path;
    QByteArray m_tempName;
    int m_fd = -1;
    std::vector<char> m_buffer;
    size_t m_used = 0;
    qint64 m_written = 0;
    int m_errno = 0;
};

} // namespace kl::detail
