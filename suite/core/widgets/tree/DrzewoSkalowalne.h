#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QIcon>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QTreeWidget>

#include <functional>
#include <vector>

namespace kl {

class ElementDrzewa;

// The core library's tree view: positions and sizes in logical units, scaled
// by DPISCALE and placed from the parent's bottom-left corner; an invisible
// root item; items with a caption and two image numbers, which the icon
// source turns into pictures; and one handler that hears of the item that
// has just become the marked (selected) one.
class KL_EXPORT DrzewoSkalowalne : public QTreeWidget {
public:
    explicit DrzewoSkalowalne(QWidget *rodzic = nullptr);
    ~DrzewoSkalowalne() override;

    // The six creation arguments: parent, owner, position (bottom-left,
    // logical units), size (logical units), presentation parameters (the
    // colours are the palette's here, so they are only kept) and visibility.
    void init(QWidget *rodzic, QObject *wlasciciel, QPoint pozycja, QSize rozmiar, const Value &pp = Value(),
              bool widoczny = true);
    QObject *wlasciciel() const { return m_wlasciciel; }
    const Value &presParam() const { return m_pp; }

    // The invisible root, parent of the top-level items.
    QTreeWidgetItem *rootItem() const { return invisibleRootItem(); }
    // The tree items under a parent, in order.
    static std::vector<ElementDrzewa *> dzieci(const QTreeWidgetItem *rodzic);
    // Appends the item as the parent's last child; gives it back.
    static ElementDrzewa *dodaj(QTreeWidgetItem *rodzic, ElementDrzewa *element);
    // Inserts the item directly after po, or first when po is null.
    static ElementDrzewa *wstawPo(QTreeWidgetItem *rodzic, ElementDrzewa *po, ElementDrzewa *element);
    // Takes the item out of the parent and destroys it with its subtree.
    static void usun(QTreeWidgetItem *rodzic, ElementDrzewa *element);
    // Expands one item (the root is always open).
    void rozwinElement(QTreeWidgetItem *element);

    // The picture of an image number; null when there is none.
    QIcon ikona(int numer) const;
    void ustawZrodloIkon(std::function<QIcon(int)> zrodlo);

    // Called with the item that has just become marked.
    std::function<Value(QTreeWidgetItem *)> itemMarked;

private:
    void oznaczony(QTreeWidgetItem *element);

    QPointer<QObject> m_wlasciciel;
    Value m_pp;
    std::function<QIcon(int)> m_zrodloIkon;
};

} // namespace kl
