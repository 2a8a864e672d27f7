/*
 * Draws the fixed background, grid, captions and notes of a summator pane. RYSUJSUMATOR paints the
 * panel and then picks one layout from the pane's TypSum and the type of the shown form; the
 * generic codes are passed to the drawing function registered for them. The layouts here work in
 * page units, with y growing upwards from the pane's lower edge. They take their row and column
 * counts from ilM and ilSum, so a pane must be built with the counts its captions expect.
 */
#include "annual/engine/summators/RysujSumator.h"

#include "annual/engine/StanFormularzy.h"
#include "annual/engine/summators/Sumator.h"
#include "annual/engine/summators/Sumatory.h"
#include "annual/profile/YearProfile.h"

namespace kl {

namespace {

// The pane keeps its size in device units, so pX / wX and pY / wY turn it back into page units;
// the form scale is in both values and cancels out. A pane 1650 wide on a sheet of 2100 units and
// 800 pixels is held as about 628.57 at scale 1 and comes back as 1650.
void tloPanelu(Sumator &s)
{
    s.ProstR(QPointF(0, 0), QPointF(s.wXX * s.pX / s.wX, s.wYY * s.pY / s.wY), stanFormularzy().FormSzary);
}

void notatka(Sumator &s, double y, const char *tekst, double szerokosc = 930)
{
    s.Tekst(QPointF(10, y), szerokosc, 36, QString::fromUtf8(tekst));
}

void pasDwochOsob(Sumator &s)
{
    const double g = 60.0 * s.ilM;
    s.Linia(QPointF(120, 0), QPointF(120, g));
    s.ProstR(QPointF(120, 0), QPointF(1195, g), 0);
    for (int i = 1; i <= s.ilM - 1; ++i)
        s.Linia(QPointF(0, 60.0 * i), QPointF(1195, 60.0 * i));
    // With two rows the taxpayer is the upper one, so the text sits at 70 and the spouse's at 10;
    // a single row belongs to the taxpayer.
    if (s.ilM == 2) {
        s.Tekst(QPointF(10, 70), 100, 36, QStringLiteral("Podatnik"));
        s.Tekst(QPointF(10, 10), 100, 36, QStringLiteral("Małżonek"));
    } else {
        s.Tekst(QPointF(10, 10), 100, 36, QStringLiteral("Podatnik"));
    }
}

// H is the top of the grid, 90 above the last row, so lines at H - 35, H - 60 and H - 85 just fit
// in the header band over the caption column. Notes placed from H + addYY lie in the strip above
// the grid and need a pane built with that extra height.
void notatki(Sumator &s, int typFormularza, double H)
{
    if (typFormularza == 1 && s.TypSum == 1) {
        notatka(s, H - 35, "W przypadku uzyskania dochodów zza granicy, proszę zapoznać się");
        s.Tekst(QPointF(10, H - 60), 930, 36, profil().notatkaSumatoraPIT36());
        notatka(s, H - 85, "wyjaśniającymi sposób odliczania podatku zapłaconego za granicą.");
    }
    if (typFormularza == 1 && s.TypSum == 2) {
        notatka(s, H - 35, "Dochody osiągnięte za granicą, o które zwiększona jest podstawa obliczenia");
        notatka(s, H - 60, "podatku do ustalenia stopy procentowej.");
    }
    if (typFormularza == 1 && (s.TypSum == 1 || s.TypSum == 2)) {
        notatka(s, H + s.addYY - 35,
                "Jeśli nie jesteś pewien w jaki sposób powinieneś uwzględnić dochody uzyskane za granicą, "
                "skontaktuj się z doradcą podatkowym.",
                950 + 2 * 260);
        notatka(s, H + s.addYY - 60,
                "W przypadku otrzymywania dochodów z zagranicy, podatnik powinien wypełnić PIT/ZG.",
                950 + 2 * 260);
    }
    if (typFormularza == 3 && s.TypSum == 1) {
        notatka(s, H - 35, "Należy pamiętać, że odliczenie obejmuje wyłącznie odsetki naliczone za okres");
        notatka(s, H - 60,
                "począwszy od dnia 1 stycznia 2002 r. i zapłacone od tego dnia. Więcej informacji");
        notatka(s, H - 85, "dotyczących odliczenia można znaleźć w objaśnieniach (dostępne w menu Pomoc).");
    }
}

void standardowy(Sumator &s, int typFormularza, double w)
{
    const double H = 60.0 * (s.ilM + 1) + 30;
    // The constructor's default width counts 350 for a column, so columns of 500 need a pane built
    // with its own width: two of them end at 1950, not 1650.
    const double R = 950 + w * s.ilSum;
    const double g = 60.0 * s.ilM;
    s.Linia(QPointF(0, H), QPointF(R, H));
    s.ProstR(QPointF(950, 0), QPointF(R, g), 0);
    for (int i = 1; i <= s.ilSum; ++i)
        s.Linia(QPointF(950 + w * (i - 1), 0), QPointF(950 + w * (i - 1), H));
    for (int i = 1; i <= s.ilSum; ++i)
        s.Tekst(QPointF(950 + w * (i - 1), g + 5), w, 50, elementSumatora(sumatornazwy(), i), false, true);
    for (int j = 1; j <= s.ilM; ++j)
        s.Linia(QPointF(0, 60.0 * (j - 1)), QPointF(R, 60.0 * (j - 1)));
    // j counts rows from the bottom while the names are listed from the top: with three rows, j =
    // 3 takes name 1.
    for (int j = 1; j <= s.ilM; ++j)
        s.Tekst(QPointF(10, 60.0 * (j - 1) + 5), 930, 50,
                elementSumatora(sumatornazwywierszy(), s.ilM + 1 - j), true);
    notatki(s, typFormularza, H);
    s.Prost(QPointF(0, 0), QPointF(950, g));
    s.Prost(QPointF(950, g), QPointF(R, H));
}

} // namespace

void RYSUJSUMATOR(Sumator &s)
{
    tloPanelu(s);
    // The generic codes end here even when no drawing function is found, so a form's own grid is
    // not drawn under them.
    if (s.TypSum >= 96 && s.TypSum <= 99) {
        if (const RodzajSumatora *r = sumatorOgolny(s.TypSum); r && r->rysuj)
            r->rysuj(s, s.TypSum);
        return;
    }
    const int typ = stanFormularzy().TypFormularza.value_or(0);
    const double w = typ == 18 || typ == 13 || typ == 12 ? 500 : 350;
    if (typ == 1 && s.TypSum == 7) {
        pasDwochOsob(s);
    } else if (typ == 1 || typ == 3 || typ == 18 || typ == 13 || typ == 12) {
        if (typ == 1 && profil().malySumatorPIT36(s.TypSum))
            RYSUJSUMATOROGOLNYMALY(s);
        else
            standardowy(s, typ, w);
    }
    if (typ == 2)
        RYSUJSUMATOROGOLNYMALY(s);
}

void RYSUJSUMATOROGOLNYMALY(Sumator &s)
{
    const double g = 60.0 * s.ilM;
    // The frame and the row lines reach one column past the value columns: with ilSum = 3 the
    // value area ends at 1150 and the frame at 1400.
    const double prawy = 400 + 250.0 * (s.ilSum + 1);
    tloPanelu(s);
    s.ProstR(QPointF(400, 0), QPointF(400 + 250.0 * s.ilSum, g), 0);
    for (int i = 1; i <= s.ilSum; ++i)
        s.Linia(QPointF(400 + 250.0 * (i - 1), 0), QPointF(400 + 250.0 * (i - 1), 60.0 * (s.ilM + 1)));
    for (int i = 1; i <= s.ilSum; ++i)
        s.Tekst(QPointF(400 + 250.0 * (i - 1), g + 5), 250, 50, elementSumatora(sumatornazwy(), i), false,
                true);
    for (int j = 1; j <= s.ilM; ++j)
        s.Linia(QPointF(0, 60.0 * (j - 1)), QPointF(prawy, 60.0 * (j - 1)));
    for (int j = 1; j <= s.ilM; ++j)
        s.Tekst(QPointF(10, 60.0 * (j - 1) + 5), 230, 50,
                elementSumatora(sumatornazwywierszy(), s.ilM + 1 - j), true);
    s.Prost(QPointF(0, 0), QPointF(400, g));
    s.Prost(QPointF(400, g), QPointF(prawy, 60.0 * (s.ilM + 1)));
}

} // namespace kl
