#pragma once

#include "runtime/Export.h"

#include <QPointer>

class QEvent;
class QObject;

namespace kl {

// A key or wheel event its target does not take travels up to the parents
// and passes an application-wide filter again at each: the main loops
// handle it once, at its first target.
class KL_EXPORT DrogaZdarzenia {
public:
    // Whether the event is the last one handled, now on its way up to a
    // parent. A new event may reuse the last one's address, but it never
    // goes to an ancestor of the last one's target on its own.
    bool wDrodze(QObject *cel, const QEvent *zdarzenie);

private:
    const QEvent *m_ostatnie = nullptr;
    QPointer<QObject> m_ostatniCel;
};

} // namespace kl
