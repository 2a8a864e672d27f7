#include "annual/wizards/KreatorPit11.h"

#include "annual/compose/KrokKreatora.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kl {

namespace {

// Rows of the amounts tables: the fifteen PIT-11 income sources, then the
// pensions and the insurance benefits of a PIT-40A/11A.
constexpr int WierszeKwot = 17;
constexpr int KolumnyKwot = 7;
constexpr int WierszInne = 15;
constexpr int WierszeZrodelPit11 = 15;
constexpr int WierszeSkladek = 2;
constexpr int WierszeZwolnionych = 4;
// A PIT-40A/11A's revenue and advance land in these amounts columns.
constexpr int KolumnaPrzychodu = 1;
constexpr int KolumnaZaliczki = 5;
// The social-insurance sum goes to this sub-field of its position.
constexpr int SubPoleSkladki = 3;

struct WierszPozycji {
    int wiersz;
    std::array<int, KolumnyKwot> pozycje; // revenue, costs, income, exempt, advance, 50% revenue, 50% costs
};

// Where one edition of a return takes the sums of the slips.
struct WydanieZeznania {
    const char *formularz;
    int przesuniecieMalzonka;
    std::array<WierszPozycji, 9> kwoty;
    // (merged row, receiving row), in the order they run.
    std::array<std::pair<int, int>, 8> scalenia;
    int skladkaSpoleczna;
    std::array<int, WierszeZwolnionych> zwolnione;
};

// PIT-37 (30) and PIT-36 (31), the taxpayer's columns; the 2023 program
// uses the same tables.
constexpr WydanieZeznania wydania[] = {
    {"PIT37",
     35,
     {{
         {1, {52, 53, 0, 0, 56, 57, 58}},
         {4, {76, 0, 0, 0, 80, 0, 0}},
         {5, {62, 63, 0, 0, 66, 67, 68}},
         {9, {69, 70, 0, 0, 73, 74, 75}},
         {10, {81, 0, 0, 0, 80, 0, 0}},
         {12, {82, 0, 0, 0, 80, 0, 0}},
         {15, {76, 77, 0, 0, 80, 0, 0}},
         {16, {59, 0, 0, 0, 61, 0, 0}},
         {17, {76, 0, 0, 0, 80, 0, 0}},
     }},
     {{{2, 1}, {3, 1}, {8, 7}, {7, 6}, {6, 5}, {11, 10}, {13, 12}, {14, 12}}},
     122,
     {42, 44, 46, 48}},
    {"PIT36",
     58,
     {{
         {1, {77, 78, 0, 0, 81, 82, 83}},
         {4, {124, 0, 0, 0, 128, 0, 0}},
         {5, {98, 99, 0, 0, 102, 103, 104}},
         {9, {105, 106, 0, 0, 109, 110, 111}},
         {10, {129, 0, 0, 0, 128, 0, 0}},
         {12, {130, 0, 0, 0, 128, 0, 0}},
         {15, {124, 125, 0, 0, 128, 0, 0}},
         {16, {84, 0, 0, 0, 86, 0, 0}},
         {17, {124, 0, 0, 0, 128, 0, 0}},
     }},
     {{{2, 1}, {3, 1}, {8, 7}, {7, 6}, {6, 5}, {11, 10}, {14, 13}, {13, 12}}},
     200,
     {67, 69, 71, 73}},
};

const WydanieZeznania *wydanieZeznania(const QString &formularz)
{
    for (const WydanieZeznania &w : wydania)
        if (formularz == QLatin1String(w.formularz))
            return &w;
    return nullptr;
}

// Cell (wiersz, kolumna) of table tabela of a slip's figures, from 1, when
// it holds a number; figures of any other shape give nothing.
std::optional<Decimal> liczba(const Value &dane, int tabela, int wiersz, int kolumna)
{
    const auto element = [](const Value &v, int i) -> const Value * {
        if (!v.isArray() || i < 1 || size_t(i) > v.size())
            return nullptr;
        return &v.items()[size_t(i - 1)];
    };
    const Value *t = element(dane, tabela);
    const Value *w = t ? element(*t, wiersz) : nullptr;
    const Value *k = w ? element(*w, kolumna) : nullptr;
    if (!k || !k->isNumber())
        return std::nullopt;
    return k->number();
}

void dodajDo(std::optional<Decimal> &komorka, const Decimal &kwota)
{
    komorka = komorka.value_or(Decimal()) + kwota;
}

KreatorPit11::Wartosci tabelaWartosci(int wiersze, int kolumny, std::optional<Decimal> poczatek)
{
    return KreatorPit11::Wartosci(size_t(wiersze),
                                  std::vector<std::optional<Decimal>>(size_t(kolumny), poczatek));
}

KreatorPit11::Pozycje tabelaPozycji(int wiersze, int kolumny)
{
    return KreatorPit11::Pozycje(size_t(wiersze), std::vector<int>(size_t(kolumny), 0));
}

} // namespace

