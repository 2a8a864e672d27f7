// The income table of section E, one per person: E.1 on page 2 (positions 52 to
// 86) and E.2 on page 3 (positions 87 to 121). Both share the grid, the rows,
// the instruction lines and the box geometry; only the title, the position
// numbers, the height and whether the boxes take typing differ.
#include "annual/forms/pit37/Pit37Strony.h"

#include "annual/engine/CPole.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/sections/SekcjePola.h"

#include <QtGlobal>

namespace kl {

namespace {

// One table is this much high; both functions leave the height that much lower.
constexpr double kWysokoscTabeli = 1150;

// A column: its left edge and width, the width its heading is centred in
// (column a: over its text only), its heading lines and unit label.
struct Kolumna {
    int od;
    int szerokosc;
    int szerokoscNaglowka;
    const char *naglowek[2];
    const char *jednostka;
};

const Kolumna kKolumny[6] = {
    {165, 515, 445, {"Źródła przychodów", nullptr}, nullptr},
    {680, 250, 250, {"Przychód", nullptr}, "zł,  gr"},
    {930, 250, 250, {"Koszty uzyskania", "przychodów"}, "zł,  gr"},
    {1180, 250, 250, {"Dochód", "(b-c)"}, "zł,  gr"},
    {1430, 250, 250, {"Strata", "(c-b)"}, "zł,  gr"},
    {1680, 250, 250, {"Zaliczka pobrana", "przez płatnika"}, "     zł"},
};

enum Kol { Ka, Kb, Kc, Kd, Ke, Kf };

// One position box: its column, kind, whether it takes typing in an editable
// table, its printed box (lower edge below the top line, height), the lower
// edge of its value area and the lower edge and height of its outer area.
struct Pudelko {
    int kolumna;
    int typ;
    bool wpisywane;
    int dol;
    int wysokosc;
    int wartosc;
    int obszar;
    int obszarWysokosc;
};

// The 35 boxes in position order. Boxes that span a row and its sub-rows
// keep their value at the row's top and their outer area over the span.
const Pudelko kPudelka[35] = {
    {Kb, 3, true, 285, 120, 240, 280, 90},     // 1: row 1
    {Kc, 3, true, 285, 120, 240, 280, 90},     // 2
    {Kd, 3, false, 380, 215, 240, 370, 180},   // 3
    {Ke, 3, false, 380, 215, 240, 370, 180},   // 4
    {Kf, 1, true, 380, 215, 240, 370, 180},    // 5
    {Kb, 3, true, 380, 95, 360, 374, 64},      // 6: row 1, 50% costs
    {Kc, 3, true, 380, 95, 360, 374, 64},      // 7
    {Kb, 3, true, 460, 80, 455, 455, 50},      // 8: row 2
    {Kd, 3, false, 460, 80, 455, 455, 50},     // 9
    {Kf, 1, true, 460, 80, 455, 455, 50},      // 10
    {Kb, 3, true, 540, 80, 535, 535, 50},      // 11: row 3
    {Kc, 3, true, 540, 80, 535, 535, 50},      // 12
    {Kd, 3, false, 645, 185, 535, 630, 145},   // 13
    {Ke, 3, false, 645, 185, 535, 630, 145},   // 14
    {Kf, 1, true, 645, 185, 535, 630, 145},    // 15
    {Kb, 3, true, 645, 105, 615, 629, 64},     // 16: row 3, mandate contracts
    {Kc, 3, true, 645, 105, 615, 629, 64},     // 17
    {Kb, 3, true, 725, 80, 720, 720, 50},      // 18: row 4
    {Kc, 3, true, 725, 80, 720, 720, 50},      // 19
    {Kd, 3, false, 830, 185, 720, 815, 145},   // 20
    {Ke, 3, false, 830, 185, 720, 815, 145},   // 21
    {Kf, 1, true, 830, 185, 720, 815, 145},    // 22
    {Kb, 3, true, 830, 105, 800, 814, 64},     // 23: row 4, 50% costs
    {Kc, 3, true, 830, 105, 800, 814, 64},     // 24
    {Kb, 3, true, 910, 80, 905, 905, 50},      // 25: row 5
    {Kc, 3, true, 1070, 240, 905, 1065, 210},  // 26
    {Kd, 3, false, 1070, 240, 905, 1065, 210}, // 27
    {Ke, 3, false, 1070, 240, 905, 1065, 210}, // 28
    {Kf, 1, true, 1070, 240, 905, 1065, 210},  // 29
    {Kb, 3, true, 990, 80, 985, 985, 50},      // 30: row 5, internships
    {Kb, 3, true, 1070, 80, 1065, 1065, 50},   // 31: row 5, maternity allowance
    {Kb, 3, false, 1150, 80, 1145, 1145, 50},  // 32: row 6 RAZEM
    {Kc, 3, false, 1150, 80, 1145, 1145, 50},  // 33
    {Kd, 3, false, 1150, 80, 1145, 1145, 50},  // 34
    {Kf, 1, false, 1150, 80, 1145, 1145, 50},  // 35
};

// A line of text; a sub-row's line may name the position of its first (1) or
// second (2) box between two literal pieces.
struct WierszTekstu {
    const char *przed;
    int pozycja;
    const char *po;
};

// A row or a sub-row: the top of its band below the table's top line, the
// lower edge of its outlined label cell (0: not outlined), the row number
// (none on a sub-row), the first line's depth below the band top and the
// step between lines, its lines and how many of the boxes follow it.
struct Pas {
    int gora;
    int komorka;
    const char *numer;
    int pierwsza;
    int krok;
    WierszTekstu linie[4];
    int pudelek;
};

const Pas kPasy[] = {
    {165, 380, "1.", 30, 25, {{"Praca na etacie (art. 12 ust. 1 ustawy) 4)", 0, ""}}, 5},
    {285,
     0,
     nullptr,
     20,
     25,
     {{"W poz.", 1, " wpisz przychody, do których w"},
      {"poz.", 2, " stosujesz 50% koszty uzyskania"},
      {"przychodów (art. 22 ust. 9 pkt 3 ustawy).", 0, ""}},
     2},
    {380,
     460,
     "2.",
     30,
     25,
     {{"Emerytury - renty oraz inne krajowe", 0, ""}, {"świadczenia (art. 34 ust. 7 ustawy)", 0, ""}},
     3},
    {460, 0, "3.", 30, 25, {{"Działalność wykonywana osobiście,", 0, ""}, {"(art. 13 ustawy)", 0, ""}}, 5},
    {540,
     0,
     nullptr,
     30,
     25,
     {{"W poz.", 1, " wpisz przychody, z umów"},
      {"zlecenia, o których mowa w art. 13 pkt 8", 0, ""},
      {"ustawy, a w poz. ", 2, " koszty uzyskania"},
      {"dotyczące tych przychodów.", 0, ""}},
     2},
    {645, 830, "4.", 30, 25, {{"Prawa autorskie i inne prawa", 0, ""}, {"(art. 18 ustawy)", 0, ""}}, 5},
    {725,
     0,
     nullptr,
     30,
     25,
     {{"W poz.", 1, " wpisz przychody, do których"},
      {"których w poz.", 2, " stosujesz 50% koszty"},
      {"uzyskania przychodów", 0, ""},
      {"(art. 22 ust. 9 pkt 1-3 ustawy).", 0, ""}},
     2},
    {830, 1070, "5.", 30, 25, {{"Inne źródła, niewymienione", 0, ""}, {"w wierszach od 1 do 4", 0, ""}}, 5},
    {910,
     0,
     nullptr,
     30,
     25,
     {{"W poz.", 1, " wpisz przychody z praktyk"}, {"absolwenckich oraz staży uczniowskich", 0, ""}},
     1},
    {990, 0, nullptr, 55, 25, {{"W poz.", 1, " wpisz przychody z zasiłku"}, {"macierzyńskiego", 0, ""}}, 1},
    {1070, 1150, "6.", 40, 40, {{"RAZEM", 0, ""}, {"Wpisz sumę kwot z wierszy od 1 do 5.", 0, ""}}, 4},
};

QString tekst(const char *t)
{
    return QString::fromUtf8(t);
}

} // namespace

void RYSUJPIT37_SEKCJAD(Formularz &s, int osoba, int &pozycja, double &y)
{
    const double H = y;
    s.Linia({165, H}, {1930, H});
    s.Tekst({175, H - 60}, 1700, 56,
            Value(osoba == 1 ? QStringLiteral("E.1. Dochody/straty podatnika")
                             : QStringLiteral("E.2. Dochody/straty małżonka")));

    for (const Kolumna &k : kKolumny) {
        s.Prost({double(k.od), H - 140}, {double(k.od + k.szerokosc), H - 70});
        const double szer = k.szerokoscNaglowka;
        if (!k.naglowek[1]) {
            s.Tekst({double(k.od), H - 115}, szer, 36, Value(tekst(k.naglowek[0])), false, true);
        } else {
            s.Tekst({double(k.od), H - 100}, szer, 36, Value(tekst(k.naglowek[0])), false, true);
            s.Tekst({double(k.od), H - 122}, szer, 36, Value(tekst(k.naglowek[1])), false, true);
        }
        if (k.jednostka)
            s.Tekst({double(k.od), H - 140}, 230, 36, Value(tekst(k.jednostka)), true);
    }
    const char litery[] = "abcdef";
    for (int i = 0; i < 6; ++i) {
        const Kolumna &k = kKolumny[i];
        s.Prost({double(k.od), H - 165}, {double(k.od + k.szerokosc), H - 140});
        s.Tekst({double(k.od), H - 167}, k.szerokosc, 36, Value(QString(QLatin1Char(litery[i]))), false,
                true);
    }

    int pudelko = 0;
    for (const Pas &p : kPasy) {
        const double gora = H - p.gora;
        if (p.komorka)
            s.Prost({165, H - p.komorka}, {680, gora});
        if (p.numer)
            s.Tekst({180, gora - p.pierwsza}, 415, 36, Value(tekst(p.numer)));
        for (int l = 0; l < 4 && p.linie[l].przed; ++l) {
            const WierszTekstu &li = p.linie[l];
            QString t = tekst(li.przed);
            // A sub-row names its boxes by the positions they are about to get.
            if (li.pozycja)
                t += QString::number(pozycja + li.pozycja - 1);
            t += tekst(li.po);
            s.Tekst({205, gora - p.pierwsza - p.krok * l}, 465, 36, Value(t));
        }
        for (int i = 0; i < p.pudelek; ++i, ++pudelko) {
            const Pudelko &b = kPudelka[pudelko];
            s.FPole({double(kKolumny[b.kolumna].od), H - b.dol}, {250, double(b.wysokosc)},
                    QString::number(pozycja++) + QLatin1Char('.'));
        }
    }
    y = H - kWysokoscTabeli;
}

void ZROBPIT37_SEKCJAD(Formularz &s, int, bool edycja, int &pole, double &y)
{
    const double H = y;
    for (const Pudelko &b : kPudelka) {
        const int x = kKolumny[b.kolumna].od;
        sekcje::wstaw(s, pole,
                      std::make_shared<CPole>(QPoint(x + 20, qRound(H - b.wartosc)), QSize(210, 50),
                                              QPoint(x + 10, qRound(H - b.obszar)),
                                              QSize(230, b.obszarWysokosc), QString(), b.typ, Decimal(-1),
                                              false, b.wpisywane && edycja, 0));
    }
    y = H - kWysokoscTabeli;
}

} // namespace kl
