/*
 * Supplies desktop measurements for placing windows, with fallbacks when there is no GUI
 * application.
 */
#include "suite/core/widgets/OknaPulpitu.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

namespace kl {

QSize rozmiarPulpitu()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return {};
    const QScreen *ekran = QGuiApplication::primaryScreen();
    return ekran ? ekran->availableGeometry().size() : QSize();
}

QPoint SRODEKOKNA(QSize pulpit, QSize rozmiar)
{
    // A window of 800x600 on 1920x1040 gives (560, 220); one larger than the desktop gets negative
    // coordinates.
    return QPoint((pulpit.width() - rozmiar.width()) / 2, (pulpit.height() - rozmiar.height()) / 2);
}

QSize GETWINDOWTITLEBUTTONSIZE()
{
    int wysokosc = 0;
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        wysokosc = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    if (wysokosc <= 0)
        wysokosc = 22;
    // Half as wide again as high: the fallback height 22 gives 33x22.
    return QSize(wysokosc + wysokosc / 2, wysokosc);
}

} // namespace kl
