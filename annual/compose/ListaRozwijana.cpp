/*
 * Makes a drop-down field from a box that covers both the closed field and its open list, and can
 * file the field's chosen text as a page's answer.
 */
#include "annual/compose/ListaRozwijana.h"

#include "annual/compose/KrokKreatora.h"

#include "suite/core/fields/PoleZwijane.h"

#include <QComboBox>

#include <algorithm>

namespace kl {

namespace {

constexpr int WysokoscPola = 24;

} // namespace

std::unique_ptr<PoleZwijane> utworzListeRozwijana(QWidget *obszar, QPoint polozenie, QSize rozmiar)
{
    // For y 160 and height 200 the field takes the last 24 of the box, from 336 to 360, and the
    // list shows up to 200 / 24 - 1 = 7 rows.
    const int gora = polozenie.y() + rozmiar.height();
    auto pole = std::make_unique<PoleZwijane>(obszar, QPoint(polozenie.x(), gora - WysokoscPola),
                                              QSize(rozmiar.width(), WysokoscPola));
    pole->create();
    if (QComboBox *c = pole->widget())
        c->setMaxVisibleItems(std::max(1, rozmiar.height() / WysokoscPola - 1));
    return pole;
}

void dodajTekstJakoOdpowiedz(KrokKreatora &krok, PoleZwijane &lista)
{
    PoleZwijane *l = &lista;
    krok.dodajPole(
        l->widget(), [l] { return Value(l->linie().value(l->dana() - 1)); },
        [l](const Value &v) {
            // A filed text that the list no longer holds is ignored, and the present selection
            // stays.
            if (v.isText() && l->linie().contains(v.text()))
                l->ustawDana(int(l->linie().indexOf(v.text())) + 1);
        });
}

} // namespace kl
