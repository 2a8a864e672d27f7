/*
 * Decides whether a focus event is dropped, using one replaceable rule kept for the whole process.
 */
#include "suite/application/focus/IgnorowanieFokusu.h"

#include <QWidget>

namespace kl {

namespace {
std::function<bool(QObject *)> &regula()
{
    static std::function<bool(QObject *)> r;
    return r;
}
} // namespace

bool ignoreFocus(QObject *cel)
{
    if (regula())
        return regula()(cel);
    // A null target or an object that is not a widget is not dropped.
    const auto *w = qobject_cast<QWidget *>(cel);
    return w && (!w->isVisible() || !w->isEnabled());
}

void ustawIgnoreFocus(std::function<bool(QObject *)> r)
{
    regula() = std::move(r);
}

} // namespace kl
