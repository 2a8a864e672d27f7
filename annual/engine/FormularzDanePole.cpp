/*
 * Answers questions about one sub-field from its own data and the pages of the open form, without
 * changing it.
 */
#include "annual/engine/FormularzDanePole.h"

#include "annual/engine/Formularz.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "runtime/Conversions.h"

namespace kl {

FormularzDanePole::FormularzDanePole(int strona, int pole, int ilMPPrzecinku, int sumator)
    : nStrona(strona), nPole(pole), nIlMPPrzecinku(ilMPPrzecinku), nSumator(sumator)
{
}

QString FormularzDanePole::ZawartoscWidoczna() const
{
    // Content 120 under limit 100 shows 100, but the stored content remains 120 and shows again
    // once the limit is raised.
    if (!cOgraniczenie.isEmpty() && val(cOgraniczenie) < val(cZawartosc))
        return cOgraniczenie;
    return cZawartosc;
}

CPole *FormularzDanePole::Kontrolka() const
{
    const auto &strony = F();
    // A slot in the page list can be empty, so the pointer is tested too.
    if (nStrona < 1 || nStrona > static_cast<int>(strony.size()) || !strony[static_cast<size_t>(nStrona - 1)])
        return nullptr;
    return strony[static_cast<size_t>(nStrona - 1)]->pole(nPole);
}

bool FormularzDanePole::JestData() const
{
    return dZawartosc.isValid() && cZawartosc == dZawartosc.toString(QStringLiteral("ddMMyyyy"));
}

} // namespace kl
