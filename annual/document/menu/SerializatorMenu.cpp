// The forms tree of the open set: built from the set's composition and
// emptied when the set is closed.
#include "annual/document/Serializator.h"
#include "annual/document/menu/StrukturaMenu.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "annual/shell/tree/MenuFormularzy.h"

namespace kl {

void Serializator::stworzMenu()
{
    const bool bylAktywny = lAktywneMenu;
    MenuFormularzy *menu = GOkno().menuFormularzy();
    // Both gates stay shut while the tree changes, and are put back however
    // the rebuild ends.
    struct Przywroc {
        Serializator &s;
        bool aktywny;
        MenuFormularzy *menu;
        ~Przywroc()
        {
            if (menu)
                menu->wlacz(true);
            s.lAktywneMenu = aktywny;
        }
    } przywroc{*this, bylAktywny, menu};
    lAktywneMenu = false;
    WpisStruktury korzen;
    if (const auto &z = oAktywneZestawienie(); z && z->Zainicjalizowany())
        korzen = strukturaMenu(*z);
    if (!menu)
        return;
    menu->wlacz(false);
    odlaczZbedne(korzen.dzieci, nullptr);
    uzupelnijBrakujace(korzen, nullptr);
    menu->rozwin();
}

void Serializator::usunMenu()
{
    MenuFormularzy *menu = GOkno().menuFormularzy();
    if (!menu)
        return;
    menu->wlacz(false);
    menu->usun();
    menu->wlacz(true);
}

} // namespace kl
