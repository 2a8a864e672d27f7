/*
 * Fills the PIT/MIT header in place, taking the edition from the profile's year, and registers the
 * class by name at load time.
 */
#include "annual/forms/pitmit/EDeklaracjaNaglowekPitMIT.h"

#include "annual/edeclaration/NaglowekZalacznika.h"
#include "annual/forms/pitmit/EDeklaracjaPitMIT.h"
#include "annual/profile/YearProfile.h"
#include "runtime/ClassRegistry.h"

namespace kl {

EDeklaracjaNaglowekPitMIT &EDeklaracjaNaglowekPitMIT::Stworz()
{
    StworzNaglowekBezCelu(*this, QStringLiteral("PIT/MIT"), QString(),
                          pitmit::wydanieEDeklaracji(profil().rok()));
    return *this;
}

namespace {
// The comma expression performs the registration during static initialisation, then yields true;
// nothing reads the flag.
[[maybe_unused]] const bool zarejestrowana =
    (ClassRegistry::instance().add<EDeklaracjaNaglowekPitMIT>(QStringLiteral("EDeklaracjaNaglowekPitMIT")),
     true);
} // namespace

} // namespace kl
