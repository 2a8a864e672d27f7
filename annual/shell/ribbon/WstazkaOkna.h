#pragma once

#include "runtime/Export.h"

#include <functional>

namespace kl {

class RIBBON;

// Commands of the older years' ribbons that no year profile entry carries:
// the internet-expense deduction wizard (2020, 2021) and the application
// library's version check and technical help (2018 to 2022). An empty one
// has not landed: its button cannot be used.
struct KL_EXPORT PoleceniaWstazki {
    std::function<void()> KreatorInternet;
    std::function<void()> SPRAWDZWERSJE;
    std::function<void()> POMOCTECHNICZNA;
};
KL_EXPORT PoleceniaWstazki &poleceniaWstazki();

// The main window's ribbon content for the program's tax year: one tab
// with the sections "Plik", "Dane", "1,5% podatku" and "E-Deklaracje" and
// their fourteen buttons in the 2024 program, each with its pictures, its
// condition and its action; the older years' programs as their ribbons differ.
KL_EXPORT void zbudujZawartoscWstazki(RIBBON &wstazka);

} // namespace kl
