#include "suite/core/widgets/IkonaRdzenia.h"

#include "suite/core/widgets/PolozenieOdDolu.h"

#include <QApplication>
#include <QStyle>

namespace kl {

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
        return {};
    }
    return QApplication::style()->standardIcon(obraz);
}

} // namespace kl
