/*
 * Opens the DSF-1 form for one person, fills its pages and checks that the filer is identified.
 * URUCHOMDSF1 hands the page builders and hooks to otworzFormularz, and the filling hook refreshes
 * the data before it raises a forced change on page 1.
 */
#include "annual/forms/dsf1/Dsf1Strony.h"

#include "annual/engine/CPole.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzOtwieranie.h"
#include "annual/engine/FormularzWydruk.h"
#include "annual/engine/sections/SekcjeNipPesel.h"
#include "annual/engine/ZmienneFormularzy.h"

namespace kl {

bool rok2024::URUCHOMDSF1(int osoba)
{
    OtwieranyFormularz opis;
    opis.cFormularz = QStringLiteral("DSF1");
    opis.typFormularza = 23;
    opis.tytul = QStringLiteral("DSF-1");
    opis.strony = 2;
    opis.zrobStrone = [](int strona, KLGrupaZakladek *Z, ZakladkaFormularza *Zz) {
        return strona == 1 ? ZROBDSF1(Z, Zz) : ZROBDSF1_2(Z, Zz);
    };
    opis.uzupelnij = UZUPELNIJDSF1;
    opis.sprawdz = SPRAWDZFORMULARZDSF1;
    return otworzFormularz(osoba, opis);
}

void UZUPELNIJDSF1()
{
    if (const auto fd = oAktywnyFormularzDane())
        fd->UaktualnijFormularz();
    auto &f = F();
    if (!f.empty() && f[0])
        UZUPELNIJFORMULARZNIPPESEL_1(*f[0]);
    // Field 1 stands in for a typed change, so the page runs its change path once after filling.
    ZMIANADSF1(1, 1, {}, true);
}

Value SPRAWDZFORMULARZDSF1()
{
    auto &lista = FormularzPoprawny();
    if (lista.empty())
        lista.emplace_back();
    lista.front() = {QStringLiteral("DSF-1"), false};
    const auto &f = F();
    const CPole *nip = !f.empty() && f[0] ? f[0]->pole(2) : nullptr;
    const CPole *pesel = !f.empty() && f[0] ? f[0]->pole(3) : nullptr;
    // Either identifier is enough: a second entry joins the form's own only when both NIP and
    // PESEL are blank or page 1 is missing.
    if ((!nip || nip->trescwidoczna().isEmpty()) && (!pesel || pesel->trescwidoczna().isEmpty()))
        lista.emplace_back(QStringLiteral("w poz.1"), false);
    return {};
}

void UZUPELNIJDSF1ZZALACZNIKOW(std::optional<int>) {}

} // namespace kl
