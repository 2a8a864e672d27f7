#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

// The help system: the program's help pages lie in the "Pomoc" folder under
// the program folder, index.html first. start finds them; a program without
// them runs on without help.
class KL_EXPORT SYSTEMPOMOCY {
public:
    explicit SYSTEMPOMOCY(QString katalogProgramu);
    // True when the help pages were found.
    bool start();
    bool uruchomiony() const { return !m_strona.isEmpty(); }
    // The start page of the help; empty before start or without help.
    const QString &stronaStartowa() const { return m_strona; }

private:
    QString m_katalog;
    QString m_strona;
};

} // namespace kl
