#include "suite/core/Diagnostyka.h"

#include <QDebug>

namespace kl {

bool Diagnostyka::wlaczona() const
{
    return m_wlaczona;
}

void Diagnostyka::wlacz(bool on)
{
    m_wlaczona = on;
}

void Diagnostyka::trace(const QString &line)
{
    m_linie.append(line);
    qDebug().noquote() << line;
}

void Diagnostyka::Assert()
{
    ++m_nieudane;
    m_linie.append(QStringLiteral("assert"));
    qWarning("diagnostics: failed internal check");
}

QStringList Diagnostyka::linie() const
{
    return m_linie;
}

int Diagnostyka::nieudaneSprawdzenia() const
{
    return m_nieudane;
}

void Diagnostyka::wyczysc()
{
    m_linie.clear();
    m_nieudane = 0;
}

Diagnostyka &DIAGNOSTYKA()
{
    static Diagnostyka d;
    return d;
}

} // namespace kl
