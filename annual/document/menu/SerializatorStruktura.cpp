// Bringing the forms tree in line with a computed structure without
// rebuilding it: kept items stay the same objects, with their expansion and
// marking. A null parent item stands for the view's invisible root.
#include "annual/document/Serializator.h"
#include "annual/document/menu/WpisStruktury.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "annual/shell/tree/MenuFormularzy.h"
#include "annual/shell/tree/MenuFormularzyFormularz.h"

namespace kl {

namespace {

// Gives null when there is no parent and the window has no menu; the callers then return without
// touching anything.
QTreeWidgetItem *wezel(MenuFormularzyFormularz *rodzic)
{
    if (rodzic)
        return rodzic;
    MenuFormularzy *menu = GOkno().menuFormularzy();
    return menu ? menu->rootItem() : nullptr;
}

// Exact comparison of caption and key; an item of another class never
// matches.
bool pasuje(ElementDrzewa *element, const WpisStruktury &wpis)
{
    // The cast gives null for a null element or one of another class, and an entry without a
    // caption matches nothing. Picture and action are not compared, so a kept item retains its old
    // ones.
    const auto *f = dynamic_cast<MenuFormularzyFormularz *>(element);
    return f && wpis.caption && f->caption() == *wpis.caption && f->info == wpis.info;
}

// The new item belongs to no tree yet; the caller has to insert it.
MenuFormularzyFormularz *utworz(const WpisStruktury &wpis)
{
    auto *f = new MenuFormularzyFormularz();
    f->setCaption(wpis.caption.value_or(QString()));
    f->onClick = wpis.akcja;
    f->setImage(wpis.obraz);
    // The same picture in both states, so marking an item does not change its picture.
    f->setMarkedImage(wpis.obraz);
    f->info = wpis.info;
    return f;
}

// Affects this one item; wylaczWszystkie does the same for a whole branch.
void wylacz(ElementDrzewa *element)
{
    if (auto *f = dynamic_cast<MenuFormularzyFormularz *>(element))
        f->onClick = akcjaBezczynna;
}

} // namespace

// Adds the entry and everything below it without looking for existing items. An entry without a
// caption makes no item, and its children go directly under the parent that was passed in.
Serializator &Serializator::wprowadzStrukture(const WpisStruktury &wpis, MenuFormularzyFormularz *rodzic)
{
    QTreeWidgetItem *w = wezel(rodzic);
    if (!w)
        return *this;
    MenuFormularzyFormularz *dalej = rodzic;
    if (wpis.caption)
        dalej = static_cast<MenuFormularzyFormularz *>(DrzewoSkalowalne::dodaj(w, utworz(wpis)));
    for (const WpisStruktury &dziecko : wpis.dzieci)
        wprowadzStrukture(dziecko, dalej);
    return *this;
}

// Leaves under the parent only children that match the entries place by place from the first one
// on. With children A, B, C and entries A, C, B is removed and C then matches the second entry.
// With children A, C and entries A, B, C, C is removed too, and uzupelnijBrakujace creates it anew
// after B.
Serializator &Serializator::odlaczZbedne(const std::vector<WpisStruktury> &wpisy,
                                         MenuFormularzyFormularz *rodzic)
{
    QTreeWidgetItem *w = wezel(rodzic);
    if (!w)
        return *this;
    std::vector<ElementDrzewa *> dzieci = DrzewoSkalowalne::dzieci(w);
    const auto ileWpisow = static_cast<std::ptrdiff_t>(wpisy.size());
    // The index is signed because removing the child at place 0 takes it to -1 before the loop
    // raises it again.
    for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(dzieci.size()); ++i) {
        ElementDrzewa *dziecko = dzieci[static_cast<size_t>(i)];
        if (i < ileWpisow) {
            const WpisStruktury &wpis = wpisy[static_cast<size_t>(i)];
            if (!pasuje(dziecko, wpis)) {
                // The child that moves up into this place is compared with
                // the same entry on the next pass.
                if (auto *f = dynamic_cast<MenuFormularzyFormularz *>(dziecko))
                    wylaczWszystkie(f);
                wylacz(dziecko);
                DrzewoSkalowalne::usun(w, dziecko);
                // The list is a copy, so it is read again after the removal; stepping back then
                // lets the child that moved up be compared with the same entry.
                dzieci = DrzewoSkalowalne::dzieci(w);
                --i;
            } else {
                // A kept item is cleaned one level further down, against the children of its own
                // entry.
                odlaczZbedne(wpis.dzieci, static_cast<MenuFormularzyFormularz *>(dziecko));
            }
        } else {
            // Beyond the last entry every child goes, uncompared.
            wylacz(dziecko);
            // The list is not read again in this branch, so the index simply moves on to the next
            // child although the tree has become shorter.
            DrzewoSkalowalne::usun(w, dziecko);
        }
    }
    return *this;
}

// Walks the entries in order and creates an item where the tree has no matching one. Places count
// from 1; for an entry without a caption, such as the root, the place is not used and the children
// are handled under the same parent.
Serializator &Serializator::uzupelnijBrakujace(const WpisStruktury &wpis, MenuFormularzyFormularz *rodzic,
                                               int pozycja)
{
    QTreeWidgetItem *w = wezel(rodzic);
    if (!w)
        return *this;
    if (pozycja < 1)
        pozycja = 1;
    // Read on each call, so an item inserted for an earlier sibling is already counted when the
    // next place is looked up.
    const std::vector<ElementDrzewa *> dzieci = DrzewoSkalowalne::dzieci(w);
    MenuFormularzyFormularz *dalej = rodzic;
    if (wpis.caption) {
        const auto p = static_cast<size_t>(pozycja);
        // With children A, C and the entry B at place 2, C does not match, so B goes in after A.
        // The entry C at place 3 then finds the old item, which has moved down by one.
        if (dzieci.size() >= p) {
            ElementDrzewa *obecny = dzieci[p - 1];
            if (!pasuje(obecny, wpis))
                dalej = static_cast<MenuFormularzyFormularz *>(
                    DrzewoSkalowalne::wstawPo(w, p > 1 ? dzieci[p - 2] : nullptr, utworz(wpis)));
            else
                dalej = static_cast<MenuFormularzyFormularz *>(obecny);
        } else {
            dalej = static_cast<MenuFormularzyFormularz *>(DrzewoSkalowalne::dodaj(w, utworz(wpis)));
        }
    }
    // Numbering starts afresh for each parent, and the children go under dalej, the item just
    // found or created.
    int k = 1;
    for (const WpisStruktury &dziecko : wpis.dzieci)
        uzupelnijBrakujace(dziecko, dalej, k++);
    return *this;
}

// Replaces the action of the item and of all form items below it, so that none of them opens a
// form once the branch has been detached.
Serializator &Serializator::wylaczWszystkie(MenuFormularzyFormularz *element)
{
    if (!element)
        return *this;
    const std::vector<ElementDrzewa *> dzieci = element->childItems();
    element->onClick = akcjaBezczynna;
    for (ElementDrzewa *dziecko : dzieci)
        if (auto *f = dynamic_cast<MenuFormularzyFormularz *>(dziecko))
            wylaczWszystkie(f);
    return *this;
}

} // namespace kl
