#include "annual/forms/pit2k/Pit2K.h"

#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzOtwieranie.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"

namespace kl {

bool rok2024::URUCHOMPIT2K()
{
    OtwieranyFormularz opis;
    opis.cFormularz = QStringLiteral("PIT2K");
    opis.typFormularza = pit2k::TypFormularza;
    opis.tytul = QStringLiteral("PIT-2K");
    opis.strony = 1;
    // The spouse's fields take typing only when the set has a spouse.
    opis.zrobStrone = [](int, KLGrupaZakladek *Z, ZakladkaFormularza *Zz) {
        const auto &z = oAktywneZestawienie();
        return ZROBPIT2K(Z, Zz, z && z->nSklada != 1);
    };
    opis.uzupelnij = UZUPELNIJPIT2K;
    opis.sprawdz = [] {
        SPRAWDZFORMULARZPIT2K();
        return Value();
    };
    // The statement is the couple's: shown, like the PIT/D, for person 0.
    return otworzFormularz(0, opis);
}

void UZUPELNIJPIT2K()
{
    if (const auto fd = oAktywnyFormularzDane())
        fd->UaktualnijFormularz();
    // Sets up both identifier groups and writes the identification back.
    ZMIANAPIT2K(1, 1, Value(), true);
}

// The statement has nothing of its own to check before printing.
void SPRAWDZFORMULARZPIT2K() {}

} // namespace kl
