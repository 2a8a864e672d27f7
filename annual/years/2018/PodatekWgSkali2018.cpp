/*
 * Works out tax on the 2018 scale by handing the year's constants to the shared 2021 routine.
 */
#include "annual/years/2018/Warianty2018.h"
#include "annual/years/2021/SkalaMalejaca.h"

namespace kl::rok2018 {

Decimal OBLICZPODATEKWGSKALI(const Decimal &podstawa)
{
    // The second value, 15395.04, is 18 per cent of 85528.
    static const rok2021::SkalaMalejaca skala{Decimal(18), Decimal::fromParts(1539504, 2), Decimal(1440),
                                              Decimal::fromParts(55602, 2)};
    return rok2021::podatekWgSkaliMalejacej(podstawa, skala);
}

} // namespace kl::rok2018
