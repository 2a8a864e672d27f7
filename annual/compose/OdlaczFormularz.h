#pragma once

#include "runtime/Export.h"

namespace kl {

class FormularzDane;
class FormularzZestawienie;

// Takes the form shown on screen, a return or an attachment, out of the open
// set: after the user's yes it opens the return that takes its place, detaches
// it, refills that return where the form fed into it and rebuilds the forms
// tree. A person's only main return and the ORD-ZU are refused. Constructing
// it does the whole operation; nothing is kept.
class KL_EXPORT OdlaczFormularz {
public:
    OdlaczFormularz();

    // What goes with a return that leaves the set: the attachments that hang
    // on it (by parent, PIT-28/B and PIT-28/A of the PIT-28, PIT/M of the
    // PIT-36, PIT/ZG by where it goes, the PIT/D bound to it with its PIT-2K)
    // and its e-declaration not yet sent, so that nothing is left that the
    // set would still create, count or send. Call it while the return is
    // still in the set.
    static void odlaczZalezne(FormularzZestawienie &z, const FormularzDane &zwrot);

private:
    void init();
};

} // namespace kl
