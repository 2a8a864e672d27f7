#pragma once

#include "runtime/Export.h"

#include <QList>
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
    // Changes a value for this object: get sees it at once, save writes it.
    void update(const QString &section, const QString &key, const QString &value);
    // Removes a key for this object: get reads it as missing, save takes its
    // line out of the file (and adds nothing when the file has none).
    void deleteKey(const QString &section, const QString &key);
    // Writes the file whole (UTF-8) with the changes made by update, keeping
    // its other lines and comments; the file and its folder are made when
    // missing. False when it could not be written: the old file then stays.
    bool save();

private:
    struct Zmiana {
        QString sekcja;
        QString klucz;
        QString wartosc;
        bool usun = false;
    };
    QString m_path;
    QList<Zmiana> m_zmiany;
};

} // namespace kl
