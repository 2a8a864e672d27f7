#include "suite/core/widgets/tree/ElementDrzewa.h"

#include "suite/core/widgets/tree/DrzewoSkalowalne.h"

namespace kl {

ElementDrzewa::ElementDrzewa() : QTreeWidgetItem(QTreeWidgetItem::UserType) {}

ElementDrzewa::~ElementDrzewa() = default;

QString ElementDrzewa::caption() const
{
    return text(0);
}

void ElementDrzewa::setCaption(const QString &caption)
{
    setText(0, caption);
}

void ElementDrzewa::setImage(int numer)
{
    m_image = numer;
    emitDataChanged();
}

void ElementDrzewa::setMarkedImage(int numer)
{
    m_markedImage = numer;
    emitDataChanged();
}

std::vector<ElementDrzewa *> ElementDrzewa::childItems() const
{
    return DrzewoSkalowalne::dzieci(this);
}

QVariant ElementDrzewa::data(int column, int role) const
{
    // The picture follows the marking, so it is asked of the view each time
    // a row is drawn rather than stored in the item.
    if (column == 0 && role == Qt::DecorationRole) {
        if (const auto *drzewo = dynamic_cast<const DrzewoSkalowalne *>(treeWidget())) {
            const QIcon ikona = drzewo->ikona(isSelected() ? m_markedImage : m_image);
            if (!ikona.isNull())
                return ikona;
        }
        return {};
    }
    return QTreeWidgetItem::data(column, role);
}

} // namespace kl
