#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QPoint>
#include <QSize>

class QWidget;

namespace kl {

// What a wizard page reads and files of its controls: the value as the
// page's answer (pobierzDana) and the filed value given back (ustawDana).
// The controls are made with the drawing area, a position from its
// bottom-left corner and a size, and shown by create.
class KL_EXPORT PoleKreatora {
public:
    virtual ~PoleKreatora();
    virtual Value pobierzDana() const = 0;
    virtual void ustawDana(const Value &wartosc) = 0;

protected:
    static void umiesc(QWidget *kontrolka, QPoint pozycja, QSize rozmiar);
};

} // namespace kl
