/*
 * Converts positions counted from the parent's bottom edge to Qt's, counted from the top.
 * umiescOdDolu stores the position on the child as a dynamic property, which uaktualnijPolozenia
 * reads to place the children again after a height change. The scaled variant rounds to pixels and
 * then takes the same path, so remembered positions are in pixels.
 */
#include "suite/core/widgets/PolozenieOdDolu.h"

#include "suite/core/display/DPISCALE.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>

#include <cmath>

namespace kl {

namespace {

const char *const kPolozenie = "klPolozenieOdDolu";

} // namespace

bool oknaDostepne()
{
    // A console program may have a plain QCoreApplication; the cast gives null for it as well as
    // for no application.
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

void umiescOdDolu(QWidget *child, QPoint pos, QSize size)
{
    if (!child)
        return;
    child->setProperty(kPolozenie, pos);
    const int wysokosc = child->parentWidget() ? child->parentWidget()->height() : 0;
    // In a parent 400 high, a child 25 high at y 10 gets its top at 365, which leaves 10 pixels
    // below it.
    child->setGeometry(pos.x(), wysokosc - pos.y() - size.height(), size.width(), size.height());
}

void umiescSkalowanyOdDolu(QWidget *child, QPointF pos, QSizeF size)
{
    if (!child)
        return;
    const double skala = DPISCALE::nScale();
    const QSize piksele(int(std::lround(size.width() * skala)), int(std::lround(size.height() * skala)));
    const QPoint miejsce(int(std::lround(pos.x() * skala)), int(std::lround(pos.y() * skala)));
    if (child->parentWidget())
        umiescOdDolu(child, miejsce, piksele);
    else
        child->resize(piksele);
}

QPoint polozenieOdDolu(const QWidget *child)
{
    return child ? child->property(kPolozenie).toPoint() : QPoint();
}

void uaktualnijPolozenia(QWidget *area)
{
    if (!area)
        return;
    for (QWidget *child : area->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QVariant pos = child->property(kPolozenie);
        // A child never placed this way has no such property and is left alone, while a remembered
        // (0, 0) is still valid.
        if (pos.isValid())
            umiescOdDolu(child, pos.toPoint(), child->size());
    }
}

} // namespace kl