bool KreatorPit11::Zapisz(int nOsoba, const QString &cIdDanych, QStringList &)
{
    const std::shared_ptr<FormularzZestawienie> z = oAktywneZestawienie();
    if (!z || nOsoba < 1 || nOsoba > 2)
        return false;
    const Value wiersze = oKrok().dozor(cIdDanych, QStringLiteral("Przeglądarka formularzy"));
    if (!wiersze.isArray())
        return false;

    // A single person and a joint return are the taxpayer's.
    const int odbiorca = z->nSklada == 3 ? nOsoba : 1;
    std::shared_ptr<FormularzDane> zeznanie;
    if (z->lPit36[odbiorca])
        zeznanie = z->ZnajdzFormularz(odbiorca, QStringLiteral("PIT36"));
    else if (z->lPit37[odbiorca])
        zeznanie = z->ZnajdzFormularz(odbiorca, QStringLiteral("PIT37"));
    if (!zeznanie)
        return false;
    const WydanieZeznania *wydanie = wydanieZeznania(zeznanie->cFormularz);
    if (!wydanie)
        return false;

    Wartosci kwoty = tabelaWartosci(WierszeKwot, KolumnyKwot, std::nullopt);
    Wartosci skladki = tabelaWartosci(WierszeSkladek, 1, Decimal());
    Wartosci zwolnione = tabelaWartosci(WierszeZwolnionych, 1, Decimal());
    Pozycje pozycjeKwot = tabelaPozycji(WierszeKwot, KolumnyKwot);
    Pozycje pozycjeSkladek = tabelaPozycji(WierszeSkladek, 1);
    Pozycje pozycjeZwolnionych = tabelaPozycji(WierszeZwolnionych, 1);

    // The slips as the grid holds them become the person's slips; the
    // figures arrays are taken over, not copied.
    ValueList slipy;
    for (const Value &wiersz : wiersze.items()) {
        const auto element = [&wiersz](size_t i) { return i < wiersz.size() ? wiersz.items()[i] : Value(); };
        slipy.push_back(Value::array({element(0), element(1), element(2), element(3)}));
        const bool pit40A = element(1).isNumber() && element(1).number() == Decimal(2);
        const Value dane = element(pit40A ? 3 : 2);
        if (pit40A) {
            for (int s = 1; s <= 2; ++s)
                for (int c = 1; c <= 2; ++c)
                    if (const std::optional<Decimal> v = liczba(dane, 1, s, c))
                        dodajDo(kwoty[size_t(WierszeZrodelPit11 + s - 1)]
                                     [size_t((c == 1 ? KolumnaPrzychodu : KolumnaZaliczki) - 1)],
                                *v);
        } else {
            for (int s = 1; s <= WierszeZrodelPit11; ++s)
                for (int c = 1; c <= KolumnyKwot; ++c)
                    if (const std::optional<Decimal> v = liczba(dane, 1, s, c))
                        dodajDo(kwoty[size_t(s - 1)][size_t(c - 1)], *v);
            for (int r = 1; r <= WierszeZwolnionych; ++r)
                if (const std::optional<Decimal> v = liczba(dane, 3, r, 1))
                    dodajDo(zwolnione[size_t(r - 1)][0], *v);
        }
        for (int r = 1; r <= WierszeSkladek; ++r)
            if (const std::optional<Decimal> v = liczba(dane, 2, r, 1))
                dodajDo(skladki[size_t(r - 1)][0], *v);
    }

    // Where the edition takes each sum; rows it has no place for merge into
    // their neighbours.
    for (const WierszPozycji &w : wydanie->kwoty)
        for (int c = 0; c < KolumnyKwot; ++c)
            pozycjeKwot[size_t(w.wiersz - 1)][size_t(c)] = w.pozycje[size_t(c)];
    for (const auto &[z_, do_] : wydanie->scalenia)
        zsumuj(kwoty, z_, do_);
    pozycjeSkladek[0][0] = wydanie->skladkaSpoleczna;
    for (int r = 0; r < WierszeZwolnionych; ++r)
        pozycjeZwolnionych[size_t(r)][0] = wydanie->zwolnione[size_t(r)];

    // Revenue and costs with 50 per cent costs, where the row has no place
    // for them, count as revenue and costs.
    for (int r = 0; r < WierszeKwot; ++r)
        for (int c = 6; c <= 7; ++c) {
            std::optional<Decimal> &komorka = kwoty[size_t(r)][size_t(c - 1)];
            std::optional<Decimal> &cel = kwoty[size_t(r)][size_t(c - 6)];
            if (komorka && cel && pozycjeKwot[size_t(r)][size_t(c - 1)] == 0)
                *cel += *komorka;
        }
    // What has no place of its own goes to "15. Inne źródła".
    for (int r = 0; r < WierszeKwot; ++r) {
        if (r == WierszInne - 1)
            continue;
        for (int c = 0; c < KolumnyKwot; ++c)
            if (const std::optional<Decimal> &v = kwoty[size_t(r)][size_t(c)];
                v && pozycjeKwot[size_t(r)][size_t(c)] == 0)
                dodajDo(kwoty[size_t(WierszInne - 1)][size_t(c)], *v);
    }

    // The spouse of a joint return fills the spouse's columns.
    if (nOsoba == 2 && z->nSklada == 2) {
        offset(pozycjeKwot, wydanie->przesuniecieMalzonka);
        offset(pozycjeSkladek, 1);
        offset(pozycjeZwolnionych, 1);
    }

    // Every check has passed: only now do the slips and the return change.
    z->aPit11[nOsoba] = std::move(slipy);
    wpisz(*zeznanie, pozycjeKwot, kwoty);
    wpisz(*zeznanie, pozycjeSkladek, skladki, SubPoleSkladki);
    wpisz(*zeznanie, pozycjeZwolnionych, zwolnione);

    zeznanie->Oblicz();
    OdswiezFormularz();
    return true;
}

