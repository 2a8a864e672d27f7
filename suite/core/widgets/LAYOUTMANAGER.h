#pragma once

#include "runtime/Export.h"

#include <QPointF>

class QWidget;

namespace kl {

// The core library's layout helper for controls placed from the bottom-left
// corner of their parent in logical units.
class KL_EXPORT LAYOUTMANAGER {
public:
    LAYOUTMANAGER() = delete;

    // The logical position right after the control on the same line: its x
    // plus its width (plus the gap), its y.
    static QPointF flowPos(const QWidget *poprzedni, double odstep = 0);
};

} // namespace kl
