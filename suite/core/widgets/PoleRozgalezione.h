#pragma once

#include "runtime/Export.h"
#include "suite/core/widgets/PoleRozgalezioneItem.h"

#include <QPoint>
#include <QSize>

#include <functional>
#include <memory>
#include <vector>

class QTreeWidget;
class QWidget;

namespace kl {

// A tree list. The items and the marked one are kept here, so that code that
// fills a list runs the same with or without a widget; create makes the
// widget (on a drawing area, placed from its bottom-left corner), which then
// shows the items and reports the user's marking and selecting.
class KL_EXPORT PoleRozgalezione {
public:
    using Item = PoleRozgalezioneItem::Ref;

    explicit PoleRozgalezione(QWidget *parent = nullptr, QPoint pos = {}, QSize size = {});
    ~PoleRozgalezione();
    PoleRozgalezione(const PoleRozgalezione &) = delete;
    PoleRozgalezione &operator=(const PoleRozgalezione &) = delete;

    // Makes the widget when there is a parent and a QApplication.
    PoleRozgalezione &create();
    // Removes every item; nothing is marked afterwards. No callback runs.
    void clear();
    // Adds item under parent (null: at the top level) and gives it back; an
    // item already in a list is not added again (null).
    Item addItem(const Item &parent, const Item &item);
    // The marked item; null when none is.
    Item getData() const;
    // Marks the first top-level item, as if the user had.
    void SelectFirstItem();
    // Marks an item of the list (null: none), as if the user had; bOnMarked
    // runs when the marking changes.
    void oznacz(const Item &item);
    // Selects the item as a double click or Enter would (bOnSelected).
    void wybierz(const Item &item);

    const std::vector<Item> &items() const { return m_items; }

    // Runs when another item becomes marked, with that item.
    std::function<void(const Item &)> bOnMarked;
    // Runs on a double click or Enter on an item.
    std::function<void(const Item &)> bOnSelected;
    // Groups are shown expanded.
    bool lAutoRozwin = false;

    // Null when no widget was made or it has gone with its window.
    QTreeWidget *widget() const;

private:
    void pokaz(const Item &item);
    void oznaczony(const Item &item);

    struct Impl;
    std::unique_ptr<Impl> d;
    std::vector<Item> m_items;
    Item m_marked;
};

} // namespace kl
