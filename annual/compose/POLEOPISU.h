/*
 * Declares a multi-line text control that a wizard page reads and refills through PoleKreatora,
 * its whole content passing as one plain text value.
 */
#pragma once

#include "annual/compose/PoleKreatora.h"
#include "runtime/Export.h"

#include <QPlainTextEdit>

namespace kl {

// A multi-line text field.
class KL_EXPORT POLEOPISU : public QPlainTextEdit, public PoleKreatora {
public:
    POLEOPISU(QWidget *rodzic, QPoint pozycja, QSize rozmiar);

    POLEOPISU &create();
    void enable() { setEnabled(true); }
    void disable() { setEnabled(false); }
    Value pobierzDana() const override;
    void ustawDana(const Value &wartosc) override;
};

} // namespace kl
