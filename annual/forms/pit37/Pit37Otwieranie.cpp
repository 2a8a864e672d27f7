/*
 * Opens the PIT-37 return, refreshes it and checks it. URUCHOMPIT37 describes the five pages and
 * gives otworzFormularz three callbacks: one builds a page by its number, one refreshes the open
 * form and one notes missing identifiers in the shared list of FormularzPoprawny. Whether the
 * spouse takes part is read from the active set at opening. The last function passes a switch of
 * the additional summators on to the return.
 */
#include "annual/forms/pit37/Pit37.h"
#include "annual/forms/pit37/Pit37Strony.h"

#include "annual/engine/CPole.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzOtwieranie.h"
#include "annual/engine/FormularzWydruk.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/sections/SekcjeNipPesel.h"
#include "suite/printer/Kolory.h"

namespace kl {

namespace {

// The income-row summators of the taxpayer, then the spouse's.
template <typename Fn> void kazdySumatorDochodow(Fn &&fn)
{
    for (int n = 10; n <= 16; ++n)
        fn(n);
    // INICJALIZUJFORMULARZDANEPIT37 numbers the spouse's summators 10 above the taxpayer's, so 12
    // pairs with 22; both ranges have to follow its groups.
    for (int n = 20; n <= 26; ++n)
        fn(n);
}

// True only when neither field shows any text. One of the two identifiers is enough, and a field
// that is not on the page counts as empty.
bool pustyIdentyfikator(const Formularz &strona, int nip, int pesel)
{
    const CPole *a = strona.pole(nip);
    const CPole *b = strona.pole(pesel);
    return (!a || a->trescwidoczna().trimmed().isEmpty()) && (!b || b->trescwidoczna().trimmed().isEmpty());
}

} // namespace

bool rok2024::URUCHOMPIT37(int osoba)
{
    const auto &zestaw = oAktywneZestawienie();
    const bool wspolnie = zestaw && zestaw->nSklada == 2;
    OtwieranyFormularz opis;
    opis.cFormularz = QStringLiteral("PIT37");
    opis.typFormularza = pit37::TypFormularza;
    opis.tytul = QStringLiteral("PIT-37");
    opis.strony = 5;
    opis.kolor = kolorRGB(220, 199, 182);
    // wspolnie is captured by value because the callback is stored in opis and must not refer to a
    // local of this function.
    opis.zrobStrone = [wspolnie](int strona, KLGrupaZakladek *Z, ZakladkaFormularza *Zz) {
        switch (strona) {
        case 1:
            return ZROBPIT37(Z, Zz, wspolnie);
        case 2:
            return ZROBPIT37_2(Z, Zz, wspolnie);
        case 3:
            return ZROBPIT37_3(Z, Zz, wspolnie);
        case 4:
            return ZROBPIT37_4(Z, Zz, wspolnie);
        default:
            return ZROBPIT37_5(Z, Zz, wspolnie);
        }
    };
    opis.uzupelnij = UZUPELNIJPIT37;
    opis.sprawdz = SPRAWDZFORMULARZPIT37;
    return otworzFormularz(osoba, opis);
}

void UZUPELNIJPIT37()
{
    if (const auto fd = oAktywnyFormularzDane())
        fd->UaktualnijFormularz();
    const auto &zestaw = oAktywneZestawienie();
    if (zestaw && zestaw->lDodatkoweSumatory)
        kazdySumatorDochodow([&](int n) { PODSUMUJSUMATORPIT37(n, !zestaw->lDodatkoweSumatory); });
    auto &f = F();
    if (!f.empty() && f[0])
        UZUPELNIJFORMULARZNIPPESEL_2(*f[0]);
    USTAWPOLADZIECIPIT37();
    ZMIANAPIT37KOREKTA();
}

Value SPRAWDZFORMULARZPIT37()
{
    auto &lista = FormularzPoprawny();
    // front() needs an element, so an empty list gets one before its first entry is overwritten.
    if (lista.empty())
        lista.emplace_back();
    lista.front() = {QStringLiteral("PIT-37"), false};
    const auto &f = F();
    const Formularz *strona1 = !f.empty() ? f[0].get() : nullptr;
    if (!strona1)
        return {};
    // Position 1 takes fields 1 to 3 (its choice, NIP and PESEL) and position 2 takes 4 to 6,
    // hence 5 and 6 for the spouse.
    if (pustyIdentyfikator(*strona1, 2, 3))
        lista.emplace_back(QStringLiteral("w poz.1"), false);
    const auto fd = oAktywnyFormularzDane();
    const FormularzZestawienie *z = fd ? fd->Zestawienie() : nullptr;
    if (z && z->nSklada == 2 && pustyIdentyfikator(*strona1, 5, 6))
        lista.emplace_back(QStringLiteral("w poz.2"), false);
    return {};
}

void ZMIENIONODODATKOWESUMATORYPIT37(FormularzDane &, bool wlaczone)
{
    if (stanFormularzy().TypFormularza != pit37::TypFormularza)
        return;
    // Number 2 names no summator of this edition; its call finds nothing.
    for (int n : {1, 2})
        PODSUMUJSUMATORPIT37(n, wlaczone, true);
    kazdySumatorDochodow([&](int n) { PODSUMUJSUMATORPIT37(n, wlaczone, true); });
}

} // namespace kl
