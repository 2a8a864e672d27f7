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
// data. The office list and its picking window come with the wizards'
// browser; until one is installed there is no office list to pick from.
class KL_EXPORT KreatorUS {
public:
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
