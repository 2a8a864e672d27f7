/*
 * Implements the forms tree on top of the scalable tree view. Marking an item calls itemMarked,
 * which wlacz points either at rozdziel, which runs the item's own onClick, or at an inert
 * handler. Clearing the tree makes the items inert before removing them, then repaints the main
 * window if there is one.
 */
#include "annual/shell/tree/MenuFormularzy.h"

#include "annual/shell/ZmiennePubliczne.h"
#include "annual/shell/tree/IkonyMenuFormularzy.h"
#include "annual/shell/tree/MenuFormularzyFormularz.h"

#include <QWidget>

namespace kl {

MenuFormularzy::MenuFormularzy(QWidget *rodzic) : DrzewoSkalowalne(rodzic)
{
    ustawZrodloIkon(ikonaMenuFormularzy);
    wlacz();
}

MenuFormularzy::~MenuFormularzy() = default;

void MenuFormularzy::init(QWidget *rodzic, QObject *wlasciciel, QPoint pozycja, QSize rozmiar,
                          const Value &pp, bool widoczny)
{
    DrzewoSkalowalne::init(rodzic, wlasciciel, pozycja, rozmiar, pp, widoczny);
    // Makes the actions live even if wlacz(false) was called before init.
    wlacz();
}

void MenuFormularzy::usun()
{
    QTreeWidgetItem *korzen = rootItem();
    const auto elementy = dzieci(korzen);
    for (auto it = elementy.rbegin(); it != elementy.rend(); ++it) {
        // Removing an item may cause another to become marked; an item already made inert would
        // then do nothing.
        if (auto *f = dynamic_cast<MenuFormularzyFormularz *>(*it))
            f->onClick = akcjaBezczynna;
        // The class name is needed because this class's own usun() hides the base's version.
        DrzewoSkalowalne::usun(korzen, *it);
    }
    if (QWidget *okno = GOkno().okno)
        okno->update();
}

void MenuFormularzy::rozwin(QTreeWidgetItem *element)
{
    if (!element)
        element = rootItem();
    rozwinElement(element);
    // Children are never null, so the fallback to the root applies only to the outermost call.
    for (ElementDrzewa *dziecko : dzieci(element))
        rozwin(dziecko);
}

void MenuFormularzy::wlacz(bool lWlacz)
{
    m_wlaczony = lWlacz;
    if (lWlacz)
        itemMarked = &MenuFormularzy::rozdziel;
    else
        itemMarked = [](QTreeWidgetItem *) { return akcjaBezczynna(); };
}

Value MenuFormularzy::rozdziel(QTreeWidgetItem *element)
{
    auto *f = dynamic_cast<MenuFormularzyFormularz *>(element);
    // Calling an empty std::function would throw, so items without an action, like items of
    // another type, give an empty Value.
    if (!f || !f->onClick)
        return Value();
    // The action may rebuild the tree and so remove this very item: it runs
    // from a copy.
    const AkcjaMenu akcja = f->onClick;
    return akcja();
}

} // namespace kl
