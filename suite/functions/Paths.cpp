#include "suite/functions/Paths.h"

#include <QDir>

namespace kl {

QString NORMALIZEDIR(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    p = QDir::cleanPath(p);
    if (p == QLatin1String("."))
        return QString();
    return p;
}

} // namespace kl
