#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QList>
#include <QPointer>
#include <QScrollBar>
#include <QWidget>

namespace kl::wertola {

// The vertical scroll bar of an open form: a new position is taken into its
// range; a disabled bar accepts none.
class KL_EXPORT SuwakFormularza : public QScrollBar {
public:
    explicit SuwakFormularza(QWidget *rodzic = nullptr);
    // False, leaving the position, when the bar is disabled.
    bool ustawPozycje(int pozycja);
    // Evaluated with {NIL, 7} after the wheel has moved the form.
    Value scroll;
};

// What the main loop reads of the form shown on screen: the form library
// sets these while a form is open. Empty by default (no form open).
struct KL_EXPORT PubliczneFormularza {
    bool JestFormularz = false;
    QPointer<QWidget> OknoFormularza;
    // The form's page tabs; pages 1 to Filosc are zakladka[0 … Filosc-1].
    struct Zakladki {
        QList<QPointer<QWidget>> zakladka;
    } ZFormularz;
    int Filosc = 0;
    // The form's key handler: evaluated with the key code.
    Value ObslugaKlawiatury;
    QPointer<SuwakFormularza> oScrV;
};

KL_EXPORT PubliczneFormularza &publiczneFormularza();

} // namespace kl::wertola
