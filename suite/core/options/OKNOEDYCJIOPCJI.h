#pragma once

#include "runtime/Export.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace kl {

class OpcjeCustom;

// A module's page of the options window: its caption, how it is made on its
// page widget (laid out and filled from the stored settings), checked and
// stored when the user saves.
struct KL_EXPORT StronaOpcji {
    QString nazwa;
    std::function<std::unique_ptr<OpcjeCustom>(QWidget *strona)> utworz;
    std::function<bool(OpcjeCustom &)> poprawnie;
    std::function<bool(OpcjeCustom &)> zapisz;
};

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

    // The pages in order: the program's own, then the modules'.
    static QStringList strony();
    // Adds a module's page after the program's own (a page of the same
    // caption is replaced); windows opened later show it.
    static void dodajStrone(StronaOpcji strona);
    // The window open now; null when none.
    static QWidget *otwarte();
};

} // namespace kl
