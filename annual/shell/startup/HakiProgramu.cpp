/*
 * Forwards the start-up hooks and the date separator to the application library and runtime,
 * keeping no state of its own.
 */
#include "annual/shell/startup/HakiProgramu.h"

#include "runtime/Conversions.h"
#include "suite/application/HakiAplikacji.h"
#include "suite/application/OpcjeStartu.h"

namespace kl {

void ERRORSYS()
{
    APPERRORSYS();
}

void DBESYS()
{
    APPDBESYS(false);
}

void APPSYS()
{
    noweOpcjeProgramu();
}

void ustawFormatDaty(const QString &separator)
{
    ustawSeparatorDaty(separator);
}

QString formatDaty()
{
    // With a full stop as separator the result is dd.mm.yyyy.
    const QChar s = dateSeparator();
    return QStringLiteral("dd") + s + QStringLiteral("mm") + s + QStringLiteral("yyyy");
}

} // namespace kl
