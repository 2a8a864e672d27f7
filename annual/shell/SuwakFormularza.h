#pragma once

#include "annual/shell/strip/PasekPrzewijania.h"
#include "runtime/Export.h"

namespace kl {

// A scroll bar of the form pane (oScrH, oScrV): the window layer's bar under
// a name of its own, with nothing added.
class KL_EXPORT SuwakFormularza : public PasekPrzewijania {
public:
    explicit SuwakFormularza(QWidget *rodzic = nullptr, QPointF pozycja = {}, QSizeF rozmiar = {});
    ~SuwakFormularza() override;
};

} // namespace kl
