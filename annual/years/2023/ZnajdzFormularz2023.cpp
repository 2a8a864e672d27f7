/*
 * Returns null for criteria that fail the check of their kinds, and otherwise the set's own match,
 * passed on unchanged.
 */
#include "annual/engine/FormularzZestawienie.h"
#include "annual/years/2023/Warianty2023.h"

namespace kl::rok2023 {

std::shared_ptr<FormularzDane> ZnajdzFormularz(const FormularzZestawienie &z,
                                               const KryteriaFormularza &kryteria)
{
    if (!FormularzZestawienie::KryteriaWlasciwegoRodzaju(kryteria))
        return nullptr;
    return z.PierwszyPasujacy(kryteria);
}

} // namespace kl::rok2023
