/*
 * Holds one replaceable quit handler for the process; when none is set, quitting ends the process
 * itself.
 */
#include "annual/shell/APPQUIT.h"

#include <QCoreApplication>

#include <cstdlib>

namespace kl {

namespace {

std::function<void()> &obslugaAPPQUIT()
{
    static std::function<void()> f;
    return f;
}

} // namespace

void APPQUIT()
{
    if (obslugaAPPQUIT()) {
        obslugaAPPQUIT()();
        return;
    }
    // This asks the event loop to stop, which takes effect after control returns to it; std::exit
    // ends the process here.
    QCoreApplication::exit(0);
    std::exit(0);
}

std::function<void()> ustawObslugeAPPQUIT(std::function<void()> obsluga)
{
    std::function<void()> poprzednia = std::move(obslugaAPPQUIT());
    obslugaAPPQUIT() = std::move(obsluga);
    return poprzednia;
}

} // namespace kl
