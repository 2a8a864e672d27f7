#pragma once

#include "annual/engine/CPole.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/sections/SekcjePola.h"
#include "runtime/Value.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

namespace kl::sekcje {

// Small helpers the hand-laid pages of the attachments and statements
// share: a field slot, the page's change path and the drawing of captioned
// boxes, texts and full-width rules.

// The change block of a page: the engine's first three values go on to the
// form's change function, the fourth stays empty.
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
    return wstaw(f, n,
                 std::make_shared<CPole>(wpis, rozmiar, aktywny, aktywnyRozmiar, QString(), typ, Decimal(dl),
                                         pola, edycja, 0));
}

// A printed page of the sheet's size with `sloty` field slots on its tab,
// drawn by `tlo`.
inline std::shared_ptr<Formularz> nowaStrona(int sloty, KLGrupaZakladek *Z, ZakladkaFormularza *Zz,
                                             std::function<void(Formularz &)> tlo)
{
    auto f = std::make_shared<Formularz>(sloty, 2100, 2950, 800, 1123, Z, Zz, QStringLiteral("rys"));
    f->Tlo = std::move(tlo);
    return f;
}

// Hands the edit of field `pole` to the value store of the form shown, which
// takes it, runs the rules and copies every value back; false when nothing
// changed (or no form is shown).
inline bool przyjmijZmiane(int nr, std::optional<int> strona, int pole, bool wymus)
{
    const auto fd = oAktywnyFormularzDane();
    return fd && fd->ZmianaWFormularzu(strona.value_or(nr), pole, wymus);
}

// Redraws the changed fields of page nr and the edited one; with `wymus`
// only marks the page.
inline void przerysujStrone(int nr, int pole, bool wymus)
{
    auto &f = F();
    if (f.size() >= std::size_t(nr) && f[std::size_t(nr - 1)])
        f[std::size_t(nr - 1)]->PrzerysujPola(wymus, pole);
}

// Hands the edit to the value store of the form shown and, when that took
// it and something changed, redraws page nr's fields.
inline void zmianaStrony(int nr, std::optional<int> strona, int pole, bool wymus)
{
    if (przyjmijZmiane(nr, strona, pole, wymus))
        przerysujStrone(nr, pole, wymus);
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

// A rule across the page's frame at height y.
inline void linia(Formularz &s, double y)
{
    s.Linia({165, y}, {1930, y});
}

} // namespace kl::sekcje
