#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

// Learns what the waiting and progress windows are asked to show, whether or
// not a window appears: a rule's test records it, with no widget at all.
class KL_EXPORT ObserwatorOkien {
public:
    virtual ~ObserwatorOkien();
    // kroki: the steps of a progress window; 0 for a waiting window.
    virtual void otworz(const QString &tekst, int kroki) = 0;
    virtual void krok() = 0;
    virtual void zamknij() = 0;
};

// Installs an observer (nullptr: none) and gives back the one before it.
KL_EXPORT ObserwatorOkien *ustawObserwatoraOkien(ObserwatorOkien *obserwator);
KL_EXPORT ObserwatorOkien *obserwatorOkien();

} // namespace kl
