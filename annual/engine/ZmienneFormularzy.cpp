/*
 * Holds the form runtime's shared pointers and page list, each empty until a caller assigns
 * through the returned reference.
 */
#include "annual/engine/ZmienneFormularzy.h"

#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"

namespace kl {

std::shared_ptr<FormularzDane> &oAktywnyFormularzDane()
{
    static std::shared_ptr<FormularzDane> fd;
    return fd;
}

std::vector<std::shared_ptr<Formularz>> &F()
{
    // Page 1 is element 0; an element may be null, so test it before use.
    static std::vector<std::shared_ptr<Formularz>> strony;
    return strony;
}

std::shared_ptr<Formularz> &FSum()
{
    static std::shared_ptr<Formularz> strona;
    return strona;
}

std::shared_ptr<FormularzZestawienie> &oAktywneZestawienie()
{
    static std::shared_ptr<FormularzZestawienie> z;
    return z;
}

} // namespace kl
