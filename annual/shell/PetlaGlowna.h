#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"
#include "suite/core/shell/DrogaZdarzenia.h"

#include <QObject>

#include <functional>

namespace kl {

// Runs a block with its argument on the GUI thread, in turn with the other
// events of the main loop: how workers and outside libraries hand work to
// the windows. Safe from any thread.
KL_EXPORT void wykonajWWatkuOkien(std::function<void(const Value &)> blok, Value argument = {});

// The annual program's main event loop. Every event of the GUI thread passes
// here before it reaches its target: the shortcut keys act first, then every
// key also goes to the shown form's key block; a focus on the main window
// itself goes on to the selected page; the mouse wheel moves the form's
// vertical scroll bar. Then the event goes on to its target, except a key
// addressed to a plain static label. Nothing acts while a modal window runs
// its own loop.
class KL_EXPORT PetlaGlowna : public QObject {
public:
    PetlaGlowna();
    ~PetlaGlowna() override;

    // Waits for and handles events while the main window is visible.
    void uruchom();
    // A key code as the loop handles it: the shortcut, then the form's block.
    void obsluzKlawisz(int kod);
    // The mouse wheel's rotation over the shown form.
    void obsluzKolko(int obrot);

protected:
    bool eventFilter(QObject *cel, QEvent *zdarzenie) override;

private:
    DrogaZdarzenia m_droga;
};

} // namespace kl
