#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

class EDeklaracjaAdres;
class EDeklaracjaIdentyfikatorOsobyFizycznej;
class EDeklaracjaWspolne;
class FormularzDane;

// Subjects of an e-declaration filled from the set's personal data of the
// form's filer (or, for the spouse, the other person), with notes for what
// is missing. The choice "NIP" or "PESEL" forces that identifier.
KL_EXPORT void EDEKUTILS_WYPELNIJPODMIOTOSOBA(EDeklaracjaWspolne &ed,
                                              EDeklaracjaIdentyfikatorOsobyFizycznej &osoba,
                                              const FormularzDane &fd, const QString &wybor = {},
                                              bool malzonek = false);
// False when a Polish address was filled and holds nothing.
KL_EXPORT bool EDEKUTILS_WYPELNIJPODMIOTADRES(EDeklaracjaWspolne &ed, EDeklaracjaAdres &adres,
                                              const FormularzDane &fd, bool malzonek = false);
KL_EXPORT void EDEKUTILS_WYPELNIJPODMIOTOSOBA_MALZONEK(EDeklaracjaWspolne &ed,
                                                       EDeklaracjaIdentyfikatorOsobyFizycznej &osoba,
                                                       const FormularzDane &fd, const QString &wybor = {});
KL_EXPORT bool EDEKUTILS_WYPELNIJPODMIOTADRES_MALZONEK(EDeklaracjaWspolne &ed, EDeklaracjaAdres &adres,
                                                       const FormularzDane &fd);

} // namespace kl
