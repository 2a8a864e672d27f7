#pragma once

#include "runtime/Export.h"

#include <QString>
#include <QStringList>

namespace kl {

// The program's diagnostics object: a switch (on with -d), trace lines and
// failed internal checks.
class KL_EXPORT Diagnostyka {
public:
    bool wlaczona() const;
    void wlacz(bool on);
    void trace(const QString &line);
    // A failed internal check.
    void Assert();

    QStringList linie() const;
    int nieudaneSprawdzenia() const;
    void wyczysc();

private:
    bool m_wlaczona = false;
    QStringList m_linie;
    int m_nieudane = 0;
};

KL_EXPORT Diagnostyka &DIAGNOSTYKA();

} // namespace kl
