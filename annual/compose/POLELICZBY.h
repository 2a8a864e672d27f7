#pragma once

#include "annual/compose/PoleKreatora.h"
#include "runtime/Export.h"

#include <QLineEdit>

namespace kl {

// A number field: digits, a sign and the given decimals, kept exactly (a
// comma is read as the decimal point); an empty field is 0.
class KL_EXPORT POLELICZBY : public QLineEdit, public PoleKreatora {
public:
    POLELICZBY(QWidget *rodzic, QPoint pozycja, QSize rozmiar, int miejscaPoPrzecinku = 2);

    POLELICZBY &create();
    void enable() { setEnabled(true); }
    void disable() { setEnabled(false); }
    Value pobierzDana() const override;
    void ustawDana(const Value &wartosc) override;

private:
    int m_miejsca;
};

} // namespace kl
