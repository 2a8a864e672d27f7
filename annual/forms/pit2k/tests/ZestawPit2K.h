#pragma once

#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"

#include <memory>

namespace kl::test {

// Valid identifiers of the two persons the tests file for.
inline const QString kNipPodatnika = QStringLiteral("1234563218");
inline const QString kPeselPodatnika = QStringLiteral("80020112341"); // 1 February 1980
inline const QString kPeselMalzonka = QStringLiteral("82051512345");  // 15 May 1982

// An open set of one taxpayer (nSklada 1) or of spouses, with its PIT/D
// flag and its PIT-2K store; the persons carry names and NIP choices.
class ZestawPit2K {
public:
    explicit ZestawPit2K(int nSklada = 2) : z(std::make_shared<FormularzZestawienie>())
    {
        z->nSklada = nSklada;
        z->lInicjalizacja = false;
        z->cRok = QStringLiteral("2024");
        z->aDaneOsobowe[1][3] = QStringLiteral("Wiśniewska");
        z->aDaneOsobowe[1][4] = QStringLiteral("Łucja");
        z->aDaneOsobowe[1][1] = kNipPodatnika;
        z->aDaneOsobowe[2][3] = QStringLiteral("Wiśniewski");
        z->aDaneOsobowe[2][4] = QStringLiteral("Żelisław");
        z->aDaneOsobowe[2][13] = kPeselMalzonka;
        z->aDaneOsobowe[2][8] = QStringLiteral("15051982");
        z->aDaneOsobowe[2][14] = QStringLiteral("1");
        z->lPitD = true;
        z->lPit2K = true;
        z->StworzFormularz(std::nullopt, QStringLiteral("PIT2K"));
        oAktywneZestawienie() = z;
    }

    FormularzDane &fd() const { return *z->ZnajdzFormularz(std::nullopt, QStringLiteral("PIT2K")); }

    std::shared_ptr<FormularzZestawienie> z;
};

} // namespace kl::test
