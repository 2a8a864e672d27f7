#pragma once

#include "annual/wizards/KreatorF.h"
#include "runtime/Export.h"

#include <QString>

#include <functional>

namespace kl {

// The wizard "Kreator US": the user marks a tax office in the list of the
// table KODUS and it is written as the office of the taxpayer, the spouse or
// both in the open set's personal data; the form on screen shows it at
// once (the 2018 program says so on a closing page instead). Constructing it
// runs it; without an open set, or with a set already sent, it opens nothing.
class KL_EXPORT KreatorUSOkno : public KreatorF {
public:
    // Runs the wizard in place of its modal loop, once the first page is
    // shown; a window still open when it returns is closed. Tests install
    // one and drive the pages; it returns the runner installed before.
    using Przebieg = std::function<void(KreatorUSOkno &)>;
    static Przebieg ustawPrzebieg(Przebieg przebieg);

    KreatorUSOkno();
    static void INITCLASS();

    bool otwarty() const { return m_otwarty; }
    bool wpisano() const { return m_wpisano; }

    void Start();
    void WyborUS();
    void Koniec(const QString &cUrzad, bool lPodatnik, bool lMalzonek);
    void BrakUS();
    void BrakDlaKogo();

private:
    void init();
    bool WpiszDaneDoFormularza(const QString &cUrzad, bool lPodatnik, bool lMalzonek);

    bool m_otwarty = false;
    bool m_wpisano = false;
};

} // namespace kl
