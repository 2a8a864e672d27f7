#pragma once

#include "runtime/Export.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>

namespace kl {

// The program's diagnostics object: a switch (on with -d), trace lines and
// failed internal checks. Download workers trace from their own threads, so
// every member is safe to call from any thread.
class KL_EXPORT Diagnostyka {
public:
    bool wlaczona() const;
    void wlacz(bool on);
    void trace(const QString &line);
    // A failed internal check, with the trace line that says which.
    void Assert(const QString &tekst = {});

    QStringList linie() const;
    int nieudaneSprawdzenia() const;
    void wyczysc();

private:
    std::atomic<bool> m_wlaczona{false};
    mutable std::mutex m_mutex;
    QStringList m_linie;
    int m_nieudane = 0;
};

KL_EXPORT Diagnostyka &DIAGNOSTYKA();

} // namespace kl
