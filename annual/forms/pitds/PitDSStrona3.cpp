#include "annual/forms/pitds/PitDSStrona.h"
#include "annual/forms/pitds/PitDSStrony.h"

#include "annual/engine/StanFormularzy.h"
#include "annual/engine/sections/SekcjeStrony.h"
#include "annual/profile/YearProfile.h"

namespace kl {

namespace {

constexpr int kStrona = 3;
// One line of the list under the other.
constexpr double kOdstep = 35;
// Every unit ends here, whatever its width.
constexpr double kKoniecJednostki = 1600;

enum class Rodzaj { Grupa, Podgrupa, Dzial, Pusty };
enum class Jednostka { Brak, MetryKw, DecymetrySz, Sztuki, Rodziny };

struct Linia {
    Rodzaj rodzaj;
    const char *numer;
    const char *tekst;
    Jednostka jednostka;
};

constexpr Jednostka m2 = Jednostka::MetryKw;
constexpr Jednostka dm3 = Jednostka::DecymetrySz;
constexpr Jednostka szt = Jednostka::Sztuki;

constexpr Linia grupa(const char *t)
{
    return {Rodzaj::Grupa, nullptr, t, Jednostka::Brak};
}
constexpr Linia podgrupa(const char *t)
{
    return {Rodzaj::Podgrupa, nullptr, t, Jednostka::Brak};
}
constexpr Linia dzial(const char *nr, const char *t, Jednostka j)
{
    return {Rodzaj::Dzial, nr, t, j};
}
constexpr Linia pusty{Rodzaj::Pusty, nullptr, nullptr, Jednostka::Brak};

// The official list of branches, in the order it is printed.
const Linia kWykaz[] = {
    grupa("01-12 Uprawy w szklarniach, tunelach foliowych ogrzewanych, uprawy grzybów, roślin in vitro, "
          "hodowla "
          "entomofagów"),
    pusty,
    podgrupa("Szklarnie ogrzewane"),
    dzial("01", "Rośliny ozdobne", m2),
    dzial("02", "Rośliny pozostałe", m2),
    dzial("03", "Szklarnie nieogrzewane", m2),
    podgrupa("Tunele foliowe ogrzewane"),
    dzial("04", "Rośliny ozdobne", m2),
    dzial("05", "Rośliny pozostałe", m2),
    dzial("06", "Uprawa grzybów i ich grzybni (powierzchnia uprawowa)", m2),
    dzial("07", "Uprawy roślin in vitro (powierzchnia półek)", m2),
    dzial("08", "Hodowla entomofagów (powierzchnia upraw roślin żywicielskich)", m2),
    grupa("01-21 Chów i hodowla bydła rzeźnego i mlecznego poza gospodarstwem rolnym"),
    dzial("21", "Krowy", szt),
    dzial("22", "Cielęta", szt),
    dzial("23", "Pozostałe bydło rzeźne, z wyjątkiem opasów", szt),
    grupa("01-22 Chów i hodowla owiec i koni poza gospodarstwem rolnym"),
    dzial("31", "Owce - chów i hodowla", szt),
    dzial("32", "Owce - tucz", szt),
    dzial("33", "Konie rzeźne", szt),
    dzial("34", "Konie hodowlane", szt),
    grupa("01-23 Chów i hodowla trzody chlewnej poza gospodarstwem rolnym"),
    dzial("41", "Tuczniki", szt),
    dzial("42", "Prosięta i warchlaki", szt),
    grupa("01-24 Chów i hodowla drobiu"),
    podgrupa("Drób rzeźny"),
    dzial("51", "Kurczęta", szt),
    dzial("52", "Gęsi", szt),
    dzial("53", "Kaczki", szt),
    dzial("54", "Indyki", szt),
    podgrupa("Drób nieśny (stado reprodukcyjne)"),
    dzial("55", "Kury nieśne", szt),
    dzial("56", "Kury mięsne", szt),
    dzial("57", "Gęsi", szt),
    dzial("58", "Kaczki", szt),
    dzial("59", "Indyki", szt),
    dzial("60", "Drób nieśny - kury (produkcja jaj konsumpcyjnych)", szt),
    podgrupa("Wylęgarnie drobiu"),
    dzial("61", "Kurczęta", szt),
    dzial("62", "Gęsi", szt),
    dzial("63", "Kaczki", szt),
    dzial("64", "Indyki", szt),
    grupa("01-25 Pozostały chów i hodowla zwierząt"),
    podgrupa("Zwierzęta futerkowe"),
    dzial("71", "Lisy", szt),
    dzial("72", "Jenoty", szt),
    dzial("73", "Norki", szt),
    dzial("74", "Tchórze", szt),
    dzial("75", "Szynszyle", szt),
    dzial("76", "Nutrie", szt),
    dzial("77", "Króliki", szt),
    podgrupa("Zwierzęta laboratoryjne"),
    dzial("78", "Szczury białe", szt),
    dzial("79", "Myszy białe", szt),
    dzial("80", "Jedwabniki (produkcja kokonów)", dm3),
    pusty,
    dzial("81", "Pasieki", Jednostka::Rodziny),
    dzial("82", "Hodowla dżdżownic (powierzchnia łoża hodowlanego)", m2),
    podgrupa("Pozostała hodowla poza gospodarstwem rolnym"),
    dzial("83", "Ryby akwariowe", dm3),
    dzial("84", "Psy rasowe", szt),
    dzial("85", "Koty rasowe", szt),
};

void napis(Formularz &s, double x, double y, double szer, double wys, const QString &t, bool prawo = false,
           double *koniec = nullptr)
{
    s.Tekst({x, y}, szer, wys, Value(t), prawo, false, koniec);
}

// Draws the unit so that it ends at x 1600; answers where its letters begin
// (a raised digit of m² and dm³ stands after them).
double jednostka(Formularz &s, double y, Jednostka j)
{
    double poczatek = kKoniecJednostki;
    switch (j) {
    case Jednostka::MetryKw:
    case Jednostka::DecymetrySz: {
        const bool kw = j == Jednostka::MetryKw;
        double cyfra = kKoniecJednostki;
        napis(s, 1500, y + 15, 100, 30, kw ? QStringLiteral("2") : QStringLiteral("3"), true, &cyfra);
        poczatek = cyfra;
        napis(s, 1500, y, cyfra - 1500, 40, kw ? QStringLiteral("m") : QStringLiteral("dm"), true, &poczatek);
        break;
    }
    case Jednostka::Sztuki:
        napis(s, 1500, y, 100, 40, QStringLiteral("szt."), true, &poczatek);
        break;
    case Jednostka::Rodziny:
        napis(s, 1300, y, 300, 40, QStringLiteral("rodzina (-ny)"), true, &poczatek);
        break;
    case Jednostka::Brak:
        break;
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
    for (const Linia &l : kWykaz) {
        const double w = y - kOdstep;
        switch (l.rodzaj) {
        case Rodzaj::Grupa:
            napis(s, 190, w, 1745, 40, QString::fromUtf8(l.tekst));
            break;
        case Rodzaj::Podgrupa:
            napis(s, 380, w, 1745, 40, QString::fromUtf8(l.tekst));
            break;
        case Rodzaj::Dzial: {
            napis(s, 280, w, 1745, 40, QString::fromUtf8(l.numer));
            double koniecNazwy = 380;
            napis(s, 380, w, 1745, 40, QString::fromUtf8(l.tekst), false, &koniecNazwy);
            const double poczatek = jednostka(s, w, l.jednostka);
            RYSUJPITDSKROPKI(s, w, koniecNazwy, poczatek);
            break;
        }
        case Rodzaj::Pusty:
            break;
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
