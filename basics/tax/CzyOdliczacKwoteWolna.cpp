/*
 * Keeps one replaceable answer in a function-local static, which is built on first use, so an
 * answer can be installed even during static initialisation.
 */
#include "basics/tax/CzyOdliczacKwoteWolna.h"

#include <utility>

namespace kl {

namespace {

std::function<bool()> &odpowiedzKwotyWolnej()
{
    static std::function<bool()> odpowiedz;
    return odpowiedz;
}

} // namespace

bool CzyOdliczacKwoteWolna()
{
    const auto &odpowiedz = odpowiedzKwotyWolnej();
    return odpowiedz && odpowiedz();
}

void ustawCzyOdliczacKwoteWolna(std::function<bool()> odpowiedz)
{
    odpowiedzKwotyWolnej() = std::move(odpowiedz);
}

} // namespace kl
