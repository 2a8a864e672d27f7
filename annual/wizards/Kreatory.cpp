/*
 * Fills the program's wizard hooks with lambdas that construct a wizard when called; two hooks
 * belong to okna, the other three are reached through functions.
 */
#include "annual/wizards/Kreatory.h"

#include "annual/engine/sections/KreatorOPP.h"
#include "annual/engine/sections/KreatorUS.h"
#include "annual/engine/sections/WejscieKreatoraDS.h"
#include "annual/profile/YearProfile.h"
#include "annual/wizards/KreatorDO.h"
#include "annual/wizards/KreatorDS.h"
#include "annual/wizards/KreatorOPPOkno.h"
#include "annual/wizards/KreatorPit11.h"
#include "annual/wizards/KreatorUSOkno.h"

namespace kl {

void zainstalujKreatory(OknaRoku &okna)
{
    okna.KreatorDO = [] { KreatorDO(); };
    okna.KreatorPit11 = [] { KreatorPit11(); };
    // The wizard has finished when its constructor returns, so the temporary can report whether it
    // wrote.
    KreatorUS::okno() = [] { return KreatorUSOkno().wpisano(); };
    KreatorOPP::okno() = [] { KreatorOPPOkno(); };
    oknoKreatoraDS() = [](int s, int p) { KreatorDS(s, p); };
}

} // namespace kl
