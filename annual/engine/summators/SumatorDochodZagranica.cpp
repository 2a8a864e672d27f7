/*
 * Runs a pane of two cells, revenue and cost, behind one income field. Opening loads the cells
 * from the position's sub-fields, an edit writes them back together with the income, and closing
 * stores them once more before the shared finish steps. The form data is the lasting copy; the
 * pane holds only the cells.
 */
#include "annual/engine/summators/SumatorDochodZagranica.h"

#include "annual/engine/summators/SumatorOgolny.h"

#include <algorithm>

namespace kl {

namespace {

// The position is not kept in the pane but found again from the page and field that opened it.
// Without form data it is 0, which the store function ignores.
int pozycja(const Sumator &s)
{
    const std::shared_ptr<FormularzDane> &d = oAktywnyFormularzDane();
    return d ? d->ZnajdzNrPola(s.nrglowny, s.wejsciowe) : 0;
}

} // namespace

void DOCHODZAGRANICAPRZELICZ(Formularz &, int) {}

void DOCHODZAGRANICAZAPAMIETAJIPRZELICZDOGLOWNEGO(Formularz &s, int poz, bool lSuma)
{
    const std::shared_ptr<FormularzDane> &d = oAktywnyFormularzDane();
    if (!d || poz < 1)
        return;
    for (int i = 1; i <= 2; ++i)
        if (const CPole *c = s.pole(i))
            d->TSub(poz, i + 1, c->trescwidoczna());
    // Revenue 1000 and cost 1200 give 0, not -200, while the cells keep what was entered.
    if (lSuma)
        d->PSub(poz, 1, std::max(Decimal(0), s.w(1) - s.w(2)));
}

std::shared_ptr<Sumator> ZROBSUMATORDOCHODZAGRANICA(int kod, int strona, int f)
{
    const std::shared_ptr<FormularzDane> &d = oAktywnyFormularzDane();
    auto &strony = F();
    if (!d || strona < 1 || strona > static_cast<int>(strony.size()) ||
        !strony[static_cast<size_t>(strona - 1)])
        return nullptr;
    const CPole *pole = strony[static_cast<size_t>(strona - 1)]->pole(f);
    const int poz = d->ZnajdzNrPola(strona, f);
    // A field that shows no position has nothing to itemise.
    if (!pole || poz < 1)
        return nullptr;
    // Two columns by one row yield the two slots, although the cells stand one above the other.
    // Starting 85 below the field's y brings the revenue cell, itself at 85, level with the field
    // unless the pane is clamped to the sheet.
    auto s = std::make_shared<sumatory::SumatorOgolny>(2, 2100, 2950, 800, 1123, 770, pole->pos.y() - 5 - 80,
                                                       1, 0, 1160, 160);
    for (int i = 1; i <= 2; ++i) {
        const int dol = i == 1 ? 85 : 5;
        s->Pole[static_cast<size_t>(i - 1)] =
            std::make_shared<CPole>(QPoint(600, dol), QSize(540, 50), QPoint(590, dol), QSize(560, 50),
                                    d->Pole(poz, i + 1), 7, Decimal(-1), false, true, 0, false);
    }
    DOCHODZAGRANICAPRZELICZ(*s, 1);
    // Passing false keeps the mere opening of the pane from replacing the income.
    DOCHODZAGRANICAZAPAMIETAJIPRZELICZDOGLOWNEGO(*s, poz, false);
    Sumator::Przygotuj(s, kod, strona, f, 1);
    return s;
}

void ZMIANASUMATORDOCHODZAGRANICA(Sumator &s, int n)
{
    if (n <= 0)
        return;
    s.przerysuj = false;
    CPole *f = s.pole(n);
    // poptresc is the text handled last, so a call without a real change neither marks the pane as
    // changed nor writes anything.
    if (!f || f->trescwidoczna() == f->poptresc)
        return;
    f->poptresc = f->trescwidoczna();
    DOCHODZAGRANICAPRZELICZ(s, n);
    sumatory::oznaczZmiane(s);
    DOCHODZAGRANICAZAPAMIETAJIPRZELICZDOGLOWNEGO(s, pozycja(s));
    s.PrzerysujPola(true, n, true);
}

int ZAKONCZSUMATORDOCHODZAGRANICA(Sumator &s, KLGrupaZakladek *zakladki, ZakladkaFormularza *zakladka)
{
    if (Formularz *g = sumatory::glowna(s))
        g->AktSum = false;
    // This has to come before zakoncz, which moves the data into the pages and then empties the
    // pane's fields.
    DOCHODZAGRANICAZAPAMIETAJIPRZELICZDOGLOWNEGO(s, pozycja(s), sumatory::zmieniony(s));
    return sumatory::zakoncz(s, zakladki, zakladka);
}

void SUMATORDOCHODZAGRANICARYSUJ(Sumator &s, int)
{
    s.Prost(QPointF(0, 80), QPointF(580, 160));
    s.Prost(QPointF(0, 0), QPointF(580, 80));
    s.Tekst(QPointF(10, 130), 560, 36, QStringLiteral("Przychód"));
    s.Tekst(QPointF(10, 50), 560, 36, QStringLiteral("Koszt"));
    s.ProstR(QPointF(580, 80), QPointF(1160, 160), 0);
    s.ProstR(QPointF(580, 0), QPointF(1160, 80), 0);
}

} // namespace kl
