/*
 * Answers the ribbon's enabling questions from the active set; the filed and the editable answer
 * exclude each other, and both are false until the set is initialised.
 */
#include "annual/shell/ribbon/WarunkiWstazki.h"

#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"

namespace kl {

bool zestawGotowy()
{
    const auto &z = oAktywneZestawienie();
    return z && z->Zainicjalizowany();
}

bool zestawZlozony()
{
    return zestawGotowy() && oAktywneZestawienie()->JestNumerReferencyjny();
}

bool zestawEdytowalny()
{
    return zestawGotowy() && !oAktywneZestawienie()->JestNumerReferencyjny();
}

} // namespace kl
