#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

// A settings file of "[section]" lines and "key=value" lines, as the
// programs have always kept them. Sections and keys compare without regard
// to letter case. The file is read at every get, so a change made by
// another program is seen at once.
class KL_EXPORT INIFILE {
public:
    explicit INIFILE(QString path) : m_path(std::move(path)) {}

    const QString &path() const { return m_path; }
    // The stored text, trimmed; empty when the file, section or key is
    // missing. The file is UTF-8, or Windows 1250 when it is not valid UTF-8.
    QString get(const QString &section, const QString &key) const;

private:
    QString m_path;
};

} // namespace kl
