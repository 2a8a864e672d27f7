/*
 * Remembers the last event with its first target; on the way up the target stays unchanged, so
 * grandparents are recognised as well as parents.
 */
#include "suite/core/shell/DrogaZdarzenia.h"

#include <QWidget>

namespace kl {

bool DrogaZdarzenia::wDrodze(QObject *cel, const QEvent *zdarzenie)
{
    auto *w = qobject_cast<QWidget *>(cel);
    auto *poprzedni = qobject_cast<QWidget *>(m_ostatniCel.data());
    if (zdarzenie == m_ostatnie && w && poprzedni && w != poprzedni && w->isAncestorOf(poprzedni))
        return true;
    m_ostatnie = zdarzenie;
    m_ostatniCel = cel;
    return false;
}

} // namespace kl
