/*
 * Builds a one-column tree whose lengths pass through DPISCALE and whose selection changes end in
 * one handler, itemMarked. The selection signal hands the first newly selected item to oznaczony,
 * which calls the handler if one is set. The static functions change the item tree itself and do
 * nothing when the parent or the item is null.
 */
#include "suite/core/widgets/tree/DrzewoSkalowalne.h"

#include "suite/core/display/DPISCALE.h"
#include "suite/core/widgets/PolozenieOdDolu.h"
#include "suite/core/widgets/tree/ElementDrzewa.h"

#include <QHeaderView>
#include <QItemSelectionModel>

#include <cmath>

namespace kl {

namespace {

// Rounds to the nearest pixel, so a scaled 12.5 gives 13, where the cast alone would cut it to 12.
int skaluj(int dlugosc)
{
    return static_cast<int>(std::lround(DPISCALE::Scale(dlugosc)));
}

} // namespace

DrzewoSkalowalne::DrzewoSkalowalne(QWidget *rodzic) : QTreeWidget(rodzic)
{
    setColumnCount(1);
    header()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(QSize(skaluj(16), skaluj(16)));
    // Only a newly selected item counts as marked: a current item set
    // without selecting (the view does that on focus) opens nothing.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection &wybrane, const QItemSelection &) {
                // Empty when the change only deselects, and then the handler hears nothing.
                const QModelIndexList indeksy = wybrane.indexes();
                if (!indeksy.isEmpty())
                    oznaczony(itemFromIndex(indeksy.first()));
            });
}

DrzewoSkalowalne::~DrzewoSkalowalne()
{
    // Removing the rows while the view goes must reach no handler.
    itemMarked = nullptr;
}

void DrzewoSkalowalne::init(QWidget *rodzic, QObject *wlasciciel, QPoint pozycja, QSize rozmiar,
                            const Value &pp, bool widoczny)
{
    // A null rodzic keeps the parent given to the constructor. setParent hides the widget, so it
    // has to come before setVisible.
    if (rodzic && parentWidget() != rodzic)
        setParent(rodzic);
    m_wlasciciel = wlasciciel;
    m_pp = pp;
    const QPoint p(skaluj(pozycja.x()), skaluj(pozycja.y()));
    const QSize r(skaluj(rozmiar.width()), skaluj(rozmiar.height()));
    // Without a parent there is no corner to measure from, so the position is dropped and only the
    // size applies.
    if (parentWidget())
        umiescOdDolu(this, p, r);
    else
        resize(r);
    setVisible(widoczny);
}

std::vector<ElementDrzewa *> DrzewoSkalowalne::dzieci(const QTreeWidgetItem *rodzic)
{
    std::vector<ElementDrzewa *> lista;
    if (!rodzic)
        return lista;
    // Children of other item types are skipped, so an index in the list may differ from the child
    // index.
    for (int i = 0; i < rodzic->childCount(); ++i)
        if (auto *e = dynamic_cast<ElementDrzewa *>(rodzic->child(i)))
            lista.push_back(e);
    return lista;
}

ElementDrzewa *DrzewoSkalowalne::dodaj(QTreeWidgetItem *rodzic, ElementDrzewa *element)
{
    if (rodzic && element)
        rodzic->addChild(element);
    return element;
}

ElementDrzewa *DrzewoSkalowalne::wstawPo(QTreeWidgetItem *rodzic, ElementDrzewa *po, ElementDrzewa *element)
{
    if (!rodzic || !element)
        return element;
    // A po that is not a child of rodzic also gives -1, so the item goes in first; after child 2
    // it lands at 3.
    const int i = po ? rodzic->indexOfChild(po) : -1;
    rodzic->insertChild(i + 1, element);
    return element;
}

void DrzewoSkalowalne::usun(QTreeWidgetItem *rodzic, ElementDrzewa *element)
{
    if (!rodzic || !element)
        return;
    const int i = rodzic->indexOfChild(element);
    if (i < 0)
        return;
    // takeChild hands ownership to this function, and deleting the item deletes its children too.
    delete rodzic->takeChild(i);
}

void DrzewoSkalowalne::rozwinElement(QTreeWidgetItem *element)
{
    if (element && element != invisibleRootItem())
        element->setExpanded(true);
}

QIcon DrzewoSkalowalne::ikona(int numer) const
{
    // Number 0 stands for no picture, so the source is never asked for it.
    return m_zrodloIkon && numer ? m_zrodloIkon(numer) : QIcon();
}

void DrzewoSkalowalne::ustawZrodloIkon(std::function<QIcon(int)> zrodlo)
{
    m_zrodloIkon = std::move(zrodlo);
    viewport()->update();
}

void DrzewoSkalowalne::oznaczony(QTreeWidgetItem *element)
{
    if (element && itemMarked)
        itemMarked(element);
}

} // namespace kl
