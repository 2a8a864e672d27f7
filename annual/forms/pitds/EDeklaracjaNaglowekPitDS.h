#pragma once

#include "annual/edeclaration/EDeklaracjaNaglowek.h"

namespace kl {

// The PIT/DS header: only the form's codes and variant of the tax year's
// edition; an attachment names no purpose, year or office of its own.
class KL_EXPORT EDeklaracjaNaglowekPitDS : public EDeklaracjaNaglowek {
public:
    QString className() const override { return QStringLiteral("EDeklaracjaNaglowekPitDS"); }
    EDeklaracjaNaglowekPitDS &Stworz() override;
};

} // namespace kl
