#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"
#include "runtime/Value.h"

#include <vector>

namespace kl {

// Personal income tax by the progressive scale of an accounting year (its
// row of table ROK), the flat tax, the tax-reducing amount and the
// middle-class relief. A year or month of 0 stands for RokKsiegowy() or
// MiesiacKsiegowy(). Every call reads ROK anew; nothing is reported.
class KL_EXPORT PodatekDochodowy {
public:
    PodatekDochodowy() = delete;

    // The rate of a bracket and whether the tax-reducing amount is deducted
    // in it.
    struct Stawka {
        Decimal stawka;
        bool odliczac = true;
        bool operator==(const Stawka &) const = default;
    };
    // A part of an income range that falls into one bracket.
    struct Przedzial {
        Decimal od;
        Decimal doKwoty;
        Decimal stawka;
        bool odliczac = true;
        bool operator==(const Przedzial &) const = default;
    };

    // Tax by the year's scale, 2 decimals, never below 0; 0 without a ROK row.
    static Decimal obliczPodatek(const Decimal &dochod, int rok = 0, int miesiac = 0);
    // The flat 19 % tax, 2 decimals.
    static Decimal obliczPodatekLiniowy(const Decimal &dochod);
    // The bracket the income falls into; without a row for the year, the
    // previous year's December; {0, true} when that has none either.
    static Stawka stawkaPodatku(const Decimal &dochod, int rok = 0, int miesiac = 0);
    // The range od..doKwoty split at the bracket limits.
    static std::vector<Przedzial> stawkiPodatku(const Decimal &od, const Decimal &doKwoty, int rok = 0,
                                                int miesiac = 0);
    // The monthly tax-reducing amount.
    static Decimal ulgaPodatkowa(int rok = 0, int miesiac = 0);
    // The yearly middle-class relief of a revenue, and the same relief in a
    // monthly advance; the caller decides when it applies.
    static Decimal ulgaDlaKlasySredniej(const Decimal &przychod);
    static Decimal ulgaDlaKlasySredniejZaliczkaMiesieczna(const Decimal &przychod);
    // The yearly tax-reducing amount from the tax-free amount and the rate.
    static Decimal obliczKwoteZmniejszajacaPodatek(int rok, const Decimal &kwotaWolna, const Decimal &stawka);

    // The class object of PODATEKDOCHODOWY.
    static Value klasa();

private:
    // The monthly amount from the yearly one (computed when 0); twelve of
    // them never exceed it.
    static Decimal obliczUlgePodatkowa(int rok, int miesiac, const Decimal &kwotaRoczna,
                                       const Decimal &stawka, const Decimal &kwotaWolna);
};

// The exported class function: the class object, created and registered on
// the first call. Expressions reach the methods as "PodatekDochodowy:name".
KL_EXPORT Value PODATEKDOCHODOWY();

} // namespace kl
