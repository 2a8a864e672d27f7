/*
 * Carries the state of a check box to and from a wizard page as a logical Value, a filed value
 * being reduced by logical() first.
 */
#include "annual/compose/POLEZAZNACZENIA.h"

namespace kl {

POLEZAZNACZENIA::POLEZAZNACZENIA(QWidget *rodzic, QPoint pozycja, QSize rozmiar, const QString &podpis)
    : QCheckBox(podpis, rodzic)
{
    umiesc(this, pozycja, rozmiar);
}

POLEZAZNACZENIA &POLEZAZNACZENIA::create()
{
    show();
    return *this;
}

Value POLEZAZNACZENIA::pobierzDana() const
{
    return isChecked();
}

void POLEZAZNACZENIA::ustawDana(const Value &wartosc)
{
    setChecked(wartosc.logical());
}

} // namespace kl
