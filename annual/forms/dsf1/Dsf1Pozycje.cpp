/*
 * Lays out the DSF-1 data: positions map to page fields by a running count, then the computing and
 * opening hooks are attached.
 */
#include "annual/forms/dsf1/Dsf1.h"

#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzUruchom.h"
#include "annual/forms/ordzu/UslugiOrdZU.h"

namespace kl {

void INICJALIZUJFORMULARZDANEDSF1(FormularzDane &fd)
{
    fd.UstalLiczbePol(29);
    // Page 1 fields in position order; position 28 (the signature) holds no data.
    static const int podpola[29] = {3, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1,
                                    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1};
    // Fields number on across positions: position 1 takes fields 1 to 3, position 7 takes 9 and
    // 10, position 20 takes 23 and position 29 takes 31.
    int pole = 0;
    for (int pozycja = 1; pozycja <= 29; ++pozycja)
        for (int s = 0; s < podpola[pozycja - 1]; ++s)
            fd.DodajPole(pozycja, 1, ++pole);
    DODAJPOLAUZASADNIENIADLAORDZU(fd, dsf1::PozycjaCelu);
    fd.KorzystajZ([](FormularzDane &d, int poz, int sub,
                     bool automat) { OBLICZFORMULARZDANEDSF1(d, poz, sub, automat); },
                  [](FormularzDane &d) { URUCHOMDSF1(d.nSklada.value_or(1) - 1); });
}

} // namespace kl
