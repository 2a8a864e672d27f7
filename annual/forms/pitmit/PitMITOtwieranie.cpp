#include "annual/forms/pitmit/PitMIT.h"
#include "annual/forms/pitmit/PitMITStrona.h"

#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzOtwieranie.h"
#include "annual/engine/FormularzUruchom.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/sections/SekcjeNipPesel.h"
#include "annual/shell/KLGrupaZakladek.h"

namespace kl {

namespace {

QString glowny(int zeznanie)
{
    return zeznanie == 0 ? QStringLiteral("PIT36") : QStringLiteral("PIT36L");
}

int liczbaKopii(const FormularzZestawienie &z, int osoba, int zeznanie)
{
    return zeznanie == 0 ? z.nPit36PitMIT[osoba] : z.nPit36LPitMIT[osoba];
}

} // namespace

bool rok2024::URUCHOMPITMIT(int osoba, int zeznanie, int kopia)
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
    if (kopia < 0)
        kopia = 0;

    s.KtoSklada = osoba;
    s.DoKtoregoSkladaMIT = zeznanie;
    const int n = osoba + 1;
    // A copy past the last one is a new copy, added at the end.
    const int przed = liczbaKopii(*zestaw, n, zeznanie);
    if (kopia + 1 > przed) {
        zestaw->DodajFormularz(n, QStringLiteral("PITMIT"), glowny(zeznanie));
        const int po = liczbaKopii(*zestaw, n, zeznanie);
        if (po > przed)
            kopia = po - 1;
    }
    // The copy shown, as the reopening by the form's type asks for it again:
    // the index asked for would add yet another copy.
    s.KtorySkladaMIT[static_cast<size_t>(osoba)] = kopia;

    OtwieranyFormularz opis;
    opis.cFormularz = QStringLiteral("PITMIT");
    opis.typFormularza = pitmit::TypFormularza;
    opis.tytul = QStringLiteral("PIT/MIT");
    opis.strony = 1;
    opis.kopia = kopia;
    opis.doFormularza = glowny(zeznanie);
    opis.iloscKopii = liczbaKopii(*zestaw, n, zeznanie);
    // The panel's buttons go through the program's opener, as the forms
    // tree does.
    opis.otworzKopie = [osoba, zeznanie](int k) { return kl::URUCHOMPITMIT(osoba, zeznanie, k); };
    opis.zrobStrone = [](int, KLGrupaZakladek *Z, ZakladkaFormularza *Zz) { return ZROBPITMIT(Z, Zz); };
    opis.uzupelnij = UZUPELNIJPITMIT;
    opis.sprawdz = [] {
        SPRAWDZFORMULARZPITMIT();
        return Value();
    };
    return otworzFormularz(osoba, opis);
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
