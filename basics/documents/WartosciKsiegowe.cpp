/*
 * Works out what the current row is worth in the book or in the lump-sum register. ryczalt()
 * decides which numbering applies; wartoscKsiegowaCalkowita() then takes the amount from the split
 * book fields if they are filled and otherwise from the register amounts or BRUTTO.
 * wartoscKsiegowa() takes off the non-deductible share, and WartoscKsiegowaKgw() regroups those
 * results by column and revenue letter. Amounts come from the selected work area, so the caller
 * must have the right record current.
 */
#include "basics/documents/WartosciKsiegowe.h"

#include "basics/documents/FunkcjeKsiegowe.h"
#include "basics/documents/KontoKsiegowe.h"
#include "basics/documents/Pole.h"
#include "basics/partners/WierszBiezacy.h"
#include "basics/tax/StawkiRyczaltu.h"
#include "basics/vat/StawkiVAT.h"
#include "suite/company/Firma.h"
#include "suite/functions/Rounding.h"
#include "suite/functions/tables/FirmContext.h"

#include <algorithm>
#include <initializer_list>

namespace kl {

namespace {

Decimal kwota(QStringView nazwa)
{
    return wiersz::wartosc(nazwa).number();
}

Decimal kolumnaK(int n, bool wsp = false)
{
    // Builds the field name: 7 gives K_7, and with wsp K_7_WSP.
    return kwota(QStringLiteral("K_%1%2").arg(n).arg(wsp ? QStringLiteral("_WSP") : QString()));
}

Decimal suma(std::initializer_list<int> kolumny)
{
    Decimal s = 0;
    for (const int n : kolumny)
        s += kolumnaK(n);
    return s;
}

bool ktorakolwiek(std::initializer_list<int> kolumny, bool wsp = false)
{
    // Tests each field and not their sum, so 100 and -100 still count as filled.
    return std::any_of(kolumny.begin(), kolumny.end(), [wsp](int n) { return !kolumnaK(n, wsp).isZero(); });
}

// The book columns the tests of a book row look at: not 9, 12 and 15.
constexpr std::initializer_list<int> kKolumnyTestu = {7, 8, 10, 11, 13, 14, 16};
constexpr std::initializer_list<int> kWszystkie = {7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

bool wsrod(int kolumna, std::initializer_list<int> lista)
{
    return std::find(lista.begin(), lista.end(), kolumna) != lista.end();
}

bool ksiegaPrzychodowa()
{
    const Decimal k = kwota(u"KSIEGA");
    return k == Decimal(7) || k == Decimal(8);
}

// Book field of a lump-sum rate slot; nothing for a slot outside the list.
std::optional<Decimal> kolumnaStawki(int slot, bool wsp)
{
    // The stored slot is turned into its position n in the rate list, and positions 1 to 10 lie in
    // K_7 to K_16: position 3 reads K_9.
    const int n = STAWKARYCZALTUBAZADOCOMBO(slot);
    if (n < 1 || n > 10)
        return std::nullopt;
    return kolumnaK(6 + n, wsp);
}

} // namespace

QDate FunkcjeKsiegoweWartosci::DataPowrotuNaPKPiR()
{
    return QDate(2022, 7, 1);
}

bool FunkcjeKsiegoweWartosci::ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego()
{
    const std::shared_ptr<Firma> f = oFirma();
    // The cheap tests come first, so the account is looked up only for a private-rental row of
    // 2023 or later. An answer of nothing counts as false.
    return f && f->ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego && kwota(u"NAJEM_TYP") == Decimal(1) &&
           RokKsiegowy() >= 2023 && KontoKsiegowe::najemPrywatny(wiersz::wartosc(u"KONTO")).value_or(false);
}

bool FunkcjeKsiegoweWartosci::ryczalt()
{
    if (ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego())
        return true;
    const std::shared_ptr<Firma> f = oFirma();
    if (!f)
        return false;
    // A firm that went back to the book is still marked as lump-sum, so the posting date decides:
    // a row of 30 June 2022 stays lump-sum, one of 1 July 2022 belongs to the book. Rows of other
    // years follow the firm's flag. The two field tests come before the date is asked for, since
    // not every table has them.
    if (f->ryczalt && f->powrotNaPkpir && wiersz::maPole(u"MIES_KS") && wiersz::maPole(u"DZIEN")) {
        const QDate d = FunkcjeKsiegowe::dataKsiegowania();
        if (d.isValid() && d.year() == 2022 && d >= DataPowrotuNaPKPiR())
            return false;
    }
    return f->ryczalt;
}

Decimal FunkcjeKsiegoweWartosci::wartoscKsiegowaCalkowita(int kolumna, bool flaga1, bool flaga2, bool flaga3,
                                                          bool pomin16)
{
    const bool ryczaltowy = ryczalt();
    const bool maK7 = wiersz::maPole(u"K_7");
    const bool maKsiege = wiersz::maPole(u"KSIEGA");

    // Income-tax and VAT rates differ: the book fields hold the value.
    if (kolumna == 0 && wiersz::maPole(u"KURSV") && kwota(u"KURS") != Pole::KURSV()) {
        if (ryczaltowy)
            return suma(kWszystkie);
        if (ksiegaPrzychodowa())
            return suma({7, 8});
        // Column 16 stands apart from the other cost columns, so it is added only on request.
        return suma({10, 11, 12, 13, 14}) + (pomin16 ? Decimal(0) : kolumnaK(16));
    }

    if (kolumna != 0 && !ryczaltowy) {
        // Once any tested field is filled, the split is final: an empty field means 0 for its
        // column, and KSIEGA is not consulted. Columns 9, 12 and 15 skip this and go by KSIEGA
        // below.
        if (maK7 && wsrod(kolumna, kKolumnyTestu) && ktorakolwiek(kKolumnyTestu))
            return pomin16 && kolumna == 16 ? Decimal(0) : kolumnaK(kolumna);
        // Without a split the whole amount belongs to the column in KSIEGA, so a row with KSIEGA
        // 13 gives 0 when asked for 10.
        if (maKsiege && kwota(u"KSIEGA") != Decimal(kolumna))
            return 0;
    } else if (kolumna != 0) {
        // The plain fields come before the _WSP ones. A slot outside the rate list gives nothing
        // here and falls through to the comparison with KSIEGA.
        if (ktorakolwiek(kWszystkie))
            if (const std::optional<Decimal> v = kolumnaStawki(kolumna, false))
                return *v;
        if (wiersz::maPole(u"K_7_WSP") && ktorakolwiek(kWszystkie, true))
            if (const std::optional<Decimal> v = kolumnaStawki(kolumna, true))
                return *v;
        if (maKsiege && kwota(u"KSIEGA") != Decimal(kolumna))
            return 0;
    }

    // The register amounts.
    Decimal baza = kwota(u"BRUTTO");
    // BRUTTO stays the base for a row without a register or with empty register amounts. If only
    // the VAT is filled, the base is still the net amount, here 0.
    if (!kwota(u"REJESTR").isZero()) {
        const Decimal netto = StawkiVAT::FieldTotalNetto(flaga1, flaga2, flaga3);
        const Decimal vat = StawkiVAT::FieldTotalVat();
        if (!netto.isZero() || !vat.isZero())
            baza = netto;
    }

    if (!ryczaltowy && maK7) {
        if (ktorakolwiek(kKolumnyTestu))
            baza -= kolumnaK(16);
        else if (pomin16 && kwota(u"KSIEGA") == Decimal(16))
            return 0;
    }
    return baza;
}

Decimal FunkcjeKsiegoweWartosci::wartoscKsiegowa(int kolumna, bool flaga1, bool flaga2, bool flaga3,
                                                 bool pomin16)
{
    const Decimal v = wartoscKsiegowaCalkowita(kolumna, flaga1, flaga2, flaga3, pomin16);
    // Revenue of a book row is never reduced.
    if (!ryczalt() && ((kolumna == 7 || kolumna == 8) || ksiegaPrzychodowa()))
        return v;
    if (!wiersz::maPole(u"BEZKUP_P"))
        return v;
    const Decimal bezKosztow = kwota(u"BEZKUP_P");
    if (bezKosztow.isZero())
        return v;
    // Multiplying first keeps the division exact: 10.01 with a share of 25 gives 750.75, then
    // 7.5075, and only the last step rounds, to 7.51.
    const Decimal iloczyn = v * (Decimal(100) - bezKosztow);
    return ZAOKRAGLIJ(iloczyn.divided(100, iloczyn.scale() + 2).value_or(iloczyn), 2);
}

Decimal FunkcjeKsiegoweWartosci::WartoscKsiegowaKgw(int kolumna, const QString &litera)
{
    switch (kolumna) {
    case 7:
        if (litera.isEmpty())
            return wartoscKsiegowa(7);
        // Each letter is checked against the account separately, so a row whose account names none
        // of the four adds nothing.
        if (litera == QLatin1String("a-d")) {
            Decimal s = 0;
            for (const char *l : {"a", "b", "c", "d"})
                s += WartoscKsiegowaKgw(7, QString::fromLatin1(l));
            return s;
        }
        return KontoKsiegowe::przychodyOKtorychMowaWArt24Ust1Pkt1Lit(wiersz::wartosc(u"KONTO"), litera)
                       .value_or(false)
                   ? wartoscKsiegowa(7)
                   : Decimal(0);
    case 10:
        // In a book row without a split only the column equal to KSIEGA answers with an amount, so
        // the sum does not count the row four times.
        return wartoscKsiegowa(10) + wartoscKsiegowa(11) + wartoscKsiegowa(13) + wartoscKsiegowa(14);
    case 16:
        // pomin16 must be false here; with its default of true a book row would give 0 for column
        // 16.
        return wartoscKsiegowa(16, false, false, false, false);
    default:
        return wartoscKsiegowa(kolumna);
    }
}

} // namespace kl
