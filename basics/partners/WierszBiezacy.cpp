/*
 * Reads and writes columns of whichever work area is selected at the moment of the call. The
 * column helpers go through obszar(), which looks the area up afresh, so no pointer is kept across
 * a change of area or firm.
 */
#include "basics/partners/WierszBiezacy.h"

#include "runtime/workarea/WorkArea.h"
#include "suite/functions/tables/FirmContext.h"

namespace kl::wiersz {

WorkArea *obszar()
{
    FirmContext *f = FirmContext::current();
    return f ? f->areas().current() : nullptr;
}

int wybrany()
{
    FirmContext *f = FirmContext::current();
    return f ? f->areas().selected() : 0;
}

void wybierz(int numer)
{
    // A number whose area no longer exists selects 0, no area.
    if (FirmContext *f = FirmContext::current())
        f->areas().select(f->areas().area(numer) ? numer : 0);
}

bool maPole(QStringView pole)
{
    WorkArea *a = obszar();
    return a && a->fieldPos(pole) > 0;
}

Value wartosc(QStringView pole)
{
    WorkArea *a = obszar();
    if (!a)
        return {};
    const int pos = a->fieldPos(pole);
    return pos > 0 ? a->get(pos) : Value();
}

QString tekst(QStringView pole)
{
    return wartosc(pole).text();
}

bool ustaw(QStringView pole, const Value &v)
{
    WorkArea *a = obszar();
    return a && a->put(pole, v);
}

// Text is judged after trimming, an array by its size alone. Kinds not listed count as filled.
bool pusta(const Value &v)
{
    switch (v.kind()) {
    case Value::Kind::Undefined:
        return true;
    case Value::Kind::Text:
        return alltrim(v.text()).isEmpty();
    case Value::Kind::Number:
        return v.number().isZero();
    case Value::Kind::Logical:
        return !v.logical();
    case Value::Kind::Date:
        return v.date().isNull();
    case Value::Kind::Array:
        return v.size() == 0;
    default:
        return false;
    }
}

} // namespace kl::wiersz
