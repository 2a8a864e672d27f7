#pragma once

#include "runtime/Export.h"
#include "suite/core/ParaKomponentow.h"

#include <QString>

namespace kl {

// The wrapper of the portal component pair; its log is "Raporty/Portal.log".
class KL_EXPORT PORTALAPI : public ParaKomponentow {
public:
    explicit PORTALAPI(QString katalogProgramu = {});
};

} // namespace kl
