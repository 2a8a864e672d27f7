/*
 * Keeps one process-wide record of the open form, built on first use, and a vertical scroll bar
 * that clamps requested positions while enabled.
 */
#include "accounting/shell/petla/PubliczneFormularza.h"

#include <algorithm>

namespace kl::wertola {

SuwakFormularza::SuwakFormularza(QWidget *rodzic) : QScrollBar(Qt::Vertical, rodzic) {}

bool SuwakFormularza::ustawPozycje(int pozycja)
{
    if (!isEnabled())
        return false;
    setValue(std::clamp(pozycja, minimum(), maximum()));
    return true;
}

PubliczneFormularza &publiczneFormularza()
{
    static PubliczneFormularza p;
    return p;
}

} // namespace kl::wertola
