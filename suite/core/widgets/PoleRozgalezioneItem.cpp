/*
 * Makes items through nowy alone, since the constructor is private; the shared pointer it returns
 * is what lets the list use shared_from_this.
 */
#include "suite/core/widgets/PoleRozgalezioneItem.h"

namespace kl {

PoleRozgalezioneItem::PoleRozgalezioneItem(const QString &caption, const Value &dane)
    : xDane(dane), m_caption(caption)
{
}

PoleRozgalezioneItem::Ref PoleRozgalezioneItem::nowy(const QString &caption, const Value &dane)
{
    return Ref(new PoleRozgalezioneItem(caption, dane));
}

} // namespace kl
