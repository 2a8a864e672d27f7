#include "annual/engine/sections/WejscieKreatoraDS.h"

namespace kl {

OknoKreatoraDS &oknoKreatoraDS()
{
    static OknoKreatoraDS o;
    return o;
}

void OTWORZKREATORDS(int strona, int pole)
{
    // A copy: the wizard may be reinstalled while it runs.
    if (const OknoKreatoraDS o = oknoKreatoraDS())
        o(strona, pole);
}

} // namespace kl
