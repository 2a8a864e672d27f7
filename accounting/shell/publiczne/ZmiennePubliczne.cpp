/*
 * Holds the single instance of the program-wide variables and lets the end of the program be
 * replaced.
 */
#include "accounting/shell/publiczne/ZmiennePubliczne.h"

#include <QCoreApplication>

#include <cstdlib>

namespace kl::wertola {

ZmiennePubliczne &publiczne()
{
    static ZmiennePubliczne zmienne;
    return zmienne;
}

namespace {
std::function<void(int)> &koniecProgramu()
{
    static std::function<void(int)> koniec;
    return koniec;
}
} // namespace

void APPQUIT(int kod)
{
    if (koniecProgramu()) {
        koniecProgramu()(kod);
        // The installed function may return, as a test's recorder does, so callers must cope with
        // APPQUIT coming back.
        return;
    }
    std::exit(kod);
}

void ustawAPPQUIT(std::function<void(int)> koniec)
{
    koniecProgramu() = std::move(koniec);
}

} // namespace kl::wertola
