#pragma once

#include "runtime/Export.h"

#include <QDate>

namespace kl {

class FormularzDane;
class FormularzDanePole;

namespace rok2019 {
// TSub of the programs 2018 and 2019 keeps a date as a date value: reading
// the sub-field as a number gives 0.
KL_EXPORT void TSubData(FormularzDanePole &pole, const QDate &data);
// The model's computation between the trace lines "+FormularzDane:Oblicz"
// and "-FormularzDane:Oblicz" while diagnostics are on.
KL_EXPORT void Oblicz(FormularzDane &fd, int pozycja, int subPole);
} // namespace rok2019

} // namespace kl
