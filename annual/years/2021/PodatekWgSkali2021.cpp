#include "annual/years/2021/SkalaMalejaca.h"
#include "annual/years/2021/Warianty2021.h"

namespace kl::rok2021 {

Decimal OBLICZPODATEKWGSKALI(const Decimal &podstawa)
{
    // 17 per cent, the rate from October 2019 on.
    static const SkalaMalejaca skala{Decimal(17), Decimal::fromParts(1453976, 2), Decimal(1360),
                                     Decimal::fromParts(52512, 2)};
    return podatekWgSkaliMalejacej(podstawa, skala);
}

} // namespace kl::rok2021