void KreatorPit11::zsumuj(Wartosci &aTab, int nZ, int nDo)
{
    std::vector<std::optional<Decimal>> &z = aTab[size_t(nZ - 1)];
    std::vector<std::optional<Decimal>> &cel = aTab[size_t(nDo - 1)];
    for (size_t i = 0; i < aTab.front().size(); ++i)
        if (z[i] && cel[i]) {
            *cel[i] += *z[i];
            z[i] = Decimal();
        }
}

KreatorPit11::Pozycje &KreatorPit11::offset(Pozycje &aTab, int nPrzesuniecie)
{
    for (std::vector<int> &wiersz : aTab)
        for (int &pozycja : wiersz)
            if (pozycja > 0)
                pozycja += nPrzesuniecie;
    return aTab;
}

void KreatorPit11::wpisz(FormularzDane &oDane, const Pozycje &aWpisujDo, const Wartosci &aWartosci, int nSub)
{
    struct Suma {
        int pozycja;
        int subPole;
        Decimal kwota;
    };
    // Cells that share a position are added up; each position is written once.
    std::vector<Suma> sumy;
    for (size_t w = 0; w < aWpisujDo.size(); ++w)
        for (size_t k = 0; k < aWpisujDo[w].size(); ++k) {
            const std::optional<Decimal> &v = aWartosci[w][k];
            const int pozycja = aWpisujDo[w][k];
            if (!v || pozycja == 0)
                continue;
            auto s = std::find_if(sumy.begin(), sumy.end(),
                                  [&](const Suma &x) { return x.pozycja == pozycja && x.subPole == nSub; });
            if (s == sumy.end())
                s = sumy.insert(sumy.end(), {pozycja, nSub, Decimal()});
            s->kwota += *v;
        }
    for (const Suma &s : sumy) {
        if (s.subPole != 0)
            oDane.PSub(s.pozycja, s.subPole, s.kwota);
        else
            oDane.P(s.pozycja, s.kwota);
    }
}

} // namespace kl
