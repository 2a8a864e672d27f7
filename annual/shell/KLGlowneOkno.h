#pragma once

#include "runtime/Export.h"
#include "suite/core/widgets/OknoSkalowalne.h"

#include <QPoint>
#include <QSizeF>

#include <functional>
#include <optional>

namespace kl {

// The base of the annual program's main window: a resizable top-level
// window, centred, no smaller than its starting size, opened maximised.
class KL_EXPORT KLGlowneOkno : public OknoSkalowalne {
public:
    KLGlowneOkno();

    // The starting size (logical units); none: by the desktop's width.
    KLGlowneOkno &init(std::optional<QSizeF> rozmiar = std::nullopt);
    KLGlowneOkno &create();
    // A left-button press at a screen position (y downwards) on the window's
    // frame: the right end of the title strip holds the close, maximise or
    // restore, and minimise zones.
    void wndProc(int komunikat, QPoint pozycjaEkranu);
    int iloscOkien() const { return 0; }
    virtual KLGlowneOkno &StworzMenu() = 0;

    // The close request's handler, installed by the subclass.
    std::function<void()> naZamkniecie;

    // The default size for a desktop of that width.
    static QSizeF domyslnyRozmiar(int szerokoscPulpitu);

protected:
    void closeEvent(QCloseEvent *zdarzenie) override;

    QSizeF m_rozmiar;
};

} // namespace kl
