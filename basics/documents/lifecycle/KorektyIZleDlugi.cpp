/*
 * Compares a record's delivery date with its VAT period and splits its book value into the parts
 * that lower or raise the base under bad-debt relief. The relief tests act as gates: outside them
 * the amounts are 0. Inside them the signed value from FunkcjeKsiegowe::wartoscKsiegowa() is
 * turned into a non-negative amount for one direction, so a row never counts in both.
 */
#include "basics/documents/lifecycle/KorektyIZleDlugi.h"

#include "basics/documents/FunkcjeKsiegowe.h"
#include "basics/partners/WierszBiezacy.h"
#include "basics/tax/RozliczenieKwartalne.h"
#include "suite/company/Firma.h"

#include <QDate>

namespace kl {

namespace {

// An empty date has month and year 0.
int rokDostawy()
{
    const QDate d = wiersz::wartosc(u"DATA_DOST").date();
    return d.isValid() ? d.year() : 0;
}

int miesiacDostawy()
{
    const QDate d = wiersz::wartosc(u"DATA_DOST").date();
    return d.isValid() ? d.month() : 0;
}

int liczba(QStringView pole)
{
    return static_cast<int>(wiersz::wartosc(pole).number().toInt64());
}

Decimal kolumna()
{
    return wiersz::wartosc(u"KSIEGA").number();
}

bool pkpir()
{
    const auto firma = oFirma();
    return firma && firma->pkpir;
}

bool ryczaltowiec()
{
    const auto firma = oFirma();
    return firma && firma->ryczalt;
}

Decimal dodatnia(const Decimal &v)
{
    return v > Decimal(0) ? v : Decimal(0);
}

Decimal ujemnaOdwrocona(const Decimal &v)
{
    return v < Decimal(0) ? -v : Decimal(0);
}

// The part of the book value under the bad-debt relief of a book firm that
// lowers the tax base (or raises it): a revenue entry lowers it when
// negative, a cost entry when positive.
Decimal czescPodstawy(bool zmniejsza)
{
    // A zero KSIEGA means the row is not posted to a book column, so it has no part in the base.
    if (!FunkcjeKsiegoweKorekty::ulgaNaZleDlugi() || !pkpir() || kolumna().isZero())
        return Decimal(0);
    const Decimal v = FunkcjeKsiegowe::wartoscKsiegowa();
    const Decimal k = kolumna();
    const bool przychod = k == Decimal(7) || k == Decimal(8);
    // Revenue of -100 lowers the base by 100 and +100 raises it by 100; for a cost the signs work
    // the other way round. The comparison picks the negative side for lowering revenue and for
    // raising cost.
    return przychod == zmniejsza ? ujemnaOdwrocona(v) : dodatnia(v);
}

// The same for a lump-sum firm's revenue, which a negative entry lowers.
Decimal czescPrzychodu(bool zmniejsza)
{
    if (!FunkcjeKsiegoweKorekty::ulgaNaZleDlugiWRyczalcie() || !ryczaltowiec() || kolumna().isZero())
        return Decimal(0);
    const Decimal v = FunkcjeKsiegowe::wartoscKsiegowa();
    // There are no cost columns to tell apart here, so the sign alone decides.
    return zmniejsza ? ujemnaOdwrocona(v) : dodatnia(v);
}

} // namespace

bool FunkcjeKsiegoweKorekty::korektaVIIDO()
{
    // Without a delivery date month and year are 0, so a record with a filled VAT period is
    // reported as differing.
    return miesiacDostawy() != liczba(u"MIES_VAT_D") || rokDostawy() != liczba(u"ROK_VAT_D");
}

int FunkcjeKsiegoweKorekty::korektaVIIDOrok()
{
    return rokDostawy();
}

int FunkcjeKsiegoweKorekty::korektaVIIDOmiesiac()
{
    return miesiacDostawy();
}

bool FunkcjeKsiegoweKorekty::korektaVIUDO()
{
    // The year is compared as well, because the same quarter of two years has the same number.
    // Delivery in May with VAT in June of one year differs by month but not by quarter.
    return RozliczenieKwartalne::Kwartal(miesiacDostawy()) !=
               RozliczenieKwartalne::Kwartal(wiersz::wartosc(u"MIES_VAT_D").number()) ||
           rokDostawy() != liczba(u"ROK_VAT_D");
}

int FunkcjeKsiegoweKorekty::korektaVIUDOrok()
{
    return rokDostawy();
}

int FunkcjeKsiegoweKorekty::korektaVIUDOkwartal()
{
    return RozliczenieKwartalne::Kwartal(miesiacDostawy());
}

bool FunkcjeKsiegoweKorekty::ulgaNaZleDlugi()
{
    if (!pkpir() || kolumna().isZero())
        return false;
    const Decimal typ = wiersz::wartosc(u"TYP_FAKT").number();
    // Document types 17 and 18 take part even without the ZLY_DLUG mark; the lump-sum test below
    // accepts the mark alone.
    return wiersz::wartosc(u"ZLY_DLUG").logical() || typ == Decimal(17) || typ == Decimal(18);
}

Decimal FunkcjeKsiegoweKorekty::wartoscZobowiazanIWierzytelnosciZmniejszajacychPodstawe()
{
    return czescPodstawy(true);
}

Decimal FunkcjeKsiegoweKorekty::wartoscZobowiazanIWierzytelnosciZwiekszajacychPodstawe()
{
    return czescPodstawy(false);
}

bool FunkcjeKsiegoweKorekty::ulgaNaZleDlugiWRyczalcie()
{
    return ryczaltowiec() && !kolumna().isZero() && wiersz::wartosc(u"ZLY_DLUG").logical();
}

Decimal FunkcjeKsiegoweKorekty::wartoscZobowiazanIWierzytelnosciZmniejszajacychPrzychod()
{
    return czescPrzychodu(true);
}

Decimal FunkcjeKsiegoweKorekty::wartoscZobowiazanIWierzytelnosciZwiekszajacychPrzychod()
{
    return czescPrzychodu(false);
}

} // namespace kl
