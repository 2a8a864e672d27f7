/*
 * Activates the main window before focusing it, because Qt delivers keyboard focus only within an
 * active window.
 */
#include "annual/engine/sections/FokusOknaGlownego.h"

#include "annual/shell/ZmiennePubliczne.h"

#include <QWidget>

namespace kl::sekcje {

void oddajFokusOknuGlownemu()
{
    QWidget *okno = GOkno().okno.data();
    if (!okno)
        return;
    okno->activateWindow();
    okno->setFocus(Qt::OtherFocusReason);
}

} // namespace kl::sekcje
