#pragma once

#include "annual/engine/FormularzDane.h"
#include "annual/profile/YearProfile.h"
#include "suite/functions/DialogPresenter.h"
#include "suite/functions/Processes.h"

// The profile both the .pit target and its seed maker run with: the model
// year with every form declared as a small form of ten positions (some with
// several sub-fields, one on page 2), so that read values land somewhere.
inline void zainstalujProfilFuzz()
{
    auto p = kl::YearProfile::dlaRoku(2024);
    for (const kl::FormularzRoku &f : p->formularze())
        p->zmienFormularz(f.cFormularz).inicjalizuj = [](kl::FormularzDane &fd) {
            fd.UstalLiczbePol(10);
            int pole = 1;
            for (int poz = 1; poz <= 9; ++poz)
                for (int s = 0; s < (poz == 2 ? 3 : 1); ++s)
                    fd.DodajPole(poz, 1, pole++, poz == 4 ? 0 : 2);
            fd.DodajPole(10, 2, 1, 2, 5);
        };
    p->zamroz();
    kl::zainstalujProfil(p);
}

// Every question answered no, no message shown: a fuzz run has no user.
class CichyPrezenter : public kl::DialogPresenter {
public:
    bool ask(const QString &, const QString &, bool) override { return false; }
    void notice(const QString &, const QString &) override {}
    void failure(const QString &, const QString &) override {}
    void fatal(const QString &, const QString &) override {}
    void endProgram(int) override { throw 0; }
};

// What a target of the set's readers runs once: no user, no other year's
// program started by a file, the fuzz profile.
inline int przygotujFuzzZestawienia()
{
    static CichyPrezenter cicho;
    kl::setDialogPresenter(&cicho);
    kl::ustawUruchamiacz([](const QString &, const QStringList &) { return false; });
    zainstalujProfilFuzz();
    return 0;
}
