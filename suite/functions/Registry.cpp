#include "suite/functions/Registry.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace kl {

namespace {

QString normalKey(QString key)
{
    key.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return key.trimmed();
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
    const QString wantedName = valueName.trimmed();
    bool inKey = false;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            inKey = normalKey(line.mid(1, line.size() - 2)).compare(wantedKey, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (!inKey || eq < 0 || line.left(eq).trimmed().compare(wantedName, Qt::CaseInsensitive) != 0)
            continue;
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

} // namespace kl
