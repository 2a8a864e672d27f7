/*
 * Chooses which summator serves a field and forwards its opening, changes and closing to the
 * functions of that row. A generic row found by code wins; otherwise the shown form's type
 * decides, so the type must not change while a form-specific pane is open. The caption arrays are
 * shared state that opening clears before the row's make function runs. A row or a function in it
 * may be empty: opening then gives no pane, a change does nothing and closing merely restores the
 * main page.
 */
#include "annual/engine/summators/Sumatory.h"

#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzPokaz.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/summators/Sumator.h"
#include "annual/engine/summators/SumatorDochodZagranica.h"
#include "annual/engine/summators/SumatorPITX1.h"
#include "annual/engine/summators/SumatorPITX2.h"
#include "annual/engine/summators/SumatorPITX2_98.h"
#include "annual/engine/ZmienneFormularzy.h"

#include <map>

namespace kl {

namespace {

std::map<int, RodzajSumatora> &ogolne()
{
    // Built at the first call, so the table is ready however early another static object asks for
    // it.
    static std::map<int, RodzajSumatora> t{
        {99, {ZROBSUMATORPITX2, ZMIANASUMATORPITX2, ZAKONCZSUMATORPITX2, SUMATORPITX2RYSUJ}},
        {98, {ZROBSUMATORPITX2_98, ZMIANASUMATORPITX2_98, ZAKONCZSUMATORPITX2_98, SUMATORPITX2_98RYSUJ}},
        {97, {ZROBSUMATORPITX1, ZMIANASUMATORPITX1, ZAKONCZSUMATORPITX1, SUMATORPITX1RYSUJ}},
        {96,
         {ZROBSUMATORDOCHODZAGRANICA, ZMIANASUMATORDOCHODZAGRANICA, ZAKONCZSUMATORDOCHODZAGRANICA,
          SUMATORDOCHODZAGRANICARYSUJ}}};
    return t;
}

std::map<int, RodzajSumatora> &formularzy()
{
    // The keys start with empty functions, which code can fill in through sumatorFormularza.
    // Calling an empty std::function throws, hence the tests before the calls below.
    static std::map<int, RodzajSumatora> t{{1, {}}, {2, {}}, {3, {}}, {12, {}}, {13, {}}, {18, {}}};
    return t;
}

RodzajSumatora *wiersz(std::map<int, RodzajSumatora> &t, int klucz)
{
    auto it = t.find(klucz);
    // The pointer stays valid while rows are added, because std::map does not move its elements.
    return it == t.end() ? nullptr : &it->second;
}

// The row of an open summator: its kind first, then the shown form.
RodzajSumatora *rodzaj(int kod)
{
    if (RodzajSumatora *r = sumatorOgolny(kod))
        return r;
    const std::optional<int> typ = stanFormularzy().TypFormularza;
    return typ ? sumatorFormularza(*typ) : nullptr;
}

} // namespace

RodzajSumatora *sumatorOgolny(int kod)
{
    return wiersz(ogolne(), kod);
}

RodzajSumatora *sumatorFormularza(int typFormularza)
{
    return wiersz(formularzy(), typFormularza);
}

std::vector<Value> &sumatortypy()
{
    static std::vector<Value> t(8);
    return t;
}

std::vector<Value> &sumatornazwy()
{
    static std::vector<Value> t(8);
    return t;
}

std::vector<Value> &sumatornazwywierszy()
{
    static std::vector<Value> t(14);
    return t;
}

Value elementSumatora(const std::vector<Value> &tablica, int i)
{
    return i >= 1 && i <= static_cast<int>(tablica.size()) ? tablica[static_cast<size_t>(i - 1)] : Value();
}

std::shared_ptr<Formularz> ZROBSUMATOR(int kod, int strona, int pole)
{
    // assign resets the same vector objects, so references to them held elsewhere stay usable.
    sumatortypy().assign(8, Value());
    sumatornazwy().assign(8, Value());
    sumatornazwywierszy().assign(14, Value());
    const RodzajSumatora *r = rodzaj(kod);
    return r && r->zrob ? r->zrob(kod, strona, pole) : nullptr;
}

void ZMIANASUMATOR(Sumator &sumator, int pole)
{
    if (const RodzajSumatora *r = rodzaj(sumator.TypSum); r && r->zmiana)
        r->zmiana(sumator, pole);
}

int ZAKONCZSUMATOR(Formularz &sumator, KLGrupaZakladek *zakladki, ZakladkaFormularza *zakladka)
{
    const std::shared_ptr<Formularz> trzymaj = FSum(); // the pane outlives its own closing
    if (auto *s = dynamic_cast<Sumator *>(&sumator))
        if (const RodzajSumatora *r = rodzaj(s->TypSum); r && r->zakoncz)
            return r->zakoncz(*s, zakladki, zakladka);
    // A pane without a finish function of its own is only taken down.
    auto &strony = F();
    const int nr = sumator.nrglowny;
    // nrglowny counts from 1, so page 1 is element 0; a number outside the pages or an empty slot
    // skips the redraw.
    if (nr >= 1 && nr <= static_cast<int>(strony.size()) && strony[static_cast<size_t>(nr - 1)]) {
        Formularz &glowna = *strony[static_cast<size_t>(nr - 1)];
        glowna.AktSum = false;
        POKAZ(glowna, zakladki, zakladka, true);
    }
    auto *s = dynamic_cast<Sumator *>(&sumator);
    return s ? s->wejsciowe : 0;
}

void ZAKONCZSUMATORJAKJEST(Formularz &strona, KLGrupaZakladek *zakladki, ZakladkaFormularza *zakladka)
{
    if (strona.AktSum && strona.FormSum) {
        // A copy of the pointer keeps the pane alive even if closing clears the page's FormSum.
        const std::shared_ptr<Formularz> sumator = strona.FormSum;
        ZAKONCZSUMATOR(*sumator, zakladki, zakladka);
    }
}

} // namespace kl
