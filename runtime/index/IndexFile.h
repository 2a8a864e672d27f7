#pragma once

#include <QString>

namespace kl::detail {

// An index file open for page reads and in-place page writes. Short reads
// and reads past the end are damage: the file was cut or points outside
// itself.
class IndexFile {
public:
    IndexFile() = default;
    IndexFile(const IndexFile &) = delete;
    IndexFile &operator=(const IndexFile &) = delete;
    ~IndexFile();

    bool open(const QString &path, bool readOnly, QString *error);
    void close();
    bool isOpen() const { return m_fd >= 0; }
    bool isReadOnly() const { return m_readOnly; }
    const QString &path() const { return m_path; }
    qint64 size() const { return m_size; }

    void read(qint64 offset, char *buffer, qint64 length) const;
    void write(qint64 offset, const char *buffer, qint64 length);

private:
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
};

} // namespace kl::detail
