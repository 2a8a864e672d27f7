#include "annual/engine/FormularzDanePole.h"
#include "annual/years/2019/Warianty2019.h"

namespace kl::rok2019 {

void TSubData(FormularzDanePole &pole, const QDate &data)
{
    // The content still carries the date's eight digits, so that the page
    // shows it and the save stream keeps it.
    pole.cZawartosc = data.isValid() ? data.toString(QStringLiteral("ddMMyyyy")) : QString();
    pole.dZawartosc = data;
}

} // namespace kl::rok2019
