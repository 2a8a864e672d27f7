#include "annual/forms/pit37/Pit37.h"
#include "annual/forms/pit37/Pit37Obliczenia.h"

#include "annual/engine/FormularzDane.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/StrTrim.h"

namespace kl::pit37 {

namespace {

// The employment-cost limit for several sources or a workplace in another
// town, and the one for a single source in the home town.
const Decimal kLimitKosztow = Decimal::fromParts(540000, 2);
const Decimal kLimitKosztowJednoZrodlo = Decimal::fromParts(300000, 2);
const Decimal kLimitZwolnienia = Decimal::fromParts(8552800, 2);
const Decimal kLimitKosztow50 = Decimal::fromParts(12000000, 2);

// The exempt revenue of part D: the rows capped one by one and the totals,
// per person column. The edition of 2022 capped 44 to 51 and had no totals.
struct ZwolnienieEdycji {
    int wiersze[2][4];
    int sumy[2];
};
constexpr ZwolnienieEdycji kZwolnienie{{{42, 44, 46, 48}, {43, 45, 47, 49}}, {50, 51}};

// Costs of row 1 (employment), the taxpayer's and the spouse's.
constexpr int kKosztyPracy[] = {53, 88};
// Costs with the 50 % rate, in both tables.
constexpr int kKoszty50[] = {58, 68, 75, 93, 103, 110};

const QString kDwaWiersze = QStringLiteral("\r\n\r\n");

QString zPrzecinkiem(const Decimal &kwota)
{
    return STRTRIM(kwota).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Employment costs above the limit are taken only up to it: the notice
// says so and the cap makes the income table use it.
void kosztyPracy(Obliczenie &o)
{
    FormularzDane &fd = o.fd;
    for (int pozycja : kKosztyPracy) {
        if (o.pozycja == pozycja && fd.WNOgr(pozycja) > kLimitKosztow)
            POWIADOMIENIE(
                QStringLiteral("Czy rzeczywiście kwota kosztów uzyskania przychodów w poz. ") +
                STRTRIM(pozycja) + QStringLiteral(" powinna wynosić ") +
                QString(fd.Pole(pozycja)).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral("?") +
                kDwaWiersze + QStringLiteral("Kwota zostanie ograniczona do ") + zPrzecinkiem(kLimitKosztow) +
                QStringLiteral(". Jest to limit kosztów z wielu źródeł w przypadku, gdy miejsce "
                               "zamieszkania jest poza miejscowością, w której znajduje się zakład "
                               "pracy.") +
                kDwaWiersze +
                QStringLiteral("W sytuacji uzyskiwania przychodu z jednego źródła w tej samej "
                               "miejscowości, co miejsce zamieszkania, limit wynosi ") +
                zPrzecinkiem(kLimitKosztowJednoZrodlo) + QStringLiteral(".") + kDwaWiersze +
                QStringLiteral("Dla pozostałych przypadków proszę zapoznać się z art. 22 ust. 2 ustawy z "
                               "dnia 26 lipca 1991 r. o podatku dochodowym od osób fizycznych"));
        fd.Ogr(pozycja, kLimitKosztow);
    }
}

void przychodyZwolnione(Obliczenie &o)
{
    FormularzDane &fd = o.fd;
    for (const auto &wiersze : kZwolnienie.wiersze)
        for (int pozycja : wiersze)
            fd.Ogr(pozycja, kLimitZwolnienia);
    for (int osoba = 0; osoba < 2; ++osoba) {
        Decimal suma;
        for (int pozycja : kZwolnienie.wiersze[osoba])
            suma += fd.W(pozycja);
        fd.P(kZwolnienie.sumy[osoba], suma);
    }
}

// The amount stays as entered; the user is only asked to verify it.
void koszty50(const Obliczenie &o)
{
    for (int pozycja : kKoszty50)
        if (o.pozycja == pozycja && o.fd.W(pozycja) > kLimitKosztow50)
            POWIADOMIENIE(
                QStringLiteral("Wpisana w poz.") + STRTRIM(pozycja) +
                QStringLiteral(" kwota jest wyższa niż limit ") + zPrzecinkiem(kLimitKosztow50) +
                QStringLiteral(" zł przewidziany dla 50% kosztów uzyskania przychodów, o których mowa "
                               "w art. 22 ust. 9 ust. 1-3 ustawy.") +
                kDwaWiersze +
                QStringLiteral("Prosimy o zweryfikowanie czy wpisana kwota odpowiada faktycznie "
                               "poniesionym kosztom uzyskania przychodów, o których mowa w art. 22 "
                               "ust. 10 ww. ustawy"));
}

// One income table; the spouse's lies 35 positions further. A row's
// sub-rows add to it, and a row's loss is not set off against the income
// total.
void tabelaDochodow(FormularzDane &fd, int d)
{
    const auto W = [&](int pozycja) { return fd.W(pozycja + d); };
    const auto dochodIStrata = [&](int dochod, const Decimal &x) {
        fd.NZero(dochod + d, x);
        fd.NZero(dochod + 1 + d, -x);
    };
    dochodIStrata(54, (W(52) - W(53)) + (W(57) - W(58)));
    fd.NZero(60 + d, W(59));
    dochodIStrata(64, (W(62) - W(63)) + (W(67) - W(68)));
    dochodIStrata(71, (W(69) - W(70)) + (W(74) - W(75)));
    dochodIStrata(78, (W(76) + W(81) + W(82)) - W(77));
    fd.P(83 + d, W(52) + W(57) + W(59) + W(62) + W(67) + W(69) + W(74) + W(76) + W(81) + W(82));
    fd.P(84 + d, W(53) + W(58) + W(63) + W(68) + W(70) + W(75) + W(77));
    fd.P(85 + d, W(54) + W(60) + W(64) + W(71) + W(78));
    fd.P(86 + d, W(56) + W(61) + W(66) + W(73) + W(80));
}

} // namespace

void przychodyIDochody(Obliczenie &o)
{
    kosztyPracy(o);
    przychodyZwolnione(o);
    koszty50(o);
    // The spouse's table is summed whoever the partner is.
    tabelaDochodow(o.fd, 0);
    tabelaDochodow(o.fd, PrzesuniecieMalzonka);
}

} // namespace kl::pit37
