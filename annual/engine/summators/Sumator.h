#pragma once

#include "annual/engine/Formularz.h"
#include "runtime/Export.h"

#include <memory>

namespace kl {

// A summator pane: a small form page of its own size placed at a point of
// the form page, whose grid of fields itemises one form field's total. All
// input reaches it through the form page that opened it.
class KL_EXPORT Sumator : public Formularz {
public:
    // Columns, the sheet (page units and pixels at scale 1), the pane's
    // lower-left corner on the sheet, rows, extra height, and width and
    // height in page units (0: the default size). The pane is kept on the
    // sheet at the right and top and sized in device units of FormSkala.
    Sumator(int nIlSum, double nPX, double nPY, double nWX, double nWY, double nX, double nY, int nIlM,
            double nAddYY = 0, double nSzerokosc = 0, double nWysokosc = 0);

    // Always the summator bitmap, whatever the argument.
    Formularz &FormBegin(bool lSumator = false) override;
    // Empties the field array; ilPole keeps its value.
    Sumator &destroy();
    static void INITCLASS() {}

    // The protocol's make steps 3, 4 and 6 for a pane the make function has
    // created: kind, background, entry field, the saved covered part of the
    // form page, the main page, the change block and the starting field.
    static void Przygotuj(const std::shared_ptr<Sumator> &s, int kod, int strona, int pole, int start);

    int wejsciowe = 0;
    int ilSum = 0;
    int ilM = 0;
    int TypSum = 0;
    double addYY = 0;
};

} // namespace kl
