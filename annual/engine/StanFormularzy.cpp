/*
 * Keeps the one state object the form runtime shares and gives it its starting values.
 * FORMULARZEINIT must run before STWORZBITMAPYFORMULARZY, since it replaces the whole state and
 * would drop bitmaps already made. The object is built on first use and handed out by reference.
 */
#include "annual/engine/StanFormularzy.h"

#include "annual/engine/ZmienneFormularzy.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/printer/PrzestrzenPrezentacji.h"

#include <cmath>

namespace kl {

StanFormularzy &stanFormularzy()
{
    static StanFormularzy stan;
    return stan;
}

Value nicNieRob()
{
    return Value(Decimal(1));
}

void FORMULARZEINIT()
{
    StanFormularzy &s = stanFormularzy();
    // Every variable starts afresh; bars on no tab would be lost otherwise.
    for (SuwakFormularza *suwak : {s.oScrH.data(), s.oScrV.data()})
        if (suwak && !suwak->parentWidget())
            delete suwak;
    // Frees the old bitmaps and empties the hooks; a QPointer merely lets go of its widget, hence
    // the deletion above.
    s = StanFormularzy{};
    s.FormSkala = 1;
    s.TylkoUstawFocus = false;
    s.OstatniMyszkaKlik = 0;
    s.JestFormularz = false;
    s.WTrakcieDrukowania = false;
    for (auto *kopie : {&s.KtorySklada28B, &s.KtorySkladaB, &s.KtorySkladaBR, &s.KtorySkladaMIT,
                        &s.KtorySkladaDS, &s.KtorySkladaO, &s.KtorySkladaZG})
        *kopie = {1, 1};
    oAktywneZestawienie().reset();
    oAktywnyFormularzDane().reset();
    s.KtoSklada = 0;
}

void STWORZBITMAPYFORMULARZY()
{
    StanFormularzy &s = stanFormularzy();
    // Tall enough for a page at the largest display scale (1.2 x the DPI factor).
    const int bok = static_cast<int>(std::ceil(DPISCALE::Scale(1347.6)));
    // 1123 x 1.2 = 1347.6, so at a DPI factor of 1 the side rounds up to 1348.
    s.oForm = std::make_unique<PrzestrzenPrezentacji>(bok, bok);
    s.oFormSum = std::make_unique<PrzestrzenPrezentacji>(static_cast<int>(std::ceil(DPISCALE::Scale(960))),
                                                         static_cast<int>(std::ceil(DPISCALE::Scale(840))));
}

double SCROLLGRUBOSC()
{
    return DPISCALE::Scale(20);
}

} // namespace kl
