#pragma once

#include "runtime/Export.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace kl {

class FormularzZestawienie;

// The new-set wizard "Nowe zestawienie deklaracji": who files (one person or
// a couple; a single parent; jointly or individually, and how jointly), then
// which returns each person files; it ends by creating the set's forms, or
// refuses an empty choice. Constructing it runs it; it returns when its
// window has closed. Without a window the pages are answered by przebieg(),
// which tests install.
class KL_EXPORT OknoNowegoZestawu {
public:
    // The main returns the choice page offers, in the order of the set's flags.
    static const std::array<QString, 7> &zeznania();

    // The answers of the question pages: the first answer is true, none when
    // the page was not answered; and the returns chosen per person (index as
    // zeznania()).
    struct Odpowiedzi {
        std::optional<bool> pojedynczejOsoby;
        std::optional<bool> samotnieDziecko;
        std::optional<bool> wspolnie;
        std::optional<bool> wspolnieJak;
        std::array<std::array<bool, 7>, 2> zeznaniaOsob{};
    };
    // Runs the pages for the wizard; returns when the window closes. The
    // default shows the window.
    using Przebieg = std::function<void(OknoNowegoZestawu &)>;
    static Przebieg ustawPrzebieg(Przebieg przebieg);

    explicit OknoNowegoZestawu(bool lSkonfigurujIstniejaceZestawienie = false, bool lOtworzFormularze = true);

    bool lSkonfigurujIstniejaceZestawienie() const { return m_skonfiguruj; }
    bool lOtworzFormularze() const { return m_otworz; }
    bool lStworzonoFormularze() const { return m_stworzono; }

    // The preselected answers: the set's own when configuring it, else the
    // pages' defaults (the single-parent page "no", the others the first).
    Odpowiedzi domyslne() const;
    // The question answers written into the open set, as entering the
    // choice page does; a page not answered writes nothing.
    void zapiszOdpowiedzi(const Odpowiedzi &o);
    // The returns chosen on the choice page into the set's flags.
    void zapiszZeznania(const Odpowiedzi &o);
    // Whether the set's choice is refused (no return to build a set from).
    bool odmowa() const;
    // The refusal page's lines.
    static QStringList liniekonca();
    // Ends the choice: false when refused; else creates the forms.
    bool koniec();

private:
    void stworzFormularze();

    bool m_skonfiguruj;
    bool m_otworz;
    bool m_stworzono = false;
};

} // namespace kl
