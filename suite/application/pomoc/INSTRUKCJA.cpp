/*
 * Turns a page path into a local file address under one process-wide manual folder and opens it.
 */
#include "suite/application/pomoc/INSTRUKCJA.h"

#include "suite/functions/OpenWeb.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace kl {

namespace {

QString &katalogInstrukcji()
{
    static QString katalog;
    return katalog;
}

} // namespace

INSTRUKCJA::INSTRUKCJA(const QString &strona, bool otworz) : m_strona(strona.trimmed())
{
    if (otworz)
        show();
}

void INSTRUKCJA::members(Members &m)
{
    m.member("cStrona", m_strona);
}

bool INSTRUKCJA::show()
{
    return OPENWEB(adres(m_strona));
}

void INSTRUKCJA::ustawKatalog(const QString &katalog)
{
    katalogInstrukcji() = katalog;
}

QString INSTRUKCJA::katalog()
{
    return katalogInstrukcji();
}

QString INSTRUKCJA::adres(const QString &strona)
{
    // Until a folder is set, pages are looked for in the current directory.
    const QDir folder(katalogInstrukcji().isEmpty() ? QDir::currentPath() : katalogInstrukcji());
    // Cleaning comes before the checks so that hidden climbs surface: "a\..\..\b.html" becomes
    // "../b.html", which starts with ".." and opens the start page.
    QString wzgledna = QDir::cleanPath(QString(strona).replace(QLatin1Char('\\'), QLatin1Char('/')));
    if (wzgledna.isEmpty() || wzgledna == QStringLiteral(".") || QDir::isAbsolutePath(wzgledna) ||
        wzgledna.startsWith(QStringLiteral("..")))
        wzgledna = QStringLiteral("index.html");
    return QUrl::fromLocalFile(folder.absoluteFilePath(wzgledna)).toString();
}

} // namespace kl
