/*
 * Exposes the five texts of a partner address record to the runtime by name and resets them all to
 * empty.
 */
#include "basics/partners/KontrahentAdres.h"

namespace kl {

void KontrahentAdres::members(Members &m)
{
    m.member("nazwa", nazwa);
    m.member("adres", adres);
    m.member("kod", kod);
    m.member("miejscowosc", miejscowosc);
    m.member("kraj", kraj);
}

void KontrahentAdres::init()
{
    nazwa.clear();
    adres.clear();
    kod.clear();
    miejscowosc.clear();
    kraj.clear();
}

} // namespace kl
