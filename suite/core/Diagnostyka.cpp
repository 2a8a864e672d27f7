/*
 * Collects trace lines and counts failed checks under one mutex, while the switch is atomic and
 * read without it. Lines are recorded whether the switch is on or off, so a caller that wants
 * silence has to ask wlaczona first.
 */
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
    std::lock_guard lock(m_mutex);
    m_linie.append(line);
    qDebug().noquote() << line;
}

void Diagnostyka::Assert(const QString &tekst)
{
    std::lock_guard lock(m_mutex);
    ++m_nieudane;
    // The text goes before the "assert" mark, so a failed check adds one or two lines but counts
    // once.
    if (!tekst.isEmpty())
        m_linie.append(tekst);
    m_linie.append(QStringLiteral("assert"));
    qWarning("diagnostics: failed internal check");
}

QStringList Diagnostyka::linie() const
{
    // The copy is made under the lock, so the caller can read it while other threads go on
    // tracing.
    std::lock_guard lock(m_mutex);
    return m_linie;
}

int Diagnostyka::nieudaneSprawdzenia() const
{
    std::lock_guard lock(m_mutex);
    return m_nieudane;
}

void Diagnostyka::wyczysc()
{
    std::lock_guard lock(m_mutex);
    m_linie.clear();
    m_nieudane = 0;
}

Diagnostyka &DIAGNOSTYKA()
{
    static Diagnostyka d;
    return d;
}

} // namespace kl
