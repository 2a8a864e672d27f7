/*
 * Works out tax on the 2019 scale through the same 2021 routine, with this year's constants.
 */
#include "annual/years/2019/Warianty2019.h"
#include "annual/years/2021/SkalaMalejaca.h"

namespace kl::rok2019 {

Decimal OBLICZPODATEKWGSKALI(const Decimal &podstawa)
{
    // Built once, on the first call; 15181.22 is 17.75 per cent of 85528.
    static const rok2021::SkalaMalejaca skala{Decimal::fromParts(1775, 2), Decimal::fromParts(1518122, 2),
                                              Decimal(1420), Decimal::fromParts(54830, 2)};
    return rok2021::podatekWgSkaliMalejacej(podstawa, skala);
}

} // namespace kl::rok2019
