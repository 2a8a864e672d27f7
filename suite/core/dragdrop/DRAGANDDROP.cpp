/*
 * Keeps one table from window to drop handler and sends each event to the handler nearest above
 * its target. Windows enter through zarejestruj and leave when destroyed or given an empty
 * handler.
 */
#include "suite/core/dragdrop/DRAGANDDROP.h"

#include <QHash>
#include <QPointer>

namespace kl {

namespace {
struct Wpis {
    QPointer<QObject> okno;
    DRAGANDDROP::Obsluga obsluga;
};
QHash<QObject *, Wpis> &obslugi()
{
    static QHash<QObject *, Wpis> h;
    return h;
}
} // namespace

bool DRAGANDDROP::Handle(int kod, const Value &mp1, const Value &mp2, QObject *cel)
{
    for (QObject *o = cel; o; o = o->parent()) {
        auto it = obslugi().find(o);
        if (it == obslugi().end())
            continue;
        // An address reused by a new object is not the registered window.
        if (it->okno.data() != o) {
            obslugi().erase(it);
            continue;
        }
        // Copied before the call, because the handler may change the table. Its answer is final:
        // after false no further parent is asked.
        const Obsluga obsluga = it->obsluga;
        return obsluga && obsluga(kod, mp1, mp2, cel);
    }
    return false;
}

void DRAGANDDROP::zarejestruj(QObject *okno, Obsluga obsluga)
{
    if (!okno)
        return;
    if (!obsluga) {
        obslugi().remove(okno);
        return;
    }
    obslugi().insert(okno, Wpis{okno, std::move(obsluga)});
    QObject::connect(okno, &QObject::destroyed, [okno] { obslugi().remove(okno); });
}

} // namespace kl
