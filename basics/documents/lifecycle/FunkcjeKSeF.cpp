/*
 * Reads two independent company settings: whether the integration is switched on, and from which
 * day e-invoicing applies. Without company settings both answers are false.
 */
#include "basics/documents/lifecycle/FunkcjeKSeF.h"

#include "suite/company/Firma.h"

namespace kl {

namespace {

// A setting holds a value when it is neither absent nor blank nor zero nor false.
bool maWartosc(const QVariant &v)
{
    // The setting is untyped, so emptiness is judged by its stored type: blanks, 0, false and an
    // invalid date count as not set.
    if (!v.isValid() || v.isNull())
        return false;
    switch (v.typeId()) {
    case QMetaType::QString:
        return !v.toString().trimmed().isEmpty();
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::QDate:
        return v.toDate().isValid();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return v.toDouble() != 0.0;
    default:
        return !v.toString().trimmed().isEmpty();
    }
}

} // namespace

bool FunkcjeKSeF::wlaczony()
{
    const auto ustawienia = oUstawieniaFirmy();
    return ustawienia && maWartosc(ustawienia->KSEF);
}

bool FunkcjeKSeF::obowiazuje()
{
    return obowiazuje(QDate::currentDate());
}

bool FunkcjeKSeF::obowiazuje(const QDate &data)
{
    const auto ustawienia = oUstawieniaFirmy();
    if (!ustawienia || !ustawienia->KSEF_DATA.isValid())
        return false;
    // The starting day itself counts; an invalid date gives false.
    return data.isValid() && ustawienia->KSEF_DATA <= data;
}

} // namespace kl
