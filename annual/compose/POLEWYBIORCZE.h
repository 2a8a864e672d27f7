#pragma once

#include "annual/compose/PoleKreatora.h"
#include "runtime/Export.h"

#include <QLineEdit>

namespace kl {

// A one-line text field that takes only the given characters (digits of an
// identifier, say); other characters typed or pasted are refused.
class KL_EXPORT POLEWYBIORCZE : public QLineEdit, public PoleKreatora {
public:
    POLEWYBIORCZE(QWidget *rodzic, QPoint pozycja, QSize rozmiar, const QString &znaki);

    POLEWYBIORCZE &create();
    void enable() { setEnabled(true); }
    void disable() { setEnabled(false); }
    Value pobierzDana() const override;
    void ustawDana(const Value &wartosc) override;

    QString znaki() const { return m_znaki; }

private:
    QString m_znaki;
};

} // namespace kl
