#include "annual/compose/POLEOPISU.h"

namespace kl {

POLEOPISU::POLEOPISU(QWidget *rodzic, QPoint pozycja, QSize rozmiar) : QPlainTextEdit(rodzic)
{
    umiesc(this, pozycja, rozmiar);
    // Tab moves on to the next control, as in every other field of a page.
    setTabChangesFocus(true);
}

POLEOPISU &POLEOPISU::create()
{
    show();
    return *this;
}

Value POLEOPISU::pobierzDana() const
{
    return toPlainText();
}

void POLEOPISU::ustawDana(const Value &wartosc)
{
    setPlainText(wartosc.text());
}

} // namespace kl
