// The PIT-37 summators: the social-insurance contributions of part F
// (summator 1, a column per person of a joint return) and the rows of the
// income tables E.1 (10 to 16) and E.2 (20 to 26), a column per amount.
#include "annual/forms/pit37/Pit37.h"

#include "annual/engine/CPole.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzPokaz.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/summators/Sumator.h"
#include "annual/engine/summators/Sumatory.h"
#include "annual/forms/pit37/Pit37Strony.h"

#include <algorithm>
#include <array>

namespace kl {

namespace {

constexpr int kSumatorSkladek = 1;
constexpr int kPierwszaSkladek = 122;
constexpr int kWierszeZwykle = 3;
constexpr int kWierszeDodatkowe = 10;
constexpr double kWiersz = 60;
constexpr double kKolumna = 250;
constexpr double kOpisy = 400;
// Below this the pane of an income row would leave the sheet.
constexpr double kNajnizej = 50;
// The position the totals recompute the form from.
constexpr int kPozycjaPrzeliczenia = 55;

// One row of a person's income table: its first position, the captions of
// its columns and which of them the pane computes.
struct WierszDochodow {
    int pierwsza;
    std::array<const char *, 5> kolumny;
    int ileKolumn;
    // 5: income and loss from revenue and costs; 3: income from revenue.
    int rodzaj;
};

constexpr WierszDochodow kWierszeDochodow[7] = {
    {52, {"Przychód", "Koszt", "Dochód", "Strata", "Podatek"}, 5, 5},
    {57, {"Przychód", "Koszt"}, 2, 2},
    {59, {"Przychód", "Dochód", "Podatek"}, 3, 3},
    {62, {"Przychód", "Koszt", "Dochód", "Strata", "Podatek"}, 5, 5},
    {69, {"Przychód", "Koszt", "Dochód", "Strata", "Podatek"}, 5, 5},
    {74, {"Przychód", "Koszt"}, 2, 2},
    {76, {"Przychód", "Koszt", "Dochód", "Strata", "Podatek"}, 5, 5},
};

constexpr std::array<const char *, 2> kKolumnySkladek = {"Podatnik", "Małzonek"};

// The positions of the summators in the programs of the older tax years,
// which carry these functions with their own copy of this data: summator 1,
// summator 2 (health insurance, 2018-2021 only; 0 none), the taxpayer's first
// position of income rows 0 to 6, and the positions of one person's table.
struct WydanieSumatorow {
    int rok;
    int skladki;
    int zdrowotne;
    std::array<int, 7> dochody;
    int naOsobe;
};
[[maybe_unused]] constexpr WydanieSumatorow kStarszeWydania[] = {
    {2023, 122, 0, {52, 57, 59, 62, 69, 74, 76}, 35},   {2022, 122, 0, {52, 57, 59, 62, 69, 74, 76}, 35},
    {2021, 110, 120, {42, 47, 49, 52, 59, 64, 66}, 34}, {2020, 106, 116, {40, 45, 47, 50, 57, 62, 64}, 33},
    {2019, 106, 116, {40, 45, 47, 50, 57, 62, 64}, 33}, {2018, 97, 107, {35, 40, 42, 45, 50, 55, 57}, 31},
};

// What a summator number stands for; pierwsza 0 for a number PIT-37 does
// not know.
struct Opis {
    int pierwsza = 0;
    int kolumny = 0;
    // The income row, or none for the contributions.
    const WierszDochodow *wiersz = nullptr;
};

bool wspolnie()
{
    const auto &z = oAktywneZestawienie();
    return z && z->nSklada == 2;
}

bool dodatkowe()
{
    const auto &z = oAktywneZestawienie();
    return z && z->lDodatkoweSumatory;
}

Opis opis(int numer)
{
    Opis o;
    if (numer == kSumatorSkladek) {
        o.pierwsza = kPierwszaSkladek;
        o.kolumny = wspolnie() ? 2 : 1;
        return o;
    }
    const bool podatnik = numer >= 10 && numer <= 19;
    const bool malzonek = numer >= 20 && numer <= 29;
    const int k = numer % 10;
    if (!(podatnik || malzonek) || k > 6)
        return o;
    o.wiersz = &kWierszeDochodow[k];
    o.pierwsza = o.wiersz->pierwsza + (malzonek ? pit37::PrzesuniecieMalzonka : 0);
    o.kolumny = o.wiersz->ileKolumn;
    return o;
}

bool wyliczana(const Opis &o, int kolumna)
{
    if (!o.wiersz)
        return false;
    return o.wiersz->rodzaj == 5 ? kolumna == 3 || kolumna == 4 : o.wiersz->rodzaj == 3 && kolumna == 2;
}

Formularz *strona(int nr)
{
    auto &strony = F();
    return nr >= 1 && nr <= static_cast<int>(strony.size()) ? strony[static_cast<size_t>(nr - 1)].get()
                                                            : nullptr;
}

} // namespace

std::shared_ptr<Sumator> ZROBSUMATORPIT37(int kod, int nrStrony, int pole)
{
    const std::shared_ptr<FormularzDane> &fd = oAktywnyFormularzDane();
    const Opis o = opis(kod);
    const Formularz *glowna = strona(nrStrony);
    const CPole *klikniete = glowna ? glowna->pole(pole) : nullptr;
    if (!fd || !o.pierwsza || !klikniete || fd->PoleLiczbaSub(o.pierwsza) < 1)
        return nullptr;

    const int wiersze = dodatkowe() ? kWierszeDodatkowe : kWierszeZwykle;
    // The clicked box's column: its distance from the box of the first column.
    const int kolumna = pole + 1 - fd->aPole[static_cast<size_t>(o.pierwsza - 1)][0].nPole;
    double y = klikniete->pos.y() - 5 - kWiersz * (wiersze - 1);
    if (o.wiersz && y < kNajnizej)
        y = kNajnizej;
    const double x = o.wiersz ? 280 : 1030;
    auto s = std::make_shared<Sumator>(o.kolumny, 2100, 2950, 800, 1123, x, y, wiersze, kWiersz,
                                       kOpisy + kKolumna * o.kolumny, kWiersz * (wiersze + 1));

    std::vector<Value> &nazwy = sumatornazwy();
    std::vector<Value> &nazwyWierszy = sumatornazwywierszy();
    std::vector<Value> &typy = sumatortypy();
    nazwyWierszy.assign(14, Value(QString()));
    for (int j = 1; j <= o.kolumny; ++j)
        nazwy[static_cast<size_t>(j - 1)] =
            Value(QString::fromUtf8(o.wiersz ? o.wiersz->kolumny[static_cast<size_t>(j - 1)]
                                             : kKolumnySkladek[static_cast<size_t>(j - 1)]));

    for (int i = 1; i <= wiersze; ++i) {
        nazwyWierszy[static_cast<size_t>(i - 1)] = Value(QStringLiteral("Źródło ") + QString::number(i));
        for (int j = 1; j <= o.kolumny; ++j) {
            typy[static_cast<size_t>(j - 1)] = Value(0);
            const int dol = static_cast<int>(kWiersz * (wiersze - i) + 5);
            const int lewo = static_cast<int>(kOpisy + kKolumna * (j - 1));
            s->Pole[static_cast<size_t>((i - 1) * o.kolumny + j - 1)] = std::make_shared<CPole>(
                QPoint(lewo + 20, dol), QSize(210, 50), QPoint(lewo + 10, dol), QSize(230, 50),
                fd->Pole(o.pierwsza + j - 1, i + 1), 7, Decimal(-1), false, !wyliczana(o, j), 0, false);
        }
    }
    if (kod == kSumatorSkladek && wiersze == kWierszeZwykle) {
        nazwyWierszy[0] = Value(QStringLiteral("Wprowadzone"));
        nazwyWierszy[1] = Value(QStringLiteral("PIT-11"));
    }

    // The pane opens on row 1 of the clicked box's column.
    Sumator::Przygotuj(s, kod, nrStrony, pole, std::clamp(kolumna, 1, s->ilPole));
    return s;
}

void ZMIANASUMATORPIT37(Sumator &s, int pole)
{
    if (pole <= 0)
        return;
    s.przerysuj = false;
    if (CPole *f = s.pole(pole))
        f->poptresc = f->trescwidoczna();
    const Opis o = opis(s.TypSum);
    if (o.wiersz && o.wiersz->rodzaj != 2) {
        for (int i = 1; i <= s.ilM; ++i) {
            const int b = (i - 1) * s.ilSum;
            if (!s.pole(b + 1) || !s.pole(b + o.wiersz->rodzaj - 1))
                continue;
            const Decimal przychod = s.w(b + 1);
            if (o.wiersz->rodzaj == 5) {
                const Decimal koszt = s.w(b + 2);
                s.nzero(b + 3, przychod - koszt);
                s.nzero(b + 4, koszt - przychod);
            } else {
                s.nzero(b + 2, przychod);
            }
        }
    }
    s.PrzerysujPola(true, pole);
}

int ZAKONCZSUMATORPIT37(Sumator &s, KLGrupaZakladek *zakladki, ZakladkaFormularza *zakladka)
{
    Formularz *glowna = strona(s.nrglowny);
    if (glowna)
        glowna->AktSum = false;
    const int typ = s.TypSum;
    if (const std::shared_ptr<FormularzDane> fd = oAktywnyFormularzDane()) {
        // Only the boxes the pane shows are taken: the entries of rows it
        // does not show (additional summators off) stay as they are.
        for (auto &pozycja : fd->aPole)
            for (FormularzDanePole &sub : pozycja)
                if (sub.nSumator == typ)
                    if (const CPole *f = s.pole(sub.nPole))
                        sub.cZawartosc = f->tresc;
        PODSUMUJSUMATORPIT37(typ);
        fd->DoFormularza();
    }
    const int wejsciowe = s.wejsciowe;
    ZMIANAPIT37_2(2, 1, Value(), true);
    s.destroy();
    if (glowna)
        POKAZ(*glowna, zakladki, zakladka, true);
    return wejsciowe;
}

void PODSUMUJSUMATORPIT37(int numer, bool zachowaj, bool przelacznik)
{
    const std::shared_ptr<FormularzDane> fd = oAktywnyFormularzDane();
    const Opis o = opis(numer);
    if (!fd || fd->cFormularz != QStringLiteral("PIT37") || !o.pierwsza)
        return;
    for (int j = 1; j <= o.kolumny; ++j) {
        const int p = o.pierwsza + j - 1;
        const int ile = fd->PoleLiczbaSub(p);
        Decimal suma;
        for (int sub = 2; sub <= ile; ++sub)
            suma += fd->WSub(p, sub);
        // The stored total, not its cap: a capped total read as the cap would
        // look unlike its entries and have them overwritten.
        const Decimal razem = fd->WNOgrSub(p, 1);
        const bool odNowa = przelacznik ? suma != razem : razem.isZero();
        if (zachowaj && odNowa) {
            for (int sub = 3; sub <= ile; ++sub)
                fd->PSub(p, sub, Decimal(0));
            fd->PSub(p, 2, razem);
        } else {
            fd->PSub(p, 1, suma);
        }
    }
    if (!zachowaj)
        OBLICZFORMULARZDANEPIT37(*fd, kPozycjaPrzeliczenia, 1, true);
}

void NAZMIANEPOLAPIT37(std::optional<int> nrStrony, int pole, int, KLGrupaZakladek *)
{
    const std::shared_ptr<FormularzDane> &fd = oAktywnyFormularzDane();
    if (!fd || nrStrony != 4 || dodatkowe())
        return;
    Formularz *f = strona(*nrStrony);
    CPole *c = f ? f->pole(pole) : nullptr;
    if (!c)
        return;
    const int pozycja = fd->ZnajdzNrPola(*nrStrony, pole);
    if (pozycja == 122 || pozycja == 123) {
        c->tresc = fd->Pole(pozycja, 2);
    } else if (pozycja == 140 || pozycja == 141) {
        c->tresc = fd->Pole(pozycja, 2);
        c->zerowpis = false;
        c->zachowajPuste = true;
        c->pozwalajWpisacPustePole = true;
    }
}

void zainstalujSumatoryPIT37()
{
    // The pane is drawn by the small general grid, which needs no drawing of
    // its own here.
    RodzajSumatora &r = *sumatorFormularza(pit37::TypFormularza);
    r.zrob = ZROBSUMATORPIT37;
    r.zmiana = ZMIANASUMATORPIT37;
    r.zakoncz = ZAKONCZSUMATORPIT37;
    r.rysuj = {};
}

} // namespace kl
