#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

// A pair of outside components, a proxy and an API library, loaded by file
// name from the program folder, with the log of their calls in its "Raporty"
// folder. The files are named after the component: lib<nazwa>Proxy.so,
// lib<nazwa>Api.so and Raporty/<nazwa>.log. Creating the pair loads nothing:
// the components are loaded by the first call that needs them, so a program
// without them starts as well.
class KL_EXPORT ParaKomponentow {
public:
    // Where the components are looked for.
    QString plikProxy() const;
    QString plikApi() const;
    QString plikLogu() const;
    // Whether the components have been loaded.
    bool zaladowany() const { return m_zaladowany; }

protected:
    // katalogProgramu: the folder the components and the "Raporty" folder
    // lie in; empty takes the current folder.
    ParaKomponentow(QString katalogProgramu, QString nazwa);

private:
    QString m_katalog;
    QString m_nazwa;
    bool m_zaladowany = false;
};

} // namespace kl
