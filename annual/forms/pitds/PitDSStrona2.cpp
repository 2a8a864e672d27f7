/*
 * Builds and draws page 2 of PIT/DS: three rows for branches run jointly (part C) and the person's
 * totals (part D). ZROBPITDS_2 creates the page, registers RYSUJPITDS_2 to draw it and
 * ZMIANAPITDS_2 to receive changes, and adds the fields row by row. RYSUJPITDS_2 works down from
 * kGornaKrawedzC: it draws each row through wierszC(), then hangs part D below the third one. The
 * texts that differ between editions are picked by small helpers, while widths and positions are
 * literals shared by agreement between the fields and the frames.
 */
#include "annual/forms/pitds/PitDSStrona.h"
#include "annual/forms/pitds/PitDSStrony.h"

#include "annual/engine/StanFormularzy.h"
#include "annual/engine/sections/SekcjeStrony.h"
#include "annual/profile/YearProfile.h"

namespace kl {

namespace {

constexpr int kStrona = 2;
// The top rule of part C and its row 1.
constexpr double kGornaKrawedzC = 2600;

// The top edge of row j of part C as the fields place it.
double gornaKrawedzPol(int j)
{
    return kGornaKrawedzC - 645 * (j - 1);
}

// The two header rows over boxes 19 to 24: frames with centred lines.
void naglowekTabeli(Formularz &s, double gora, double dol, double od, double doX, const QStringList &linie)
{
    s.Prost({od, dol}, {doX, gora});
    // The first line stands 37 below the top edge and the next one 35 lower. A cell 40 high
    // therefore holds one line and a cell 75 high two, at 37 and 72 below the top; a third would
    // fall outside the frame.
    double y = gora - 37;
    for (const QString &l : linie) {
        // The text keeps 10 clear of the frame on both sides, hence the width doX - od - 20.
        pitds::tekst(s, od + 10, y, doX - od - 20, 40, l, false, true);
        y -= 35;
    }
}

// Draws one row of part C from its top rule t downwards. The two headings hang from t itself; the
// boxes and everything else below them hang from t + podniesienie, so the lift closes the gap
// under the sub-heading without moving the headings.
void wierszC(Formularz &s, int n, double t, double podniesienie, const QString &strata)
{
    using pitds::linia;
    using pitds::ramka;
    using pitds::tekst;
    const QString c = QStringLiteral("C.") + QString::number(n);
    linia(s, t);
    tekst(s, 175, t - 60, 1745, 56,
          c + QStringLiteral(". DANE DOTYCZĄCE DZIAŁU SPECJALNEGO PRODUKCJI ROLNEJ (") + QString::number(n) +
              QStringLiteral(")"));
    linia(s, t - 60);
    tekst(s, 175, t - 106, 1745, 46,
          c + QStringLiteral(".1. OKREŚLENIE DZIAŁU SPECJALNEGO PRODUKCJI ROLNEJ"));
    // Everything under the sub-heading, lifted in the tighter edition.
    const double u = t + podniesienie;
    ramka(s, 235, u - 200, 1695, 14, QStringLiteral(". Miejsce prowadzenia działu (adres)"));
    ramka(s, 235, u - 280, 1695, 15, QStringLiteral(". Rodzaj produkcji"));
    ramka(s, 235, u - 360, 565, 16, QStringLiteral(". Numer działu"));
    ramka(s, 800, u - 360, 565, 17, QStringLiteral(". Rozmiar"));
    ramka(s, 1365, u - 360, 565, 18, QStringLiteral(". Udział podatnika"));
    // The sign is set against the right side of box 18 and ends at 1355 + 555 = 1910, 20 short of
    // the frame. The field for the share is 485 wide, from x 1385 to 1870, to leave room for it.
    tekst(s, 1355, u - 355, 555, 50, QStringLiteral("%"), true);
    linia(s, u - 360);
    tekst(s, 175, u - 406, 1745, 46,
          c + QStringLiteral(".2. DANE DOTYCZĄCE PRZYCHODÓW, KOSZTÓW, DOCHODÓW / STRAT (w zł i gr)"));
    tekst(s, 235, u - 447, 1695, 40, strata);

    // The table head has two tiers: g1 to g2 is 40 high for the group names, g2 to d2 is 75 high
    // for the split into the whole amount and the taxpayer's part. The remaining 80 down to u -
    // 645 is left for boxes 19 to 24.
    const double g1 = u - 450, g2 = u - 490, d2 = u - 565;
    naglowekTabeli(s, g1, g2, 235, 800, {QStringLiteral("Przychód")});
    naglowekTabeli(s, g1, g2, 800, 1365, {QStringLiteral("Koszty uzyskania przychodu")});
    naglowekTabeli(s, g1, g2, 1365, 1930, {QStringLiteral("Dochód / strata")});
    // Each group of 565 is split into 285 and 280, so 235, 520, 800, 1085, 1365, 1650 and 1930 are
    // the edges for the head and for the boxes below it alike.
    naglowekTabeli(s, g2, d2, 235, 520, {QStringLiteral("łączny")});
    naglowekTabeli(s, g2, d2, 520, 800, {QStringLiteral("przypadający na"), QStringLiteral("podatnika")});
    naglowekTabeli(s, g2, d2, 800, 1085, {QStringLiteral("łączne")});
    naglowekTabeli(s, g2, d2, 1085, 1365, {QStringLiteral("przypadające na"), QStringLiteral("podatnika")});
    naglowekTabeli(s, g2, d2, 1365, 1650, {QStringLiteral("łączny (-na)")});
    naglowekTabeli(s, g2, d2, 1650, 1930,
                   {QStringLiteral("przypadający (-ca)"), QStringLiteral("na podatnika")});

    const double y = u - 645;
    // The boxes of the amounts get only a dot after their number, because the table head above
    // already names them.
    const QString kropka = QStringLiteral(".");
    ramka(s, 235, y, 285, 19, kropka);
    ramka(s, 520, y, 280, 20, kropka);
    ramka(s, 800, y, 285, 21, kropka);
    ramka(s, 1085, y, 280, 22, kropka);
    ramka(s, 1365, y, 285, 23, kropka);
    ramka(s, 1650, y, 280, 24, kropka);
}

QString notaCzesciD()
{
    // The note has three variants. Outside the wydanie4() layout only edition 6 names part E of
    // PIT-36L; every other edition gets D, so a new one falls under D unless it is given a case
    // here.
    if (pitds::wydanie4())
        return QStringLiteral(
            "Kwoty wynikające z poz. od 25 do 28 należy wpisać odpowiednio do poz. 79-82 lub "
            "poz. 136-139 zeznania PIT-36 albo do poz. 25-28 zeznania PIT-36L.");
    return QStringLiteral(
               "Kwoty z poz. od 25 do 28 należy wpisać odpowiednio do wiersza nr 4 w części E.1 lub "
               "E.2 zeznania PIT-36 albo do wiersza nr 2 w części %1 zeznania PIT-36L.")
        .arg(pitds::wydanie() == 6 ? QStringLiteral("E") : QStringLiteral("D"));
}

// The explanations inside boxes 25 to 28, line by line.
QList<QStringList> objasnieniaCzesciD()
{
    // Both branches must return four lists in the order of boxes 25 to 28, because RYSUJPITDS_2
    // reads them by index 0 to 3. The line breaks are made by hand to suit the width of the boxes,
    // so a longer wording has to be split anew.
    if (pitds::wydanie4())
        return {{QStringLiteral("(suma kwot ze wszystkich poz. 11 i 20)")},
                {QStringLiteral("(suma kwot ze wszystkich poz. 12 i 22)")},
                {QStringLiteral("(jeżeli kwota z poz. 25 jest większa od"),
                 QStringLiteral("kwoty z poz. 26, od kwoty z poz. 25"),
                 QStringLiteral("należy odjąć kwotę z poz. 26)")},
                {QStringLiteral("(jeżeli kwota z poz. 26 jest większa od"),
                 QStringLiteral("kwoty z poz. 25, od kwoty z poz. 26"),
                 QStringLiteral("należy odjąć kwotę z poz. 25)")}};
    return {{QStringLiteral("(suma kwot ze wszystkich poz. 11 i"), QStringLiteral("20)")},
            {QStringLiteral("(suma kwot ze wszystkich poz. 12 i"), QStringLiteral("22)")},
            {QStringLiteral("(jeżeli kwota z poz. 25 jest większa"),
             QStringLiteral("od kwoty z poz. 26, od kwoty z poz."),
             QStringLiteral("25 należy odjąć kwotę z poz. 26)")},
            {QStringLiteral("(jeżeli kwota z poz. 26 jest większa"),
             QStringLiteral("od kwoty z poz. 25, od kwoty z poz."),
             QStringLiteral("26 należy odjąć kwotę z poz. 25)")}};
}

} // namespace

std::shared_ptr<Formularz> ZROBPITDS_2(KLGrupaZakladek *Z, ZakladkaFormularza *Zz)
{
    auto f = pitds::nowaStrona(kStrona, Z, Zz, [](Formularz &s) { RYSUJPITDS_2(s); });
    Formularz &s = *f;
    int n = 1;
    for (int j = 1; j <= 3; ++j) {
        const double t = gornaKrawedzPol(j);
        const int y1 = int(t) - 195, y2 = int(t) - 275, y3 = int(t) - 355, y4 = int(t) - 640;
        // Boxes 16 and 17 are both 565 wide, which gives 565 - 40 = 525 for each field, and box 17
        // starts at x 800, which gives 800 + 20 = 820.
        pitds::dodajPolaDzialu(s, n, kStrona, y1, y2, y3, 525, 820, 525);
        pitds::dodajPole(s, n, {1385, y3}, {485, 50}, {1375, y3}, {545, 50}, 3, 100, false, true);
        // The six amounts follow the edges of boxes 19 to 24: the first rectangle starts 20 inside
        // the box, the second 10. For box 19, at x 235 and 285 wide, that is 255 with width 245
        // and 245 with width 265.
        pitds::dodajPole(s, n, {255, y4}, {245, 50}, {245, y4}, {265, 50}, 3, -1, false, true);
        pitds::dodajPole(s, n, {540, y4}, {240, 50}, {530, y4}, {260, 50}, 3, -1, false, true);
        pitds::dodajPole(s, n, {820, y4}, {245, 50}, {810, y4}, {265, 50}, 3, -1, false, true);
        pitds::dodajPole(s, n, {1105, y4}, {240, 50}, {1095, y4}, {260, 50}, 3, -1, false, true);
        pitds::dodajPole(s, n, {1385, y4}, {245, 50}, {1375, y4}, {265, 50}, 7, -1, false, true);
        pitds::dodajPole(s, n, {1670, y4}, {240, 50}, {1660, y4}, {260, 50}, 7, -1, false, true);
    }
    // Part D stands outside the loop since it occurs once on the page. Its fields start 20 inside
    // boxes 25 to 28, at 235, 660, 1085 and 1510.
    pitds::dodajPole(s, n, {255, 345}, {385, 50}, {245, 345}, {405, 50}, 3, -1, false, false);
    pitds::dodajPole(s, n, {680, 345}, {385, 50}, {670, 345}, {405, 50}, 3, -1, false, false);
    pitds::dodajPole(s, n, {1105, 345}, {385, 50}, {1095, 345}, {405, 50}, 3, -1, false, false);
    pitds::dodajPole(s, n, {1530, 345}, {380, 50}, {1520, 345}, {400, 50}, 3, -1, false, false);
    pitds::ustawZmiane(s, ZMIANAPITDS_2);
    return f;
}

void RYSUJPITDS_2(Formularz &s)
{
    using pitds::tekst;
    const bool w4 = pitds::wydanie4();
    const QString wciecie = w4 ? QStringLiteral("   ") : QString();

    ZAZAZA(s);
    s.ProstR({165, w4 ? 370.0 : 340.0}, {1930, 2735}, stanFormularzy().FormSzary);
    tekst(s, 175, 2675, 1745, 56, QStringLiteral("C. DANE DOTYCZĄCE DZIAŁÓW SPECJALNYCH PRODUKCJI ROLNEJ"));
    tekst(s, 235, 2640, 1695, 40,
          wciecie +
              QStringLiteral("Część C wypełniają podatnicy prowadzący działy specjalne produkcji rolnej "
                             "wspólnie z innym podatnikiem/podatnikami lub"));
    tekst(s, 235, 2605, 1695, 40, wciecie + QStringLiteral("w formie spółki niebędącej osobą prawną."));

    // The row height and the lift must add up to 645, the depth at which wierszC() ends its last
    // boxes. Then the row closes exactly on the next top rule: 2600 + 10 - 645 = 1965 = 2600 -
    // 635.
    const double wysokoscWiersza = w4 ? 635 : 645;
    const double podniesienie = w4 ? 10 : 0;
    const QString strata = (w4 ? QStringLiteral("  ") : QString()) +
                           QStringLiteral("Jeżeli wystąpiła strata, należy poprzedzić kwotę straty znakiem "
                                          "\"-\" (minus).");
    for (int n = 1; n <= 3; ++n)
        wierszC(s, n, kGornaKrawedzC - wysokoscWiersza * (n - 1), podniesienie, strata);

    // This is the lower edge of the third row, 2600 - 3 * 635 = 695 or 2600 - 3 * 645 = 665. Part
    // D is measured from it and so moves with the row height.
    double y = kGornaKrawedzC - 3 * wysokoscWiersza;
    FORMULARZWYSWIETLSEPARATORSEKCJI(s, y);
    tekst(s, 175, y - 60, 1745, 56,
          QStringLiteral("D. ŁĄCZNY PRZYCHÓD, KOSZTY, DOCHÓD LUB STRATA PODATNIKA Z DZIAŁÓW"));
    tekst(s, 175, y - 115, 1745, 56, QStringLiteral("   SPECJALNYCH PRODUKCJI ROLNEJ (w zł i gr) 1)"));
    tekst(s, 235, y - 152, 1695, 40, notaCzesciD());

    // The boxes of part D end at 380 or 350, which is 10 above the lower edge of the grey
    // background, 370 or 340. The background does not follow by itself if the row height changes.
    const double yD = y - 315;
    const struct {
        double x, szer;
        int pozycja;
        const char *opis;
    } ramkiD[] = {{235, 425, 25, ". Przychody"},
                  {660, 425, 26, ". Koszty uzyskania przychodu"},
                  {1085, 425, 27, ". Dochód"},
                  {1510, 420, 28, ". Strata"}};
    const QList<QStringList> objasnienia = objasnieniaCzesciD();
    for (int i = 0; i < 4; ++i) {
        const auto &r = ramkiD[i];
        pitds::ramka(s, r.x, yD, r.szer, r.pozycja, QString::fromUtf8(r.opis), 160);
        // The explanation starts 105 above the lower edge of the box and goes down by 25 a line,
        // so three lines stand at 105, 80 and 55, above the amount. The extra height of 160 passed
        // to ramka makes room for them.
        double yl = yD + 105;
        for (const QString &l : objasnienia[i]) {
            // The text is 20 narrower than its box: 425 - 20 = 405, and 420 - 20 = 400 for the
            // last box.
            tekst(s, r.x + 10, yl, r.pozycja == 28 ? 400 : 405, 36, l);
            yl -= 25;
        }
    }

    // The mark is drawn apart from its text so that both lines of the footnote start at the same
    // x, 205. It answers the "1)" at the end of the part D heading.
    tekst(s, 165, yD - 50, 1685, 36, QStringLiteral("1)"));
    tekst(
        s, 205, yD - 50, 1715, 36,
        QStringLiteral("Jeżeli podatnik składa więcej niż jeden załącznik PIT/DS, część D wypełnia na jednym "
                       "załączniku, z tym że w części D w poz. 25 i 26 sumuje"));
    tekst(s, 205, yD - 75, 1715, 36, QStringLiteral("odpowiednie kwoty ze wszystkich załączników"));

    NUMERSTRONY(s, pitds::kodFormularza(), pitds::wydanie(), kStrona, pitds::liczbaStron());
}

void ZMIANAPITDS_2(std::optional<int> strona, int pole, const Value &, bool wymus)
{
    pitds::zmianaStrony(kStrona, strona, pole, wymus);
}

} // namespace kl
