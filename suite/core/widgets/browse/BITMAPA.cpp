/*
 * Gets a picture by number from one of two sources, then scales it at once or notes that it needs
 * scaling when shown. The program's source is one function shared by all bitmaps and read at
 * construction, so it must be installed first; otherwise the program's bitmaps stay null.
 */
#include "suite/core/widgets/browse/BITMAPA.h"

#include "suite/core/display/DPISCALE.h"
#include "suite/core/widgets/browse/ObrazyRdzenia.h"

#include <cmath>

namespace kl {

namespace {

std::function<QPixmap(int)> &zrodloProgramu()
{
    static std::function<QPixmap(int)> zrodlo;
    return zrodlo;
}

} // namespace

void BITMAPA::ustawZrodloProgramu(std::function<QPixmap(int)> zrodlo)
{
    zrodloProgramu() = std::move(zrodlo);
}

BITMAPA::BITMAPA(int numer, std::optional<double> skala, const Value &flaga)
    : m_numer(numer), m_zProgramu(flaga.isLogical() && flaga.logical())
{
    if (m_zProgramu) {
        if (const auto &zrodlo = zrodloProgramu())
            m_obraz = zrodlo(numer);
    } else {
        m_obraz = obrazRdzenia(numer);
    }
    if (m_obraz.isNull())
        return;
    // A picture 32 wide at scale 1.5 becomes 48. A given scale of 1, 0 or less leaves it as it is,
    // with SoftwareScaled false.
    if (skala && *skala > 0 && *skala != 1.0) {
        const QSize rozmiar(int(std::lround(m_obraz.width() * *skala)),
                            int(std::lround(m_obraz.height() * *skala)));
        m_obraz = m_obraz.scaled(rozmiar, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else if (!skala) {
        m_skalowana = DPISCALE::nScale() != 1.0;
    }
}

} // namespace kl
