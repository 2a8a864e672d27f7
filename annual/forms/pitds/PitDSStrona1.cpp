/*
 * Lays out page 1 of the PIT/DS attachment twice, as input fields and as the printed background
 * under them. ZROBPITDS creates the page, hands it RYSUJPITDS as its drawing function and adds the
 * fields, while RYSUJPITDS draws frames, headings and captions. For part B both take a row's
 * heights from wierszB(), which depends on the layout chosen by pitds::wydanie4(), so a change
 * there moves fields and boxes together. The header is placed by literal numbers that have to be
 * changed in both functions. Heights grow upwards: a smaller y is lower on the page.
 */
#include "annual/forms/pitds/PitDSStrona.h"
#include "annual/forms/pitds/PitDSStrony.h"

#include "annual/engine/StanFormularzy.h"
#include "annual/engine/sections/SekcjeIdentyfikacja.h"
#include "annual/engine/sections/SekcjeStrony.h"
#include "annual/profile/YearProfile.h"

namespace kl {

namespace {

constexpr int kStrona = 1;

struct Uklad {
    double gornaKrawedzB; // the rule that opens part B and its row 1
    double wysokoscWiersza;
    double poPodtytule; // the drop below the sub-heading n.1
};

// Both layouts end row 1 at the same height, 1855 - 520 = 1335 and 1865 - 530 = 1335. From there
// they drift apart by 10 with each row.
Uklad uklad()
{
    if (pitds::wydanie4())
        return {1855, 520, 50};
    return {1865, 530, 60};
}

// The lower edges of a row's boxes: the address, the kind of production,
// the branch and its size, the amounts.
struct WierszB {
    double y7, y8, y9, y11;
};

// j counts from 1. The drops add up to the row's height, 60 + poPodtytule + 80 + 330, so y11 is
// also the top rule of the next row: with wydanie4() row 1 gives y7 = 1855 - 60 - 50 - 80 = 1665
// and y11 = 1335, where row 2 starts. Changing one of the drops means changing wysokoscWiersza
// too.
WierszB wierszB(int j)
{
    const Uklad u = uklad();
    const double t = u.gornaKrawedzB - u.wysokoscWiersza * (j - 1);
    const double y7 = t - 60 - u.poPodtytule - 80;
    return {y7, y7 - 80, y7 - 160, y7 - 330};
}

} // namespace

std::shared_ptr<Formularz> ZROBPITDS(KLGrupaZakladek *Z, ZakladkaFormularza *Zz)
{
    auto f = pitds::nowaStrona(kStrona, Z, Zz, [](Formularz &s) { RYSUJPITDS(s); });
    Formularz &s = *f;
    int n = 1;
    // The first rectangle, x 185 to 1245, lies 10 inside the second, x 175 to 1255, and both lie
    // inside box 1, which RYSUJPITDS draws from x 165 to 1265.
    pitds::dodajPole(s, n, {185, 2660}, {1060, 50}, {175, 2660}, {1080, 50}, 2, 13, true, true);
    pitds::dodajPole(s, n, {1040, 2320}, {260, 50}, {930, 2320}, {380, 50}, 1, 4, true, false);
    if (pitds::wydanie4())
        pitds::dodajPole(s, n, {1780, 2320}, {130, 50}, {1390, 2320}, {530, 50}, 0, 2, true, true);
    else
        pitds::dodajPole(s, n, {1700, 2320}, {210, 50}, {1690, 2320}, {230, 50}, 1, 2, true, false);
    double y = pitds::wydanie4() ? 2045 : 2055;
    FORMULARZDODAJPOLADANYCHIDENTYFIKACYJNYCHKROTKO(s, y, n);
    // Part B starts at position 7. n is set outright, so the rows do not depend on what the
    // identification block did with it, and it is set once before the loop, not for each row.
    n = 7;
    for (int j = 1; j <= 3; ++j) {
        const WierszB w = wierszB(j);
        // A field stands 5 above the lower edge of its box: in row 1 w.y7 is 1665, so y1 is 1670.
        const int y1 = int(w.y7) + 5, y2 = int(w.y8) + 5, y3 = int(w.y9) + 5, y4 = int(w.y11) + 5;
        // The last three numbers follow from boxes 9 and 10 as RYSUJPITDS draws them: 850 - 40 =
        // 810, 1085 + 20 = 1105 and 845 - 40 = 805.
        pitds::dodajPolaDzialu(s, n, kStrona, y1, y2, y3, 810, 1105, 805);
        pitds::dodajPole(s, n, {255, y4}, {525, 50}, {245, y4}, {545, 50}, 3, -1, false, true);
        pitds::dodajPole(s, n, {820, y4}, {525, 50}, {810, y4}, {545, 50}, 3, -1, false, true);
        pitds::dodajPole(s, n, {1385, y4}, {525, 50}, {1375, y4}, {545, 50}, 7, -1, false, false);
    }
    pitds::ustawZmiane(s, ZMIANAPITDS);
    return f;
}

void RYSUJPITDS(Formularz &s)
{
    using pitds::linia;
    using pitds::ramka;
    using pitds::tekst;
    const bool w4 = pitds::wydanie4();

    ZAZAZA(s);
    s.FPole({165, 2655}, {1100, 80}, QStringLiteral("1. Identyfikator podatkowy NIP podatnika"));
    tekst(s, 175, 2580, 0, 70, QStringLiteral("PIT/DS"));
    const double xTytulu = w4 ? 320 : 175;
    const double szerTytulu = w4 ? 1290 : 1745;
    tekst(s, xTytulu, 2455, szerTytulu, 60, QStringLiteral("INFORMACJA O WYSOKOŚCI DOCHODU (STRATY)"), false,
          true);
    tekst(s, xTytulu, 2395, szerTytulu, 60, QStringLiteral("Z DZIAŁÓW SPECJALNYCH PRODUKCJI ROLNEJ "), false,
          true);
    tekst(s, 320, 2335, 580, w4 ? 60 : 46, QStringLiteral("W ROKU PODATKOWYM"), true);
    s.FPole({920, 2315}, {400, 80}, QStringLiteral("2. Rok"));
    if (w4)
        s.FPole({1380, 2315}, {550, 80}, QStringLiteral("3. Łączna liczba składanych załączników PIT/DS"));
    else
        s.FPole({1680, 2315}, {250, 80}, QStringLiteral("3. Nr załącznika"));

    // The background ends where the third row of part B does: 1855 - 3 * 520 = 295, or 1865 - 3 *
    // 530 = 275. These literals do not follow uklad() by themselves.
    s.ProstR({165, w4 ? 295.0 : 275.0}, {1930, 2305}, stanFormularzy().FormSzary);

    // Each array element is one printed line; literals with no comma between them join into one.
    // Seven lines, 25 apart from 2275, put the last at 2275 - 6 * 25 = 2125, just where part A
    // opens, so an eighth would run into its heading.
    const char *const uwagi[] = {
        "Załącznik do zeznań: PIT-36 i PIT-36L.",
        "Wypełniają podatnicy uzyskujący przychody z działów specjalnych produkcji rolnej, którzy ustalają "
        "dochód na podstawie ksiąg rachunkowych lub",
        "podatkowej księgi przychodów i rozchodów.",
        "Małżonkowie, bez względu na sposób rozliczenia rocznego (indywidualnie czy wspólnie z małżonkiem), "
        "składają odrębny załącznik PIT/DS.",
        "W przypadku gdy części B i C są niewystarczające do podania wszystkich danych dotyczących działów "
        "specjalnych produkcji rolnej, należy",
        "wypełnić kolejny(e) załącznik(i) PIT/DS.",
        "UWAGA: Wykaz działów specjalnych produkcji rolnej z numerami i jednostkami miar znajduje się w "
        "części "
        "E."};
    double y = 2275;
    for (const char *u : uwagi) {
        tekst(s, 175, y, 1745, 36, QString::fromUtf8(u));
        y -= 25;
    }

    y = 2125;
    FORMULARZWYSWIETLSEPARATORSEKCJI(s, y);
    tekst(s, 175, y - 60, 1745, 56, QStringLiteral("A. DANE IDENTYFIKACYJNE PODATNIKA"));
    y -= w4 ? 70 : 60;
    int nr = 4;
    FORMULARZWYSWIETLDANEIDENTYFIKACYJNEKROTKO(s, y, nr);

    FORMULARZWYSWIETLSEPARATORSEKCJI(s, y);
    tekst(s, 175, y - 60, 1745, 56, QStringLiteral("B. DANE DOTYCZĄCE DZIAŁÓW SPECJALNYCH PRODUKCJI ROLNEJ"));
    // The marker %1 has to be filled in both layouts, if only with an empty string, or it would be
    // printed as it stands.
    tekst(s, 235, y - 95, 1695, 40,
          QStringLiteral("%1Część B wypełniają podatnicy prowadzący działy specjalne produkcji rolnej "
                         "indywidualnie.")
              .arg(w4 ? QStringLiteral("   ") : QString()));
    linia(s, y - 100);

    const Uklad u = uklad();
    const QString strata =
        QStringLiteral("%1Jeżeli wystąpiła strata, należy poprzedzić kwotę straty znakiem \"-\" (minus).")
            .arg(w4 ? QStringLiteral("  ") : QString());
    // The boxes keep the numbers 7 to 13 in all three rows; only the headings B.1 to B.3 tell the
    // rows apart. t repeats the row formula of wierszB(), so the two must change together.
    for (int n = 1; n <= 3; ++n) {
        const double t = u.gornaKrawedzB - u.wysokoscWiersza * (n - 1);
        const QString b = QStringLiteral("B.") + QString::number(n);
        linia(s, t);
        tekst(s, 175, t - 60, 1745, 56,
              b + QStringLiteral(". DANE DOTYCZĄCE DZIAŁU SPECJALNEGO PRODUKCJI ROLNEJ (") +
                  QString::number(n) + QStringLiteral(")"));
        linia(s, t - 60);
        tekst(s, 175, t - 106, 1745, 46,
              b + QStringLiteral(".1. OKREŚLENIE DZIAŁU SPECJALNEGO PRODUKCJI ROLNEJ"));
        const WierszB w = wierszB(n);
        ramka(s, 235, w.y7, 1695, 7, QStringLiteral(". Miejsce prowadzenia działu (adres)"));
        ramka(s, 235, w.y8, 1695, 8, QStringLiteral(". Rodzaj produkcji"));
        ramka(s, 235, w.y9, 850, 9, QStringLiteral(". Numer działu"));
        ramka(s, 1085, w.y9, 845, 10, QStringLiteral(". Rozmiar"));
        linia(s, w.y9);
        tekst(s, 175, w.y9 - 46, 1745, 46,
              b + QStringLiteral(".2. DANE DOTYCZĄCE PRZYCHODÓW, KOSZTÓW, DOCHODÓW / STRAT (w zł i gr)"));
        tekst(s, 235, w.y9 - 87, 1695, 40, strata);
        ramka(s, 235, w.y11, 565, 11, QStringLiteral(". Przychód"));
        ramka(s, 800, w.y11, 565, 12, QStringLiteral(". Koszty uzyskania przychodu"));
        ramka(s, 1365, w.y11, 565, 13, QStringLiteral(". Dochód / strata"));
    }

    NUMERSTRONY(s, pitds::kodFormularza(), pitds::wydanie(), kStrona, pitds::liczbaStron());
}

void ZMIANAPITDS(std::optional<int> strona, int pole, const Value &, bool wymus)
{
    pitds::zmianaStrony(kStrona, strona, pole, wymus);
}

} // namespace kl
