#include "annual/forms/pitds/PitDS.h"
#include "annual/forms/pitds/PitDSStrony.h"

#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzOtwieranie.h"
#include "annual/engine/FormularzUruchom.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/shell/KLGrupaZakladek.h"

namespace kl {

namespace {

QString glowny(int zeznanie)
{
    return zeznanie == 0 ? QStringLiteral("PIT36") : QStringLiteral("PIT36L");
}

int liczbaKopii(const FormularzZestawienie &z, int osoba, int zeznanie)
{
    return zeznanie == 0 ? z.nPit36PitDS[osoba] : z.nPit36LPitDS[osoba];
}

} // namespace

bool rok2024::URUCHOMPITDS(int osoba, int zeznanie, int kopia)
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
    s.DoKtoregoSkladaDS = zeznanie;
    const int n = osoba + 1;
    // A copy past the last one is a new copy, added at the end.
    const int przed = liczbaKopii(*zestaw, n, zeznanie);
    if (kopia + 1 > przed) {
        zestaw->DodajFormularz(n, QStringLiteral("PITDS"), glowny(zeznanie));
        const int po = liczbaKopii(*zestaw, n, zeznanie);
        if (po > przed)
            kopia = po - 1;
    }
    // The copy shown, as the reopening by the form's type asks for it again.
    s.KtorySkladaDS[static_cast<size_t>(osoba)] = kopia;

    OtwieranyFormularz opis;
    opis.cFormularz = QStringLiteral("PITDS");
    opis.typFormularza = pitds::TypFormularza;
    opis.tytul = QStringLiteral("PIT/DS");
    opis.strony = 3;
    opis.kopia = kopia;
    opis.doFormularza = glowny(zeznanie);
    opis.iloscKopii = liczbaKopii(*zestaw, n, zeznanie);
    // The panel goes through the program's opener, as the forms tree does.
    opis.otworzKopie = [osoba, zeznanie](int k) { return kl::URUCHOMPITDS(osoba, zeznanie, k); };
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
    return otworzFormularz(osoba, opis);
}

void UZUPELNIJPITDS()
{
    if (const auto fd = oAktywnyFormularzDane())
        fd->UaktualnijFormularz();
}

// The attachment has nothing of its own to check before printing.
void SPRAWDZFORMULARZPITDS() {}

} // namespace kl
