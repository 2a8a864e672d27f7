#pragma once

#include "runtime/Export.h"
#include "suite/core/plan/PLAN.h"

namespace kl::wertola {

// The list window "Skróty klawiszowe": the bindings of SKROTY, with buttons
// to add, edit, delete and try one. An action text naming it opens it.
class KL_EXPORT PlanSkrotow : public PLAN {
public:
    explicit PlanSkrotow(QWidget *rodzic = nullptr);
    ~PlanSkrotow() override;

    // False when the window was not built.
    bool init(QWidget *rodzic);
    void nowy();
    void edycja();
    void usun();
    void Uruchom();
    static void INITCLASS() { PLAN::initClass(); }

    // Makes the window callable from action texts: PLANSKROTOW().
    static void zarejestruj();
};

} // namespace kl::wertola
