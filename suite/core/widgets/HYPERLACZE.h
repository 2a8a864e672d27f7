#pragma once

#include "runtime/Export.h"

#include <QLabel>
#include <QPointF>
#include <QString>

#include <functional>

namespace kl {

// The core library's link: an underlined caption at a logical position
// from its parent's bottom-left corner, as wide as its text. A left click
// runs activate.
class KL_EXPORT HYPERLACZE : public QLabel {
public:
    HYPERLACZE(QWidget *rodzic, QPointF pozycja, const QString &tekst);

    std::function<void()> activate;

protected:
    void mouseReleaseEvent(QMouseEvent *zdarzenie) override;
};

} // namespace kl
