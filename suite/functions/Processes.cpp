/*
 * Starts a program through the replaceable starter, or detached through QProcess while that
 * starter is empty.
 */
#include "suite/functions/Processes.h"

#include <QProcess>

namespace kl {

namespace {

Uruchamiacz &uruchamiacz()
{
    static Uruchamiacz u;
    return u;
}

} // namespace

bool URUCHOM(const QString &program, const QStringList &arguments)
{
    if (uruchamiacz())
        return uruchamiacz()(program, arguments);
    return QProcess::startDetached(program, arguments);
}

Uruchamiacz ustawUruchamiacz(Uruchamiacz nowy)
{
    // The old starter is handed back so that a caller can restore it later.
    Uruchamiacz poprzedni = std::move(uruchamiacz());
    uruchamiacz() = std::move(nowy);
    return poprzedni;
}

} // namespace kl
