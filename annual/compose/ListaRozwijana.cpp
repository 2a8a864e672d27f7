#include "annual/compose/ListaRozwijana.h"

#include "suite/core/fields/PoleZwijane.h"

#include <QComboBox>

#include <algorithm>

namespace kl {

namespace {

constexpr int WysokoscPola = 24;

} // namespace

std::unique_ptr<PoleZwijane> utworzListeRozwijana(QWidget *obszar, QPoint polozenie, QSize rozmiar)
{
    const int gora = polozenie.y() + rozmiar.height();
    auto pole = std::make_unique<PoleZwijane>(obszar, QPoint(polozenie.x(), gora - WysokoscPola),
                                              QSize(rozmiar.width(), WysokoscPola));
    pole->create();
    if (QComboBox *c = pole->widget())
        c->setMaxVisibleItems(std::max(1, rozmiar.height() / WysokoscPola - 1));
    return pole;
}

} // namespace kl
