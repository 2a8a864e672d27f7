#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl::wertola {

// The manual backup of the company data: the creation starts it. It runs
// only while the main window counts no open working window, else it tells
// the user to close them. A completed backup records today as the last
// archive ("Archiwum"/"Ostatnie" of the "Ustawienia" store).
class KL_EXPORT BackUp {
public:
    // docelowy: the archive file to write; empty asks the user for it.
    explicit BackUp(const QString &docelowy = {});

    bool wykonana() const { return m_wykonana; }
    QString archiwum() const { return m_archiwum; }

    static constexpr const char *KOMUNIKAT_OKNA =
        "Należy zamknąć wszystkie okna, aby wykonać kopię bezpieczeństwa.";

private:
    bool m_wykonana = false;
    QString m_archiwum;
};

} // namespace kl::wertola
