#include "annual/engine/FormularzZestawienie.h"
#include "annual/years/2022/Warianty2022.h"

namespace kl::rok2022 {

// 38 items per person: the model's, with the PIT/WZR copies after the
// PIT-28/B copies and the PIT/WZ copies at the end.
std::vector<PoleBlokuOsoby> BlokOsoby()
{
    using Z = FormularzZestawienie;
    return {
        &Z::lPit28,       &Z::lPit36,        &Z::lPit36L,      &Z::lPit37,      &Z::nPit36PitB,
        &Z::nPit36LPitB,  &Z::nPit36PitBR,   &Z::nPit36LPitBR, &Z::nPit36PitDS, &Z::nPit36LPitDS,
        &Z::nPit36PitMIT, &Z::nPit36LPitMIT, &Z::lPit36PitZ,   &Z::lPit36LPitZ, &Z::nPit36PitO,
        &Z::nPit36LPitO,  &Z::nPit37PitO,    &Z::nPit28PitO,   &Z::lPit36PitIP, &Z::lPit36LPitIP,
        &Z::lPitM,        &Z::nPit28Pit28B,  &Z::nPit28PitWZR, &Z::nPit36Opcja, &Z::lPit38,
        &Z::lPit39,       &Z::lDsf1,         &Z::nPitZG,       &Z::nPitZGGdzie, &Z::lPit28OrdZU,
        &Z::lPit36OrdZU,  &Z::lPit36LOrdZU,  &Z::lPit37OrdZU,  &Z::lPit38OrdZU, &Z::lPit39OrdZU,
        &Z::lDsf1OrdZU,   &Z::nPit36PitWZ,   &Z::nPit36LPitWZ,
    };
}

} // namespace kl::rok2022
