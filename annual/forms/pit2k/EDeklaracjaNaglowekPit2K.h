#pragma once

#include "annual/edeclaration/EDeklaracjaNaglowek.h"

namespace kl {

// The PIT-2K header: the form's codes and variant of the tax year's
// edition only; the statement names no purpose, year or office of its own.
class KL_EXPORT EDeklaracjaNaglowekPit2K : public EDeklaracjaNaglowek {
public:
    QString className() const override { return QStringLiteral("EDeklaracjaNaglowekPit2K"); }
    EDeklaracjaNaglowekPit2K &Stworz() override;
};

} // namespace kl
