/*
 * Constructing a KreatorOPP runs the whole wizard. An installed window takes over completely
 * unless a picker is set; otherwise the constructor offers the picker the form ids that have
 * request positions, then writes the answer into every matching form of the open set and
 * recalculates it. The positions come from a table by tax year, used both to filter the offer and
 * to place the values.
 */
#include "annual/engine/sections/KreatorOPP.h"

#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzPokaz.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/sections/FokusOknaGlownego.h"
#include "annual/profile/YearProfile.h"

namespace kl {

KreatorOPP::Okno &KreatorOPP::okno()
{
    static Okno o;
    return o;
}

KreatorOPP::Wybor &KreatorOPP::wybor()
{
    static Wybor w;
    return w;
}

namespace {

// Where each return's request starts (its KRS number), as the year's form
// editions number it; the amount and the purpose follow in the next two.
struct PozycjeRoku {
    int pit28, pit36, pit36L, pit37, pit38, pit39;
};

std::optional<PozycjeRoku> pozycjeRoku(int rok)
{
    switch (rok) {
    case 2019:
        return PozycjeRoku{138, 440, 146, 132, 62, 48};
    case 2020:
        return PozycjeRoku{175, 472, 163, 132, 62, 48};
    case 2021:
        return PozycjeRoku{214, 498, 163, 136, 64, 48};
    case 2022:
        return PozycjeRoku{251, 520, 172, 147, 64, 48};
    case 2018:
        // The 2018 program has no organisation wizard.
        return std::nullopt;
    // Every year not listed above, later ones included, lands here; a year with other numbering
    // needs its own case.
    default:
        return PozycjeRoku{251, 500, 171, 147, 64, 48};
    }
}

} // namespace

bool KreatorOPP::jestWProgramie()
{
    return profil().rok() != 2018;
}

std::optional<std::array<int, 3>> KreatorOPP::pozycje(const QString &f)
{
    const std::optional<PozycjeRoku> p = pozycjeRoku(profil().rok());
    if (!p)
        return std::nullopt;
    const std::pair<const char *, int> tabela[] = {
        {"PIT28", p->pit28}, {"PIT36", p->pit36}, {"PIT36L", p->pit36L},
        {"PIT37", p->pit37}, {"PIT38", p->pit38}, {"PIT39", p->pit39},
    };
    // Whole ids are compared, so PIT36L never matches PIT36. For PIT37 in 2022 the result is 147,
    // 148, 149.
    for (const auto &[id, krs] : tabela)
        if (f == QLatin1String(id))
            return std::array<int, 3>{krs, krs + 1, krs + 2};
    return std::nullopt;
}

KreatorOPP::KreatorOPP()
{
    if (!jestWProgramie())
        return;
    // A picker put in place of the window (by a test) is asked first.
    if (!wybor())
        if (const Okno &o = okno()) {
            // A copy: the wizard may be reinstalled while it runs.
            const Okno kopia = o;
            // The window does its own writing, so wpisane() stays 0 on this path.
            kopia();
            return;
        }
    const std::shared_ptr<FormularzZestawienie> z = oAktywneZestawienie();
    if (!z || z->JestNumerReferencyjny() || !wybor())
        return;
    QStringList zWnioskiem;
    // Each id is offered once even if the set holds several such forms; the list may be empty and
    // the picker is still asked.
    for (const auto &f : z->aFormularzDane)
        if (f && pozycje(f->cFormularz) && !zWnioskiem.contains(f->cFormularz))
            zWnioskiem << f->cFormularz;
    const std::optional<WyborOPP> w = wybor()(zWnioskiem);
    // The destructor returns the focus on every exit from here on, a cancelled pick included.
    struct Fokus {
        ~Fokus() { sekcje::oddajFokusOknuGlownemu(); }
    } fokus;
    if (!w)
        return;
    for (const auto &f : z->aFormularzDane) {
        if (!f || !w->formularze.contains(f->cFormularz))
            continue;
        // Looked up again because the picker may return an id that has no request.
        const std::optional<std::array<int, 3>> p = pozycje(f->cFormularz);
        if (!p)
            continue;
        f->TSub((*p)[0], 1, w->krs);
        f->TSub((*p)[2], 1, w->cel.trimmed());
        // The amount has to be in place before Oblicz, which works on it.
        f->PSub((*p)[1], 1, Decimal(999999999));
        f->Oblicz();
        ++m_wpisane;
        // Only the form on screen needs its page refilled and redrawn.
        if (f == oAktywnyFormularzDane()) {
            f->DoFormularza();
            StanFormularzy &s = stanFormularzy();
            if (!F().empty() && F().front() && s.ZFormularz)
                POKAZ(*F().front(), s.ZFormularz, s.ZFormularz->Wybrana(), true);
        }
    }
}

} // namespace kl
