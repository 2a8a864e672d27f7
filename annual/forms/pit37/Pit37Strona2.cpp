// Page 2 of PIT-37 (30): section D, the reliefs (D.1) and the revenue they cover
// (D.2), then the heading of section E and the taxpayer's income table E.1.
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

const QString kKod = QStringLiteral("PIT-37");
constexpr int kWydanie = 30;
constexpr int kStrona = 2;

// Where page 2's boxes start, by edition: its field slots, whether section D has
// the total row, and the running heights of the first relief row, the first
// revenue row and the income table. The first entry is this program's; the
// second is the older edition (29) of the 2022 program, kept as its data.
struct WydanieStrony2 {
    int wydanie;
    int polaStrony;
    bool wierszRazem;
    double ulgi;
    double przychody;
    double tabela;
};
constexpr WydanieStrony2 kWydania[] = {
    {30, 53, true, 2558, 2160, 1630},
    {29, 51, false, 2348, 1950, 1560},
};
constexpr const WydanieStrony2 &kBiezace = kWydania[0];
static_assert(kBiezace.polaStrony == pit37::PolaStron[kStrona - 1]);

// The printed boxes of the two persons' columns; every area of the spouse's
// box lies this much right of the taxpayer's.
constexpr double kPodatnik = 1430;
constexpr double kMalzonek = 1680;
constexpr int kPrzesuniecie = 250;

const char *const kUlgi[4] = {
    "Ulga dla młodych (art. 21 ust. 1 pkt 148 ustawy)",
    "Ulga na powrót (art. 21 ust. 1 pkt 152 ustawy)",
    "Ulga dla rodzin 4+ (art. 21 ust. 1 pkt 153 ustawy)",
    "Ulga dla pracujących seniorów (art. 21 ust. 1 pkt 154 ustawy)",
};

const char *const kPrzychody[4] = {
    "1. Przychody z pracy na etacie (art. 12 ust. 1 ustawy) 4)",
    "2. Przychody z umów zlecenia (art. 13 pkt 8 ustawy)",
    "3. Przychody z praktyk absolwenckich i staży uczniowskich (art. 20 ust. 1 ustawy)",
    "4. Przychody z zasiłku macierzyńskiego (art. 20 ust. 1 ustawy)",
};

const char *const kRazem[5] = {
    "5. RAZEM",
    "Wpisz sumę kwot z wierszy od 1 do 4.",
    "Suma wykazanych przychodów nie może przekroczyć 85 528 zł. Limit ten przysługuje odrębnie podatnikowi i",
    "małżonkowi oraz dotyczy również przychodów z pozarolniczej działalności gospodarczej, które korzystają "
    "z",
    "tych ulg, choć nie są wykazywane w tym zeznaniu.",
};

QString tekst(const char *t)
{
    return QString::fromUtf8(t);
}

// The taxpayer's box, then the spouse's one column to the right.
void paraPol(Formularz &f, int &n, QPoint wpis, QSize rozmiar, QPoint aktywny, QSize aktywnyRozmiar, int typ,
             bool podatnik, bool malzonek)
{
    const QPoint obok(kPrzesuniecie, 0);
    sekcje::wstaw(f, n,
                  std::make_shared<CPole>(wpis, rozmiar, aktywny, aktywnyRozmiar, QString(), typ, Decimal(-1),
                                          false, podatnik, 0));
    sekcje::wstaw(f, n,
                  std::make_shared<CPole>(wpis + obok, rozmiar, aktywny + obok, aktywnyRozmiar, QString(),
                                          typ, Decimal(-1), false, malzonek, 0));
}

// A row's label frame and the two persons' printed boxes, numbered from the
// counter.
void wierszPar(Formularz &s, double y, double wysokosc, int &nr)
{
    s.Prost({165, y - wysokosc}, {kPodatnik, y});
    for (const double x : {kPodatnik, kMalzonek})
        s.FPole({x, y - wysokosc}, {250, wysokosc}, QString::number(nr++) + QLatin1Char('.'));
}

// The heading band of D.1 and D.2: its title and the persons' captions.
void pasNaglowka(Formularz &s, double y, const QString &tytul)
{
    s.Prost({165, y - 75}, {kPodatnik, y});
    s.Prost({kPodatnik, y - 75}, {kMalzonek, y});
    s.Prost({kMalzonek, y - 75}, {1930, y});
    s.Tekst({175, y - 60}, 1195, 46, Value(tytul));
    s.Tekst({kPodatnik, y - 50}, 250, 36, Value(QStringLiteral("podatnik")), false, true);
    s.Tekst({kMalzonek, y - 50}, 250, 36, Value(QStringLiteral("małżonek")), false, true);
}

} // namespace

