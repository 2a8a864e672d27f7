/*
 * Creates the object on the calling thread without a parent, which moveToThread requires, then
 * moves it.
 */
#include "suite/core/shell/ObiektWatkuGui.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>

namespace kl {

QObject *nowyObiektWatkuGui()
{
    auto *o = new QObject;
    if (QCoreApplication::instance())
        o->moveToThread(QCoreApplication::instance()->thread());
    return o;
}

} // namespace kl
