// The forms of a set of the 2018 program: the model's with PIT-28/A copies
// before the PIT-28/B ones, and without PIT/IP, DSF-1 (nor its ORD-ZU) and the
// PIT/O of the PIT-36L.
#include "annual/engine/FormularzZestawienie.h"
#include "annual/years/2018/Warianty2018.h"

#include <algorithm>

namespace kl::rok2018 {

void StworzFormularze(FormularzZestawienie &z)
{
    using Z = FormularzZestawienie;
    using P = KrokTworzenia::Petla;
    std::vector<KrokTworzenia> kroki = krokiTworzeniaModelu();
    std::erase_if(kroki, [](const KrokTworzenia &k) {
        return k.cFormularz == QLatin1String("PITIP") || k.cFormularz == QLatin1String("DSF1") ||
               k.cZalacznikDo == QStringLiteral("DSF1") ||
               (k.cFormularz == QLatin1String("PITO") && k.cZalacznikDo == QStringLiteral("PIT36L"));
    });
    const auto pit28b = std::find_if(kroki.begin(), kroki.end(), [](const KrokTworzenia &k) {
        return k.cFormularz == QLatin1String("PIT28B");
    });
    kroki.insert(pit28b, {P::B, QStringLiteral("PIT28A"), std::nullopt, nullptr, &Z::nPit28Pit28A, nullptr});
    stworzWedlugKrokow(z, kroki);
}

} // namespace kl::rok2018
