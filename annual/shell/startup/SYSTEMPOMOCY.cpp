/*
 * Looks for the help start page when start is called and keeps its absolute path; an empty path
 * alone means no help.
 */
#include "annual/shell/startup/SYSTEMPOMOCY.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace kl {

SYSTEMPOMOCY::SYSTEMPOMOCY(QString katalogProgramu) : m_katalog(std::move(katalogProgramu)) {}

bool SYSTEMPOMOCY::start()
{
    const QFileInfo strona(QDir(m_katalog).filePath(QStringLiteral("Pomoc/index.html")));
    m_strona = strona.isFile() ? strona.absoluteFilePath() : QString();
    return !m_strona.isEmpty();
}

} // namespace kl
