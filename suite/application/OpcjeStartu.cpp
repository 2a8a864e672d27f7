/*
 * Replaces the global options before calling APPAPPSYS, which therefore keeps them, then passes
 * their date separator to the runtime's conversions.
 */
#include "suite/application/OpcjeStartu.h"

#include "runtime/Conversions.h"
#include "suite/application/HakiAplikacji.h"
#include "suite/core/options/OPCJERDZENIA.h"

namespace kl {

void noweOpcjeProgramu()
{
    Opcje() = std::make_shared<OPCJERDZENIA>();
    APPAPPSYS();
    ustawSeparatorDaty(Opcje()->separatorDaty);
}

void ustawSeparatorDaty(const QString &separator)
{
    setDateSeparator(OPCJERDZENIA::poprawnySeparator(separator) ? separator[0] : QLatin1Char('.'));
}

} // namespace kl
