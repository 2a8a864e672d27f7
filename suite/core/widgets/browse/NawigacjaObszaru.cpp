/*
 * Binds a browse's navigation operations to a work area; the lambdas that need the area keep their
 * own copy of obszar and call it when run, so the result is not tied to one area.
 */
#include "suite/core/widgets/browse/NawigacjaObszaru.h"

#include "runtime/workarea/WorkArea.h"

namespace kl {

PrzegladarkaSkalowalna::Nawigacja nawigacjaObszaru(std::function<WorkArea *()> obszar)
{
    PrzegladarkaSkalowalna::Nawigacja n;
    n.skip = [obszar](qint64 ile) -> qint64 {
        WorkArea *a = obszar();
        if (!a)
            return 0;
        qint64 przesuniete = 0;
        if (ile == 0 || a->lastRec() == 0) {
            a->skip(0);
        } else if (ile > 0) {
            // Passing the last record sets eof, so that step is undone and not counted: from
            // record 8 of 10, asking for 5 ends on 10 and returns 2.
            while (przesuniete < ile) {
                a->skip(1);
                if (a->eof()) {
                    a->skip(-1);
                    break;
                }
                ++przesuniete;
            }
        } else {
            // Counts down towards ile; the step that meets bof ends the loop before it is counted.
            while (przesuniete > ile) {
                a->skip(-1);
                if (a->bof())
                    break;
                --przesuniete;
            }
        }
        return przesuniete;
    };
    n.goFirst = [obszar] {
        if (WorkArea *a = obszar())
            a->goTop();
    };
    n.goLast = [obszar] {
        if (WorkArea *a = obszar())
            a->goBottom();
    };
    n.position = [obszar]() -> qint64 {
        WorkArea *a = obszar();
        return a ? a->recNo() : 0;
    };
    n.physPosition = n.position;
    n.lastPosition = [obszar]() -> qint64 {
        WorkArea *a = obszar();
        return a ? a->lastRec() : 0;
    };
    n.firstPosition = []() -> qint64 { return 1; };
    n.brakRekordu = [obszar] {
        WorkArea *a = obszar();
        return !a || a->eof();
    };
    return n;
}

} // namespace kl
