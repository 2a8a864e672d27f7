#include "annual/forms/pit37/Pit37.h"

#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzUruchom.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/forms/ordzu/UslugiOrdZU.h"

namespace kl {

namespace {

// Sub-fields shown on page 1, position by position from position 1: the
// identifiers carry their choice, NIP and PESEL, the filing purpose and the
// correction kind two boxes each, the settlement method six.
constexpr int kPolaStrony1[33] = {3, 3, 1, 1, 1, 1, 2, 2, 6, 1, 1, 1, 1, 1, 1, 1, 1,
                                  1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

// The income-row summators: the taxpayer's columns and summator number; the
// spouse's positions lie 35 further and the summator number 10 further.
struct GrupaSumatora {
    int numer;
    std::initializer_list<int> kolumny;
};
const GrupaSumatora kGrupyDochodow[] = {
    {10, {52, 53, 54, 55, 56}}, {11, {57, 58}}, {12, {59, 60, 61}},         {13, {62, 63, 64, 65, 66}},
    {14, {69, 70, 71, 72, 73}}, {15, {74, 75}}, {16, {76, 77, 78, 79, 80}},
};

constexpr int kLinieSumatora = 10;

void kolejnePola(FormularzDane &fd, int strona, int od, int doPozycji, int &pole)
{
    for (int pozycja = od; pozycja <= doPozycji; ++pozycja)
        fd.DodajPole(pozycja, strona, pole++);
}

} // namespace

void INICJALIZUJFORMULARZDANEPIT37(FormularzDane &fd)
{
    fd.UstalLiczbePol(pit37::LiczbaPozycji);

    int pole = 1;
    for (int pozycja = 1; pozycja <= 33; ++pozycja)
        for (int s = 0; s < kPolaStrony1[pozycja - 1]; ++s)
            fd.DodajPole(pozycja, 1, pole++);
    DODAJPOLAUZASADNIENIADLAORDZU(fd, pit37::PozycjaCelu);

    pole = 1;
    kolejnePola(fd, 2, 34, 86, pole);
    pole = 1;
    kolejnePola(fd, 3, 87, 136, pole);

    for (int osoba = 0; osoba < 2; ++osoba)
        for (const GrupaSumatora &g : kGrupyDochodow) {
            int nr = 1;
            for (int linia = 1; linia <= kLinieSumatora; ++linia)
                for (int kolumna : g.kolumny)
                    fd.DodajPole(kolumna + osoba * pit37::PrzesuniecieMalzonka, 1, nr++, 2,
                                 g.numer + osoba * 10);
        }

    pole = 1;
    for (int pozycja = 137; pozycja <= 162; ++pozycja) {
        fd.DodajPole(pozycja, 4, pole++);
        if (pozycja == 158 || pozycja == 162)
            fd.DodajPole(pozycja, 4, pole++);
    }

    pole = 1;
    for (int pozycja : {163, 163, 164, 165, 168})
        fd.DodajPole(pozycja, 5, pole++);

    // The contributions and their PIT/O lines: a column per spouse of a
    // joint return, one column otherwise.
    const FormularzZestawienie *z = fd.Zestawienie();
    const int ostatnia = z && z->nSklada == 2 ? 123 : 122;
    int nr = 1;
    for (int linia = 1; linia <= kLinieSumatora; ++linia)
        for (int pozycja = 122; pozycja <= ostatnia; ++pozycja, ++nr) {
            fd.DodajPole(pozycja, 1, nr, 2, 1);
            fd.DodajPole(pozycja + 2, 1, nr, 2, 3);
        }

    // Values the rules keep for themselves.
    for (int pozycja : {148, 122, 123, 122, 123, 140, 141})
        fd.DodajPole(pozycja, 1, 1, 2, -1);

    fd.KorzystajZ([](FormularzDane &d, int poz, int sub,
                     bool reguly) { OBLICZFORMULARZDANEPIT37(d, poz, sub, reguly); },
                  [](FormularzDane &d) { URUCHOMPIT37(d.nSklada.value_or(1) - 1); },
                  [](FormularzDane &d, bool stan) { ZMIENIONODODATKOWESUMATORYPIT37(d, stan); });
}

} // namespace kl
