#pragma once

#include "annual/compose/Kreator.h"
#include "annual/compose/PomocnikKreatoraZestawienia.h"
#include "runtime/Export.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

namespace kl {

// The new-set wizard "Nowe zestawienie deklaracji": who files (one person or
// a couple; a single parent; jointly or individually, and how jointly), then,
// in the set-composition tree, which returns and attachments each person
// files; it ends by creating the set's forms, or refuses an empty choice.
// Constructing it runs it; it returns when its window has closed.
class KL_EXPORT OknoNowegoZestawu : public Kreator {
public:
    // Runs the wizard in place of its modal loop, once the first page is
    // shown; a window still open when it returns is closed. Tests install one
    // and drive the pages; it returns the runner installed before.
    using Przebieg = std::function<void(OknoNowegoZestawu &)>;
    static Przebieg ustawPrzebieg(Przebieg przebieg);

    // true first: configure the open set and preselect its answers; the
    // second: open the forms once they are created (true when absent).
    explicit OknoNowegoZestawu(std::optional<bool> lSkonfigurujIstniejaceZestawienie = {},
                               std::optional<bool> lOtworzFormularze = {});

    static void INITCLASS();

    bool lSkonfigurujIstniejaceZestawienie() const { return m_skonfiguruj; }
    bool lOtworzFormularze() const { return m_otworz; }
    bool lStworzonoFormularze() const { return m_stworzono; }

    // The pages, each built whole through oKrok().
    void zaawansowanyWyborFormularzyZPytaniami();
    void malzenstwo();
    void wspolnie();
    void wspolnieJak();
    void samotnieDziecko();
    void zaawansowanyWyborFormularzy();
    // Refuses a choice without a return with the page "Koniec", or creates
    // the forms.
    void koniec();
    void stworzFormularze();

    // Whether the open set's choice holds no return to build a set from.
    bool odmowa() const;
    // The lines of the refusal page.
    static QStringList linieKonca();
    // The tree of the choice page while it is shown, else null.
    PomocnikKreatoraZestawienia *drzewo() const { return m_drzewo; }

private:
    // The question answers written into the open set on entering the tree.
    void zapiszOdpowiedzi();

    bool m_skonfiguruj = false;
    bool m_otworz = true;
    bool m_stworzono = false;
    QPointer<PomocnikKreatoraZestawienia> m_drzewo;
};

} // namespace kl
