#include "annual/forms/pitds/PitDSStrona.h"
#include "annual/forms/pitds/PitDSStrony.h"

#include "annual/engine/StanFormularzy.h"
#include "annual/engine/sections/SekcjeStrony.h"
#include "annual/profile/YearProfile.h"
#include "annual/wizards/TabelaDS.h"

namespace kl {

namespace {

constexpr int kStrona = 3;
// One line of the list under the other.
constexpr double kOdstep = 35;
// Every unit ends here, whatever its width.
constexpr double kKoniecJednostki = 1600;

void napis(Formularz &s, double x, double y, double szer, double wys, const QString &t, bool prawo = false,
           double *koniec = nullptr)
{
    s.Tekst({x, y}, szer, wys, Value(t), prawo, false, koniec);
}

// Draws the unit so that it ends at x 1600; answers where its letters begin
// (a raised digit of m² and dm³ stands after them).
double jednostka(Formularz &s, double y, const QString &jm)
{
    double poczatek = kKoniecJednostki;
    const bool kw = jm == QLatin1String("m2");
    if (kw || jm == QLatin1String("dm3")) {
        double cyfra = kKoniecJednostki;
        napis(s, 1500, y + 15, 100, 30, kw ? QStringLiteral("2") : QStringLiteral("3"), true, &cyfra);
        poczatek = cyfra;
        napis(s, 1500, y, cyfra - 1500, 40, kw ? QStringLiteral("m") : QStringLiteral("dm"), true, &poczatek);
    } else if (!jm.isEmpty()) {
        // "rodzina (-ny)" needs more room than "szt.".
        const double od = jm == QLatin1String("szt.") ? 1500 : 1300;
        napis(s, od, y, kKoniecJednostki - od, 40, jm, true, &poczatek);
    }
    return poczatek;
}

} // namespace

void RYSUJPITDSKROPKI(Formularz &s, double y, double koniecNazwy, double poczatekJednostki)
{
    // A fixed grid, the same for every row, so the dots of the list line up
    // in columns whatever the names' lengths.
    const int krok = pitds::wydanie4() ? 20 : 25;
    const double od = koniecNazwy + 5;
    const double doX = poczatekJednostki - 5;
    for (int x = 0; x <= 1930; x += krok)
        if (x >= od && x <= doX)
            napis(s, x, y, 1745, 40, QStringLiteral("."));
}

std::shared_ptr<Formularz> ZROBPITDS_3(KLGrupaZakladek *Z, ZakladkaFormularza *Zz)
{
    auto f = pitds::nowaStrona(kStrona, Z, Zz, [](Formularz &s) { RYSUJPITDS_3(s); });
    pitds::ustawZmiane(*f, ZMIANAPITDS_3);
    return f;
}

void RYSUJPITDS_3(Formularz &s)
{
    ZAZAZA(s);
    s.ProstR({165, 370}, {1930, 2735}, stanFormularzy().FormSzary);
    double y = 2735;
    napis(s, 190, y - 60, 1745, 56,
          QStringLiteral("E. WYKAZ DZIAŁÓW SPECJALNYCH PRODUKCJI ROLNEJ Z NUMERAMI I JEDNOSTKAMI MIAR"));
    y -= 60;
    s.Linia({165, y}, {1930, y});
    y -= 30;
    // The official list as the table DS holds it: group titles begin with
    // their classification code ("01-12 ..."), sub-headings stand indented,
    // the gaps ("-") stay empty.
    for (const ds::Wiersz &l : ds::wykaz()) {
        const double w = y - kOdstep;
        if (l.dzial.isEmpty()) {
            const bool grupa = !l.nazwa.isEmpty() && l.nazwa.at(0).isDigit();
            napis(s, grupa ? 190 : 380, w, 1745, 40, l.nazwa);
        } else if (l.dzial != QLatin1String("-")) {
            napis(s, 280, w, 1745, 40, l.dzial);
            double koniecNazwy = 380;
            napis(s, 380, w, 1745, 40, l.nazwa, false, &koniecNazwy);
            RYSUJPITDSKROPKI(s, w, koniecNazwy, jednostka(s, w, l.jm));
        }
        y -= kOdstep;
    }
    NUMERSTRONY(s, pitds::kodFormularza(), pitds::wydanie(), kStrona, pitds::liczbaStron());
}

void ZMIANAPITDS_3(std::optional<int> strona, int pole, const Value &, bool wymus)
{
    pitds::zmianaStrony(kStrona, strona, pole, wymus);
}

} // namespace kl
