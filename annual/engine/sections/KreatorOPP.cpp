#include "annual/engine/sections/KreatorOPP.h"

#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzPokaz.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/sections/FokusOknaGlownego.h"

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

std::optional<std::array<int, 3>> KreatorOPP::pozycje(const QString &f)
{
    static const std::pair<const char *, std::array<int, 3>> tabela[] = {
        {"PIT28", {251, 252, 253}}, {"PIT36", {500, 501, 502}}, {"PIT36L", {171, 172, 173}},
        {"PIT37", {147, 148, 149}}, {"PIT38", {64, 65, 66}},    {"PIT39", {48, 49, 50}},
    };
    for (const auto &[id, p] : tabela)
        if (f == QLatin1String(id))
            return p;
    return std::nullopt;
}

KreatorOPP::KreatorOPP()
{
    // A picker put in place of the window (by a test) is asked first.
    if (!wybor())
        if (const Okno &o = okno()) {
            // A copy: the wizard may be reinstalled while it runs.
            const Okno kopia = o;
            kopia();
            return;
        }
    const std::shared_ptr<FormularzZestawienie> z = oAktywneZestawienie();
    if (!z || z->JestNumerReferencyjny() || !wybor())
        return;
    QStringList zWnioskiem;
    for (const auto &f : z->aFormularzDane)
        if (f && pozycje(f->cFormularz) && !zWnioskiem.contains(f->cFormularz))
            zWnioskiem << f->cFormularz;
    const std::optional<WyborOPP> w = wybor()(zWnioskiem);
    struct Fokus {
        ~Fokus() { sekcje::oddajFokusOknuGlownemu(); }
    } fokus;
    if (!w)
        return;
    for (const auto &f : z->aFormularzDane) {
        if (!f || !w->formularze.contains(f->cFormularz))
            continue;
        const std::optional<std::array<int, 3>> p = pozycje(f->cFormularz);
        if (!p)
            continue;
        f->TSub((*p)[0], 1, w->krs);
        f->TSub((*p)[2], 1, w->cel.trimmed());
        f->PSub((*p)[1], 1, Decimal(999999999));
        f->Oblicz();
        ++m_wpisane;
        if (f == oAktywnyFormularzDane()) {
            f->DoFormularza();
            StanFormularzy &s = stanFormularzy();
            if (!F().empty() && F().front() && s.ZFormularz)
                POKAZ(*F().front(), s.ZFormularz, s.ZFormularz->Wybrana(), true);
        }
    }
}

} // namespace kl
