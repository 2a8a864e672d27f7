#pragma once

#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzDanePole.h"
#include "annual/engine/FormularzPokaz.h"
#include "annual/engine/summators/Sumator.h"
#include "annual/engine/ZmienneFormularzy.h"

namespace kl::sumatory {

// A generic summator's pane. Until the user changes a cell, the totals the
// form holds stay: a typed, imported or older file's value is not replaced
// by the sum of cells never entered.
struct SumatorOgolny : Sumator {
    using Sumator::Sumator;
    bool zmieniony = false;
};

inline bool zmieniony(const Sumator &s)
{
    const auto *o = dynamic_cast<const SumatorOgolny *>(&s);
    return !o || o->zmieniony;
}

inline void oznaczZmiane(Sumator &s)
{
    if (auto *o = dynamic_cast<SumatorOgolny *>(&s))
        o->zmieniony = true;
}

// Sub-field 1 of a position of the shown form, which maps it to its page field.
inline const FormularzDanePole *poleStrony(int pozycja)
{
    const std::shared_ptr<FormularzDane> &d = oAktywnyFormularzDane();
    if (!d || pozycja < 1 || pozycja > static_cast<int>(d->aPole.size()) ||
        d->aPole[static_cast<size_t>(pozycja - 1)].empty())
        return nullptr;
    return &d->aPole[static_cast<size_t>(pozycja - 1)].front();
}

inline Formularz *glowna(const Sumator &s)
{
    auto &strony = F();
    const int nr = s.nrglowny;
    return nr >= 1 && nr <= static_cast<int>(strony.size()) ? strony[static_cast<size_t>(nr - 1)].get()
                                                            : nullptr;
}

// The finish steps after the write-back: the data into the pages, the form
// recomputed as the section's page change function does (always, so the
// form's own rounding applies), the pane taken down and the page redrawn.
inline int zakoncz(Sumator &s, KLGrupaZakladek *zakladki, ZakladkaFormularza *zakladka)
{
    Formularz *g = glowna(s);
    const int wejscie = s.wejsciowe;
    if (const std::shared_ptr<FormularzDane> &d = oAktywnyFormularzDane()) {
        d->DoFormularza();
        if (d->ZmianaWFormularzu(s.nrglowny, 1, true) && g)
            g->PrzerysujPola(false, 1);
    }
    s.destroy();
    if (g)
        POKAZ(*g, zakladki, zakladka, true);
    return wejscie;
}

} // namespace kl::sumatory
