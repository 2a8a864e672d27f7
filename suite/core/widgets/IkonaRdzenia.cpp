/*
 * Turns a few fixed icon numbers into standard pictures of the desktop style and passes the others
 * to a function the program registers.
 */
#include "suite/core/widgets/IkonaRdzenia.h"

#include "suite/core/widgets/PolozenieOdDolu.h"

#include <QApplication>
#include <QStyle>

namespace kl {

namespace {

// A local static is built on first use, so registering does not depend on the order of static
// initialization.
std::function<QIcon(int)> &ikonyProgramu()
{
    static std::function<QIcon(int)> ikony;
    return ikony;
}

} // namespace

QIcon ikonaRdzenia(int numer)
{
    if (!oknaDostepne())
        return {};
    QStyle::StandardPixmap obraz;
    switch (numer) {
    case 9: // open
        obraz = QStyle::SP_DialogOpenButton;
        break;
    case 12: // delete
        obraz = QStyle::SP_TrashIcon;
        break;
    case 24: // cancel
        obraz = QStyle::SP_DialogCancelButton;
        break;
    default:
        return ikonyProgramu() ? ikonyProgramu()(numer) : QIcon();
    }
    return QApplication::style()->standardIcon(obraz);
}

void ustawIkonyProgramu(std::function<QIcon(int)> ikony)
{
    // Replaces the earlier function; an empty one brings back empty icons.
    ikonyProgramu() = std::move(ikony);
}

} // namespace kl
