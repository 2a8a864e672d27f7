/*
 * Sets up a one-line edit field: an optional length limit, placing through umiescSkalowanyOdDolu,
 * alignment by code and a showing that respects an earlier hide.
 */
#include "suite/core/widgets/browse/POLETEKSTOWE.h"

#include "suite/core/display/DPISCALE.h"
#include "suite/core/widgets/PolozenieOdDolu.h"

#include <cmath>

namespace kl {

POLETEKSTOWE::POLETEKSTOWE(QWidget *rodzic, QPointF pozycja, QSizeF rozmiar, int dlugosc) : QLineEdit(rodzic)
{
    if (dlugosc > 0)
        setMaxLength(dlugosc);
    umiescSkalowanyOdDolu(this, pozycja, rozmiar);
}

void POLETEKSTOWE::ustawDana(const QString &tekst)
{
    setText(tekst);
    // setText leaves the cursor at the end; moving it back shows the start of a text longer than
    // the field.
    setCursorPosition(0);
}

void POLETEKSTOWE::ustawWyrownanie(int kod)
{
    switch (kod) {
    case WyrownanieDoPrawej:
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case WyrownanieDoSrodka:
        setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        break;
    default:
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        break;
    }
}

POLETEKSTOWE &POLETEKSTOWE::create()
{
    // Only a field hidden on purpose stays hidden: a new widget also counts as hidden, but without
    // the explicit flag.
    if (!testAttribute(Qt::WA_WState_ExplicitShowHide) || !isHidden())
        show();
    return *this;
}

} // namespace kl
