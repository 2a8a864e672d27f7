#include "annual/engine/FormularzZestawienie.h"
#include "annual/years/2022/Warianty2022.h"

namespace kl::rok2022 {

// The match alone: criteria of a wrong kind simply match nothing they are
// compared with, and an attachment is found without its parent return.
std::shared_ptr<FormularzDane> ZnajdzFormularz(const FormularzZestawienie &z,
                                               const KryteriaFormularza &kryteria)
{
    return z.PierwszyPasujacy(kryteria);
}

} // namespace kl::rok2022
