/*
 * A date input that uses its minimum day as the empty date: ustawDana() maps an invalid or earlier
 * date onto that day, and pobierzDana() turns it back into an empty QDate.
 */
#include "annual/compose/POLEDATY.h"

namespace kl {

POLEDATY::POLEDATY(QWidget *rodzic, QPoint pozycja, QSize rozmiar) : QDateEdit(rodzic)
{
    umiesc(this, pozycja, rozmiar);
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setMinimumDate(najwczesniejsza());
    // The earliest day stands for the empty date and shows blank.
    setSpecialValueText(QStringLiteral(" "));
    setDate(najwczesniejsza());
}

QDate POLEDATY::najwczesniejsza()
{
    return QDate(1900, 1, 1);
}

POLEDATY &POLEDATY::create()
{
    show();
    return *this;
}

Value POLEDATY::pobierzDana() const
{
    const QDate d = date();
    // The first day that can be read back is therefore 2 January 1900.
    return d == najwczesniejsza() ? QDate() : d;
}

void POLEDATY::ustawDana(const Value &wartosc)
{
    const QDate d = wartosc.date();
    setDate(d.isValid() && d > najwczesniejsza() ? d : najwczesniejsza());
}

} // namespace kl
