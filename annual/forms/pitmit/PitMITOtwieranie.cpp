#include "annual/forms/pitmit/PitMIT.h"
#include "annual/forms/pitmit/PitMITStrona.h"

#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzOtwieranie.h"
#include "annual/engine/FormularzUruchom.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/OtwieranieZalacznika.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/sections/SekcjeNipPesel.h"
#include "annual/shell/KLGrupaZakladek.h"

namespace kl {

bool rok2024::URUCHOMPITMIT(int osoba, int zeznanie, int kopia)
{
    if (kopia < 0)
        kopia = 0;
    OtwieranyFormularz opis;
    opis.cFormularz = QStringLiteral("PITMIT");
    opis.typFormularza = pitmit::TypFormularza;
    opis.tytul = QStringLiteral("PIT/MIT");
    opis.strony = 1;
    opis.zrobStrone = [](int, KLGrupaZakladek *Z, ZakladkaFormularza *Zz) { return ZROBPITMIT(Z, Zz); };
    opis.uzupelnij = UZUPELNIJPITMIT;
    opis.sprawdz = [] {
        SPRAWDZFORMULARZPITMIT();
        return Value();
    };
    // The panel's buttons go through the program's opener, as the forms
    // tree does.
    return otworzZalacznikDo36(osoba, zeznanie, kopia,
                               {&FormularzZestawienie::nPit36PitMIT, &FormularzZestawienie::nPit36LPitMIT,
                                &StanFormularzy::DoKtoregoSkladaMIT, &StanFormularzy::KtorySkladaMIT,
                                &kl::URUCHOMPITMIT},
                               std::move(opis));
}

void UZUPELNIJPITMIT()
{
    const auto fd = oAktywnyFormularzDane();
    if (!fd)
        return;
    fd->UaktualnijFormularz();
    auto &f = F();
    if (!f.empty() && f.front())
        UZUPELNIJFORMULARZNIPPESEL_1(*f.front());
    // The identifier once more from the page, so that a PESEL chosen on
    // copy 1 gives its birth date.
    ZMIANAPITMIT(1, 1, Value(), true);
}

// The attachment has nothing of its own to check before printing.
void SPRAWDZFORMULARZPITMIT() {}

} // namespace kl
