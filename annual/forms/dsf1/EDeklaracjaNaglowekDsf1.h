#pragma once

#include "annual/edeclaration/EDeklaracjaNaglowek.h"

namespace kl {

class FormularzDane;

// The DSF-1 header: the form's codes, variant 2, purpose from position 6,
// the levy year from position 4 and the tax office of position 5.
class KL_EXPORT EDeklaracjaNaglowekDsf1 : public EDeklaracjaNaglowek {
public:
    explicit EDeklaracjaNaglowekDsf1(FormularzDane *fd = nullptr) : oFD(fd) {}
    QString className() const override { return QStringLiteral("EDeklaracjaNaglowekDsf1"); }
    EDeklaracjaNaglowekDsf1 &Stworz() override;

    FormularzDane *oFD;
    // The office was matched by a near match of its name, not exactly.
    bool lUrzadPrzyblizony = false;
};

} // namespace kl
