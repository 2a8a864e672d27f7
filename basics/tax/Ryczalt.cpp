/*
 * Holds the installed answer in a function-local static, so installing it does not depend on the
 * initialisation order of other files.
 */
#include "basics/tax/Ryczalt.h"

#include <utility>

namespace kl {

namespace {

std::function<bool()> &odpowiedzRyczaltu()
{
    static std::function<bool()> odpowiedz;
    return odpowiedz;
}

} // namespace

bool Ryczalt()
{
    const auto &odpowiedz = odpowiedzRyczaltu();
    return odpowiedz && odpowiedz();
}

void ustawRyczalt(std::function<bool()> odpowiedz)
{
    odpowiedzRyczaltu() = std::move(odpowiedz);
}

} // namespace kl
