#pragma once

#include <functional>
#include <memory>
#include <optional>

namespace kl {

class Formularz;
class KLGrupaZakladek;
class ZakladkaFormularza;

// What the five pages of the return share.
namespace pit37 {

// Page nr with its field slots on its tab, drawn by `tlo`.
std::shared_ptr<Formularz> nowaStrona(int nr, KLGrupaZakladek *Z, ZakladkaFormularza *Zz,
                                      std::function<void(Formularz &)> tlo);
// Hands the edit of field `pole` to the value store of the form shown, which
// takes it, runs the rules and copies every value back; false when nothing
// changed (or no form is shown).
bool przyjmijZmiane(int nr, std::optional<int> strona, int pole, bool wymus);
// Redraws the changed fields of page nr and the edited one; with `wymus`
// only marks the page.
void przerysujStrone(int nr, int pole, bool wymus);

} // namespace pit37
} // namespace kl
