// Page 3 of PIT-37 (30): the spouse's income table E.2, then sections F
// (deductions from income), G (the tax) and H (deductions from tax).
#include "annual/forms/pit37/Pit37.h"
#include "annual/forms/pit37/Pit37Strona.h"
#include "annual/forms/pit37/Pit37Strony.h"

#include "annual/engine/CPole.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/sections/SekcjePola.h"
#include "annual/engine/sections/SekcjeStrony.h"

namespace kl {

namespace {

constexpr int kStrona = 3;

// The vertical steps and the entry rules that changed between editions.
struct UkladStrony3 {
    int odstepPodTabela; // from the end of table E.2 to the first row's line
    int krokPo128;       // room for the heading of G
    int wysokosc130;     // the box of 130, drawn from y - (wysokosc + 25)
    int krokPo130;
    int krokPo132;             // room for the heading and column header of H
    bool odliczeniaEdytowalne; // 124, 126, 128, 133, 134, 136 (and 125 when joint)
};

constexpr UkladStrony3 kUklad{60 + 15, 80 + 80, 100, 130, 80 + 80, false};
// The older editions' page, kept as data: PIT-37 (29) of the 2022 program
// (2023 uses the layout above).
[[maybe_unused]] constexpr UkladStrony3 kUklad2022{60, 80 + 60, 50, 80, 80 + 10 + 60, true};

// Where a box of the page stands across the sheet.
enum class Kolumna { Podatnik, Malzonek, Kwota, Tytul };

struct Miejsce {
    int x;
    int szerokosc;
};

// Active areas; the value area is 10 in on either side.
Miejsce miejsce(Kolumna k)
{
    switch (k) {
    case Kolumna::Podatnik:
        return {1440, 230};
    case Kolumna::Malzonek:
        return {1690, 230};
    case Kolumna::Tytul:
        return {640, 780};
    case Kolumna::Kwota:
    default:
        return {1440, 480};
    }
}

// Printed boxes, as high as their row.
Miejsce ramka(Kolumna k)
{
    switch (k) {
    case Kolumna::Podatnik:
        return {1430, 250};
    case Kolumna::Malzonek:
        return {1680, 250};
    case Kolumna::Tytul:
        return {630, 800};
    case Kolumna::Kwota:
    default:
        return {1430, 500};
    }
}

struct Wiersz {
    Kolumna pola[2];
    int ilePol;
    int wysokosc; // the printed band
    const char *linie[5];
};

// Sections F, G and H row by row; a missing line leaves its place (25 lower
// each) empty. The section headings stand before 122, 129 and 133.
const Wiersz kWiersze[] = {
    {{Kolumna::Podatnik, Kolumna::Malzonek},
     2,
     80,
     {"Składki na ubezpieczenia społeczne", "Odliczenie podatnika nie może przekroczyć kwoty z poz. 85.",
      "Odliczenie małżonka nie może przekroczyć kwoty z poz. 120."}},
    {{Kolumna::Podatnik, Kolumna::Malzonek},
     2,
     80,
     {"Odliczenia - wykazane w części B załącznika PIT/O",
      "Odliczenie podatnika nie może przekroczyć kwoty, którą obliczysz, jeśli od kwoty z poz. 85 odejmiesz "
      "poz. 122.",
      "Odliczenie małżonka nie może przekroczyć kwoty, którą obliczysz, jeśli od kwoty z poz. 120 odejmiesz "
      "poz. 123."}},
    {{Kolumna::Kwota},
     1,
     80,
     {"Ulga odsetkowa - wykazana w części B.1. załącznika PIT/D",
      "Odliczenie nie może przekroczyć kwoty, którą obliczysz, jeśli od sumy kwot z poz. 85 i poz. 120 "
      "odejmiesz",
      "kwoty z poz. od 122 do 125."}},
    {{Kolumna::Kwota},
     1,
     80,
     {"Dochód po odliczeniach", nullptr,
      "Od sumy kwot z poz. 85 i poz. 120 odejmij kwoty z poz. od 122 do 126."}},
    {{Kolumna::Kwota},
     1,
     80,
     {"Odliczenia mieszkaniowe - wykazane w części B.3. załącznika PIT/D",
      "Odliczenia nie mogą być większe niż kwota w poz. 127. Jeśli są większe, w tym roku odliczasz je w "
      "kwocie z",
      "poz. 127, a nadwyżkę możesz odliczyć w następnych latach."}},
    {{Kolumna::Kwota},
     1,
     105,
     {"Podstawa obliczenia podatku (po zaokrągleniu do pełnych złotych) 5)",
      "Jeśli rozliczasz podatek indywidualnie, wpisz wynik, który otrzymasz, jeśli od kwoty z poz. 127 "
      "odejmiesz poz. 128.",
      "Jeśli rozliczasz podatek wspólnie z małżonkiem, jako wdowa/wdowiec albo jako osoba samotnie "
      "wychowująca",
      "dzieci, od kwoty z poz. 127 odejmij kwotę z poz. 128, a otrzymany wynik podziel przez 2."}},
    {{Kolumna::Kwota},
     1,
     130,
     {"Obliczony podatek według skali podatkowej",
      "Jeśli rozliczasz podatek indywidualnie, wpisz podatek obliczony od podstawy z poz. 129.",
      "Jeśli rozliczasz podatek wspólnie z małżonkiem, jako wdowa/wdowiec albo jako osoba samotnie "
      "wychowująca",
      "dzieci, wpisz podatek obliczony od podstawy z poz. 129 i pomnożony przez 2.",
      "Jeśli wynik jest liczbą ujemną, wpisz 0."}},
    {{Kolumna::Tytul, Kolumna::Kwota}, 2, 80, {"Doliczenia do podatku"}},
    {{Kolumna::Podatnik, Kolumna::Malzonek},
     2,
     80,
     {"Odliczenia - wykazane w części C załączniku PIT/O",
      "Odliczenia nie mogą być większe niż suma kwot z poz. 130 i poz. 132."}},
    {{Kolumna::Kwota},
     1,
     80,
     {"Podatek po odliczeniach", "Od sumy kwot z poz. 130 i poz. 132 odejmij kwoty z poz. 133 i poz. 134."}},
    {{Kolumna::Kwota},
     1,
     80,
     {"Odliczenia mieszkaniowe - wykazane w części C.2. załącznika PIT/D",
      "Odliczenia nie mogą być większe niż kwota z poz. 135. Jeśli są większe, w tym roku odliczasz je w "
      "kwocie z",
      "poz. 135, a nadwyżkę możesz odliczyć w następnych latach."}},
};

constexpr int kWierszG = 5; // 129 opens section G
constexpr int kWierszH = 8; // 133 opens section H

// The heading of a section; F and H carry the two persons' column header in
// the same band.
void naglowek(Formularz &s, double &y, const QString &tekst, bool kolumny)
{
    s.Tekst(QPointF(175, y - 70), kolumny ? 1700 : 1745, 56, Value(tekst));
    if (kolumny) {
        for (const double x : {1430.0, 1680.0}) {
            s.Prost(QPointF(x, y - 80), QPointF(x + 250, y));
            s.Tekst(QPointF(x + 10, y - 80), 230, 36, Value(QStringLiteral("zł,  gr")), true);
        }
        s.Tekst(QPointF(1430, y - 55), 250, 36, Value(QStringLiteral("podatnik")), false, true);
        s.Tekst(QPointF(1680, y - 55), 250, 36, Value(QStringLiteral("małżonek")), false, true);
    }
    y -= 80;
}

} // namespace

std::shared_ptr<Formularz> ZROBPIT37_3(KLGrupaZakladek *Z, ZakladkaFormularza *Zz, bool wspolnie)
{
    auto f = pit37::nowaStrona(kStrona, Z, Zz, [](Formularz &s) { RYSUJPIT37_3(s); });
    double y = 2735;
    int n = 1;
    ZROBPIT37_SEKCJAD(*f, 2, wspolnie, n, y);
    y -= kUklad.odstepPodTabela;

    const bool odliczenia = kUklad.odliczeniaEdytowalne;
    // One box of the current row: the value area 50 high at y - 75, the
    // active area from dol below y and wysokosc high.
    const auto pole = [&](Kolumna k, int typ, bool edycja, int sumator, int dol = 75, int wysokosc = 50,
                          bool zerowpis = false) {
        const Miejsce m = miejsce(k);
        const int yy = static_cast<int>(y);
        sekcje::wstaw(*f, n,
                      std::make_shared<CPole>(QPoint(m.x + 10, yy - 75), QSize(m.szerokosc - 20, 50),
                                              QPoint(m.x, yy - dol), QSize(m.szerokosc, wysokosc), QString(),
                                              typ, Decimal(-1), false, edycja, sumator, zerowpis));
    };
    // 122, 123: the contributions; the spouse's only in a joint return.
    pole(Kolumna::Podatnik, 3, true, 1);
    pole(Kolumna::Malzonek, 3, wspolnie, wspolnie ? 1 : 0);
    y -= 80;
    // 124, 125: PIT/O section B.
    pole(Kolumna::Podatnik, 3, odliczenia, 0);
    pole(Kolumna::Malzonek, 3, odliczenia && wspolnie, 0);
    y -= 80;
    pole(Kolumna::Kwota, 3, odliczenia, 0); // 126
    y -= 80;
    pole(Kolumna::Kwota, 3, false, 0); // 127
    y -= 80;
    pole(Kolumna::Kwota, 3, odliczenia, 0); // 128
    y -= kUklad.krokPo128;
    pole(Kolumna::Kwota, 3, false, 0, 100, 75); // 129
    y -= 105;
    // 130 shows a zero tax as zero.
    pole(Kolumna::Kwota, 3, false, 0, kUklad.wysokosc130 + 25, kUklad.wysokosc130, true);
    y -= kUklad.krokPo130;
    pole(Kolumna::Tytul, 0, true, 0); // 131
    pole(Kolumna::Kwota, 3, true, 0); // 132
    y -= kUklad.krokPo132;
    // 133, 134: PIT/O section C.
    pole(Kolumna::Podatnik, 3, odliczenia, 0);
    pole(Kolumna::Malzonek, 3, odliczenia, 0);
    y -= 80;
    pole(Kolumna::Kwota, 3, false, 0); // 135
    y -= 80;
    pole(Kolumna::Kwota, 3, odliczenia, 0); // 136
    y -= 80;

    f->Zmiana = [](std::optional<int> s, int p, KLGrupaZakladek *, ZakladkaFormularza *) {
        ZMIANAPIT37_3(s, p);
    };
    f->NaZmianePola = [](std::optional<int> s, int p, int opuszczone, KLGrupaZakladek *Zk) {
        NAZMIANEPOLAPIT37(s, p, opuszczone, Zk);
    };
    return f;
}

void RYSUJPIT37_3(Formularz &s)
{
    s.ProstR(QPointF(165, 390), QPointF(1930, 2735), stanFormularzy().FormSzary);
    double y = 2735;
    int nr = 122 - 35;
    RYSUJPIT37_SEKCJAD(s, 2, nr, y);

    for (int w = 0; w < static_cast<int>(std::size(kWiersze)); ++w) {
        if (w == 0)
            naglowek(s, y, QStringLiteral("F. Odliczenia od dochodu"), true);
        else if (w == kWierszG)
            naglowek(s, y, QStringLiteral("G. Obliczenie podatku"), false);
        else if (w == kWierszH)
            naglowek(s, y, QStringLiteral("H. Odliczenia od podatku"), true);
        const Wiersz &r = kWiersze[w];
        const double h = r.wysokosc;
        s.Prost(QPointF(165, y - h), QPointF(1430, y));
        for (int l = 0; l < 5; ++l)
            if (r.linie[l])
                s.Tekst(QPointF(175, y - 30 - 25 * l), 1245, 36, Value(QString::fromUtf8(r.linie[l])));
        for (int p = 0; p < r.ilePol; ++p) {
            const Kolumna k = r.pola[p];
            const Miejsce m = ramka(k);
            const QString opis =
                QString::number(nr++) +
                (k == Kolumna::Tytul ? QStringLiteral(". Tytuł (wymienić)") : QStringLiteral("."));
            s.FPole(QPointF(m.x, y - h), QSizeF(m.szerokosc, h), opis);
        }
        y -= h;
    }
    NUMERSTRONY(s, QStringLiteral("PIT-37"), 30, kStrona, 5);
}

void ZMIANAPIT37_3(std::optional<int> strona, int pole, const Value &, bool wymus)
{
    if (pit37::przyjmijZmiane(kStrona, strona, pole, wymus))
        pit37::przerysujStrone(kStrona, pole, wymus);
}

bool USTAWPOLADZIECIPIT37()
{
    // This edition has no boxes about the children on its pages.
    return false;
}

} // namespace kl
