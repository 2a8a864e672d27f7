#pragma once

#include "runtime/Export.h"

#include <QPointer>
#include <QString>
#include <QStringList>

class QWidget;

namespace kl {

// The program options window: one page per group ("Wygląd",
// "Uaktualnienie", "Archiwum", "Ogólne") editing the options object
// Opcje() and the intervals of the firm's settings store "Ustawienia".
// "Zapisz" stores both and closes; "Anuluj" closes and changes nothing.
class KL_EXPORT OKNOEDYCJIOPCJI {
public:
    // Opens the window (non-modal) on the named page, or on the first one
    // when the name is empty or unknown; a window already open is brought
    // forward and turned to that page.
    static void Stworz(const QString &strona = {});

    // The pages in order.
    static QStringList strony();
    // The window open now; null when none.
    static QWidget *otwarte();
};

} // namespace kl
