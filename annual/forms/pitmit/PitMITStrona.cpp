/*
 * Builds the single PIT/MIT page in two separate passes: ZROBPITMIT places the 31 entry fields,
 * RYSUJPITMIT draws the captions and boxes behind them, and ZMIANAPITMIT answers an edit. The
 * passes share no running state; each starts at y 2735 and steps down on its own, so a height
 * changed in one has to be changed in the other. Fields take their numbers from the running n, and
 * that order has to match the DodajPole calls of INICJALIZUJFORMULARZDANEPITMIT, which tie each
 * position to a field number.
 */
#include "annual/forms/pitmit/PitMITStrona.h"

#include "annual/engine/StanFormularzy.h"
#include "annual/engine/sections/PolaIRysunekStrony.h"
#include "annual/engine/sections/SekcjeIdentyfikacja.h"
#include "annual/engine/sections/SekcjeNipPesel.h"
#include "annual/engine/sections/SekcjeStrony.h"
#include "annual/forms/pitmit/PitMIT.h"

namespace kl {

namespace {

using sekcje::dodajPole;
using sekcje::linia;
using sekcje::tekst;

constexpr int kStrona = 1;
constexpr int kWydanie = 2;

const QString &kodFormularza()
{
    static const QString kod = QStringLiteral("PIT/MIT");
    return kod;
}

// Part C: a label column and six month columns of 230 from x 550.
constexpr double kEtykieta = 235;
constexpr double kMiesiace = 550;
constexpr double kKolumna = 230;

// Left edge of month column c, counted from 1: column 1 gives 550, column 6 gives 550 + 230 * 5 =
// 1700 and so ends at the form's right edge, 1930. Fields and drawn boxes both take x from here
// and move together.
double kolumnaMiesiaca(int c)
{
    return kMiesiace + kKolumna * (c - 1);
}

// A position box captioned with its number and its text.
void ramka(Formularz &s, double x, double y, double szer, int &nr, const QString &opis)
{
    // y is the lower edge of the box. The number is printed and then stepped, so boxes have to be
    // drawn in the order of their positions.
    s.FPole({x, y}, {szer, 80}, QString::number(nr++) + opis);
}

// One half of part C, its top at y: the months' numerals over the boxes of
// their tax base.
void polowaCzesciC(Formularz &s, double y, int &nr, int polowa)
{
    static const char *const rzymskie[] = {"I",   "II",   "III", "IV", "V",  "VI",
                                           "VII", "VIII", "IX",  "X",  "XI", "XII"};
    const double szerEtykiety = kMiesiace - kEtykieta;
    s.Prost({kEtykieta, y - 30}, {kMiesiace, y});
    tekst(s, kEtykieta, y - 30, szerEtykiety, 36, QStringLiteral("Miesiące"), false, true);
    s.Prost({kEtykieta, y - 110}, {kMiesiace, y - 30});
    tekst(s, kEtykieta, y - 70, szerEtykiety, 36, QStringLiteral("Podstawa"), false, true);
    tekst(s, kEtykieta, y - 100, szerEtykiety, 36, QStringLiteral("opodatkowania"), false, true);
    for (int c = 1; c <= 6; ++c) {
        const double x = kolumnaMiesiaca(c);
        s.Prost({x, y - 30}, {x + kKolumna, y});
        // Half 2, column 1 picks index 6 * (2 - 1) + 1 - 1 = 6, which is VII; polowa has to be 1
        // or 2 to stay inside the twelve numerals.
        tekst(s, x, y - 30, kKolumna, 36, QString::fromLatin1(rzymskie[6 * (polowa - 1) + c - 1]), false,
              true);
        s.FPole({x, y - 110}, {kKolumna, 80}, QString::number(nr++) + QStringLiteral("."));
    }
}

} // namespace

std::shared_ptr<Formularz> ZROBPITMIT(KLGrupaZakladek *Z, ZakladkaFormularza *Zz)
{
    auto f = sekcje::nowaStrona(pitmit::LiczbaPol, Z, Zz, [](Formularz &strona) { RYSUJPITMIT(strona); });
    Formularz &s = *f;
    double y = 2735;
    int n = 1;
    FORMULARZDODAJPOLADANYCHNIPPESEL_1(s, y, n);
    // Back to the top, since the office band starts at the same height as the identifier. The
    // identifier has used fields 1 to 3, so n is 4 here.
    y = 2735;
    // The document number stands in the dark office band with no colour
    // of its own.
    dodajPole(s, n, {1275, int(y) - 75}, {415, 50}, {0, 0}, {0, 0}, -1, 100, false, false).kolorTla.reset();
    // 2635 less three title lines of 50 is 2485, the top of the year boxes. A field lies 5 above
    // the lower edge of its box: 2485 - 75 = 2410, against a box drawn at 2405.
    y = 2635 - 3 * 50;
    const int yRoku = int(y) - 75;
    dodajPole(s, n, {1040, yRoku}, {260, 50}, {930, yRoku}, {380, 50}, 1, 4, true, false);
    dodajPole(s, n, {1780, yRoku}, {130, 50}, {1390, yRoku}, {530, 50}, 0, 2, true, true);
    // The steps RYSUJPITMIT takes down to the first box of part A: boxes 80, gap 10, note 30,
    // separator 10, heading 60. They bring y from 2485 to 2295.
    y -= 80 + 10 + 30 + 10 + 60;
    FORMULARZDODAJPOLADANYCHIDENTYFIKACYJNYCHKROTKO(s, y, n);
    y -= 10 + 60;
    for (int r = 1; r <= pitmit::WierszeB; ++r)
        DODAJPOLAPITMIT_INFO(s, y, n);
    y -= 50 + 20;
    for (int polowa = 1; polowa <= 2; ++polowa) {
        const int yy = int(y) - 105;
        for (int c = 1; c <= 6; ++c) {
            const int x = int(kolumnaMiesiaca(c));
            dodajPole(s, n, {x + 20, yy}, {190, 50}, {x + 10, yy}, {210, 50}, 1, -1, false, true);
        }
        y -= 110;
    }
    sekcje::ustawZmiane(s, ZMIANAPITMIT);
    return f;
}

// Uses up 135 of y, 55 for the row's heading and 80 for its boxes, exactly as RYSUJPITMIT_INFO
// does, so that row 5 still meets its frame. The name comes before the number: row r holds fields
// 8 + 2r and 9 + 2r, which makes 10 and 11 for row 1.
void DODAJPOLAPITMIT_INFO(Formularz &s, double &y, int &n)
{
    y -= 55;
    const int yy = int(y) - 75;
    dodajPole(s, n, {255, yy}, {1255, 50}, {245, yy}, {1275, 50}, 0, 400, false, true);
    dodajPole(s, n, {1550, yy}, {360, 50}, {1540, yy}, {380, 50}, 1, -1, false, true);
    y -= 80;
}

void RYSUJPITMIT_INFO(Formularz &s, double &y, int &nr, int r)
{
    linia(s, y);
    // Rows repeat positions 9 and 10 and differ only by sub-field, so the count starts over here.
    // After the last row nr is 11, where part C carries on.
    nr = 9;
    const QString wiersz = QString::number(r);
    tekst(s, 175, y - 55, 1745, 56,
          QStringLiteral("B.") + wiersz +
              QStringLiteral(". OKREŚLENIE ŚRODKA TRWAŁEGO / ŚRODKÓW TRWAŁYCH (") + wiersz +
              QStringLiteral(")"));
    y -= 55;
    ramka(s, 235, y - 80, 1295, nr, QStringLiteral(". Nazwa środka trwałego / środków trwałych"));
    ramka(s, 1530, y - 80, 400, nr, QStringLiteral(". Liczba"));
    y -= 80;
}

void RYSUJPITMIT(Formularz &s)
{
    const StanFormularzy &st = stanFormularzy();
    ZAZAZA(s);
    double y = 2735;
    int nr = 1;
    FORMULARZWYSWIETLNIPPESEL_1(s, y, nr);
    y = 2735;

    // The office band: document number and status.
    s.ProstR({1265, 2655}, {1930, 2735}, st.FormCiemny);
    // Positions 2 and 3. The status uses up a position number but has no field, so nr here and n
    // in ZROBPITMIT do not run in step.
    tekst(s, 1275, 2705, 0, 36, QString::number(nr++) + QStringLiteral(". Nr dokumentu"));
    s.Linia({1701, 2655}, {1701, 2735});
    tekst(s, 1711, 2705, 0, 36, QString::number(nr++) + QStringLiteral(". Status"));
    tekst(s, 175, 2580, 0, 70, kodFormularza());

    y = 2635;
    for (const QString &t :
         {QStringLiteral("INFORMACJA O ŚRODKACH TRWAŁYCH ORAZ PODSTAWIE OPODATKOWANIA"),
          QStringLiteral("SKŁADANA PRZEZ PODATNIKA OBOWIĄZANEGO DO ZAPŁATY PODATKU, O KTÓRYM"),
          QStringLiteral("MOWA W ART. 30G USTAWY")}) {
        tekst(s, 320, y - 60, 1490, 60, t, false, true);
        y -= 50;
    }
    tekst(s, 320, y - 60, 580, 60, QStringLiteral("za rok podatkowy"), true);
    y -= 80;
    ramka(s, 920, y, 400, nr, QStringLiteral(". Rok"));
    ramka(s, 1380, y, 550, nr, QStringLiteral(". Łączna liczba składanych załączników PIT/MIT"));
    // The shading starts here, at 2405 - 10 = 2395, but ends at a fixed 1180. More rows or taller
    // ones in parts B and C would need that number moved as well.
    y -= 10;

    // The body's shading ends at the foot of part C; the notes stand on white.
    s.ProstR({165, 1180}, {1930, y}, st.FormSzary);
    tekst(s, 175, y - 30, 1745, 36,
          QStringLiteral("Załącznik do zeznań: PIT-36, PIT-36S, PIT-36L i PIT-36LS."));
    y -= 30;

    FORMULARZWYSWIETLSEPARATORSEKCJI(s, y);
    tekst(s, 175, y - 60, 1745, 56, QStringLiteral("A. DANE IDENTYFIKACYJNE PODATNIKA"));
    y -= 60;
    FORMULARZWYSWIETLDANEIDENTYFIKACYJNEKROTKO(s, y, nr);

    FORMULARZWYSWIETLSEPARATORSEKCJI(s, y);
    tekst(s, 175, y - 60, 1745, 56, QStringLiteral("B. DANE DOTYCZĄCE ŚRODKÓW TRWAŁYCH 1)"));
    y -= 60;
    linia(s, y);
    for (int r = 1; r <= pitmit::WierszeB; ++r)
        RYSUJPITMIT_INFO(s, y, nr, r);

    FORMULARZWYSWIETLSEPARATORSEKCJI(s, y);
    tekst(s, 175, y - 60, 1745, 56, QStringLiteral("C. PODSTAWA OPODATKOWANIA 2)"));
    y -= 60;
    for (int polowa = 1; polowa <= 2; ++polowa) {
        polowaCzesciC(s, y, nr, polowa);
        y -= 110;
    }

    y -= 40;
    tekst(s, 165, y - 30, 1765, 36, QStringLiteral("Objaśnienia"), false, true);
    y -= 25 + 10 + 30;
    // Holds y by reference, so each line moves the next one down by 30. An empty mark leaves the
    // left column blank, which lets note 1 run on to a second line.
    const auto objasnienie = [&](const QString &znak, const QString &t) {
        if (!znak.isEmpty())
            tekst(s, 165, y - 30, 1720, 36, znak);
        tekst(s, 200, y - 30, 1720, 36, t);
        y -= 30;
    };
    objasnienie(
        QStringLiteral("1)"),
        QStringLiteral("W sytuacji gdy podatnik uzyskuje przychody z więcej niż jednego środka trwałego o "
                       "tym samym symbolu Klasyfikacji Środków Trwałych,"));
    objasnienie(QString(), QStringLiteral("może je wykazać w jednym wierszu."));
    objasnienie(QStringLiteral("2)"), QStringLiteral("Jeżeli podatnik składa więcej niż jeden załącznik "
                                                     "PIT/MIT, część C wypełnia na jednym załączniku."));

    NUMERSTRONY(s, kodFormularza(), kWydanie, kStrona, 1);
}

void ZMIANAPITMIT(std::optional<int> strona, int pole, const Value &, bool wymus)
{
    if (!sekcje::przyjmijZmiane(kStrona, strona, pole, wymus))
        return;
    // UZUPELNIJPITMIT calls this even when there is no page, so an empty list or a null page has
    // to end here, before the dereference below.
    auto &f = F();
    if (f.empty() || !f.front())
        return;
    // The identifier's choice shows the NIP or the PESEL comb in the one box.
    ZMIANAFORMULARZNIPPESEL_1(*f.front(), pole);
    sekcje::przerysujStrone(kStrona, pole, wymus);
}

} // namespace kl
