/*
 * Keeps one changeable folder text, filled on the first call; an application object made later
 * does not alter it.
 */
#include "basics/bridge/KatalogProgramu.h"

#include <QCoreApplication>
#include <QDir>

namespace kl::wertola {

QString &KatalogProgramu()
{
    static QString katalog =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return katalog;
}

} // namespace kl::wertola
