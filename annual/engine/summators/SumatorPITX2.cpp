/*
 * Runs a pane of twelve cells that splits foreign revenue taxed at a flat rate into two groups,
 * each with a part whose foreign tax is limited and a part whose foreign tax is not. The cells are
 * kept as sub-fields of one position p, while the totals go to p and to p + krok. Opening,
 * changing and closing each look up p and krok again from the entry field, so they agree only
 * while the same form is shown. A change first rebalances the cells, then marks the pane and
 * stores cells and totals. The cell numbers are shared by the layout table, the recalculation and
 * the storing, and must be changed in all of them together.
 */
#include "annual/engine/summators/SumatorPITX2.h"

#include "annual/engine/StanFormularzy.h"
#include "annual/engine/summators/SumatorOgolny.h"
#include "annual/engine/summators/SumatorZaokraglenia.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/profile/YearProfile.h"

namespace kl {

namespace {

// The flat 19% that the captions quote, used both for the tax due and for the limit on foreign
// tax.
const Decimal stawka = Decimal::fromParts(19, 2);

using sumatory::poleStrony;

void zapiszDane(int p, int sub, const QString &t)
{
    if (const std::shared_ptr<FormularzDane> &d = oAktywnyFormularzDane())
        d->TSub(p, sub, t);
}

} // namespace

// Finds the position p, the distance krok to the position of the second total, the starting cell
// and the pane's lower edge. p and krok may already be set when it returns false, so the result
// must be tested first.
bool PITX2SUMATORAWSZYSTKOWEJSCIOWE(int, int f, int &start, double &y, int &p, int &krok)
{
    const int typ = stanFormularzy().TypFormularza.value_or(0);
    int k = 0;
    const PozycjeSumatorow poz = profil().pozycjeSumatorow();
    if (typ == 1) {
        krok = 2;
        const FormularzDanePole *g = poleStrony(poz.pitx2Pit36);
        // PIT-36 has two sets of fields, two page fields apart within a set. With krok = 2 their
        // totals interleave: the first set uses the base position and base + 2, the second base +
        // 1 and base + 3.
        p = g && (f == g->nPole || f == g->nPole + 2 || f == g->nPole + 4) ? poz.pitx2Pit36
                                                                           : poz.pitx2Pit36 + 1;
        k = f <= 30 ? 1 : (f <= 32 ? 2 : 3);
    } else if (typ == 12 || typ == 13 || typ == 18) {
        krok = 1;
        p = typ == 12 ? poz.pitx2Pit36L : (typ == 13 ? poz.pitx2Pit38 : poz.pitx2Pit39);
        const FormularzDanePole *g = poleStrony(p);
        if (!g)
            return false;
        k = f <= g->nPole ? 1 : (f <= g->nPole + 1 ? 2 : 3);
    } else {
        return false;
    }
    const FormularzDanePole *pp = poleStrony(p);
    const CPole *c = pp ? pp->Kontrolka() : nullptr;
    if (!c)
        return false;
    y = c->pos.y() - 80 - (4 - k) * 80;
    start = k == 1 ? 1 : (k == 2 ? 5 : 10);
    return true;
}

bool PITX2SUMATORAKROKIPOLE(int kod, int pole, int &p, int &krok)
{
    int start = 0;
    double y = 0;
    return PITX2SUMATORAWSZYSTKOWEJSCIOWE(kod, pole, start, y, p, krok);
}

// For each group T is the revenue, A its limited part and B the unlimited rest, C the 19% limit,
// and D and E the foreign tax on A and B. An edit of T or A sets B, and an edit of B sets A, so
// that the parts add up to T. With T = 1000, entering A = 600 gives B = 400 and C = 114; then
// entering B = 700 gives A = 300 and C = 57.
void PITX2PRZELICZ(Formularz &s, int c)
{
    for (int r = 0; r <= 1; ++r) {
        const int T = 1 + r, A = 3 + 3 * r, C = 4 + 3 * r, D = 5 + 3 * r, B = 9 + 2 * r, E = 10 + 2 * r;
        s.ogr(A, s.w(T));
        s.ogr(B, s.w(T));
        if (c == T || c == A)
            s.p(B, s.w(T) - s.w(A));
        if (c == B)
            s.p(A, s.w(T) - s.w(B));
        // This comes after the balancing, since an edit of B has just rewritten A, and the limit
        // and the bounds of D and E must use the new parts.
        s.p(C, s.w(A) * stawka);
        s.ogr(D, s.w(A));
        s.ogr(E, s.w(B));
    }
}

void PITX2ZAPAMIETAJIPRZELICZDOGLOWNEGO(Formularz &s, int p, int krok, bool lSumy)
{
    const std::shared_ptr<FormularzDane> &d = oAktywnyFormularzDane();
    if (!d)
        return;
    // Sub-field 1 holds the total, so cells 1 to 12 go to sub-fields 2 to 13.
    for (int k = 1; k <= 12; ++k)
        if (const CPole *c = s.pole(k))
            zapiszDane(p, k + 1, c->trescwidoczna());
    if (!lSumy)
        return;
    // The tax due is rounded for each group before adding: revenues of 1000 and 500 give 190 + 95
    // = 285.
    d->PSub(p, 1, PITX2ZAOKRAGLIJ(s.w(1) * stawka) + PITX2ZAOKRAGLIJ(s.w(2) * stawka));
    // The limit is computed again from cells 3 and 6 instead of being read from cells 4 and 7. For
    // A = 600 and foreign tax 150, PITX2LIMITUJ gets 150 against 114. Cells 9 to 12 are stored but
    // enter neither total.
    d->PSub(p + krok, 1,
            PITX2ZAOKRAGLIJ(PITX2LIMITUJ(s.w(5), PITX2ZAOKRAGLIJ(s.w(3) * stawka)) +
                            PITX2LIMITUJ(s.w(8), PITX2ZAOKRAGLIJ(s.w(6) * stawka))));
}

// The two arguments are rounded by different rules before the addition, so they cannot be swapped.
Decimal PITX2SUMA(const Decimal &a, const Decimal &b)
{
    return PITX2ZAOKRAGLIJDOZLOTOWKI(a) + PITX2ZAOKRAGLIJGROSZEWGORE(b);
}

std::shared_ptr<Sumator> ZROBSUMATORPITX2(int kod, int strona, int f)
{
    int start = 0, p = 0, krok = 0;
    double y = 250;
    // Only the four returns have the section; elsewhere nothing opens.
    if (!PITX2SUMATORAWSZYSTKOWEJSCIOWE(kod, f, start, y, p, krok))
        return nullptr;
    auto s = std::make_shared<sumatory::SumatorOgolny>(12, 2100, 2950, 800, 1123, 50, y, 1, 0, 1880, 570);
    const std::shared_ptr<FormularzDane> &d = oAktywnyFormularzDane();
    struct Komorka {
        int kolumna;
        int dol;
        bool edycja;
    };
    // Listed in cell order, with rows 80 high counted from the pane's lower edge and columns 260
    // wide starting at 1100. Cell 5, in column 2 at 240, therefore has its text at x = 1640, y =
    // 245. Only cells 4 and 7 have edycja false, because PITX2PRZELICZ computes them.
    static constexpr Komorka komorki[12] = {{0, 400, true}, {0, 320, true}, {0, 240, true},  {1, 240, false},
                                            {2, 240, true}, {0, 160, true}, {1, 160, false}, {2, 160, true},
                                            {0, 80, true},  {2, 80, true},  {0, 0, true},    {2, 0, true}};
    for (int k = 1; k <= 12; ++k) {
        const Komorka &m = komorki[k - 1];
        const int x = 1100 + 260 * m.kolumna;
        s->Pole[static_cast<size_t>(k - 1)] = std::make_shared<CPole>(
            QPoint(x + 20, m.dol + 5), QSize(220, 50), QPoint(x + 10, m.dol + 5), QSize(240, 50),
            d ? d->Pole(p, k + 1) : QString(), 7, Decimal(-1), false, m.edycja, 0, false);
    }
    // Run before storing so that the limits are filled in. Passing cell 1 balances the first group
    // only; the second keeps its stored split.
    PITX2PRZELICZ(*s, 1);
    PITX2ZAPAMIETAJIPRZELICZDOGLOWNEGO(*s, p, krok, false);
    Sumator::Przygotuj(s, kod, strona, f, start);
    return s;
}

void ZMIANASUMATORPITX2(Sumator &s, int c)
{
    int p = 0, krok = 0;
    if (!PITX2SUMATORAKROKIPOLE(s.TypSum, s.wejsciowe, p, krok))
        return;
    if (c <= 0)
        return;
    s.przerysuj = false;
    CPole *f = s.pole(c);
    if (!f || f->trescwidoczna() == f->poptresc)
        return;
    f->poptresc = f->trescwidoczna();
    // The edited cell's number decides which part gives way, so the user's entry stays and its
    // counterpart is adjusted.
    PITX2PRZELICZ(s, c);
    sumatory::oznaczZmiane(s);
    PITX2ZAPAMIETAJIPRZELICZDOGLOWNEGO(s, p, krok);
    s.PrzerysujPola(true, c, true);
}

int ZAKONCZSUMATORPITX2(Sumator &s, KLGrupaZakladek *zakladki, ZakladkaFormularza *zakladka)
{
    int p = 0, krok = 0;
    const bool jest = PITX2SUMATORAKROKIPOLE(s.TypSum, s.wejsciowe, p, krok);
    if (Formularz *g = sumatory::glowna(s))
        g->AktSum = false;
    // The cells must be stored while they still exist, because zakoncz empties the pane. The
    // totals are rewritten only after an edit.
    if (jest)
        PITX2ZAPAMIETAJIPRZELICZDOGLOWNEGO(s, p, krok, sumatory::zmieniony(s));
    return sumatory::zakoncz(s, zakladki, zakladka);
}

void SUMATORPITX2RYSUJ(Sumator &s, int)
{
    const auto t = [&s](double x, double y, const char *tekst) {
        s.Tekst(QPointF(x, y), 1080, 36, QString::fromUtf8(tekst));
    };
    const auto kol = [&s](double x, double y, const char *tekst) {
        s.Tekst(QPointF(x + 10, y), 240, 36, QString::fromUtf8(tekst), false, true);
    };
    const auto ramka = [&s](double x1, double y1, double x2, double y2) {
        s.Prost(QPointF(x1, y1), QPointF(x2, y2));
    };
    const auto komorka = [&s](double x1, double y1, double x2, double y2) {
        s.ProstR(QPointF(x1, y1), QPointF(x2, y2), 0);
    };
    t(10, 540,
      "Uwaga! Zgodnie z art.63 par. 1a ustawy z dnia 29 sierpnia 1997 r. Ordynacja podatkowa (Dz.U.");
    s.Tekst(QPointF(10, 512), 1080, 36,
            profil().pozycjeSumatorow().ordynacja +
                QStringLiteral(" w przypadku zryczałtowanego podatku dochodowego, o którym"));
    t(10, 485, " mowa w art.30a ust. 1pkt 1-3 ustawy, kwotę należy zaokrąglić  do pełnych groszy w górę.");
    ramka(1100, 480, 1360, 570);
    s.Tekst(QPointF(1110, 525), 240, 36, QStringLiteral("Dochód do"), false, true);
    s.Tekst(QPointF(1110, 496), 240, 36, QStringLiteral("opodatkowania"), false, true);
    ramka(1360, 480, 1620, 570);
    kol(1360, 512, "Limit");
    ramka(1620, 480, 1880, 570);
    kol(1620, 540, "Kwota podatku");
    kol(1620, 512, "zapłaconego");
    kol(1620, 485, "za granicą");
    ramka(0, 400, 1100, 480);
    ramka(0, 320, 1100, 400);
    const char *zagranica = "Rzeczypospolitej Polskiej";
    const char *ryczalt = "Zryczałtowany podatek wynosi 19% osiągniętych przychodów.";
    t(10, 450, "Przychody, o których mowa w art. 30a ust. 1 pkt 1-3 ustawy, uzyskane poza granicami");
    t(10, 425, zagranica);
    t(10, 400, ryczalt);
    t(10, 370, "Przychody, o których mowa w art. 30a ust. 1 pkt 4-5 ustawy, uzyskane poza granicami");
    t(10, 345, zagranica);
    t(10, 320, ryczalt);
    komorka(1100, 400, 1360, 480);
    komorka(1100, 320, 1360, 400);
    // The two revenue rows have no limit or foreign tax cell, so one plain box covers the tax
    // column beside both.
    ramka(1620, 320, 1880, 480);
    ramka(0, 240, 1100, 320);
    ramka(0, 160, 1100, 240);
    const char *limitowany = "Przychody, o których mowa w art. 30a ust. 9 ustawy / Podatek limitowany";
    const char *limit19 =
        "Kwota podatku, od którego przysługują odliczenia nie może przekroczyć 19% kwoty przychodów.";
    const char *grupa13 = "Z zakresu przychodów, o których mowa w art. 30a ust. 1 pkt 1-3 ustawy.";
    const char *grupa45 = "Z zakresu przychodów, o których mowa w art. 30a ust. 1 pkt 4-5 ustawy.";
    t(10, 290, limitowany);
    t(10, 265, grupa13);
    t(10, 240, limit19);
    t(10, 210, limitowany);
    t(10, 185, grupa45);
    t(10, 160, limit19);
    // The limited rows use all three columns: revenue, limit and foreign tax.
    for (const double dol : {240, 160})
        for (int c = 0; c < 3; ++c)
            komorka(1100 + 260 * c, dol, 1360 + 260 * c, dol + 80);
    ramka(0, 80, 1100, 160);
    ramka(0, 0, 1100, 80);
    const char *nielimitowany = "Przychody, o których mowa w art. 30a ust. 10 ustawy / Podatek nielimitowany";
    t(10, 130, nielimitowany);
    t(10, 105, grupa13);
    t(10, 50, nielimitowany);
    t(10, 25, grupa45);
    // The unlimited rows skip column 1, as they have no limit. With the two revenue cells and the
    // six limited ones, these four make up the twelve cells of the table in ZROBSUMATORPITX2.
    for (const double dol : {80, 0})
        for (const int c : {0, 2})
            komorka(1100 + 260 * c, dol, 1360 + 260 * c, dol + 80);
}

} // namespace kl
