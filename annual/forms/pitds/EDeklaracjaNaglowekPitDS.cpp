/*
 * Builds the PIT/DS header by taking the codes of the edition that matches the profile's tax year
 * and handing them to the shared attachment-header helper, and registers the class by name during
 * static initialisation.
 */
#include "annual/forms/pitds/EDeklaracjaNaglowekPitDS.h"

#include "annual/edeclaration/NaglowekZalacznika.h"
#include "annual/forms/pitds/EDeklaracjaPitDS.h"
#include "annual/profile/YearProfile.h"
#include "runtime/ClassRegistry.h"

namespace kl {

EDeklaracjaNaglowekPitDS &EDeklaracjaNaglowekPitDS::Stworz()
{
    StworzNaglowekBezCelu(*this, QStringLiteral("PIT/DS"), QString(),
                          pitds::wydanieEDeklaracji(profil().rok()));
    return *this;
}

namespace {
[[maybe_unused]] const bool zarejestrowana =
    (ClassRegistry::instance().add<EDeklaracjaNaglowekPitDS>(QStringLiteral("EDeklaracjaNaglowekPitDS")),
     true);
} // namespace

} // namespace kl
