/*
 * Builds an editable combo box whose value is its edit text, not its index, so changes to the list
 * save that text and put it back.
 */
#include "annual/wizards/POLEZWIJANE.h"

#include <QLineEdit>

namespace kl {

POLEZWIJANE::POLEZWIJANE(QWidget *rodzic, QPoint pozycja, QSize rozmiar, int dlugoscBufora)
    : QComboBox(rodzic)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    if (dlugoscBufora > 0)
        lineEdit()->setMaxLength(dlugoscBufora);
    const int wysokosc = std::min(rozmiar.height(), WysokoscPola);
    umiesc(this, QPoint(pozycja.x(), pozycja.y() + rozmiar.height() - wysokosc),
           QSize(rozmiar.width(), wysokosc));
    // The box takes one row of the height: 100 leaves 100 / 20 - 1 = 4 lines, and a small height
    // still one.
    setMaxVisibleItems(std::max(1, rozmiar.height() / WysokoscPola - 1));
}

POLEZWIJANE &POLEZWIJANE::create()
{
    show();
    return *this;
}

void POLEZWIJANE::wyczysc()
{
    const QString tekst = currentText();
    clear();
    setEditText(tekst);
}

void POLEZWIJANE::dodaj(const QString &tekst)
{
    const QString pokazany = currentText();
    addItem(tekst);
    // QComboBox selects the first line added to an empty list, which is undone here.
    setCurrentIndex(-1);
    setEditText(pokazany);
}

Value POLEZWIJANE::pobierzDana() const
{
    return currentText();
}

void POLEZWIJANE::ustawDana(const Value &wartosc)
{
    setEditText(wartosc.isText() ? wartosc.text() : QString());
}

} // namespace kl
