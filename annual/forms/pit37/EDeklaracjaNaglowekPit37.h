#pragma once

#include "annual/edeclaration/EDeklaracjaNaglowek.h"

namespace kl {

class FormularzDane;

// The PIT-37 (30) header: the form's codes, variant 30, the purpose from the
// two boxes of position 7, the tax year of position 5 and the tax office of
// position 6.
class KL_EXPORT EDeklaracjaNaglowekPit37 : public EDeklaracjaNaglowek {
public:
    explicit EDeklaracjaNaglowekPit37(FormularzDane *fd = nullptr) : oFD(fd) {}
    QString className() const override { return QStringLiteral("EDeklaracjaNaglowekPit37"); }
    // The purpose is set only as a value the schema knows: "1" for the first
    // box alone, "2" for the second alone; none or both leave it empty.
    EDeklaracjaNaglowekPit37 &Stworz() override;

    FormularzDane *oFD;
    // The office was matched by a near match of its name, not exactly.
    bool lUrzadPrzyblizony = false;
};

} // namespace kl
