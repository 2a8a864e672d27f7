/*
 * Ends loading first, while the application object still exists to be called, then releases it.
 */
#include "suite/application/koniec/APPAPPEXIT.h"

#include "suite/application/APLIKACJA.h"

namespace kl {

void APPAPPEXIT()
{
    if (oApp()) {
        oApp()->ZakonczLadowanie();
        oApp().reset();
    }
}

} // namespace kl