std::shared_ptr<Formularz> ZROBPIT37_2(KLGrupaZakladek *Z, ZakladkaFormularza *Zz, bool wspolnie)
{
    auto f = pit37::nowaStrona(kStrona, Z, Zz, [](Formularz &s) { RYSUJPIT37_2(s); });
    int n = 1;
    double h = kBiezace.ulgi;
    for (int i = 0; i < 4; ++i, h -= 80)
        paraPol(*f, n, {1550, int(h - 55)}, {20, 20}, {1440, int(h - 75)}, {230, 50}, 22, true, wspolnie);
    h = kBiezace.przychody;
    for (int i = 0; i < 4; ++i, h -= 80)
        paraPol(*f, n, {1450, int(h - 75)}, {210, 50}, {1440, int(h - 75)}, {230, 50}, 3, true, wspolnie);
    // The totals are computed: typed into in the expert mode only.
    if (kBiezace.wierszRazem)
        paraPol(*f, n, {1450, int(h - 125)}, {210, 50}, {1440, int(h - 125)}, {230, 100}, 3, false, false);
    h = kBiezace.tabela;
    ZROBPIT37_SEKCJAD(*f, 1, true, n, h);
    f->Zmiana = [](std::optional<int> s, int pole, KLGrupaZakladek *, ZakladkaFormularza *) {
        ZMIANAPIT37_2(s, pole);
    };
    f->NaZmianePola = [](std::optional<int> s, int pole, int opuszczone, KLGrupaZakladek *Zk) {
        NAZMIANEPOLAPIT37(s, pole, opuszczone, Zk);
    };
    return f;
}

void RYSUJPIT37_2(Formularz &s)
{
    int nr = 34;
    double y = 2735;
    s.ProstR({165, 480}, {1930, 2735}, stanFormularzy().FormSzary);
    s.Tekst(
        {175, 2665}, 1700, 56,
        Value(QStringLiteral("D.  Informacja o uldze dla młodych, uldze na powrót, uldze dla rodzin 4+ oraz "
                             "uldze dla pracujących seniorów")));
    y -= 70;
    s.Tekst({225, 2635}, 1705, 36,
            Value(QStringLiteral("W części D.1. zaznacz kwadraty przy ulgach, z których korzystasz. W części "
                                 "D.2. wpisz przychody objęte zaznaczonymi ulgami.")));
    y -= 35;

    pasNaglowka(s, y, QStringLiteral("D.1. Rodzaje ulgi"));
    y -= 75;
    for (int i = 0; i < 4; ++i, y -= 80) {
        wierszPar(s, y, 80, nr);
        s.Tekst({175, y - 30}, 1175, 36, Value(tekst(kUlgi[i])));
        if (i == 2) {
            s.Tekst({175, y - 55}, 1175, 36,
                    Value(QStringLiteral("Jeśli korzystasz z tej ulgi, dołącz do zeznania załącznik PIT/O. W "
                                         "części E załącznika wpisz dane co najmniej")));
            s.Tekst(
                {175, y - 80}, 1175, 36,
                Value(QStringLiteral("czworga dzieci uprawniających do skorzystania z ulgi dla rodzin 4+.")));
        }
    }

    pasNaglowka(s, y, QStringLiteral("D.2. Rodzaj przychodów"));
    for (const double x : {kPodatnik, kMalzonek})
        s.Tekst({x, y - 75}, 230, 36, Value(QStringLiteral("zł,  gr")), true);
    y -= 75;
    for (int i = 0; i < 4; ++i, y -= 80) {
        wierszPar(s, y, 80, nr);
        s.Tekst({175, y - 30}, 1175, 36, Value(tekst(kPrzychody[i])));
    }
    wierszPar(s, y, 130, nr);
    for (int l = 0; l < 5; ++l)
        s.Tekst({175, y - 30 - 25 * l}, 1175, 36, Value(tekst(kRazem[l])));
    y -= 130;

    s.Tekst({175, y - 70}, 1700, 56, Value(QStringLiteral("E. Dochody/straty ze źródeł przychodów")));
    y -= 80;
    RYSUJPIT37_SEKCJAD(s, 1, nr, y);
    NUMERSTRONY(s, kKod, kWydanie, kStrona, 5);
}

void ZMIANAPIT37_2(std::optional<int> strona, int pole, const Value &, bool wymus)
{
    if (pit37::przyjmijZmiane(kStrona, strona, pole, wymus))
        pit37::przerysujStrone(kStrona, pole, wymus);
}

} // namespace kl
