#pragma once

#include "accounting/shell/kreatory/OknoKreatora.h"
#include "runtime/Export.h"

#include <QPointer>

namespace kl::rdzen {
class POLEZAZNACZENIA;
}

namespace kl::wertola {

// The news window "O nowościach": the newest feature with a link into the
// manual and a box to stop it from showing at start. Create with new; it
// owns itself (see OknoKreatora).
class KL_EXPORT Nowosci : public OknoKreatora {
public:
    // The option value that means the user asked not to see it again.
    static const QString Wylaczone;

    // Always shows the window, clearing the option first.
    Nowosci();

    // Whether the window is due at start.
    static bool czyPokazac();

    // Ticked box: the option is set so the window is not shown again.
    void zamknij() override;
    void dostosuj() override;

    QPointer<kl::rdzen::POLEZAZNACZENIA> oPole;
    QPointer<kl::StatykaSkalowalna> oStatic;

protected:
    // It ends itself once its window has gone.
    ~Nowosci() override = default;
    void content() override;
};

} // namespace kl::wertola
