/*
 * Runs a pane that splits one lump-sum tax field into two components with different rounding. The
 * position behind the pane depends on the type of the shown form and on the opening field, and it
 * is worked out anew at opening, at each change and at closing. Edits go from the cells into the
 * form data, where the rounded total also lands; closing then hands over to the shared finish
 * steps. The captions follow the form type as well, so the shown form must stay the same while the
 * pane is open.
 */
#include "annual/engine/summators/SumatorPITX1.h"

#include "annual/engine/StanFormularzy.h"
#include "annual/engine/summators/SumatorOgolny.h"
#include "annual/engine/summators/SumatorZaokraglenia.h"
#include "annual/profile/YearProfile.h"

#include <algorithm>

namespace kl {

namespace {

// PIT-36 has two neighbouring positions: the second is chosen only when f is exactly its page
// field, and any other field falls back to the first. The other returns have one position and
// ignore f. The 0 for an unknown type makes poleStrony return null, so no pane opens.
int pozycjaFormularza(int f)
{
    const PozycjeSumatorow p = profil().pozycjeSumatorow();
    switch (stanFormularzy().TypFormularza.value_or(0)) {
    case 1: {
        const FormularzDanePole *m = sumatory::poleStrony(p.pitx1Pit36 + 1);
        return m && m->nPole == f ? p.pitx1Pit36 + 1 : p.pitx1Pit36;
    }
    case 12:
        return p.pitx1Pit36L;
    case 13:
        return p.pitx1Pit38;
    case 18:
        return p.pitx1Pit39;
    default:
        return 0;
    }
}

// This ending is shared by both captions of the pane. The empty default is not reached from an
// open pane, since the same form types decide whether one opens.
QString wyjatek()
{
    switch (stanFormularzy().TypFormularza.value_or(0)) {
    case 1:
        return QStringLiteral("wykazanego w poz. 413-416 oraz w części O");
    case 12:
        return QStringLiteral("wykazanego w części L");
    case 13:
        return QStringLiteral("wykazanego w poz. 44-45 oraz w części H");
    case 18:
        return QStringLiteral("wykazanego w poz. 30-31 oraz w części F");
    default:
        return QString();
    }
}

} // namespace

// On failure y is left untouched while start and pozycja are already set, so callers must test the
// result before using them. The pane's lower edge goes 80 below the position's own field, which
// puts the upper cell, at 85 in the pane, 5 above that field's y.
bool PITX1SUMATORAWSZYSTKOWEJSCIOWE(int, int f, int &start, double &y, int &pozycja)
{
    start = 1;
    pozycja = pozycjaFormularza(f);
    const FormularzDanePole *m = sumatory::poleStrony(pozycja);
    const CPole *c = m ? m->Kontrolka() : nullptr;
    if (!c)
        return false;
    y = c->pos.y() - 80;
    return true;
}

// Gives a change or a closing the same position as the opening, provided it is called with the
// pane's entry field and not with the edited cell.
bool PITX1SUMATORAKROKIPOLE(int kod, int pole, int &pozycja)
{
    int start = 0;
    double y = 0;
    return PITX1SUMATORAWSZYSTKOWEJSCIOWE(kod, pole, start, y, pozycja);
}

void PITX1PRZELICZ(Formularz &, int) {}

void PITX1ZAPAMIETAJIPRZELICZDOGLOWNEGO(Formularz &s, int pozycja, bool lSuma)
{
    const std::shared_ptr<FormularzDane> &d = oAktywnyFormularzDane();
    if (!d || pozycja < 1 || pozycja > static_cast<int>(d->aPole.size()))
        return;
    // Sub-field 1 is the total, so cell i goes to sub-field i + 1 and a position offers one place
    // fewer than it has sub-fields. With two sub-fields only the first cell is stored, though the
    // total below still reads both.
    const int ile = std::min({2, d->PoleLiczbaSub(pozycja) - 1, s.ilPole});
    for (int i = 1; i <= ile; ++i)
        if (const CPole *c = s.pole(i))
            d->TSub(pozycja, i + 1, c->trescwidoczna());
    if (!lSuma)
        return;
    // Both components pass through PITX1ZAOKRAGLIJ, and then only the second through the rounding
    // to whole złoty. Each is rounded before the addition; rounding the sum instead would lose the
    // grosze of the first or keep those of the second.
    const Decimal a = PITX1ZAOKRAGLIJ(s.w(1));
    const Decimal b = PITX1ZAOKRAGLIJ(s.w(2));
    d->PSub(pozycja, 1, PITX1ZAOKRAGLIJ(a) + PITX1ZAOKRAGLIJDOZLOTOWKI(b));
}

std::shared_ptr<Sumator> ZROBSUMATORPITX1(int kod, int strona, int f)
{
    int start = 1, pozycja = 0;
    double y = 0;
    if (!PITX1SUMATORAWSZYSTKOWEJSCIOWE(kod, f, start, y, pozycja))
        return nullptr;
    auto s = std::make_shared<sumatory::SumatorOgolny>(2, 2100, 2950, 800, 1123, 570, y, 1, 0, 1360, 250);
    // No null test is needed: the lookup above succeeds only when it has found a field in this
    // same form data.
    const std::shared_ptr<FormularzDane> &d = oAktywnyFormularzDane();
    for (int i = 1; i <= 2; ++i) {
        const int dol = i == 1 ? 85 : 5;
        s->Pole[static_cast<size_t>(i - 1)] =
            std::make_shared<CPole>(QPoint(1120, dol), QSize(220, 50), QPoint(1110, dol), QSize(240, 50),
                                    d->Pole(pozycja, i + 1), 7, Decimal(-1), false, true, 0, false);
    }
    PITX1PRZELICZ(*s, 1);
    PITX1ZAPAMIETAJIPRZELICZDOGLOWNEGO(*s, pozycja, false);
    Sumator::Przygotuj(s, kod, strona, f, start);
    return s;
}

void ZMIANASUMATORPITX1(Sumator &s, int n)
{
    int pozycja = 0;
    if (!PITX1SUMATORAKROKIPOLE(s.TypSum, s.wejsciowe, pozycja) || n <= 0)
        return;
    s.przerysuj = false;
    CPole *f = s.pole(n);
    if (!f || f->trescwidoczna() == f->poptresc)
        return;
    // Remembered before the redraw, so that a further call with the same text stops at the test
    // above.
    f->poptresc = f->trescwidoczna();
    PITX1PRZELICZ(s, n);
    sumatory::oznaczZmiane(s);
    PITX1ZAPAMIETAJIPRZELICZDOGLOWNEGO(s, pozycja);
    s.PrzerysujPola(true, n, true);
}

int ZAKONCZSUMATORPITX1(Sumator &s, KLGrupaZakladek *zakladki, ZakladkaFormularza *zakladka)
{
    int pozycja = 0;
    const bool jest = PITX1SUMATORAKROKIPOLE(s.TypSum, s.wejsciowe, pozycja);
    if (Formularz *g = sumatory::glowna(s))
        g->AktSum = false;
    // Without a position nothing is stored, but the pane is still taken down below. A pane with no
    // edits stores its cells and leaves the total alone.
    if (jest)
        PITX1ZAPAMIETAJIPRZELICZDOGLOWNEGO(s, pozycja, sumatory::zmieniony(s));
    return sumatory::zakoncz(s, zakladki, zakladka);
}

void SUMATORPITX1RYSUJ(Sumator &s, int)
{
    // Text lines run from the left edge up to the amount column, which starts at 1100. The band
    // from 160 to 250 holds the rounding note and the column heading, and the two rows of 80 below
    // it match the cells at 85 and 5.
    const auto t = [&s](double y, const QString &tekst) { s.Tekst(QPointF(10, y), 1080, 36, tekst); };
    const auto k = [&s](double y, const char *tekst) {
        s.Tekst(QPointF(1110, y), 240, 36, QString::fromUtf8(tekst), false, true);
    };
    const QString e = wyjatek();
    t(220,
      QStringLiteral(
          "Uwaga! Zgodnie z art.63 par. 1a ustawy z dnia 29 sierpnia 1997 r. Ordynacja podatkowa (Dz.U."));
    t(192, profil().pozycjeSumatorow().ordynacja +
               QStringLiteral(" w przypadku zryczałtowanego podatku dochodowego, o którym"));
    t(165, QStringLiteral(
               "mowa w art.30a ust. 1pkt 1-3 ustawy, kwotę należy zaokrąglić do pełnych groszy w górę."));
    s.Prost(QPointF(1100, 160), QPointF(1360, 250));
    k(220, "Zryczałtowany");
    k(192, "podatek");
    k(165, "dochodowy");
    s.Prost(QPointF(0, 80), QPointF(1100, 160));
    s.Prost(QPointF(0, 0), QPointF(1100, 80));
    t(130,
      QStringLiteral("Zryczałtowany podatek dochodowy, o którym mowa w art. 30a ust. 1 pkt 1-3 ustawy,"));
    t(105, QStringLiteral("jeżeli podatek ten nie został pobrany przez płatnika, z wyjątkiem podatku"));
    t(80, e);
    t(50, QStringLiteral("Zryczałtowany podatek dochodowy, o którym mowa w art. 29, 30 i 30a ustawy,"));
    t(25,
      QStringLiteral("(z wyjątkiem art. 30 ust. 1 pkt 1-3 ustawy), jeżeli podatek ten nie został pobrany"));
    t(0, QStringLiteral("przez płatnika, z wyjątkiem podatku ") + e);
    s.ProstR(QPointF(1100, 80), QPointF(1360, 160), 0);
    s.ProstR(QPointF(1100, 0), QPointF(1360, 80), 0);
}

} // namespace kl
