#pragma once

#include "basics/partners/WierszBiezacy.h"

namespace kl {

// Brings the caller's work area back when the scope ends, whatever was
// selected in between and however the scope is left.
class PowrotDoObszaru {
public:
    PowrotDoObszaru() : m_numer(wiersz::wybrany()) {}
    ~PowrotDoObszaru() { wiersz::wybierz(m_numer); }
    PowrotDoObszaru(const PowrotDoObszaru &) = delete;
    PowrotDoObszaru &operator=(const PowrotDoObszaru &) = delete;

private:
    int m_numer;
};

} // namespace kl
