#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzUruchom.h"
#include "annual/forms/pit2k/Pit2K.h"

namespace kl {

namespace {

// Position, its sub-fields and the page field of sub-field 1; the others
// follow on the next fields. Positions 17 to 38 carry nothing.
struct Wiersz {
    int pozycja;
    int subPola;
    int pole;
};
constexpr Wiersz kPozycje[] = {
    {1, 3, 1},  {2, 3, 4},   {3, 1, 7},   {4, 1, 8},   {5, 1, 9},   {6, 1, 10},  {7, 1, 11},  {8, 1, 12},
    {9, 4, 13}, {10, 1, 17}, {11, 1, 18}, {12, 1, 19}, {13, 1, 20}, {14, 1, 21}, {15, 1, 22}, {16, 1, 23},
};

} // namespace

const pit2k::Wydanie &pit2k::wydanie(int rok)
{
    for (const Wydanie &w : Wydania)
        if (rok >= w.rokOd && rok <= w.rokDo)
            return w;
    return Wydania[0];
}

void INICJALIZUJFORMULARZDANEPIT2K(FormularzDane &fd)
{
    fd.UstalLiczbePol(pit2k::LiczbaPozycji);
    for (const Wiersz &w : kPozycje)
        for (int s = 0; s < w.subPola; ++s)
            fd.DodajPole(w.pozycja, 1, w.pole + s);
    fd.KorzystajZ([](FormularzDane &d, int pozycja, int subPole,
                     bool reguly) { OBLICZFORMULARZDANEPIT2K(d, pozycja, subPole, reguly); },
                  [](FormularzDane &) { URUCHOMPIT2K(); });
}

} // namespace kl
