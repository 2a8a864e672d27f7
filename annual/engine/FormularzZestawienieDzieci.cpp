// The children table and the relief for children: proposed limits per child
// and parent, the relief due, the part deductible from each parent's tax and
// the refundable rest.
#include "annual/engine/FormularzZestawienie.h"
#include "annual/forms/pito/LimityPitO.h"
#include "annual/profile/YearProfile.h"
#include "suite/functions/Paths.h"
#include "suite/functions/Processes.h"
#include "suite/functions/Rounding.h"

namespace kl {

namespace {

using Kwoty = Para<Decimal>;

// A Decimal, so that std::max and std::min deduce one type for both arguments.
const Decimal kZero;

Value para(const Value &a, const Value &b)
{
    return Value::array({a, b});
}

// The relief per month of the child's place in the table (1st, 2nd, 3rd, 4th on).
Decimal kwotaMiesieczna(int miejsce)
{
    // The first two places share one rate: 92.67 a month, so twelve months give 1112.04.
    if (miejsce <= 2)
        return Decimal::fromParts(9267, 2);
    if (miejsce == 3)
        return Decimal::fromParts(16667, 2);
    return Decimal::fromParts(22500, 2);
}

// Element e (from 1) of an array value.
Value &element(const Value &tablica, int e)
{
    // The index is not checked here, so a caller must know the array is long enough before asking.
    return tablica.items()[static_cast<size_t>(e - 1)];
}

Value &paraUZ(Value &uz, int e)
{
    Value &p = element(uz, e);
    // A missing or short pair is replaced in place, so the returned reference can be indexed with
    // 1 and 2.
    if (!p.isArray() || p.size() < 2)
        p = para(Value(), Value());
    return p;
}

void zeruj(Value &uz, int e)
{
    paraUZ(uz, e) = para(Value(0), Value(0));
}

void dodaj(Value &uz, int e, int osoba, const Decimal &kwota)
{
    // Adds to a running total; the calculation zeroes elements 3 and 6 at the start of each pass,
    // so a number stands here before the first addition.
    Value &v = element(paraUZ(uz, e), osoba);
    v = Value((v.number() + kwota).normalized());
}

bool miesiac(const Value &miesiace, int m)
{
    // A month beyond the end of a short list counts as not marked.
    return miesiace.isArray() && static_cast<int>(miesiace.size()) >= m && element(miesiace, m).logical();
}

// The pair {proposed, actual} of a limit, made whole when the row lacks it.
Value &limit(Value &wiersz, int e)
{
    Value &p = element(wiersz, e);
    if (!p.isArray() || p.size() < 2)
        p = para(Value(0), Value());
    return p;
}

Decimal dzielenie(const Decimal &a, const Decimal &b)
{
    // Twelve places keep the shares precise until amounts are rounded; a quotient that cannot be
    // given becomes zero.
    return a.divided(b, 12).value_or(Decimal());
}

} // namespace

// Row layout, as the calculation reads it: 1 to 4 texts, 5 and 6 the months of each parent, 7 the
// child's limit, 8 and 9 the parents' limits, 10 and 11 their reliefs, 12 and 13 the parts
// deducted from tax. A year with rows of 14 adds a logical.
Value FormularzZestawienie::PustyWierszDzieci()
{
    const auto miesiace = [] { return Value::array(ValueList(12, Value(true))); };
    // The actual limit starts undefined and not zero: a number there overrides the proposal, so
    // zero would mean a child with no relief.
    const auto limitPusty = [] { return para(Value(0), Value()); };
    Value wiersz =
        Value::array({Value(""), Value(""), Value(""), Value(""), miesiace(), miesiace(), limitPusty(),
                      limitPusty(), limitPusty(), Value(0), Value(0), Value(0), Value(0)});
    if (profil().dlugoscWierszaDzieci() == 14)
        wiersz.items().push_back(Value(false));
    return wiersz;
}

FormularzZestawienie &FormularzZestawienie::UstalLiczbeDzieci(int n)
{
    // Shrinking drops rows from the end, and a negative count empties the table. The remaining
    // order matters, since a row's place sets its monthly rate.
    if (static_cast<int>(aDzieci.size()) > n)
        aDzieci.resize(static_cast<size_t>(std::max(0, n)));
    while (static_cast<int>(aDzieci.size()) < n)
        aDzieci.push_back(PustyWierszDzieci());
    return *this;
}

FormularzZestawienie &FormularzZestawienie::ObliczOdliczeniaDzieci()
{
    return ObliczOdliczeniaDzieci(aDzieci, &aDzieciUZ);
}

// Goes through the children in table order, each deduction lowering the tax left for the next
// child, and writes the results into the rows and the totals. Separate filers may get a second
// pass, which hands one spouse's undeducted relief to the other.
FormularzZestawienie &FormularzZestawienie::ObliczOdliczeniaDzieci(ValueList &dzieci, Value *dzieciUZ)
{
    // Totals are kept only in an array of at least six elements; without one the rows are still
    // calculated.
    Value *uz = dzieciUZ && dzieciUZ->isArray() && dzieciUZ->size() >= 6 ? dzieciUZ : nullptr;
    if (dzieci.empty()) {
        if (uz) {
            // With no children the sums become zero, while pairs 2 and 5 become undefined.
            for (int e : {1, 3, 4, 6})
                zeruj(*uz, e);
            paraUZ(*uz, 2) = para(Value(), Value());
            paraUZ(*uz, 5) = para(Value(), Value());
        }
        return *this;
    }

    const int osob = nSklada == 1 ? 1 : 2;
    const auto zwrotOsoby = [this](int p) {
        return lPit36[p] ? QStringLiteral("PIT36") : lPit37[p] ? QStringLiteral("PIT37") : QString();
    };
    // Only separate filers look at the second person's own return; otherwise both entries name the
    // taxpayer's. PIT36 goes before PIT37 when both flags are set.
    Para<QString> glowny{zwrotOsoby(1), nSklada == 3 ? zwrotOsoby(2) : zwrotOsoby(1)};
    Kwoty podatekNaStart, odliczone;
    for (int p = 1; p <= 2; ++p)
        if (!glowny[p].isEmpty()) {
            podatekNaStart[p] = LIMITNADZIECIPOLICZPITO(p, glowny[p]);
            odliczone[p] = WPISANEODLICZENIEZTYTULUDZIECIPITO(p, glowny[p]);
        }
    // Spouses filing separately are each bound to their own tax, the others
    // to the taxpayer's.
    const Para<int> wiazanie{1, nSklada == 3 ? 2 : 1};

    Kwoty nieodliczone;
    for (int przebieg = 1; przebieg <= 2; ++przebieg) {
        // These two totals are summed child by child, so a second pass must start them from zero
        // or it would count each child twice.
        if (uz) {
            zeruj(*uz, 3);
            zeruj(*uz, 6);
        }
        // The second pass calculates every row anew, so it needs the full starting tax again.
        Kwoty podatek = podatekNaStart;
        // What one spouse could not deduct in the pass before is carried to the other.
        Kwoty przeniesione = nieodliczone;
        nieodliczone = Kwoty();
        int miejsce = 1;
        for (Value &wiersz : dzieci) {
            // An unusable row still takes up a place: with a damaged second row, the next child
            // keeps the third child's rate.
            if (!wiersz.isArray() || wiersz.size() < 13) {
                miejsce = std::min(miejsce + 1, 4);
                continue;
            }
            const Decimal kwota = kwotaMiesieczna(miejsce);
            // A month marked by both parents counts once for the child. With January to June for
            // one and April to December for the other, the child has 12 months and the parents 6
            // and 9; at the first rate that is 1112.04 against 556.02 and 834.03.
            int wspolne = 0;
            for (int m = 1; m <= 12; ++m) {
                bool ktos = false;
                for (int p = 1; p <= osob; ++p)
                    ktos = ktos || miesiac(element(wiersz, 4 + p), m);
                wspolne += ktos;
            }
            for (int p = 1; p <= osob; ++p) {
                int liczba = 0;
                for (int m = 1; m <= 12; ++m)
                    liczba += miesiac(element(wiersz, 4 + p), m);
                element(limit(wiersz, 7 + p), 1) = Value(kwota * Decimal(liczba));
            }
            element(limit(wiersz, 7), 1) = Value(kwota * Decimal(wspolne));

            // An actual limit that is a number wins over the proposed one just written; the
            // parents' own limits below follow the same rule.
            const Value &faktyczny = element(limit(wiersz, 7), 2);
            const Decimal limitDziecka =
                faktyczny.isNumber() ? faktyczny.number() : element(limit(wiersz, 7), 1).number();
            Kwoty osobisty{element(limit(wiersz, 8), 1).number(), element(limit(wiersz, 9), 1).number()};
            for (int p = 1; p <= osob; ++p)
                if (element(limit(wiersz, 7 + p), 2).isNumber())
                    osobisty[p] = element(limit(wiersz, 7 + p), 2).number();

            // The most this child can take from the remaining tax, with both taxes counted
            // together for separate filers.
            const Decimal pokrywalne =
                std::max(kZero, std::min(nSklada == 3 ? podatek[1] + podatek[2] : podatek[1], limitDziecka));

            // Shares follow the remaining taxes for separate filers. Failing that they follow the
            // personal limits, as 556.02 and 834.03 give 0.4 and 0.6, and with both limits zero
            // each parent gets half.
            Kwoty udzial{Decimal(1), Decimal(1)};
            if (osob == 2) {
                bool zPodatku = false;
                if (nSklada == 3) {
                    const Decimal t = podatek[1] + podatek[2] + przeniesione[1] + przeniesione[2];
                    if (!t.isZero()) {
                        udzial = {dzielenie(podatek[1] + przeniesione[2], t),
                                  dzielenie(podatek[2] + przeniesione[1], t)};
                        zPodatku = true;
                    }
                }
                if (!zPodatku) {
                    const Decimal s = osobisty[1] + osobisty[2];
                    if (!s.isZero())
                        udzial = {dzielenie(osobisty[1], s), dzielenie(osobisty[2], s)};
                    else
                        udzial = {Decimal::fromParts(5, 1), Decimal::fromParts(5, 1)};
                }
            }
            // Zero or negative: what the personal limits exceed the child's limit by. 1112.04 less
            // 1390.05 gives -278.01.
            const Decimal ciecie =
                nSklada == 1 ? kZero : std::min(kZero, limitDziecka - (osobisty[1] + osobisty[2]));

            Kwoty doOdliczenia, ulga, pulap;
            for (int p = 1; p <= osob; ++p) {
                // Each parent bears the cut by the other's share, so the larger share loses less:
                // 556.02 loses 166.806, 834.03 loses 111.204, and 1112.04 is left together.
                doOdliczenia[p] = std::max(kZero, osobisty[p] + ciecie * (Decimal(1) - udzial[p]));
                ulga[p] = doOdliczenia[p];
                doOdliczenia[p] += przeniesione[3 - p] - przeniesione[p];
                pulap[p] = std::min({osobisty[p], podatek[wiazanie[p]], pokrywalne});
            }
            // What one spouse's tax cannot take moves to the other's.
            if (nSklada == 3 && !(doOdliczenia[1] > pulap[1] && doOdliczenia[2] > pulap[2]))
                for (int p = 1; p <= 2; ++p)
                    if (doOdliczenia[p] > pulap[p]) {
                        // The move back is possible too: amounts 400 and 700 with caps 300 and 750
                        // become 300 and 800, then 350 and 750, and the cut to the caps below
                        // leaves 300 and 750.
                        const Decimal e = doOdliczenia[p] - pulap[p];
                        doOdliczenia[p] -= e;
                        doOdliczenia[3 - p] += e;
                    }
            for (int p = 1; p <= osob; ++p) {
                doOdliczenia[p] = std::min(doOdliczenia[p], pulap[p]);
                ulga[p] = std::min(ulga[p], pulap[p]);
            }
            // Carried relief used up on this child is taken off, so that the next child does not
            // use it again.
            for (int p = 1; p <= osob; ++p)
                przeniesione[3 - p] -= doOdliczenia[p] - ulga[p];

            if (nSklada != 1) {
                ulga = doOdliczenia;
                const Decimal r = limitDziecka - (ulga[1] + ulga[2]);
                // The undeducted rest of the child's limit is halved; the second parent gets r -
                // h, so rounding loses nothing.
                const Decimal h = ZAOKRAGLIJ(dzielenie(r, Decimal(2)), 2);
                ulga[1] += h;
                ulga[2] += r - h;
                // Relief above one parent's own limit passes to the other, who is cut at their own
                // limit, so the two may end below the child's limit.
                if (ulga[1] > osobisty[1]) {
                    ulga[2] += ulga[1] - osobisty[1];
                    ulga[1] = osobisty[1];
                    ulga[2] = std::min(ulga[2], osobisty[2]);
                } else if (ulga[2] > osobisty[2]) {
                    ulga[1] += ulga[2] - osobisty[2];
                    ulga[2] = osobisty[2];
                    ulga[1] = std::min(ulga[1], osobisty[1]);
                }
            } else {
                ulga = osobisty;
            }
            // Spouses filing jointly deduct from one tax: the two parts
            // together take no more than it (and the child's limit) allows,
            // the taxpayer's first; the reliefs themselves stay as shared.
            if (nSklada == 2 && osob == 2 && doOdliczenia[1] + doOdliczenia[2] > pokrywalne)
                doOdliczenia[2] = std::max(kZero, pokrywalne - doOdliczenia[1]);

            for (int p = 1; p <= osob; ++p) {
                if (uz) {
                    dodaj(*uz, 3, p, ulga[p]);
                    dodaj(*uz, 6, p, ulga[p]);
                }
                // In a joint settlement both parts lower the taxpayer's tax, as wiazanie points
                // both to it.
                podatek[wiazanie[p]] = std::max(kZero, podatek[wiazanie[p]] - doOdliczenia[p]);
                nieodliczone[p] += ulga[p] - doOdliczenia[p];
            }
            element(wiersz, 10) = Value(ulga[1].normalized());
            element(wiersz, 11) = Value(ulga[2].normalized());
            element(wiersz, 12) = Value(doOdliczenia[1].normalized());
            if (osob == 2)
                element(wiersz, 13) = Value(doOdliczenia[2].normalized());
            // The place stops at 4, from where the rate no longer changes.
            if (miejsce < 4)
                ++miejsce;
        }
        if (uz)
            for (int p = 1; p <= osob; ++p) {
                // Total 3 is lowered by the deduction already entered, down to zero at most; total
                // 6 keeps the full sum.
                Value &v = element(paraUZ(*uz, 3), p);
                v = Value(std::max(kZero, v.number() - odliczone[p]).normalized());
            }
        // A second pass makes sense only while some tax and some undeducted relief are both left.
        const bool drugi = nSklada == 3 && !(podatek[1] + podatek[2]).isZero() &&
                           !(nieodliczone[1] + nieodliczone[2]).isZero() && przebieg == 1;
        if (!drugi)
            break;
    }
    if (uz) {
        zeruj(*uz, 1);
        zeruj(*uz, 4);
    }
    return *this;
}

} // namespace kl
