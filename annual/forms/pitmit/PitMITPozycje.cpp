#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzUruchom.h"
#include "annual/forms/pitmit/PitMIT.h"
#include "annual/profile/YearProfile.h"

namespace kl {

namespace {

// Edition 1 (tax year 2018): positions 9 to 24 are the columns of a row of
// four, rows 1 and 2 on page 1 after the identification, rows 3 and 4 on
// page 2.
constexpr int kPierwszaKolumna1 = 9;
constexpr int kOstatniaKolumna1 = 24;

void wierszeWydania1(FormularzDane &fd)
{
    const int kolumn = kOstatniaKolumna1 - kPierwszaKolumna1 + 1;
    for (int wiersz = 1; wiersz <= 4; ++wiersz) {
        const int strona = wiersz <= 2 ? 1 : 2;
        const int pierwszePole = wiersz <= 2 ? 10 + kolumn * (wiersz - 1) : 1 + kolumn * (wiersz - 3);
        for (int pozycja = kPierwszaKolumna1; pozycja <= kOstatniaKolumna1; ++pozycja)
            fd.DodajPole(pozycja, strona, pierwszePole + (pozycja - kPierwszaKolumna1));
    }
}

} // namespace

const pitmit::Wydanie &pitmit::wydanie(int rok)
{
    for (const Wydanie &w : Wydania)
        if (rok >= w.rokOd && rok <= w.rokDo)
            return w;
    return Wydania[0];
}

void INICJALIZUJFORMULARZDANEPITMIT(FormularzDane &fd)
{
    const pitmit::Wydanie &w = pitmit::wydanie(profil().rok());
    fd.UstalLiczbePol(w.pozycji);

    // The page's fields in creation order: the identifier (choice, NIP,
    // PESEL), the document number; position 3, the status, has no field.
    int pole = 1;
    for (int i = 0; i < 3; ++i)
        fd.DodajPole(1, 1, pole++);
    fd.DodajPole(2, 1, pole++);
    // Year, number of attachments, surname, first name, date of birth.
    for (int pozycja = 4; pozycja <= 8; ++pozycja)
        fd.DodajPole(pozycja, 1, pole++);
    if (w.wydanie1) {
        wierszeWydania1(fd);
    } else {
        // Part B: row r is sub-field r of the name and the number.
        for (int r = 1; r <= pitmit::WierszeB; ++r) {
            fd.DodajPole(9, 1, pole++);
            fd.DodajPole(10, 1, pole++);
        }
        // Part C: the tax base of the months I to XII.
        for (int pozycja = 11; pozycja <= 22; ++pozycja)
            fd.DodajPole(pozycja, 1, pole++);
    }

    fd.KorzystajZ([](FormularzDane &d, int pozycja, int subPole,
                     bool automatycznie) { OBLICZFORMULARZDANEPITMIT(d, pozycja, subPole, automatycznie); },
                  [](FormularzDane &d) {
                      URUCHOMPITMIT(d.nSklada.value_or(1) - 1,
                                    d.cZalacznikDo == QStringLiteral("PIT36") ? 0 : 1,
                                    d.nZalacznikNr.value_or(1) - 1);
                  });
}

} // namespace kl
