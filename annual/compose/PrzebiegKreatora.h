#pragma once

#include <functional>
#include <utility>

namespace kl {

// What lets a test drive a wizard's pages: a runner installed for the
// wizard's class takes the place of its modal loop. Only the wizard's own
// file instantiates it, so the library holds the one runner of each class.
template <class W> struct PrzebiegKreatora {
    using Przebieg = std::function<void(W &)>;

    // The runner installed before is given back.
    static Przebieg ustaw(Przebieg przebieg)
    {
        Przebieg poprzedni = std::move(zainstalowany());
        zainstalowany() = std::move(przebieg);
        return poprzedni;
    }

    // The installed runner (a copy, as it may install another), after which
    // a window still open is taken down; without one, the modal loop.
    template <class Petla> static void uruchom(W &kreator, Petla petla)
    {
        if (const Przebieg &przebieg = zainstalowany()) {
            const Przebieg kopia = przebieg;
            kopia(kreator);
            if (kreator.okno())
                kreator.destroy();
        } else {
            petla(kreator.okno());
        }
    }

private:
    static Przebieg &zainstalowany()
    {
        static Przebieg p;
        return p;
    }
};

} // namespace kl
