#pragma once

#include "annual/engine/CPole.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/ZmienneFormularzy.h"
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
// wizard's click action and the change path.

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
    auto f =
        std::make_shared<Formularz>(PolaStron[nr - 1], 2100, 2950, 800, 1123, Z, Zz, QStringLiteral("rys"));
    f->Tlo = std::move(tlo);
    return f;
}

// The change block of page nr: the engine's first three values go on, the
// fourth stays empty.
template <typename Zmiana> inline void ustawZmiane(Formularz &f, Zmiana zmiana)
{
    f.Zmiana = [zmiana](std::optional<int> s, int nPole, KLGrupaZakladek *, ZakladkaFormularza *) {
        zmiana(s, nPole, Value(), false);
    };
}

// One field: writing area and highlight box, empty content, summator 0.
inline CPole &dodajPole(Formularz &f, int &n, QPoint wpis, QSize rozmiar, QPoint aktywny,
                        QSize aktywnyRozmiar, int typ, int dl, bool pola, bool edycja)
{
    return sekcje::wstaw(f, n,
                         std::make_shared<CPole>(wpis, rozmiar, aktywny, aktywnyRozmiar, QString(), typ,
                                                 Decimal(dl), pola, edycja, 0));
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

// Hands the edit to the value store of the form shown and, when that took
// it and something changed, redraws page nr's fields.
inline void zmianaStrony(int nr, std::optional<int> strona, int pole, bool wymus)
{
    const auto fd = oAktywnyFormularzDane();
    if (!fd || !fd->ZmianaWFormularzu(strona.value_or(nr), pole, wymus))
        return;
    auto &f = F();
    if (f.size() >= std::size_t(nr) && f[std::size_t(nr - 1)])
        f[std::size_t(nr - 1)]->PrzerysujPola(wymus, pole);
}

// A position box whose caption is the number followed by its text.
inline void ramka(Formularz &s, double x, double y, double szer, int pozycja, const QString &opis,
                  double wys = 80)
{
    s.FPole({x, y}, {szer, wys}, QString::number(pozycja) + opis);
}

inline void tekst(Formularz &s, double x, double y, double szer, double wys, const QString &t,
                  bool prawo = false, bool srodek = false)
{
    s.Tekst({x, y}, szer, wys, Value(t), prawo, srodek);
}

inline void linia(Formularz &s, double y)
{
    s.Linia({165, y}, {1930, y});
}

} // namespace kl::pitds
