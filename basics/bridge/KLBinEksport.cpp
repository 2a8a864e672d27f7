/*
 * Keeps values in one shared list and reads them through a cursor; the typed reads go through
 * Czytaj, so the cursor moves even when the kind does not fit.
 */
#include "basics/bridge/KLBinEksport.h"

namespace kl {

KLBinEksport::KLBinEksport(const Value &init)
{
    Init(init);
}

void KLBinEksport::Zapisz(const Value &value)
{
    aDane->push_back(value);
}

Value KLBinEksport::Czytaj()
{
    ++nKursor;
    if (nKursor <= static_cast<qint64>(aDane->size()))
        return (*aDane)[static_cast<size_t>(nKursor - 1)];
    return Value();
}

QString KLBinEksport::CzytajC()
{
    const Value v = Czytaj();
    return v.isText() ? v.text() : QString();
}

Decimal KLBinEksport::CzytajN()
{
    const Value v = Czytaj();
    return v.isNumber() ? v.number() : Decimal();
}

bool KLBinEksport::CzytajL()
{
    const Value v = Czytaj();
    return v.isLogical() && v.logical();
}

ArrayRef KLBinEksport::Dane(const Value &adopt)
{
    if (adopt.isArray() && adopt.arrayRef()) {
        aDane = adopt.arrayRef();
        nKursor = 0;
    }
    return aDane;
}

KLBinEksport &KLBinEksport::Init(const Value &init)
{
    // A new list instead of clearing the old one, since an adopted array may still be in use by
    // its owner.
    aDane = std::make_shared<ValueList>();
    nKursor = 0;
    if (init.isArray() && init.size() > 0)
        Dane(init);
    return *this;
}

} // namespace kl
