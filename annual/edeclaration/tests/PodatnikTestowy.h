#pragma once

#include "annual/edeclaration/tests/Slowniki.h"

#include <QString>

namespace kl::test {

// The taxpayer the e-declaration tests file for, Łucja Wiśniewska of
// Bolesławiec, identified by her NIP, with her office in the official
// dictionaries: the elements of a person's personal data in the set.
template <typename DaneOsoby> void podatniczkaTestowa(DaneOsoby &p)
{
    slownikiOficjalne();
    p[1] = QStringLiteral("1234563218");
    p[2] = QStringLiteral("Urząd Skarbowy w Bolesławcu");
    p[3] = QStringLiteral("Wiśniewska");
    p[4] = QStringLiteral("Łucja");
    p[8] = QStringLiteral("01021980");
    p[13] = QStringLiteral("80020112345");
    p[14] = QStringLiteral("0");
    p[15] = QStringLiteral("dolnośląskie");
    p[16] = QStringLiteral("bolesławiecki");
    p[17] = QStringLiteral("Bolesławiec");
    p[18] = QStringLiteral("Źródlana");
    p[19] = QStringLiteral("12");
    p[20] = QStringLiteral("3");
    p[21] = QStringLiteral("Bolesławiec");
    p[22] = QStringLiteral("59-700");
    p[23] = QStringLiteral("Bolesławiec");
}

} // namespace kl::test
