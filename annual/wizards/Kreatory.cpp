#include "annual/wizards/Kreatory.h"

#include "annual/profile/YearProfile.h"
#include "annual/wizards/KreatorDO.h"

namespace kl {

void zainstalujKreatory(OknaRoku &okna)
{
    okna.KreatorDO = [] { KreatorDO(); };
}

} // namespace kl
