#pragma once

#include "annual/engine/FormularzOtwieranie.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/Para.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/shell/KLGrupaZakladek.h"

#include <QString>

#include <array>
#include <optional>

namespace kl {

// An attachment of which each filer may have several copies on his PIT-36
// (return 0) or PIT-36L (1): where the set counts the copies, where the
// runtime notes the return and the copy shown, and the program's opener the
// panel's buttons go through.
struct ZalacznikDo36 {
    Para<int> FormularzZestawienie::*kopiePit36;
    Para<int> FormularzZestawienie::*kopiePit36L;
    std::optional<int> StanFormularzy::*doKtoregoSklada;
    std::array<int, 2> StanFormularzy::*ktorySklada;
    bool (*uruchom)(int osoba, int zeznanie, int kopia);
};

inline QString zeznanieZalacznika(int zeznanie)
{
    return zeznanie == 0 ? QStringLiteral("PIT36") : QStringLiteral("PIT36L");
}

// Opens copy `kopia` (from 0) of person `osoba`'s attachment for return
// `zeznanie`; `opis` brings the form's tag, type, title, pages and its fill
// and check. A copy past the last one is a new copy, added at the end.
inline bool otworzZalacznikDo36(int osoba, int zeznanie, int kopia, const ZalacznikDo36 &z,
                                OtwieranyFormularz opis)
{
    StanFormularzy &s = stanFormularzy();
    if (s.JestFormularz) {
        ZAKONCZENIEFORMULARZA();
        if (s.ZFormularz)
            s.ZFormularz->usunWszystkie();
    }
    const auto zestaw = oAktywneZestawienie();
    if (!zestaw || !zestaw->Zainicjalizowany())
        return false;
    if (osoba != 0 && osoba != 1)
        return false;
    if (zeznanie != 0)
        zeznanie = 1;

    s.KtoSklada = osoba;
    s.*z.doKtoregoSklada = zeznanie;
    const int n = osoba + 1;
    const QString glowny = zeznanieZalacznika(zeznanie);
    const auto liczbaKopii = [&] { return ((*zestaw).*(zeznanie == 0 ? z.kopiePit36 : z.kopiePit36L))[n]; };
    const int przed = liczbaKopii();
    if (kopia + 1 > przed) {
        zestaw->DodajFormularz(n, opis.cFormularz, glowny);
        const int po = liczbaKopii();
        if (po > przed)
            kopia = po - 1;
    }
    // The copy shown, as the reopening by the form's type asks for it again:
    // the index asked for would add yet another copy.
    (s.*z.ktorySklada)[static_cast<size_t>(osoba)] = kopia;

    opis.kopia = kopia;
    opis.doFormularza = glowny;
    opis.iloscKopii = liczbaKopii();
    opis.otworzKopie = [uruchom = z.uruchom, osoba, zeznanie](int k) { return uruchom(osoba, zeznanie, k); };
    return otworzFormularz(osoba, opis);
}

} // namespace kl
