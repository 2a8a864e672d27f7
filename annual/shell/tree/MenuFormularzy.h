#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"
#include "suite/core/widgets/tree/DrzewoSkalowalne.h"

#include <QPoint>
#include <QSize>

namespace kl {

class MenuFormularzyFormularz;

// The forms tree at the left of the main window. It knows nothing about
// declaration sets: each item carries its own action, and the view's one
// rule is how it runs that action when the item becomes marked.
class KL_EXPORT MenuFormularzy : public DrzewoSkalowalne {
public:
    explicit MenuFormularzy(QWidget *rodzic = nullptr);
    ~MenuFormularzy() override;

    // The base view's six creation arguments, then item actions made live.
    void init(QWidget *rodzic, QObject *wlasciciel, QPoint pozycja, QSize rozmiar, const Value &pp = Value(),
              bool widoczny = true);
    // Removes every item and has the main window repainted.
    void usun();
    // Expands the item (null: the root) and every item below it.
    void rozwin(QTreeWidgetItem *element = nullptr);
    // The tree draws nothing of its own beyond its items.
    MenuFormularzy &paint() { return *this; }
    // true: the dispatcher runs marked items' actions; false: the inert
    // action stands in its place.
    void wlacz(bool lWlacz = true);
    // Whether the dispatcher is the marked-item handler now.
    bool wlaczony() const { return m_wlaczony; }

    // The dispatcher: runs the item's onClick when it is a forms-tree item
    // with an action.
    static Value rozdziel(QTreeWidgetItem *element);

private:
    bool m_wlaczony = false;
};

} // namespace kl
