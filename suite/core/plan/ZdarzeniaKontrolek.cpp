/*
 * Registers two event types with Qt, each once at its first use, so later calls return the same
 * number.
 */
#include "suite/core/plan/ZdarzeniaKontrolek.h"

namespace kl {

QEvent::Type ZdarzeniaKontrolek::aktywacja()
{
    static const QEvent::Type t = QEvent::Type(QEvent::registerEventType());
    return t;
}

QEvent::Type ZdarzeniaKontrolek::wyborWPrzegladzie()
{
    static const QEvent::Type t = QEvent::Type(QEvent::registerEventType());
    return t;
}

} // namespace kl
