/*
 * Builds entries by value and moves them into the parent's vector, so a reference from ADDCHILD
 * can dangle after the next append to that parent.
 */
#include "annual/document/menu/WpisStruktury.h"

namespace kl {

WpisStruktury MAKECHILD(const QString &caption, int obraz, AkcjaMenu akcja, const QString &info)
{
    WpisStruktury w;
    w.caption = caption;
    w.akcja = std::move(akcja);
    w.obraz = obraz;
    w.info = info;
    return w;
}

WpisStruktury &ADDCHILD(WpisStruktury &rodzic, WpisStruktury dziecko)
{
    rodzic.dzieci.push_back(std::move(dziecko));
    return rodzic.dzieci.back();
}

} // namespace kl
