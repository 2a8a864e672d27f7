#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QPixmap>

#include <functional>
#include <optional>

namespace kl {

// The core library's bitmap by number. With the bitmap flag true the
// number is one of the program's own bitmaps (from the source the program
// installs), otherwise one of the core library's picture set. Given a
// scale, the picture is made at that scale; without one it keeps its own
// size and SoftwareScaled says whether the screen's DPI factor asks for it
// to be stretched when shown.
class KL_EXPORT BITMAPA {
public:
    BITMAPA() = default;
    explicit BITMAPA(int numer, std::optional<double> skala = std::nullopt, const Value &flaga = {});

    int numer() const { return m_numer; }
    bool zProgramu() const { return m_zProgramu; }
    QPixmap pixmap() const { return m_obraz; }
    bool isNull() const { return m_obraz.isNull(); }
    bool SoftwareScaled() const { return m_skalowana; }

    // Where the program's own bitmaps come from; none until the program
    // installs it.
    static void ustawZrodloProgramu(std::function<QPixmap(int)> zrodlo);

private:
    int m_numer = 0;
    bool m_zProgramu = false;
    bool m_skalowana = false;
    QPixmap m_obraz;
};

} // namespace kl
