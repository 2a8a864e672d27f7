#include "annual/compose/OknaSkladu.h"

#include "annual/compose/OdlaczFormularz.h"
#include "annual/profile/YearProfile.h"

namespace kl {

void zainstalujOknaSkladu(OknaRoku &okna)
{
    okna.OdlaczFormularz = [] { OdlaczFormularz(); };
}

} // namespace kl
