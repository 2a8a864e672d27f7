#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"

#include <QDate>
#include <QString>

namespace kl {

class Formularz;
class FormularzDane;
class FormularzDanePole;

namespace rok2019 {
// TSub of the programs 2018 and 2019 keeps a date as a date value: reading
// the sub-field as a number gives 0.
KL_EXPORT void TSubData(FormularzDanePole &pole, const QDate &data);
// The model's computation between the trace lines "+FormularzDane:Oblicz"
// and "-FormularzDane:Oblicz" while diagnostics are on.
KL_EXPORT void Oblicz(FormularzDane &fd, int pozycja, int subPole);
// The page-number box of the 2019 forms: a wider code, and the page number
// with its count as one text in the large letters.
KL_EXPORT void NUMERSTRONY(Formularz &strona, const QString &kod, int wydanie, int numer, int ilosc);
// The 2019 scale: 17.75 per cent up to 85528, the rate of the year in which
// it fell from 18 to 17 per cent, with its sliding tax-reducing amount.
KL_EXPORT Decimal OBLICZPODATEKWGSKALI(const Decimal &podstawa);
} // namespace rok2019

} // namespace kl
