/*
 * Holds one user name for the whole process, stripped of outer spaces when it is stored.
 */
#include "suite/core/logowanie/LOGOWANIE.h"

namespace kl {

namespace {

QString &cUzytkownik()
{
    static QString nazwa;
    return nazwa;
}

} // namespace

void LOGOWANIE::ustawUzytkownika(const QString &nazwa)
{
    cUzytkownik() = nazwa.trimmed();
}

QString LOGOWANIE::uzytkownik()
{
    return cUzytkownik();
}

} // namespace kl
