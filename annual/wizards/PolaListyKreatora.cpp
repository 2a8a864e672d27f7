/*
 * Creates the two fields that go with a wizard's list; the caller places the description, while
 * the number field has a fixed place because it stays hidden.
 */
#include "annual/wizards/PolaListyKreatora.h"

#include "annual/compose/POLELICZBY.h"
#include "annual/compose/POLEOPISU.h"
#include "runtime/Value.h"

namespace kl {

PolaListyKreatora utworzPolaListy(QWidget *obszar, QPoint polozenieOpisu)
{
    PolaListyKreatora p;
    p.opis = new POLEOPISU(obszar, polozenieOpisu, QSize(500, 40));
    p.opis->setObjectName(QStringLiteral("Opis"));
    p.opis->setFrameShape(QFrame::NoFrame);
    p.opis->create();
    p.opis->disable();

    p.numer = new POLELICZBY(obszar, QPoint(10, 10), QSize(10, 10), 0);
    p.numer->setObjectName(QStringLiteral("Numer"));
    // Stands for the first record until the page writes the marked one's number.
    p.numer->ustawDana(Value(1));
    p.numer->create();
    p.numer->hide();
    return p;
}

} // namespace kl
