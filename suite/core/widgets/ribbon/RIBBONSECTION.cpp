/*
 * Owns a section's buttons on the heap, so references from addButton stay valid as the section
 * grows.
 */
#include "suite/core/widgets/ribbon/RIBBONSECTION.h"

#include "suite/core/widgets/ribbon/RIBBONBUTTON.h"

namespace kl {

RIBBONSECTION::RIBBONSECTION(RIBBONTAB &zakladka) : m_zakladka(zakladka) {}

// Defined here because unique_ptr needs the complete RIBBONBUTTON.
RIBBONSECTION::~RIBBONSECTION() = default;

RIBBONBUTTON &RIBBONSECTION::addButton()
{
    m_przyciski.push_back(std::make_unique<RIBBONBUTTON>(*this));
    return *m_przyciski.back();
}

} // namespace kl
