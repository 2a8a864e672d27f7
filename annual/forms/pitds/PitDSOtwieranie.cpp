/*
 * Describes the PIT/DS panel to the form runtime and supplies its fill and check hooks. The opener
 * collects the form code, the page builders and the hooks in one record, then passes it to the
 * shared attachment opener together with the set's copy counts for PIT-36 and PIT-36L.
 */
#include "annual/forms/pitds/PitDS.h"
#include "annual/forms/pitds/PitDSStrony.h"

#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzOtwieranie.h"
#include "annual/engine/FormularzUruchom.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/OtwieranieZalacznika.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/shell/KLGrupaZakladek.h"

namespace kl {

// The kl:: qualifier on the opener passed at the end matters: inside this function the plain name
// would find the rok2024 version first and bypass the year profile.
bool rok2024::URUCHOMPITDS(int osoba, int zeznanie, int kopia)
{
    OtwieranyFormularz opis;
    opis.cFormularz = QStringLiteral("PITDS");
    opis.typFormularza = pitds::TypFormularza;
    opis.tytul = QStringLiteral("PIT/DS");
    opis.strony = 3;
    opis.zrobStrone = [](int strona, KLGrupaZakladek *Z, ZakladkaFormularza *Zz) {
        switch (strona) {
        case 1:
            return ZROBPITDS(Z, Zz);
        case 2:
            return ZROBPITDS_2(Z, Zz);
        default:
            return ZROBPITDS_3(Z, Zz);
        }
    };
    opis.uzupelnij = UZUPELNIJPITDS;
    opis.sprawdz = [] {
        SPRAWDZFORMULARZPITDS();
        return Value();
    };
    // The panel goes through the program's opener, as the forms tree does.
    return otworzZalacznikDo36(osoba, zeznanie, kopia,
                               {&FormularzZestawienie::nPit36PitDS, &FormularzZestawienie::nPit36LPitDS,
                                &StanFormularzy::DoKtoregoSkladaDS, &StanFormularzy::KtorySkladaDS,
                                &kl::URUCHOMPITDS},
                               std::move(opis));
}

void UZUPELNIJPITDS()
{
    // With no active form store there is nothing to refresh and the call does nothing.
    if (const auto fd = oAktywnyFormularzDane())
        fd->UaktualnijFormularz();
}

// The attachment has nothing of its own to check before printing.
void SPRAWDZFORMULARZPITDS() {}

} // namespace kl
