#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QPixmap>
#include <QPointF>
#include <QWidget>

#include <functional>

namespace kl {

// The core library's picture: one picture of the core set, placed on its
// parent at a logical position from the parent's bottom-left corner. A
// press of the left button on it runs lbdown at once.
class KL_EXPORT RYSUNEK : public QWidget {
public:
    // The fourth value is not used; utworz shows the picture at once.
    RYSUNEK(QWidget *rodzic, QPointF pozycja, int numer, const Value &nieuzywane = {}, bool utworz = true);

    int numer() const { return m_numer; }
    QPixmap obraz() const { return m_obraz; }
    QPointF pozycja() const { return m_pozycja; }

    std::function<void()> lbdown;

protected:
    void paintEvent(QPaintEvent *zdarzenie) override;
    void mousePressEvent(QMouseEvent *zdarzenie) override;

private:
    int m_numer;
    QPointF m_pozycja;
    QPixmap m_obraz;
};

} // namespace kl
