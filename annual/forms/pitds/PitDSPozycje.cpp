#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzUruchom.h"
#include "annual/forms/pitds/PitDS.h"
#include "annual/profile/YearProfile.h"

namespace kl {

namespace {

// The two tables: parts B (page 1) and C (page 2), three rows each; every
// column position has one sub-field per row, and a row's page fields follow
// one another, the next row starting after the last column.
struct Tabela {
    int strona;
    int pierwsza, ostatnia;
    int pierwszePole; // the page field of the first column in row 1
};
constexpr Tabela kCzescB{1, 7, 13, 7};
constexpr Tabela kCzescC{2, 14, 24, 1};
constexpr int kWiersze = 3;

void tabela(FormularzDane &fd, const Tabela &t)
{
    const int kolumn = t.ostatnia - t.pierwsza + 1;
    for (int wiersz = 1; wiersz <= kWiersze; ++wiersz)
        for (int pozycja = t.pierwsza; pozycja <= t.ostatnia; ++pozycja)
            fd.DodajPole(pozycja, t.strona, t.pierwszePole + (pozycja - t.pierwsza) + kolumn * (wiersz - 1));
}

} // namespace

const pitds::Wydanie &pitds::wydanie(int rok)
{
    for (const Wydanie &w : Wydania)
        if (rok >= w.rokOd && rok <= w.rokDo)
            return w;
    return Wydania[0];
}

void INICJALIZUJFORMULARZDANEPITDS(FormularzDane &fd)
{
    const pitds::Wydanie &w = pitds::wydanie(profil().rok());
    fd.UstalLiczbePol(w.pozycji);

    // Part A and the header: NIP, year, copy number, surname, first name,
    // date of birth.
    for (int pozycja = 1; pozycja <= 6; ++pozycja)
        fd.DodajPole(pozycja, 1, pozycja);
    tabela(fd, kCzescB);
    tabela(fd, kCzescC);
    // Part D, under the last row of part C.
    for (int pozycja = 25; pozycja <= 28; ++pozycja)
        fd.DodajPole(pozycja, 2, 34 + (pozycja - 25));
    if (w.pozycje29i30) {
        fd.DodajPole(29, 3, 1);
        fd.DodajPole(30, 3, 2);
    }

    fd.KorzystajZ([](FormularzDane &d, int pozycja, int subPole,
                     bool reguly) { OBLICZFORMULARZDANEPITDS(d, pozycja, subPole, reguly); },
                  [](FormularzDane &d) {
                      URUCHOMPITDS(d.nSklada.value_or(1) - 1,
                                   d.cZalacznikDo == QStringLiteral("PIT36") ? 0 : 1,
                                   d.nZalacznikNr.value_or(1) - 1);
                  });
}

} // namespace kl
