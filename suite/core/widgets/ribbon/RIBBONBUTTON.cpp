#include "suite/core/widgets/ribbon/RIBBONBUTTON.h"

#include "suite/core/widgets/ribbon/PrzyciskWstazki.h"

namespace kl {

RIBBONBUTTON::RIBBONBUTTON(RIBBONSECTION &sekcja) : m_sekcja(sekcja) {}

RIBBONBUTTON::~RIBBONBUTTON()
{
    delete m_widget.data();
}

bool RIBBONBUTTON::czyMoznaUzyc() const
{
    return !canActivate || canActivate();
}

int RIBBONBUTTON::obrazTeraz() const
{
    return !czyMoznaUzyc() && imageDisabled ? *imageDisabled : image;
}

bool RIBBONBUTTON::kliknij()
{
    if (!czyMoznaUzyc())
        return false;
    // The action may run a modal window; a copy keeps it alive meanwhile.
    if (auto akcja = activate)
        akcja(Value(), Value(), this);
    return true;
}

QWidget *RIBBONBUTTON::widget() const
{
    return m_widget.data();
}

} // namespace kl
