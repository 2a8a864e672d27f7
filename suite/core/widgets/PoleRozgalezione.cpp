/*
 * Keeps a tree of shared items and, once create has made the widget, mirrors it as rows. Items
 * added earlier get their rows in create, later ones as they are added. A row carries its item's
 * address and the item points to its row, so events lead from row to item and marking from item to
 * row. Marking by the user and by code both end in oznaczony, which stores the item and calls
 * bOnMarked only on a change.
 */
#include "suite/core/widgets/PoleRozgalezione.h"

#include "suite/core/widgets/PolozenieOdDolu.h"

#include <QHeaderView>
#include <QPointer>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace kl {

namespace {

// Turns the address stored in the row back into an item; a null row, which Qt passes when nothing
// is current, gives null. The address owns nothing, so the item must outlive its row.
PoleRozgalezioneItem *itemWiersza(QTreeWidgetItem *wiersz)
{
    return wiersz ? reinterpret_cast<PoleRozgalezioneItem *>(wiersz->data(0, Qt::UserRole).value<quintptr>())
                  : nullptr;
}

} // namespace

struct PoleRozgalezione::Impl {
    QPointer<QWidget> rodzic;
    QPoint polozenie;
    QSize rozmiar;
    QPointer<QTreeWidget> drzewo;
};

PoleRozgalezione::PoleRozgalezione(QWidget *parent, QPoint pos, QSize size) : d(std::make_unique<Impl>())
{
    d->rodzic = parent;
    d->polozenie = pos;
    d->rozmiar = size;
}

PoleRozgalezione::~PoleRozgalezione()
{
    // The QPointer is null if the parent has already destroyed the widget, and deleting null does
    // nothing.
    delete d->drzewo.data();
}

PoleRozgalezione &PoleRozgalezione::create()
{
    // A repeated call does nothing while the widget exists; once it has gone with its window, a
    // new one can be made if there is still a parent.
    if (d->drzewo || !d->rodzic || !oknaDostepne())
        return *this;
    auto *drzewo = new QTreeWidget(d->rodzic);
    d->drzewo = drzewo;
    drzewo->setHeaderHidden(true);
    drzewo->setColumnCount(1);
    drzewo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    drzewo->setSelectionMode(QAbstractItemView::SingleSelection);
    umiescOdDolu(drzewo, d->polozenie, d->rozmiar);
    QObject::connect(drzewo, &QTreeWidget::currentItemChanged,
                     [this](QTreeWidgetItem *wiersz, QTreeWidgetItem *) {
                         PoleRozgalezioneItem *item = itemWiersza(wiersz);
                         oznaczony(item ? item->shared_from_this() : Item());
                     });
    QObject::connect(drzewo, &QTreeWidget::itemActivated, [this](QTreeWidgetItem *wiersz, int) {
        if (PoleRozgalezioneItem *item = itemWiersza(wiersz))
            wybierz(item->shared_from_this());
    });
    for (const Item &item : m_items)
        pokaz(item);
    // Shows a mark made before the widget existed. It is not a new marking, so the widget stays
    // silent.
    if (m_marked && m_marked->m_widok) {
        const QSignalBlocker cisza(drzewo);
        drzewo->setCurrentItem(m_marked->m_widok);
    }
    return *this;
}

// Makes the row of item and then, recursively, those of its children, so a parent's row is there
// before a child looks for it. An item whose parent has no row goes to the top level.
void PoleRozgalezione::pokaz(const Item &item)
{
    QTreeWidget *drzewo = d->drzewo;
    if (!drzewo)
        return;
    auto *wiersz = new QTreeWidgetItem(QStringList{item->m_caption});
    wiersz->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(item.get())));
    item->m_widok = wiersz;
    if (item->m_parent && item->m_parent->m_widok) {
        item->m_parent->m_widok->addChild(wiersz);
        if (lAutoRozwin)
            item->m_parent->m_widok->setExpanded(true);
    } else {
        drzewo->addTopLevelItem(wiersz);
    }
    for (const Item &dziecko : item->m_children)
        pokaz(dziecko);
}

void PoleRozgalezione::clear()
{
    if (d->drzewo) {
        // Removing rows changes the current one, which would otherwise be reported as a marking.
        // The rows go while their items still exist, so no row is left with the address of a freed
        // item.
        const QSignalBlocker cisza(d->drzewo);
        d->drzewo->clear();
    }
    m_marked.reset();
    // Items a caller still holds must not lead back into this list.
    std::function<void(const Item &)> odlacz = [&](const Item &item) {
        item->m_parent = nullptr;
        item->m_widok = nullptr;
        for (const Item &dziecko : item->m_children)
            odlacz(dziecko);
    };
    for (const Item &item : m_items)
        odlacz(item);
    m_items.clear();
}

PoleRozgalezione::Item PoleRozgalezione::addItem(const Item &parent, const Item &item)
{
    if (!item || item->m_parent || item->m_widok || item == parent)
        return {};
    // A top-level item has no parent and, without a widget, no row either, so the check above
    // misses it and the list itself is searched.
    for (const Item &top : m_items)
        if (top == item)
            return {};
    if (parent) {
        // The parent owns the child through a shared pointer while the child points back with a
        // plain one, so the two do not keep each other alive.
        item->m_parent = parent.get();
        parent->m_children.push_back(item);
    } else {
        m_items.push_back(item);
    }
    // A parent outside the list has no row yet; its children get theirs when it is added itself.
    if (d->drzewo && (!parent || parent->m_widok))
        pokaz(item);
    return item;
}

PoleRozgalezione::Item PoleRozgalezione::getData() const
{
    return m_marked;
}

void PoleRozgalezione::SelectFirstItem()
{
    if (!m_items.empty())
        oznacz(m_items.front());
}

void PoleRozgalezione::oznacz(const Item &item)
{
    if (d->drzewo) {
        // The widget is silenced so that the call below does the reporting, the same way with or
        // without a widget.
        const QSignalBlocker cisza(d->drzewo);
        d->drzewo->setCurrentItem(item ? item->m_widok : nullptr);
    }
    oznaczony(item);
}

void PoleRozgalezione::oznaczony(const Item &item)
{
    if (item == m_marked)
        return;
    // Stored before the block runs, so getData already gives the new item inside it. The block
    // runs as a copy and may therefore replace bOnMarked.
    m_marked = item;
    if (auto blok = bOnMarked)
        blok(item);
}

void PoleRozgalezione::wybierz(const Item &item)
{
    if (auto blok = bOnSelected)
        blok(item);
}

QTreeWidget *PoleRozgalezione::widget() const
{
    return d->drzewo;
}

} // namespace kl
