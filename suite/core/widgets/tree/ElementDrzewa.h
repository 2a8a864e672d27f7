#pragma once

#include "runtime/Export.h"

#include <QString>
#include <QTreeWidgetItem>

#include <vector>

namespace kl {

// One item of the scalable tree view: a caption, an image and a marked image
// (icon numbers that the view turns into pictures), and its child items.
// Items are made bare, get their fields, and are then attached to a parent
// through the view (DrzewoSkalowalne::dodaj, wstawPo).
class KL_EXPORT ElementDrzewa : public QTreeWidgetItem {
public:
    ElementDrzewa();
    ~ElementDrzewa() override;

    QString caption() const;
    void setCaption(const QString &caption);
    int image() const { return m_image; }
    void setImage(int numer);
    int markedImage() const { return m_markedImage; }
    void setMarkedImage(int numer);
    // The child items that are ElementDrzewa, in order.
    std::vector<ElementDrzewa *> childItems() const;

    QVariant data(int column, int role) const override;

private:
    int m_image = 0;
    int m_markedImage = 0;
};

} // namespace kl
