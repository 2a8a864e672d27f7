#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

// The wrapper of the e-invoice component pair (a proxy and an API library,
// loaded by file name from the program folder). Creating it loads nothing:
// the components are loaded by the first call that needs them, so a program
// without them starts as well.
class KL_EXPORT KSEFAPI {
public:
    // katalogProgramu: the folder the components and the "Raporty" folder
    // lie in; empty takes the current folder.
    explicit KSEFAPI(QString katalogProgramu = {});

    // Where the components are looked for.
    QString plikProxy() const;
    QString plikApi() const;
    // The log of the calls, "Raporty/KSeF.log" under the program folder.
    QString plikLogu() const;
    // Whether the components have been loaded.
    bool zaladowany() const { return m_zaladowany; }

private:
    QString m_katalog;
    bool m_zaladowany = false;
};

} // namespace kl
