#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

namespace kl {

// The form openers as the reopening of the shown form calls them. Each goes
// through the year profile to the opener of its form; a form whose opener
// has not landed in this program is reported and gives false.
KL_EXPORT bool uruchomZProfilu(const QString &cFormularz, const ValueList &argumenty);

KL_EXPORT bool URUCHOMPIT36(int osoba);
KL_EXPORT bool URUCHOMPIT37(int osoba);
KL_EXPORT bool URUCHOMPITD();
KL_EXPORT bool URUCHOMPITO(int osoba, int zeznanie, int kopia);
KL_EXPORT bool URUCHOMORDZU(int osoba, int zeznanie);
KL_EXPORT bool URUCHOMPIT28(int osoba);
KL_EXPORT bool URUCHOMPIT28B(int osoba, int kopia);
KL_EXPORT bool URUCHOMPIT36L(int osoba);
KL_EXPORT bool URUCHOMPIT38(int osoba);
KL_EXPORT bool URUCHOMPIT39(int osoba);
KL_EXPORT bool URUCHOMPITM(int osoba);
KL_EXPORT bool URUCHOMPITB(int osoba, int zeznanie, int kopia);
KL_EXPORT bool URUCHOMPITBR(int osoba, int zeznanie, int kopia);
KL_EXPORT bool URUCHOMPITMIT(int osoba, int zeznanie, int kopia);
KL_EXPORT bool URUCHOMPITDS(int osoba, int zeznanie, int kopia);
KL_EXPORT bool URUCHOMPIT2K();
KL_EXPORT bool URUCHOMPITIP(int osoba, int zeznanie);
KL_EXPORT bool URUCHOMPITZ(int osoba, int zeznanie);
KL_EXPORT bool URUCHOMPITZG(int osoba, int kopia);
KL_EXPORT bool URUCHOMDSF1(int osoba);
// PIT/WZ and PIT/WZR of the programs 2020 to 2022.
KL_EXPORT bool URUCHOMPITWZ(int osoba, int zeznanie, int kopia);
KL_EXPORT bool URUCHOMPITWZR(int osoba);

// Prints the form shown on screen as a job of its own; the printer is asked
// for unless lPomijajDrukarke.
KL_EXPORT void DRUKUJFORMULARZ(bool lPomijajDrukarke = false);

} // namespace kl
