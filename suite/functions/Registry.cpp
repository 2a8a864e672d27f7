/*
 * Reads and writes named texts in an INI file, one section for a key. Nothing is cached: a query
 * scans the file from the top until the first match, and a store reads every line, changes or adds
 * one and writes the whole file anew. Both sides share the same helpers for keys, names and
 * sections, so what one writes the other finds. Comments, blank lines and other sections pass
 * through a store with their text unchanged.
 */
#include "suite/functions/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>

namespace kl {

namespace {

// " Software/Kalmir 2025/ " becomes "Software\Kalmir 2025".
QString normalKey(QString key)
{
    key.replace(QLatin1Char('/'), QLatin1Char('\\'));
    key = key.trimmed();
    while (key.endsWith(QLatin1Char('\\')))
        key.chop(1);
    return key;
}

QString normalName(const QString &name)
{
    const QString n = name.trimmed();
    return n.isEmpty() ? QStringLiteral("@") : n;
}

bool isComment(const QString &line)
{
    return line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#'));
}

bool isSection(const QString &line)
{
    return line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'));
}

// Only the section's side is normalised here; the key must already have gone through normalKey().
bool sameKey(const QString &sectionLine, const QString &key)
{
    return normalKey(sectionLine.mid(1, sectionLine.size() - 2)).compare(key, Qt::CaseInsensitive) == 0;
}

// The name of a "name=text" line, or an empty text for any other line.
QString lineName(const QString &line)
{
    // A wanted name is never empty, as normalName() gives "@" for a blank one, so the empty result
    // for a line without "=" cannot match.
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : normalName(line.left(eq));
}

bool hasLineBreak(const QString &s)
{
    return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'));
}

} // namespace

QString registryFile(RegistryRoot)
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/WertolaBorealii/rejestr.ini");
}

QString QUERYREGISTRY(RegistryRoot root, const QString &key, const QString &valueName)
{
    QFile file(registryFile(root));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QString wantedKey = normalKey(key);
    const QString wantedName = normalName(valueName);
    bool inKey = false;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (isComment(line))
            continue;
        if (isSection(line)) {
            inKey = sameKey(line, wantedKey);
            continue;
        }
        if (!inKey || lineName(line).compare(wantedName, Qt::CaseInsensitive) != 0)
            continue;
        // The cut is at the first "=", so the text itself may hold more of them.
        QString value = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
        // One pair of quotes comes off, no more: a stored "a" with its own quotes stands as ""a""
        // in the file and returns whole. The size check keeps a lone quote from counting as both
        // ends.
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

bool SETREGISTRY(RegistryRoot root, const QString &key, const QString &valueName, const QString &text)
{
    const QString wantedKey = normalKey(key);
    const QString name = normalName(valueName);
    // All checks run before the file is touched. A "=" in a name would make the reader cut the
    // line too early, and a line break would split the entry in two.
    if (wantedKey.isEmpty() || hasLineBreak(key) || key.contains(QLatin1Char(']')) ||
        hasLineBreak(valueName) || valueName.contains(QLatin1Char('=')) ||
        valueName.trimmed().startsWith(QLatin1Char('[')) || hasLineBreak(text))
        return false;

    const QString path = registryFile(root);
    QStringList lines;
    QFile old(path);
    if (old.exists()) {
        // A file that exists but cannot be read stops the store; going on would replace all its
        // keys with this single one.
        if (!old.open(QIODevice::ReadOnly | QIODevice::Text))
            return false;
        QTextStream in(&old);
        while (!in.atEnd())
            lines.append(in.readLine());
        old.close();
    }

    // Always quoted, so that the reader gives back blanks and quotes at
    // either end exactly as they were stored.
    const QString newLine = name + QStringLiteral("=\"") + text + QLatin1Char('"');
    qsizetype sectionAt = -1;
    qsizetype insertAt = -1;
    bool replaced = false;
    for (qsizetype i = 0; i < lines.size() && !replaced; ++i) {
        const QString line = lines[i].trimmed();
        if (isSection(line)) {
            // The next section ends the search, so only the first section of this key is changed,
            // the one a query meets first.
            if (sectionAt >= 0)
                break;
            if (sameKey(line, wantedKey)) {
                sectionAt = i;
                insertAt = i + 1;
            }
            continue;
        }
        if (sectionAt < 0 || isComment(line))
            continue;
        // The insertion point follows the last entry and ignores blanks and comments: with "[A]",
        // "x=1", "", "[B]" a new value of A goes in at index 2, before the blank line.
        insertAt = i + 1;
        if (lineName(line).compare(name, Qt::CaseInsensitive) == 0) {
            lines[i] = newLine;
            replaced = true;
        }
    }
    if (!replaced) {
        if (sectionAt < 0) {
            if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
                lines.append(QString());
            lines.append(QLatin1Char('[') + wantedKey + QLatin1Char(']'));
            lines.append(newLine);
        } else {
            lines.insert(insertAt, newLine);
        }
    }

    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    for (const QString &line : lines)
        out << line << '\n';
    out.flush();
    // The flush above moves the stream's buffer into the file before commit() renames it over the
    // old one; without a commit the old file stays.
    return out.status() == QTextStream::Ok && file.commit();
}

} // namespace kl
