/*
 * Owns a tab's sections on the heap, so references from addSection survive later additions.
 */
#include "suite/core/widgets/ribbon/RIBBONTAB.h"

#include "suite/core/widgets/ribbon/RIBBONSECTION.h"

namespace kl {

RIBBONTAB::RIBBONTAB(RIBBON &wstazka) : m_wstazka(wstazka) {}

// Needs the complete RIBBONSECTION to delete the sections.
RIBBONTAB::~RIBBONTAB() = default;

RIBBONSECTION &RIBBONTAB::addSection()
{
    m_sekcje.push_back(std::make_unique<RIBBONSECTION>(*this));
    return *m_sekcje.back();
}

} // namespace kl
