/*
 * Starts from the default font and changes only what the arguments give.
 */
#include "suite/core/widgets/CZCIONKA.h"

#include <QApplication>

namespace kl {

QFont CZCIONKA::Stworz(const QString &nazwa, int rozmiar)
{
    QFont f = qobject_cast<QApplication *>(QCoreApplication::instance()) ? QApplication::font() : QFont();
    if (!nazwa.trimmed().isEmpty())
        f.setFamily(nazwa.trimmed());
    // 21 gives 10.5 points; zero or less keeps the size.
    if (rozmiar > 0)
        f.setPointSizeF(rozmiar / 2.0);
    return f;
}

} // namespace kl
