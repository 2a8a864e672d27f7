#pragma once

#include "runtime/Export.h"
#include "suite/core/ParaKomponentow.h"

#include <QString>

namespace kl {

// The wrapper of the e-invoice component pair; its log is "Raporty/KSeF.log".
class KL_EXPORT KSEFAPI : public ParaKomponentow {
public:
    explicit KSEFAPI(QString katalogProgramu = {});
};

} // namespace kl
