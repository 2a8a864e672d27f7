/*
 * Puts into the year profile a callback that builds the register window afresh on each call and
 * runs it only if it could be initialised.
 */
#include "annual/edeclaration/register/OknoRejestru.h"

#include "annual/edeclaration/register/PlanEDeklaracji.h"
#include "annual/profile/YearProfile.h"

namespace kl {

void zainstalujPlanEDeklaracji(OknaRoku &okna)
{
    okna.PlanEDeklaracji = [] {
        PlanEDeklaracji plan;
        if (plan.init())
            plan.wykonaj();
    };
}

} // namespace kl
