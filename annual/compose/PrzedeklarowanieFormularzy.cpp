#include "annual/compose/PrzedeklarowanieFormularzy.h"

#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/profile/YearProfile.h"

namespace kl {

namespace {

bool takieSame(const FormularzDanePole &a, const FormularzDanePole &b)
{
    return a.nStrona == b.nStrona && a.nPole == b.nPole && a.nIlMPPrzecinku == b.nIlMPPrzecinku &&
           a.nSumator == b.nSumator;
}

bool takieSame(const FormularzDane &a, const FormularzDane &b)
{
    if (a.aPole.size() != b.aPole.size())
        return false;
    for (size_t n = 0; n < a.aPole.size(); ++n) {
        if (a.aPole[n].size() != b.aPole[n].size())
            return false;
        for (size_t s = 0; s < a.aPole[n].size(); ++s)
            if (!takieSame(a.aPole[n][s], b.aPole[n][s]))
                return false;
    }
    return true;
}

} // namespace

int przedeklarujFormularze(FormularzZestawienie &z)
{
    int ile = 0;
    for (const auto &fd : z.aFormularzDane) {
        // A form whose code has not landed keeps what it has.
        const FormularzRoku *wpis = profil().formularz(fd->cFormularz);
        if (!wpis || !wpis->inicjalizuj)
            continue;
        const FormularzDane swiezy(&z, fd->nSklada, fd->cFormularz, fd->nZalacznikNr, fd->cZalacznikDo);
        if (swiezy.aPole.empty() || takieSame(*fd, swiezy))
            continue;
        // The values go where a save and a reopen put them: by position and
        // sub-field; limits are computed again when the form is opened.
        std::vector<std::vector<FormularzDanePole>> pola = swiezy.aPole;
        for (size_t n = 0; n < pola.size() && n < fd->aPole.size(); ++n)
            for (size_t s = 0; s < pola[n].size() && s < fd->aPole[n].size(); ++s) {
                pola[n][s].cZawartosc = fd->aPole[n][s].cZawartosc;
                pola[n][s].dZawartosc = fd->aPole[n][s].dZawartosc;
            }
        fd->aPole = std::move(pola);
        ++ile;
    }
    return ile;
}

} // namespace kl
