#pragma once

#include "runtime/Export.h"

#include <QCheckBox>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace kl::rdzen {

// The core library's check box with its caption, placed at a logical
// position from its parent's bottom-left corner. Without a size it is as
// wide as its caption.
class KL_EXPORT POLEZAZNACZENIA : public QCheckBox {
public:
    POLEZAZNACZENIA(QWidget *rodzic, QPointF pozycja, const QString &podpis,
                    std::optional<QSizeF> rozmiar = std::nullopt);

    // styl: the style bits the programs pass (kept; 0 is the plain box).
    POLEZAZNACZENIA &create(int styl = 0);
    int styl() const { return m_styl; }

    void setPos(QPointF pozycja);
    QPointF currentPos() const { return m_pozycja; }

    bool PobierzDana() const { return isChecked(); }
    void ustawDana(bool tak) { setChecked(tak); }

private:
    QPointF m_pozycja;
    QSizeF m_rozmiar;
    int m_styl = 0;
};

} // namespace kl::rdzen
