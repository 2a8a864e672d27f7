#include "suite/core/display/DPISCALE.h"

#include <QGuiApplication>
#include <QScreen>

namespace kl {

namespace {
std::optional<double> &ustalonyScale()
{
    static std::optional<double> s;
    return s;
}
bool &systemowe()
{
    static bool s = true;
    return s;
}
} // namespace

bool DPISCALE::lUseSystemSettings()
{
    return systemowe();
}

void DPISCALE::ustawLUseSystemSettings(bool lUse)
{
    systemowe() = lUse;
}

double DPISCALE::nScale()
{
    if (ustalonyScale())
        return *ustalonyScale();
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return 1.0;
    const QScreen *ekran = QGuiApplication::primaryScreen();
    if (!ekran || ekran->logicalDotsPerInch() <= 0)
        return 1.0;
    return ekran->logicalDotsPerInch() / 96.0;
}

double DPISCALE::Scale(double dlugosc)
{
    return dlugosc * nScale();
}

void DPISCALE::ustawNScale(std::optional<double> nScale)
{
    ustalonyScale() = nScale;
}

} // namespace kl
