#pragma once

#include "annual/engine/CPole.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/sections/PolaIRysunekStrony.h"
#include "annual/engine/sections/SekcjePola.h"
#include "annual/engine/sections/WejscieKreatoraDS.h"
#include "annual/forms/pitds/PitDS.h"
#include "annual/profile/YearProfile.h"
#include "runtime/Value.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace kl::pitds {

// What the three pages share: the page object, the fields, the branch
// wizard's click action and the change path; the field slot, the change
// path and the drawing helpers are the sections' own.
using sekcje::dodajPole;
using sekcje::linia;
using sekcje::ramka;
using sekcje::tekst;
using sekcje::ustawZmiane;
using sekcje::zmianaStrony;

inline const QString &kodFormularza()
{
    static const QString kod = QStringLiteral("PIT/DS");
    return kod;
}

// The edition the year's program prints: 6 from 2022 on, 5 in 2020 and
// 2021, 4 before (the 2018 program draws with the edition 4 layout too).
inline int wydanie()
{
    const int rok = profil().rok();
    if (rok >= 2022)
        return 6;
    if (rok >= 2020)
        return 5;
    return 4;
}

// Edition 4 packs parts B and C tighter and counts four pages.
inline bool wydanie4()
{
    return wydanie() == 4;
}

inline int liczbaStron()
{
    return wydanie4() ? 4 : 3;
}

// Page nr (1 to 3) with its field slots on its tab, drawn by `tlo`.
inline std::shared_ptr<Formularz> nowaStrona(int nr, KLGrupaZakladek *Z, ZakladkaFormularza *Zz,
                                             std::function<void(Formularz &)> tlo)
{
    return sekcje::nowaStrona(PolaStron[nr - 1], Z, Zz, std::move(tlo));
}

// The click action of a row's branch-number and size cells: the branch
// wizard on that row, addressed by the row's branch-number field. The text
// is what a stored page would hold of the block.
inline void otwieraKreator(CPole &p, int strona, int poleDzialu)
{
    p.bWykonaj = Value::block(
        [strona, poleDzialu](const ValueList &) {
            OTWORZKREATORDS(strona, poleDzialu);
            return Value();
        },
        QStringLiteral("{||KreatorDS():new(") + QString::number(strona) + QStringLiteral(", ") +
            QString::number(poleDzialu) + QStringLiteral(")}"));
}

// The head of a branch row: its place and its description across the
// frame (at y1 and y2), then at y3 the branch number from x 255 and its
// size, both of which open the wizard on the row.
inline void dodajPolaDzialu(Formularz &f, int &n, int strona, int y1, int y2, int y3, int szerokoscNumeru,
                            int xRozmiaru, int szerokoscRozmiaru)
{
    dodajPole(f, n, {255, y1}, {1655, 50}, {245, y1}, {1675, 50}, 0, 200, false, true);
    dodajPole(f, n, {255, y2}, {1655, 50}, {245, y2}, {1675, 50}, 0, 200, false, true);
    const int poleDzialu = n;
    otwieraKreator(dodajPole(f, n, {255, y3}, {szerokoscNumeru, 50}, {245, y3}, {szerokoscNumeru + 20, 50}, 0,
                             2, false, true),
                   strona, poleDzialu);
    otwieraKreator(dodajPole(f, n, {xRozmiaru, y3}, {szerokoscRozmiaru, 50}, {xRozmiaru - 10, y3},
                             {szerokoscRozmiaru + 20, 50}, 1, -1, false, true),
                   strona, poleDzialu);
}

} // namespace kl::pitds
