#pragma once

#include "runtime/Export.h"

#include <QString>

#include <functional>
#include <optional>

namespace kl {

// The user's pick in the tax-office wizard: the office, and for whom.
struct KL_EXPORT WyborUrzedu {
    QString urzad;
    bool podatnik = true;
    bool malzonek = true;
};

// Writes the tax office picked by the user into the open set's personal
// data. The wizard's window comes with the wizards' library, which installs
// it (okno); a picker installed in wybor takes its place, and without
// either there is no office list to pick from.
class KL_EXPORT KreatorUS {
public:
    // Runs the whole wizard on the open, unsent set; whether it wrote.
    using Okno = std::function<bool()>;
    static Okno &okno();
    // (whether the persons are asked) -> the pick, none when cancelled.
    using Wybor = std::function<std::optional<WyborUrzedu>(bool pytajOsoby)>;
    static Wybor &wybor();

    // Runs the wizard at once, as creating it did.
    KreatorUS();
    bool wpisano() const { return m_wpisano; }

private:
    bool m_wpisano = false;
};

} // namespace kl
