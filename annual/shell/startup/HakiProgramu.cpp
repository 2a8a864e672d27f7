#include "annual/shell/startup/HakiProgramu.h"

#include "runtime/Conversions.h"
#include "suite/application/HakiAplikacji.h"
#include "suite/core/options/OPCJERDZENIA.h"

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
    Opcje() = std::make_shared<OPCJERDZENIA>();
    APPAPPSYS();
    ustawFormatDaty(Opcje()->separatorDaty);
}

void ustawFormatDaty(const QString &separator)
{
    setDateSeparator(OPCJERDZENIA::poprawnySeparator(separator) ? separator[0] : QLatin1Char('.'));
}

QString formatDaty()
{
    const QChar s = dateSeparator();
    return QStringLiteral("dd") + s + QStringLiteral("mm") + s + QStringLiteral("yyyy");
}

} // namespace kl
