// The forms of a set of the programs 2020 to 2022: the model's, with the
// PIT/WZR copies of the PIT-28 and the PIT/WZ copies of the PIT-36L and PIT-36.
#include "annual/engine/FormularzZestawienie.h"
#include "annual/years/2022/Warianty2022.h"

#include <algorithm>

namespace kl::rok2022 {

namespace {

// The place right after the step that creates that form for that parent.
std::vector<KrokTworzenia>::iterator po(std::vector<KrokTworzenia> &kroki, const QString &id,
                                        const std::optional<QString> &rodzic)
{
    auto it = std::find_if(kroki.begin(), kroki.end(), [&](const KrokTworzenia &k) {
        return k.cFormularz == id && k.cZalacznikDo == rodzic;
    });
    return it == kroki.end() ? it : it + 1;
}

} // namespace

void StworzFormularze(FormularzZestawienie &z)
{
    using Z = FormularzZestawienie;
    using P = KrokTworzenia::Petla;
    const QString P28 = QStringLiteral("PIT28"), P36 = QStringLiteral("PIT36"), P36L = QStringLiteral("PIT36L");
    std::vector<KrokTworzenia> kroki = krokiTworzeniaModelu();
    kroki.insert(po(kroki, QStringLiteral("PIT28B"), std::nullopt),
                 {P::B, QStringLiteral("PITWZR"), P28, nullptr, &Z::nPit28PitWZR, nullptr});
    kroki.insert(po(kroki, QStringLiteral("PITB"), P36),
                 {{P::B, QStringLiteral("PITWZ"), P36L, nullptr, &Z::nPit36LPitWZ, nullptr},
                  {P::B, QStringLiteral("PITWZ"), P36, nullptr, &Z::nPit36PitWZ, nullptr}});
    stworzWedlugKrokow(z, kroki);
}

} // namespace kl::rok2022
