#pragma once

#include "annual/engine/FormularzDane.h"
#include "annual/profile/YearProfile.h"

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
