#pragma once

#include "runtime/Export.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace kl {

// The user's pick in the public-benefit organisation wizard: the forms of
// the set it is for (their ids, "PIT37"), the KRS number and the purpose.
struct KL_EXPORT WyborOPP {
    QStringList formularze;
    QString krs;
    QString cel;
};

// Writes the organisation picked by the user into the chosen forms' request
// positions, with the largest amount, which each form's rules lower to its
// 1.5 % cap. The wizard's window comes with the wizards' library, which
// installs it (okno); a picker installed in wybor takes its place, and
// without either nothing opens.
class KL_EXPORT KreatorOPP {
public:
    // Runs the whole wizard on the open, unsent set.
    using Okno = std::function<void()>;
    static Okno &okno();
    // (the ids of the set's forms that carry the request) -> the pick.
    using Wybor = std::function<std::optional<WyborOPP>(const QStringList &formularze)>;
    static Wybor &wybor();
    // The KRS, amount and purpose positions of a form in the running tax
    // year's editions, none for a form without the request.
    static std::optional<std::array<int, 3>> pozycje(const QString &cFormularz);
    // Whether the running year's program has the wizard at all.
    static bool jestWProgramie();

    KreatorOPP();
    int wpisane() const { return m_wpisane; }

private:
    int m_wpisane = 0;
};

} // namespace kl
