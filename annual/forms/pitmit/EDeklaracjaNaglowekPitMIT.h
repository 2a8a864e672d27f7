#pragma once

#include "annual/edeclaration/EDeklaracjaNaglowek.h"

namespace kl {

// The PIT/MIT header: only the form's codes and variant of the tax year's
// edition; an attachment names no purpose, year or office of its own.
class KL_EXPORT EDeklaracjaNaglowekPitMIT : public EDeklaracjaNaglowek {
public:
    QString className() const override { return QStringLiteral("EDeklaracjaNaglowekPitMIT"); }
    EDeklaracjaNaglowekPitMIT &Stworz() override;
};

} // namespace kl
