#pragma once

#include "annual/compose/Kreator.h"
#include "runtime/Export.h"

#include <QString>

#include <functional>
#include <memory>

namespace kl {

class PoleZwijane;

// The wizard "Kreator dodawania/usuwania małżonka": changes the settlement
// type of the open set (one person, jointly either way, separately), then
// rebuilds the forms tree and opens the main return. It opens nothing with
// no set open or with a set already sent. Constructing it runs it.
class KL_EXPORT KreatorDodajUsunMalzonka : public Kreator {
public:
    // Runs the wizard in place of its modal loop, once the first page is
    // shown; a window still open when it returns is closed. It returns the
    // runner installed before.
    using Przebieg = std::function<void(KreatorDodajUsunMalzonka &)>;
    static Przebieg ustawPrzebieg(Przebieg przebieg);

    KreatorDodajUsunMalzonka();
    ~KreatorDodajUsunMalzonka() override;

    static void INITCLASS();
    // The text of settlement type n; any number but 1, 2, 3 is "Małżeństwo osobno".
    static QString typSposobuRozliczania(int n);

    void wyborSposobu();
    void ostrzezenie();
    void koniec();

    // Whether the wizard's window was opened at all.
    bool otwarty() const { return m_otwarty; }
    QString cBiezacySposob() const { return m_biezacy; }
    // The drop-down of the choice page while it is shown, else null.
    PoleZwijane *lista() const { return m_lista.get(); }

private:
    void init();
    QString wybrany() const;

    QString m_biezacy;
    bool m_otwarty = false;
    std::unique_ptr<PoleZwijane> m_lista;
};

} // namespace kl
