/*
 * Fills the attachment's header from the PIT-2K edition of the profile's tax year and registers
 * the class under its name.
 */
#include "annual/forms/pit2k/EDeklaracjaNaglowekPit2K.h"

#include "annual/edeclaration/NaglowekZalacznika.h"
#include "annual/forms/pit2k/EDeklaracjaPit2K.h"
#include "annual/profile/YearProfile.h"
#include "runtime/ClassRegistry.h"

namespace kl {

EDeklaracjaNaglowekPit2K &EDeklaracjaNaglowekPit2K::Stworz()
{
    StworzNaglowekBezCelu(*this, QStringLiteral("PIT-2K"), QStringLiteral("PIT"),
                          pit2k::wydanieEDeklaracji(profil().rok()));
    return *this;
}

namespace {
// Registered during static initialisation, so the class can be found by name.
[[maybe_unused]] const bool zarejestrowana =
    (ClassRegistry::instance().add<EDeklaracjaNaglowekPit2K>(QStringLiteral("EDeklaracjaNaglowekPit2K")),
     true);
} // namespace

} // namespace kl
