/*
 * Builds and draws the two pages of the DSF-1. Building places numbered entry fields, and drawing
 * prints the boxes, captions and texts around them; both use fixed coordinates in which y falls
 * down the page, so a moved box needs its field moved by the same amount. Two running counters
 * hold the parts together: n numbers the fields and nr the printed positions. The shared section
 * calls advance them, so the order of calls fixes the numbering. Changes on either page end in
 * zmiana, which passes them to the common page handling.
 */
#include "annual/forms/dsf1/Dsf1Strony.h"

#include "annual/engine/CPole.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/sections/PolaIRysunekStrony.h"
#include "annual/engine/sections/SekcjeIdentyfikacja.h"
#include "annual/engine/sections/SekcjeMiejsceICel.h"
#include "annual/engine/sections/SekcjeNipPesel.h"
#include "annual/engine/sections/SekcjeStrony.h"

namespace kl {

namespace {

const QString kKod = QStringLiteral("DSF-1");

// The first point and size place the entry, the second pair its active area: the year is 260 wide
// in an area of 380. The office-use fields pass a zero area. The content is left unset unless
// tresc is given.
std::shared_ptr<CPole> pole(QPoint wpis, QSize rozmiar, QPoint aktywny, QSize aktywnyRozmiar, int typ, int dl,
                            bool pola, bool edycja, std::optional<QString> tresc = {})
{
    return std::make_shared<CPole>(wpis, rozmiar, aktywny, aktywnyRozmiar, std::move(tresc), typ, Decimal(dl),
                                   pola, edycja, 0);
}

// Returns the caption and moves the counter on: with nr at 2 the text ". Nr dokumentu" gives "2.
// Nr dokumentu" and leaves 3. A call left out or swapped shifts the later numbers.
QString numer(int &nr, const QString &tekst)
{
    return QString::number(nr++) + tekst;
}

// A null line prints nothing but keeps its place, so in row 23 the instruction stays on the third
// line.
struct WierszC {
    int numer;
    const char *linie[3];
};

// Section C: the row's number and up to three lines of its description.
const WierszC kWierszeC[] = {
    {20,
     {"Łączne dochody",
      "Należy wpisać sumę dochodów podlegających opodatkowaniu na zasadach określonych w art. 27 ust. 1, 9",
      "i 9a, art. 30b art. 30c i art. 30f ustawy 5)."}},
    {21,
     {"Składki na ubezpieczenie społeczne, o których mowa w art. 26 ust. 1 pkt 2 i 2a ustawy, oraz składki",
      "na ubezpieczenie zdrowotne, o których mowa w art. 30c ust. 2 pkt 2 ustawy",
      "Należy wykazać kwotę składek podlegających odliczeniu od dochodów, o których mowa w poz. 20."}},
    {22, {"Kwoty, o których mowa w art. 30f ust. 5 ustawy", nullptr, nullptr}},
    {23,
     {"Dochody po pomniejszeniach", nullptr, "Od kwoty z poz. 20 należy odjąć sumę kwot z poz. 21 i 22."}},
    {24,
     {"Podstawa obliczenia daniny solidarnościowej (po zaokrągleniu do pełnych złotych)", nullptr,
      "Od kwoty z poz. 23 należy odjąć 1 000 000 zł"}},
    {25, {"Danina solidarnościowa", nullptr, "4% kwoty z poz. 24."}},
    {26, {"Podatek zapłacony za granicą (przeliczony na złote)", nullptr, nullptr}},
    {27,
     {"Należna danina solidarnościowa - DO ZAPŁATY (po zaokrągleniu do pełnych złotych)", nullptr,
      "Od kwoty z poz. 25 należy odjąć kwotę z poz. 26. Jeżeli różnica jest liczbą ujemną, należy wpisać "
      "0."}},
};

// Which of fields 23 to 30 take typing: the entered rows 20, 21, 22 and 26.
constexpr bool kWpisywane[8] = {true, true, true, false, false, false, true, false};

// Common to both pages. The identifier section of page 1 reacts first, even to field 0 or below;
// such a number then stops here, as it names no field to take over.
void zmiana(int nrStrony, std::optional<int> strona, int nPole, bool wymus)
{
    auto &f = F();
    if (nrStrony == 1 && !f.empty() && f[0])
        ZMIANAFORMULARZNIPPESEL_1(*f[0], nPole);
    if (nPole <= 0)
        return;
    sekcje::zmianaStrony(nrStrony, strona, nPole, wymus);
}

} // namespace

std::shared_ptr<Formularz> ZROBDSF1(KLGrupaZakladek *Z, ZakladkaFormularza *Zz)
{
    // 31 is the number of fields on the page and must equal the fields added below, which in turn
    // follow the page fields counted in INICJALIZUJFORMULARZDANEDSF1.
    auto f = sekcje::nowaStrona(31, Z, Zz, [](Formularz &s) { RYSUJDSF1(s); });
    // The hook drops the two shell arguments and leaves wymus false; a forced change has to call
    // ZMIANADSF1 directly, as the filling does.
    f->Zmiana = [](std::optional<int> s, int n, KLGrupaZakladek *, ZakladkaFormularza *) {
        ZMIANADSF1(s, n);
    };
    double y = 2735;
    int n = 1;
    FORMULARZDODAJPOLADANYCHNIPPESEL(*f, y, n, true, 1, QStringLiteral("składającego 1)"));
    y = 2735;
    // The office-use fields paint no background over the shaded boxes.
    for (const auto &[x, szer] : {std::pair{1275, 415}, std::pair{1710, 200}}) {
        // Fields 4 and 5. Pole counts from 0 and field numbers from 1, hence n - 1.
        f->Pole[std::size_t(n - 1)] = pole({x, 2660}, {szer, 50}, {0, 0}, {0, 0}, -1, 100, false, false);
        f->Pole[std::size_t(n++ - 1)]->kolorTla.reset();
    }
    // Field 6, the year: shown but closed to typing, since the computation sets it from the
    // profile year.
    f->Pole[std::size_t(n++ - 1)] = pole({1070, 2395}, {260, 50}, {960, 2395}, {380, 50}, 1, 4, true, false);
    // Section A takes fields 7 to 10, then the filer's data take 11 to 22 before the amounts
    // begin.
    y = 2120;
    FORMULARZDODAJPOLADANYCHMIEJSCEICELSKLADANIA(*f, y, n, kKod);
    y -= 15;
    FORMULARZDODAJPOLADANYCHIDENTYFIKACYJNYCH(*f, y, n, kKod);
    y -= 70;
    // Fields 23 to 30 sit in the boxes of rows 20 to 27, so the step of 80 equals the row height
    // in RYSUJDSF1. The index picks the typing flag: i = 6 is field 29, position 26, which is
    // entered.
    for (int i = 0; i < 8; ++i, y -= 80)
        f->Pole[std::size_t(n++ - 1)] =
            pole({1450, int(y - 75)}, {460, 50}, {1440, int(y - 75)}, {480, 50}, 3, -1, false, kWpisywane[i]);
    // Field 31 is position 29, the representative's name. Position 28 gets no field, only a drawn
    // box.
    f->Pole[std::size_t(n++ - 1)] =
        pole({1060, 625}, {850, 50}, {1050, 625}, {870, 120}, 0, 400, false, true);
    return f;
}

std::shared_ptr<Formularz> ZROBDSF1_2(KLGrupaZakladek *Z, ZakladkaFormularza *Zz)
{
    auto f = sekcje::nowaStrona(0, Z, Zz, [](Formularz &s) { RYSUJDSF1_2(s); });
    f->Zmiana = [](std::optional<int> s, int n, KLGrupaZakladek *, ZakladkaFormularza *) {
        ZMIANADSF1_2(s, n);
    };
    return f;
}

void RYSUJDSF1(Formularz &s)
{
    const StanFormularzy &st = stanFormularzy();
    // By section C the counter has to stand at 20, as the texts there refer to positions 20 to 26
    // by number.
    int nr = 1;
    double y = 2735;
    ZAZAZA(s);
    FORMULARZWYSWIETLNIPPESEL_1(s, y, nr);
    // The shaded box spans both office-use fields; the line at 1701 falls in the gap between field
    // 4, ending at 1690, and field 5, starting at 1710.
    s.ProstR({1265, 2655}, {1930, 2735}, st.FormCiemny);
    s.Tekst({1275, 2705}, 0, 36, Value(numer(nr, QStringLiteral(". Nr dokumentu"))));
    s.Linia({1701, 2655}, {1701, 2735});
    s.Tekst({1711, 2705}, 0, 36, Value(numer(nr, QStringLiteral(". Status"))));
    s.Tekst({175, 2590}, 0, 70, Value(kKod));
    s.Tekst({1050, 2520}, 0, 50, Value(QStringLiteral("DEKLARACJA O WYSOKOŚCI DANINY SOLIDARNOŚCIOWEJ")),
            false, true);
    s.Tekst({0, 2430}, 940, 50, Value(QStringLiteral("do zapłaty w roku kalendarzowym")), true);
    s.FPole({950, 2390}, {400, 80}, numer(nr, QStringLiteral(". Rok 2)")));
    // The grey panel comes before the texts and boxes that lie on it; painted later, it would
    // cover them.
    s.ProstR({165, 540}, {1930, 2350}, st.FormSzary);
    s.Linia({165, 2350}, {1930, 2350});
    // Label and text share one line: the label's 225 units from 175 end at 400, where the text
    // begins.
    const auto para = [&s](double yy, const QString &a, const QString &b) {
        s.Tekst({175, yy}, 225, 36, Value(a));
        s.Tekst({400, yy}, 1530, 36, Value(b));
    };
    para(2310, QStringLiteral("Podstawa prawna:"),
         QStringLiteral(
             "Art. 30h ust. 4 ustawy z dnia 26 lipca 1991 r. o podatku dochodowym od osób fizycznych "
             "(Dz. U. z 2021 r. poz 1128, z późn. zm.),"));
    s.Tekst({400, 2280}, 1530, 36, Value(QStringLiteral("zwanej dalej \"ustawą\".")));
    para(2250, QStringLiteral("Składający:"),
         QStringLiteral("Osoba fizyczna, o której mowa w art. 30h ust. 1 ustawy."));
    para(2220, QStringLiteral("Termin składania:"),
         QStringLiteral("Do 30 kwietnia roku kalendarzowego wskazanego w poz. 4.."));
    para(2190, QStringLiteral("Miejsce składania:"),
         QStringLiteral("Urząd skarbowy, o którym mowa w art. 45 ust. 1b albo 1c ustawy."));
    y = 2190;
    FORMULARZWYSWIETLSEPARATORSEKCJI(s, y);
    FORMULARZWYSWIETLMIEJSCEICELZLOZENIA(s, y, nr, QStringLiteral("A"), kKod);
    FORMULARZWYSWIETLSEPARATORSEKCJI(s, y);
    s.Tekst({175, 1800}, 1745, 56,
            Value(QStringLiteral("B. DANE IDENTYFIKACYJNE I AKTUALNY ADRES ZAMIESZKANIA SKŁADAJĄCEGO")));
    y = 1800;
    FORMULARZWYSWIETLDANEIDENTYFIKACYJNE(s, y, nr);
    FORMULARZWYSWIETLSEPARATORSEKCJI(s, y);
    s.Tekst({175, 1410}, 1745, 56, Value(QStringLiteral("C. OBLICZENIE WYSOKOŚCI DANINY SOLIDARNOŚCIOWEJ")));
    double T = 1410;
    // A row takes 80 units, so T goes from 1410 to 770 in eight rows, the height from which the
    // next section is drawn below. A row added here needs that value, the fields in ZROBDSF1 and
    // the positions in the data changed too.
    for (const WierszC &w : kWierszeC) {
        s.Prost({235, T - 80}, {1430, T});
        for (int l = 0; l < 3; ++l)
            if (w.linie[l])
                s.Tekst({245, T - 30 - 25 * l}, 1175, 36, Value(QString::fromUtf8(w.linie[l])));
        s.FPole({1430, T - 80}, {500, 80}, numer(nr, QStringLiteral(".")));
        T -= 80;
    }
    y = 770;
    FORMULARZWYSWIETLSEPARATORSEKCJI(s, y);
    s.Tekst({175, 705}, 1745, 56,
            Value(QStringLiteral("D. PODPIS SKŁADAJĄCEGO / OSOBY REPREZENTUJĄCEJ SKŁADAJĄCEGO")));
    s.FPole({235, 540}, {800, 160}, numer(nr, QStringLiteral(". Podpis składającego")));
    s.FPole({1035, 540}, {895, 160},
            numer(nr, QStringLiteral(". Imię i nazwisko oraz podpis osoby reprezentującej składającego")));
    NUMERSTRONY(s, kKod, 2, 1, 2);
}

void RYSUJDSF1_2(Formularz &s)
{
    ZAZAZA(s);
    const auto naglowek = [&s](double y, const char *t) {
        s.Tekst({165, y}, 1765, 36, Value(QString::fromUtf8(t)), false, true);
    };
    // A null znak marks the continuation of a note, indented to 200 like the text after its sign.
    // Lines are placed 30 apart by hand, so an added line means lowering those after it.
    const auto przypis = [&s](double y, const char *znak, const char *t) {
        if (znak)
            s.Tekst({165, y}, 1720, 36, Value(QString::fromUtf8(znak)));
        s.Tekst({200, y}, 1720, 36, Value(QString::fromUtf8(t)));
    };
    const auto wiersz = [&s](double y, const char *t) {
        s.Tekst({165, y}, 1765, 36, Value(QString::fromUtf8(t)));
    };
    naglowek(2695, "Objaśnienia");
    przypis(2640, "1)", "Niepotrzebne skreślić.");
    przypis(2610, "2)",
            "Należy wpisać rok, w którym z 30 kwietnia upływa termin zapłaty daniny solidarnościowej "
            "obliczonej od "
            "dochodów podlegających wykazaniu w zeznaniach: ");
    przypis(2580, nullptr,
            "PIT-36, PIT-36L, PIT-37, PIT-38, PIT-CFC oraz w rocznym obliczeniu podatku PIT-40A, dla których "
            "termin "
            "złożenia upływa w okresie od 1 maja roku");
    przypis(2550, nullptr, "poprzedzającego rok wskazany w poz. 4 do 30 kwietnia roku wskazanego w poz. 4.");
    przypis(
        2520, "3)",
        "Ilekroć jest mowa o Ordynacji podatkowej, oznacza to ustawę z dnia 29 sierpnia 1997 r. - Ordynacja "
        "podatkowa (Dz. U. z 2021 r. poz. 1540, z późn. zm.).");
    przypis(2490, "4)",
            "W przypadku zaznaczenia w poz. 7 kwadratu nr 2 korektę składa się wraz z uzasadnieniem przyczyn "
            "korekty.");
    przypis(2460, "5)",
            "W sumie dochodów uwzględnia się dochody podlegające wykazaniu w zeznaniach: PIT-36, PIT-36L, "
            "PIT-37, "
            "PIT-38, PIT-CFC oraz w rocznym obliczeniu podatku");
    przypis(2430, nullptr,
            "PIT-40A, których termin złożenia upływa w okresie od 1 maja roku poprzedzającego rok wskazany w "
            "poz. 4 do "
            "30 kwietnia roku wskazanego w poz. 4.");
    przypis(2400, nullptr,
            "Dochody z rocznego obliczenia podatku PIT-40A uwzględnia się, jeżeli podatek wynikający z tego "
            "rozliczenia jest podatkiem należnym, o którym mowa w art. 34");
    przypis(2370, nullptr, "ust. 9 ustawy.");
    naglowek(2325, "Pouczenia");
    wiersz(
        2270,
        "W przypadku niewpłacenia w obowiązującym terminie kwoty z poz. \"Należna danina solidarnościowa - "
        "DO ZAPŁATY\" lub wpłacenia jej w niepełnej wysokości");
    wiersz(
        2240,
        "niniejsza deklaracja stanowi podstawę do wystawienia tytułu wykonawczego, zgodnie z art. 3a § 1 pkt "
        "9 ustawy z dnia 17 czerwca 1966 r. o postępowaniu");
    wiersz(2210, "egzekucyjnym w administracji (Dz. U. z 2022 r. poz. 479, z późn. zm.).");
    wiersz(2180, "Za podanie nieprawdy lub zatajenie prawdy i przez to narażenie daniny solidarnościowej na "
                 "uszczuplenie grozi odpowiedzialność przewidziana w Kodeksie");
    wiersz(2150, "karnym skarbowym.");
    NUMERSTRONY(s, kKod, 2, 2, 2);
}

void ZMIANADSF1(std::optional<int> strona, int pole, const Value &, bool wymus)
{
    zmiana(1, strona, pole, wymus);
}

void ZMIANADSF1_2(std::optional<int> strona, int pole, const Value &, bool wymus)
{
    zmiana(2, strona, pole, wymus);
}

} // namespace kl
