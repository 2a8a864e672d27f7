#pragma once

#include "annual/compose/PoleKreatora.h"
#include "runtime/Export.h"

#include <QComboBox>

namespace kl {

// The editable drop-down of a wizard page (type 2): the user picks a line or
// types a text of up to the buffer length; the value is the text shown.
// Changing the list keeps the text shown, so that filling the list never
// picks a line on the user's behalf.
class KL_EXPORT POLEZWIJANE : public QComboBox, public PoleKreatora {
public:
    // The size is the drop-down's whole height with its list; the box stands
    // at the top of it, as high as the page's other fields.
    POLEZWIJANE(QWidget *rodzic, QPoint pozycja, QSize rozmiar, int dlugoscBufora);

    POLEZWIJANE &create();
    void enable() { setEnabled(true); }
    void disable() { setEnabled(false); }
    void wyczysc();
    void dodaj(const QString &tekst);
    Value pobierzDana() const override;
    void ustawDana(const Value &wartosc) override;

private:
    static constexpr int WysokoscPola = 20;
};

} // namespace kl
