#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl::wertola {

// The close-down of the database: its work runs inside the creation. In the
// single-user version it removes the tables' index files under a waiting
// window and, when the options ask for an archive at the end and the exit
// code is 0, takes the automatic archive. In the network version it does
// nothing.
class KL_EXPORT Deindeksowanie {
public:
    explicit Deindeksowanie(int kodWyjscia = 0);

    // The index files removed.
    int usunieteIndeksy() const { return m_usuniete; }
    // The path of the automatic archive taken, empty when none.
    QString archiwum() const { return m_archiwum; }

private:
    int m_usuniete = 0;
    QString m_archiwum;
};

} // namespace kl::wertola
