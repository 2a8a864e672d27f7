#pragma once

#include "annual/compose/PoleKreatora.h"
#include "runtime/Export.h"

#include <QCheckBox>

namespace kl {

// A check box with its caption; its value is logical.
class KL_EXPORT POLEZAZNACZENIA : public QCheckBox, public PoleKreatora {
public:
    POLEZAZNACZENIA(QWidget *rodzic, QPoint pozycja, QSize rozmiar, const QString &podpis = {});

    POLEZAZNACZENIA &create();
    void enable() { setEnabled(true); }
    void disable() { setEnabled(false); }
    Value pobierzDana() const override;
    void ustawDana(const Value &wartosc) override;
};

} // namespace kl
