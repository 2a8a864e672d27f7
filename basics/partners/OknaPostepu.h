#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

// The core library's progress window (OKNOPOSTEPU) and waiting window
// (OKNOOCZEKIWANIA) as the partner rules use them. The rules never touch a
// widget: the windows go through the installed presenter, which the program
// gives real windows and a test a recorder. With none installed nothing is
// shown and the work runs the same.
class KL_EXPORT PrezenterOkienPostepu {
public:
    virtual ~PrezenterOkienPostepu();
    // kroki: the steps of a progress window; 0 for a waiting window.
    virtual void otworz(const QString &tekst, int kroki) = 0;
    virtual void krok() = 0;
    virtual void zamknij() = 0;
};

// Installs a presenter (nullptr: none) and returns the one before it.
KL_EXPORT PrezenterOkienPostepu *ustawPrezenterOkienPostepu(PrezenterOkienPostepu *prezenter);

class KL_EXPORT OknoPostepu {
public:
    OknoPostepu(int kroki, const QString &tekst);
    ~OknoPostepu();
    OknoPostepu(const OknoPostepu &) = delete;
    OknoPostepu &operator=(const OknoPostepu &) = delete;
    // One step done.
    void zrob();
    void destroy();

private:
    bool m_otwarte = false;
};

class KL_EXPORT OknoOczekiwania {
public:
    explicit OknoOczekiwania(const QString &tekst);
    ~OknoOczekiwania();
    OknoOczekiwania(const OknoOczekiwania &) = delete;
    OknoOczekiwania &operator=(const OknoOczekiwania &) = delete;
    void destroy();

private:
    bool m_otwarte = false;
};

} // namespace kl
