/*
 * Passes the constructor's arguments on to the base scroll bar and adds no behaviour.
 */
#include "annual/shell/SuwakFormularza.h"

namespace kl {

SuwakFormularza::SuwakFormularza(QWidget *rodzic, QPointF pozycja, QSizeF rozmiar)
    : PasekPrzewijania(rodzic, pozycja, rozmiar)
{
}

SuwakFormularza::~SuwakFormularza() = default;

} // namespace kl
