/*
 * Works out income tax and its reducing amounts from the ROK row of a year. The methods that
 * depend on the scale replace a year or month of 0, run ZapytanieRoku and read the current row
 * through pole, so those reads have to come between XQL and XQLCLOSE. The bracket lookups go
 * through czytajSkale, which copies the row and closes the query, while obliczPodatek reads the
 * fields itself. When the row is missing, obliczPodatek gives 0, but the lookups and ulgaPodatkowa
 * can step back to the previous December. The flat tax and the middle-class relief use constants
 * and read no table.
 */
#include "basics/tax/PodatekDochodowy.h"

#include "basics/partners/WierszBiezacy.h"
#include "basics/tax/CzyOdliczacKwoteWolna.h"
#include "suite/functions/Rounding.h"
#include "suite/functions/tables/DictionaryFunctions.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/Xql.h"

#include <algorithm>
#include <array>
#include <optional>

namespace kl {

namespace {

const QString ZapytanieRoku = QStringLiteral("FROM ROK WHERE ROK_KS={1}");

Decimal R(const Decimal &x)
{
    return ZAOKRAGLIJ(x, 2);
}

Decimal dziesietna(const char *tekst)
{
    // The parse result is dereferenced unchecked, so the text must be a valid number; callers pass
    // literals only.
    return *Decimal::parse(std::string_view(tekst));
}

// Enough places that the final rounding to grosze is the only one that counts.
Decimal podziel(const Decimal &a, const Decimal &b)
{
    // A quotient that cannot be formed counts as 0; the divisors used in this code are the
    // constants 100, 12 and 0.17.
    return a.divided(b, 12).value_or(Decimal(0));
}

Decimal procent(const Decimal &kwota, const Decimal &stawka)
{
    return podziel(kwota * stawka, 100);
}

Decimal pole(const char *nazwa)
{
    return wiersz::wartosc(QString::fromLatin1(nazwa)).number();
}

Decimal pole(const char *przedrostek, int n)
{
    return wiersz::wartosc(QLatin1String(przedrostek) + QString::number(n)).number();
}

int rokLubBiezacy(int rok)
{
    return rok != 0 ? rok : RokKsiegowy();
}

int miesiacLubBiezacy(int miesiac)
{
    return miesiac != 0 ? miesiac : MiesiacKsiegowy();
}

// The brackets of the year's row as stawkaPodatku and stawkiPodatku see them:
// the last one in use has no limit.
struct Skala {
    struct Prog {
        std::optional<Decimal> granica;
        Decimal stawka;
        bool odliczac = true;
    };
    std::array<Prog, 4> progi;
    int ilosc = 4;
};

// Reads the current ROK row and closes the query.
Skala czytajSkale(int rok, int miesiac)
{
    Skala s;
    for (int i = 1; i <= 4; ++i) {
        Skala::Prog &p = s.progi[size_t(i - 1)];
        // The fourth bracket has no limit column to read, so its granica stays empty.
        if (i < 4)
            p.granica = pole("PROG_POD", i);
        p.stawka = pole("STAWKA", i);
        p.odliczac = pole("PROG_RUP", i).isZero();
    }
    // ILOSC_PR holds the number of brackets less 3: -2 means one bracket, 0 means three and 1
    // means four.
    s.ilosc = int(pole("ILOSC_PR").toInt64()) + 3;
    XQLCLOSE();

    Decimal &pierwsza = s.progi[0].stawka;
    // The row has a single first rate, but in 2019 and 2022 the rate depends on the month: 17 from
    // October 2019 and 12 from July 2022. A first rate other than those listed is kept as it
    // stands.
    if (rok == 2019 && (pierwsza == 18 || pierwsza == dziesietna("17.75") || pierwsza == 17))
        pierwsza = miesiac >= 10 ? 17 : 18;
    else if (rok == 2022 && (pierwsza == 17 || pierwsza == 12))
        pierwsza = miesiac >= 7 ? 12 : 17;

    // The count is clamped before it serves as an index into the four-element array. Clearing the
    // limit of the last bracket in use then guarantees that a search through the brackets ends in
    // a match.
    s.ilosc = std::max(std::min(s.ilosc, 4), 1);
    s.progi[size_t(s.ilosc - 1)].granica.reset();
    return s;
}

// The previous year's rate under this year's law.
Decimal stawkaPrzeniesiona(int rok, const Decimal &stawka)
{
    if (rok == 2020 && stawka == 18)
        return 17;
    if (rok == 2022 && stawka == 17)
        return 12;
    return stawka;
}

} // namespace

Decimal PodatekDochodowy::obliczKwoteZmniejszajacaPodatek(int rok, const Decimal &kwotaWolna,
                                                          const Decimal &stawka)
{
    rok = rokLubBiezacy(rok);
    // These two years have a fixed amount; kwotaWolna and stawka are ignored.
    if (rok == 2020 || rok == 2021)
        return dziesietna("525.12");
    Decimal kwota = kwotaWolna;
    // For years before 2020 the amount 3091 is replaced by 3089, which at 18 % gives 556.02
    // instead of 556.38.
    if (rok < 2020 && kwota == 3091)
        kwota = 3089;
    // A tax-free amount of 30000 at a rate of 12 gives 3600.
    return R(procent(kwota, stawka));
}

Decimal PodatekDochodowy::obliczPodatek(const Decimal &dochod, int rok, int miesiac)
{
    rok = rokLubBiezacy(rok);
    miesiac = miesiacLubBiezacy(miesiac);
    if (!XQL(ZapytanieRoku, {Value(rok)}))
        return 0;
    Decimal S1 = pole("STAWKA", 1);
    const Decimal S2 = pole("STAWKA", 2);
    const Decimal S3 = pole("STAWKA", 3);
    const Decimal S4 = pole("STAWKA", 4);

    if (rok == 2019 && (S1 == 18 || S1 == dziesietna("17.75") || S1 == 17))
        S1 = miesiac >= 9 ? dziesietna("17.75") : Decimal(18);
    else if (rok == 2022 && S1 == 17)
        S1 = miesiac >= 6 ? 12 : 17;

    Decimal K = 0;
    // K stays 0 unless an installed answer says the amount is to be deducted.
    if (CzyOdliczacKwoteWolna()) {
        const Decimal kwotaZmniejszajaca = pole("KW_ZM_POD");
        // The stored yearly amount is passed over for 2019 and 2022, whose first rate depends on
        // the month, so that K follows S1.
        if (rok == 2019 || rok == 2022 || kwotaZmniejszajaca.isZero())
            K = obliczKwoteZmniejszajacaPodatek(rok, pole("ULGA_POD"), S1);
        else
            K = kwotaZmniejszajaca;
    }

    const Decimal &D = dochod;
    const Decimal P1 = pole("PROG_POD", 1);
    const Decimal P2 = pole("PROG_POD", 2);
    const Decimal P3 = pole("PROG_POD", 3);
    const int ilosc = int(pole("ILOSC_PR").toInt64());
    // Each lower bracket's part is rounded on its own; K comes off the first.
    const auto pierwszy = [&] { return R(procent(P1, S1) - K); };
    Decimal podatek;
    // The bracket count is tested before the limit, so the last bracket in use takes any income
    // however high. An income equal to a limit goes on to the next bracket.
    if (ilosc == -2 || D < P1) {
        if (!pole("PROG_RUP", 1).isZero())
            K = 0;
        podatek = R(procent(D, S1) - K);
    } else if (ilosc == -1 || D < P2) {
        if (!pole("PROG_RUP", 2).isZero())
            K = 0;
        // With P1 = 120000, rates 12 and 32 and K = 3600, an income of 150000 gives 9600 + (14400
        // - 3600) = 20400.
        podatek = R(procent(D - P1, S2) + pierwszy());
    } else if (ilosc == 0 || D < P3) {
        if (!pole("PROG_RUP", 3).isZero())
            K = 0;
        podatek = R(procent(D - P2, S3) + R(procent(P2 - P1, S2) + pierwszy()));
    } else {
        // From 2017 on the highest bracket loses the tax-reducing amount; the
        // tax year asked for decides, as every other test here does.
        if (!pole("PROG_RUP", 4).isZero() || rok >= 2017)
            K = 0;
        podatek = R(procent(D - P3, S4) + R(procent(P3 - P2, S3) + R(procent(P2 - P1, S2) + pierwszy())));
    }
    // Closed only here because the branches above still read PROG_RUP from the current row.
    XQLCLOSE();
    // A low income can be taxed below K: 10000 at 12 % less 3600 is -2400, which becomes 0.
    return podatek.isNegative() ? Decimal(0) : podatek;
}

Decimal PodatekDochodowy::obliczPodatekLiniowy(const Decimal &dochod)
{
    return R(dochod * dziesietna("0.19"));
}

PodatekDochodowy::Stawka PodatekDochodowy::stawkaPodatku(const Decimal &dochod, int rok, int miesiac)
{
    // Noted before the query, so that the selection can be put back once the ROK row has been
    // read.
    const int wybrany = wiersz::wybrany();
    rok = rokLubBiezacy(rok);
    miesiac = miesiacLubBiezacy(miesiac);
    if (XQL(ZapytanieRoku, {Value(rok)})) {
        const Skala s = czytajSkale(rok, miesiac);
        wiersz::wybierz(wybrany);
        for (int i = 0; i < s.ilosc; ++i) {
            const Skala::Prog &p = s.progi[size_t(i)];
            // The limit is exclusive: an income equal to granica belongs to the next bracket, as
            // in obliczPodatek.
            if (!p.granica || *p.granica > dochod)
                return {p.stawka, p.odliczac};
        }
        return {0, true}; // the last bracket in use has no limit
    }
    // The step back asks for month 12, which ends the recursion after one year. A call for
    // December itself does not step back.
    if (miesiac != 12) {
        Stawka r = stawkaPodatku(dochod, rok - 1, 12);
        r.stawka = stawkaPrzeniesiona(rok, r.stawka);
        return r;
    }
    wiersz::wybierz(wybrany);
    return {0, true};
}

std::vector<PodatekDochodowy::Przedzial>
PodatekDochodowy::stawkiPodatku(const Decimal &od, const Decimal &doKwoty, int rok, int miesiac)
{
    rok = rokLubBiezacy(rok);
    miesiac = miesiacLubBiezacy(miesiac);
    std::vector<Przedzial> wiersze;
    if (XQL(ZapytanieRoku, {Value(rok)})) {
        const Skala s = czytajSkale(rok, miesiac);
        // poczatek moves up from bracket to bracket. With a single limit of 120000, the range
        // 100000 to 150000 becomes 100000 to 120000 and 120000 to 150000.
        Decimal poczatek = od;
        for (int i = 0; i < s.ilosc; ++i) {
            const Skala::Prog &p = s.progi[size_t(i)];
            // A bracket that ends at or below the start of what is left has no share in the range.
            if (p.granica && !(poczatek < *p.granica))
                continue;
            // The last bracket has no limit, so it runs to doKwoty. This also means the result has
            // at least one row, even when od equals doKwoty.
            const Decimal koniec = std::min(doKwoty, p.granica.value_or(doKwoty));
            wiersze.push_back({poczatek, koniec, p.stawka, p.odliczac});
            // Stopping here keeps brackets above the range from adding empty rows.
            if (koniec >= doKwoty)
                break;
            poczatek = koniec;
        }
        return wiersze;
    }
    if (miesiac != 12) {
        // The previous year's limits are taken over unchanged; only the rates go through
        // stawkaPrzeniesiona.
        wiersze = stawkiPodatku(od, doKwoty, rok - 1, 12);
        for (Przedzial &w : wiersze)
            w.stawka = stawkaPrzeniesiona(rok, w.stawka);
        return wiersze;
    }
    // With no scale to be found, the whole range comes back as one untaxed part, so callers still
    // get a row.
    wiersze.push_back({od, doKwoty, Decimal::fromParts(0, 1), true});
    return wiersze;
}

Decimal PodatekDochodowy::ulgaPodatkowa(int rok, int miesiac)
{
    rok = rokLubBiezacy(rok);
    miesiac = miesiacLubBiezacy(miesiac);
    if (XQL(ZapytanieRoku, {Value(rok)})) {
        // The three fields are copied before XQLCLOSE because the calculation needs them after the
        // row is closed.
        const Decimal kwota = pole("KW_ZM_POD");
        const Decimal stawka = pole("STAWKA", 1);
        const Decimal wolna = pole("ULGA_POD");
        XQLCLOSE();
        return obliczUlgePodatkowa(rok, miesiac, kwota, stawka, wolna);
    }
    const Value szukany(rok);
    // Without a table row, the standard rows XDLDATA supplies for ROK are searched for the year
    // before stepping back to the previous one.
    for (const auto &standardowy : XDLDATA(QStringLiteral("ROK"))) {
        const bool tenRok = std::any_of(standardowy.begin(), standardowy.end(), [&](const auto &para) {
            return para.first == QLatin1String("ROK_KS") && para.second == szukany;
        });
        if (!tenRok)
            continue;
        // A field absent from the standard row stays 0; a zero kwota then makes
        // obliczUlgePodatkowa compute the yearly amount.
        Decimal wolna = Decimal::fromParts(0, 1);
        Decimal kwota = wolna;
        Decimal stawka = wolna;
        for (const auto &[nazwa, wartosc] : standardowy) {
            const QString duze = nazwa.toUpper();
            if (duze == QLatin1String("ULGA_POD"))
                wolna = wartosc.number();
            else if (duze == QLatin1String("KW_ZM_POD"))
                kwota = wartosc.number();
            else if (duze == QLatin1String("STAWKA1"))
                stawka = wartosc.number();
        }
        return obliczUlgePodatkowa(rok, miesiac, kwota, stawka, wolna);
    }
    if (miesiac != 12)
        return ulgaPodatkowa(rok - 1, 12);
    return Decimal::fromParts(0, 1);
}

Decimal PodatekDochodowy::obliczUlgePodatkowa(int rok, int miesiac, const Decimal &kwotaRoczna,
                                              const Decimal &stawka, const Decimal &kwotaWolna)
{
    Decimal A = kwotaRoczna;
    // A missing yearly amount is computed from the tax-free amount. For 2019 and 2022 it is
    // computed even when stored, since the rate depends on the month: in August 2022, 30000 at 12
    // % gives 3600 a year and 300 a month.
    if (A.isZero() || rok == 2019 || rok == 2022) {
        Decimal S = stawka;
        if (rok == 2019 && miesiac >= 10 && S == 18)
            S = 17;
        else if (rok == 2022 && miesiac >= 7 && S == 17)
            S = 12;
        A = obliczKwoteZmniejszajacaPodatek(rok, kwotaWolna, S);
    }
    Decimal m = R(podziel(A, 12));
    // Twelve monthly amounts never exceed the yearly one.
    if (m * 12 > A)
        m -= dziesietna("0.01");
    return m;
}

Decimal PodatekDochodowy::ulgaDlaKlasySredniej(const Decimal &przychod)
{
    const Decimal &P = przychod;
    // The relief grows with revenue in this range and shrinks in the next; outside both it is 0. A
    // revenue of 100000 gives (6680 - 4566) / 0.17 = 12435.29.
    if (P >= 68412 && P <= 102588)
        return R(podziel(procent(P, dziesietna("6.68")) - 4566, dziesietna("0.17")));
    if (P > 102588 && P <= 133692)
        return R(podziel(procent(P, dziesietna("-7.35")) + 9829, dziesietna("0.17")));
    return Decimal::fromParts(0, 1);
}

Decimal PodatekDochodowy::ulgaDlaKlasySredniejZaliczkaMiesieczna(const Decimal &przychod)
{
    const Decimal &P = przychod;
    // The same two-part formula with monthly bounds and constants: 8000 gives (534.40 - 380.50) /
    // 0.17 = 905.29.
    if (P >= 5701 && P <= 8549)
        return R(podziel(procent(P, dziesietna("6.68")) - dziesietna("380.50"), dziesietna("0.17")));
    if (P > 8549 && P <= 11141)
        return R(podziel(procent(P, dziesietna("-7.35")) + dziesietna("819.08"), dziesietna("0.17")));
    return Decimal::fromParts(0, 1);
}

} // namespace kl
