/*
 * Sets three callbacks in the given year table; each constructs its window object as a temporary
 * that is gone when the callback returns.
 */
#include "annual/compose/OknaSkladu.h"

#include "annual/compose/DolaczFormularz.h"
#include "annual/compose/KreatorDodajUsunMalzonka.h"
#include "annual/compose/OdlaczFormularz.h"
#include "annual/profile/YearProfile.h"

namespace kl {

void zainstalujOknaSkladu(OknaRoku &okna)
{
    okna.DolaczFormularz = [] { DolaczFormularz(); };
    okna.OdlaczFormularz = [] { OdlaczFormularz(); };
    okna.KreatorDodajUsunMalzonka = [] { KreatorDodajUsunMalzonka(); };
}

} // namespace kl
