/*
 * Runs the pane that splits foreign revenue into a part whose foreign tax is credited up to 19%
 * and a part whose tax has no such limit, and carries both credits into the main form. Opening
 * builds six cells from the stored sub-fields, recomputes and stores them; an edit repeats the
 * last two steps, and closing stores once more, refreshes the form and redraws the main page. The
 * pane does not keep its target position and step: they are derived again from its kind and
 * opening field, so the form type must not change while it is open.
 */
#include "annual/engine/summators/SumatorPITX2_98.h"

#include "annual/engine/summators/PrzychodyZPitZg.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/summators/SumatorOgolny.h"
#include "annual/engine/summators/SumatorZaokraglenia.h"
#include "annual/profile/YearProfile.h"

namespace kl {

namespace {

const Decimal stawka = Decimal::fromParts(19, 2);

bool pit38()
{
    return stanFormularzy().TypFormularza.value_or(0) == 13;
}

// A cell's sub-field that the form's data model does not declare (PIT-38
// declares five of the six) is added to the position as a component of
// this summator, so the cell is kept where it belongs.
void zapiszKomorke(FormularzDane &d, int p, int sub, const QString &t)
{
    if (p < 1 || p > static_cast<int>(d.aPole.size()))
        return;
    // With five sub-fields present, writing sub-field 7 first appends the sixth and the seventh.
    while (d.PoleLiczbaSub(p) < sub)
        d.DodajPole(p, 1, d.PoleLiczbaSub(p), 2, 98);
    d.TSub(p, sub, t);
}

} // namespace

void PITX2_98SUMATORAWSZYSTKOWEJSCIOWE(int, int f, int &start, double &y, int &p, int &krok)
{
    // For other form types the position and step keep the caller's values; the callers here start
    // both at 0, which the opening and the store then refuse.
    if (pit38()) {
        krok = 1;
        p = profil().pozycjeSumatorow().pitx2_98Pit38;
        // Field 32 gives 2, which becomes cell 4 below; field 33 gives 3, which becomes cell 6.
        start = f <= 32 ? 2 : 3;
        y = 495;
    }
    if (start == 2)
        start = 4;
    else if (start == 3)
        start = 6;
}

void PITX2_98SUMATORAKROKIPOLE(int kod, int pole, int &p, int &krok)
{
    int start = 0;
    double y = 0;
    PITX2_98SUMATORAWSZYSTKOWEJSCIOWE(kod, pole, start, y, p, krok);
}

void PITX2_98PRZELICZ(Formularz &s, int n)
{
    // Neither part may exceed the whole, so both get cell 1 as their cap. The part not edited
    // takes the remainder: with 1000 in cell 1 and 600 in cell 2, cell 5 becomes 400 and the limit
    // in cell 3 becomes 114.
    s.ogr(2, s.w(1));
    s.ogr(5, s.w(1));
    if (n == 1)
        s.p(5, s.w(1) - s.w(2));
    if (n == 2)
        s.p(5, s.w(1) - s.w(2));
    if (n == 5)
        s.p(2, s.w(1) - s.w(5));
    s.p(3, s.w(2) * stawka);
    // On PIT-38 the foreign tax comes from the PIT/ZG figures and overwrites cell 4 at each
    // recalculation; the opening makes that cell read-only to match.
    if (pit38())
        s.p(4,
            POBIERZPRZYCHODIKOSZTYIPODATEKZPITZG(stanFormularzy().KtoSklada + 1, QStringLiteral("PIT38"))[2]);
    s.ogr(4, s.w(2));
    s.ogr(6, s.w(5));
}

void PITX2_98ZAPAMIETAJIPRZELICZDOGLOWNEGO(Formularz &s, int p, int krok)
{
    const std::shared_ptr<FormularzDane> &d = oAktywnyFormularzDane();
    // Without a main position there is nothing to write: position 0 is no
    // position of any form.
    if (!d || p < 1 || p - krok < 1 || p + 3 * krok > static_cast<int>(d->aPole.size()))
        return;
    // Cell i lands in sub-field i + 1, since sub-field 1 receives the computed credit.
    for (int i = 1; i <= 6; ++i)
        if (const CPole *c = s.pole(i))
            zapiszKomorke(*d, p, i + 1, c->trescwidoczna());
    const Decimal L = PITX2_98ZAOKRAGLIJ(PITX2_98LIMITUJ(s.w(4), s.w(3)));
    d->PSub(p, 1, L);
    const Decimal U = PITX2_98ZAOKRAGLIJ(s.w(6));
    d->PSub(p + krok, 1, U);
    // The amount one step before p is reduced by both credits and rounded to whole złoty. From
    // 1000 with credits of 114 and 50, 836 goes two steps past p and 0 three steps past it; from
    // 100, the former gets 0 and the latter the shortfall of 64.
    const Decimal D = PITX2_98ZAOKRAGLIJDOZLOTOWKI(PITX2_98ZAOKRAGLIJ(d->W(p - krok)) - L - U);
    d->PSub(p + 2 * krok, 1, D >= Decimal(0) ? D : Decimal(0));
    d->PSub(p + 3 * krok, 1, D <= Decimal(0) ? -D : Decimal(0));
}

std::shared_ptr<Sumator> ZROBSUMATORPITX2_98(int kod, int strona, int f)
{
    int start = 0, p = 0, krok = 0;
    double y = 250;
    PITX2_98SUMATORAWSZYSTKOWEJSCIOWE(kod, f, start, y, p, krok);
    // Only PIT-38 is configured: elsewhere the pane would start in no cell
    // and write into no position, so it does not open.
    if (p < 1 || start < 1)
        return nullptr;
    auto s = std::make_shared<Sumator>(6, 2100, 2950, 800, 1123, 50, y, 1, 0, 1880, 330);
    const std::shared_ptr<FormularzDane> &d = oAktywnyFormularzDane();
    struct Komorka {
        int kolumna, dol;
        bool edycja;
    };
    const Komorka komorki[6] = {{1, 165, true},    {1, 85, true}, {2, 85, false},
                                {3, 85, !pit38()}, {1, 5, true},  {3, 5, true}};
    for (int k = 1; k <= 6; ++k) {
        const Komorka &m = komorki[k - 1];
        // Column 3 starts at 1100 + 260 * 2 = 1620, the same edge the drawing function uses for
        // its boxes.
        const int x = 1100 + 260 * (m.kolumna - 1);
        s->Pole[static_cast<size_t>(k - 1)] = std::make_shared<CPole>(
            QPoint(x + 20, m.dol), QSize(220, 50), QPoint(x + 10, m.dol), QSize(240, 50),
            d ? d->Pole(p, k + 1) : QString(), 7, Decimal(-1), false, m.edycja, 0, false);
    }
    // Treated as a change of cell 1, so the stored cell 5 gives way to the difference of cells 1
    // and 2.
    PITX2_98PRZELICZ(*s, 1);
    PITX2_98ZAPAMIETAJIPRZELICZDOGLOWNEGO(*s, p, krok);
    Sumator::Przygotuj(s, kod, strona, f, start);
    return s;
}

void ZMIANASUMATORPITX2_98(Sumator &s, int n)
{
    int p = 0, krok = 0;
    PITX2_98SUMATORAKROKIPOLE(s.TypSum, s.wejsciowe, p, krok);
    if (n <= 0)
        return;
    s.przerysuj = false;
    CPole *f = s.pole(n);
    if (!f || f->trescwidoczna() == f->poptresc)
        return;
    f->poptresc = f->trescwidoczna();
    PITX2_98PRZELICZ(s, n);
    PITX2_98ZAPAMIETAJIPRZELICZDOGLOWNEGO(s, p, krok);
    s.PrzerysujPola(true, n, true);
}

int ZAKONCZSUMATORPITX2_98(Sumator &s, KLGrupaZakladek *zakladki, ZakladkaFormularza *zakladka)
{
    int p = 0, krok = 0;
    PITX2_98SUMATORAKROKIPOLE(s.TypSum, s.wejsciowe, p, krok);
    Formularz *g = sumatory::glowna(s);
    // ZAKONCZSUMATORJAKJEST tests this flag, so a call made for this page during the steps below
    // does not close the pane twice.
    if (g)
        g->AktSum = false;
    PITX2_98ZAPAMIETAJIPRZELICZDOGLOWNEGO(s, p, krok);
    const int wejscie = s.wejsciowe;
    if (const std::shared_ptr<FormularzDane> &d = oAktywnyFormularzDane()) {
        d->DoFormularza();
        // PIT-38's page-1 change step for its field 29: the whole return
        // recomputed from the data just written.
        if (pit38() && d->ZmianaWFormularzu(s.nrglowny, 29, true) && g)
            g->PrzerysujPola(false, 29);
    }
    s.destroy();
    if (g)
        POKAZ(*g, zakladki, zakladka, true);
    return wejscie;
}

void SUMATORPITX2_98RYSUJ(Sumator &s, int)
{
    const auto kol = [&s](double x, double y, const char *t) {
        s.Tekst(QPointF(x, y), 240, 36, QString::fromUtf8(t), false, true);
    };
    const auto opis = [&s](double y, const char *t) {
        s.Tekst(QPointF(10, y), 1080, 36, QString::fromUtf8(t));
    };
    // The boxes must match the cell positions set at opening: column 2 at height 80 spans x 1360
    // to 1620 and y 80 to 160.
    const auto komorka = [&s](int c, double dol) {
        s.ProstR(QPointF(1100 + 260 * (c - 1), dol), QPointF(1100 + 260 * c, dol + 80), 0);
    };
    s.Prost(QPointF(1100, 240), QPointF(1360, 330));
    kol(1110, 285, "Dochód do");
    kol(1110, 256, "opodatkowania");
    s.Prost(QPointF(1360, 240), QPointF(1620, 330));
    kol(1370, 272, "Limit");
    s.Prost(QPointF(1620, 240), QPointF(1880, 330));
    kol(1630, 300, "Kwota podatku");
    kol(1630, 272, "zapłaconego");
    kol(1630, 245, "za granicą");
    s.Prost(QPointF(0, 160), QPointF(1100, 240));
    opis(210, "Przychody, o których mowa w art. 30b ustawy, uzyskane poza granicami Rzeczypospolitej");
    opis(185, "Polskiej");
    komorka(1, 160);
    s.Prost(QPointF(1620, 160), QPointF(1880, 240));
    s.Prost(QPointF(0, 80), QPointF(1100, 160));
    opis(130, "Przychody, o których mowa w art. 30b ust. 5a i 5b ustawy / Podatek limitowany");
    opis(105, "Kwota podatku, od którego przysługują odliczenia nie może przekroczyć 19% kwoty przychodów.");
    opis(80, "Jest ona automatycznie ograniczana przy wpisywaniu do formularza.");
    for (int c = 1; c <= 3; ++c)
        komorka(c, 80);
    s.Prost(QPointF(0, 0), QPointF(1100, 80));
    opis(50, "Przychody, o których mowa w art. 30b ust. 5c ustawy / Podatek nielimitowany");
    komorka(1, 0);
    komorka(3, 0);
}

} // namespace kl
