/*
 * Derives the business dates, the booking period and some tax flags of an accounting document from
 * the fields of the current row and the settings of the current firm. Nothing is stored here, so a
 * result holds only for the row and firm in place at the call. Booking date, month and year share
 * one test that decides between the document date and the row's own period. The year of the row is
 * looked up in two different orders, one for building dates and one for the booking year, and they
 * can disagree. A missing firm falls back to a default instead of failing.
 */
#include "basics/documents/DatyDokumentu.h"

#include "basics/documents/Pole.h"
#include "basics/partners/WierszBiezacy.h"
#include "suite/company/Firma.h"
#include "suite/functions/tables/FirmContext.h"

namespace kl {

namespace {

Value pole(QStringView nazwa)
{
    return wiersz::wartosc(nazwa);
}

QDate data(QStringView nazwa)
{
    return pole(nazwa).date();
}

int liczba(QStringView nazwa)
{
    return int(pole(nazwa).number().toInt64());
}

// The year of the caller's year holder: an object's Rok, or a plain number.
std::optional<int> rokPosiadacza(const Value &rok)
{
    if (rok.isNumber())
        return int(rok.number().toInt64());
    if (rok.isObject() && rok.object())
        return int(rok.object()->get(QStringLiteral("Rok")).number().toInt64());
    // An empty result means that there is no holder. A holder that yields 0 still counts as found
    // and ends the search in both callers.
    return std::nullopt;
}

// Order A, for building dates: filled ROK_KS, filled ROK, the holder, the
// accounting year.
int rokDoDaty(const Value &rok)
{
    // A zero counts as unfilled. With ROK_KS 0, ROK 2023 and a holder of 2024 the result is 2023,
    // while rokKsiegowy gives 2024.
    for (const QStringView nazwa : {QStringView(u"ROK_KS"), QStringView(u"ROK")})
        if (wiersz::maPole(nazwa) && !pole(nazwa).number().isZero())
            return liczba(nazwa);
    if (const std::optional<int> r = rokPosiadacza(rok))
        return *r;
    return RokKsiegowy();
}

// Order B, for the booking year: the holder, ROK_KS, ROK (whatever their
// values), the accounting year.
int rokKsiegowy(const Value &rok)
{
    if (const std::optional<int> r = rokPosiadacza(rok))
        return *r;
    // Presence alone decides here, so without a holder a ROK_KS of 0 is returned as 0.
    for (const QStringView nazwa : {QStringView(u"ROK_KS"), QStringView(u"ROK")})
        if (wiersz::maPole(nazwa))
            return liczba(nazwa);
    return RokKsiegowy();
}

// yyyymmdd from the year, MIES_KS and DZIEN; empty when no calendar date.
QDate dataZWiersza(int rok)
{
    const QDate d(rok, liczba(u"MIES_KS"), liczba(u"DZIEN"));
    return d.isValid() ? d : QDate();
}

bool flagaMiesiaca(const FlagiMiesiecy &flagi, const QDate &d)
{
    // Flags are indexed from January at 0, so March reads entry 2. Validity is tested first
    // because an empty date has month 0 and would index before the start.
    return d.isValid() && flagi[size_t(d.month() - 1)] == QLatin1String("T");
}

} // namespace

bool FunkcjeKsiegoweDaty::OkresKsiegowaniaPKPiRZDatyDokumentu(const Value &rok)
{
    if (pole(u"KSIEGA").number() <= Decimal(9))
        return false;
    const std::shared_ptr<Firma> f = oFirma();
    if (!f)
        return false;
    // Years before the accounting year have a setting of their own. With 2024 as the accounting
    // year, a row of 2023 reads the Wczesniej setting, and 2024 or later reads the other.
    return rokKsiegowy(rok) < RokKsiegowy() ? f->KPiRwedlugDatyDokumentuWczesniej
                                            : f->KPiRwedlugDatyDokumentu;
}

QDate FunkcjeKsiegoweDaty::dataKsiegowania(const Value &rok)
{
    // A filled event date rules out booking by document date, whatever the firm's setting. The
    // month and year methods repeat this condition and must stay in step with it.
    if (data(u"DATA_ZDAR").isNull() && OkresKsiegowaniaPKPiRZDatyDokumentu(rok))
        return data(u"DATA");
    return dataZWiersza(rokDoDaty(rok));
}

int FunkcjeKsiegoweDaty::miesiacKsiegowania(const Value &rok)
{
    // With DATA empty this branch gives 0, the month of an empty date.
    if (data(u"DATA_ZDAR").isNull() && OkresKsiegowaniaPKPiRZDatyDokumentu(rok))
        return data(u"DATA").month();
    return liczba(u"MIES_KS");
}

int FunkcjeKsiegoweDaty::rokKsiegowania(const Value &rok)
{
    if (data(u"DATA_ZDAR").isNull() && OkresKsiegowaniaPKPiRZDatyDokumentu(rok))
        return data(u"DATA").year();
    // Uses the booking order of years, so it may differ from the year of dataKsiegowania(), which
    // prefers filled row fields over the holder.
    return rokKsiegowy(rok);
}

QDate FunkcjeKsiegoweDaty::dataZdarzeniaGospodarczego(const Value &rok)
{
    const QDate zdarzenie = data(u"DATA_ZDAR");
    return zdarzenie.isNull() ? dataZWiersza(rokDoDaty(rok)) : zdarzenie;
}

QDate FunkcjeKsiegoweDaty::dataUzyskaniaPrzychodu(const Value &rok)
{
    const std::shared_ptr<Firma> f = oFirma();
    // Without a firm the setting counts as 1, which like any value other than 0 and 2 leads to
    // DATA.
    switch (f ? f->dataUzyskaniaPrzychodu : 1) {
    case 0:
        return dataZdarzeniaGospodarczego(rok);
    case 2:
        return dataKsiegowania(rok);
    default:
        return data(u"DATA");
    }
}

// Register 1 always qualifies and anything below 2 otherwise does not. From 2 upwards the invoice
// kind decides: register 3 with kind 16 qualifies, with kind 11 it does not.
bool FunkcjeKsiegoweDaty::uwzgledniajWEwidencjiVATSprzedazy()
{
    const Decimal rejestr = pole(u"REJESTR").number();
    if (rejestr == Decimal(1))
        return true;
    if (rejestr < Decimal(2))
        return false;
    const Decimal rodzaj = pole(u"TYP_FAKT").number();
    for (const int r : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 16, 19})
        if (rodzaj == Decimal(r))
            return true;
    return false;
}

QDate FunkcjeKsiegoweDaty::dataSprzedazy()
{
    for (const QStringView nazwa : {QStringView(u"DATA_SPRZ"), QStringView(u"DATA_DOST")})
        if (const QDate d = data(nazwa); !d.isNull())
            return d;
    return data(u"DATA_OTRZ");
}

namespace {

// The date of sale that the firm's setting chooses for the sales register.
QDate wybranaDataSprzedazy()
{
    const std::shared_ptr<Firma> f = oFirma();
    // Setting 1 takes the event date; any other value, or no firm, takes the ordinary chain of
    // sale dates.
    if (f && f->dataSprzedazy == 1)
        return FunkcjeKsiegoweDaty::dataZdarzeniaGospodarczego();
    return FunkcjeKsiegoweDaty::dataSprzedazy();
}

} // namespace

// A filled DATA_SPRZ wins even outside the sales register, and wymus skips only the register test.
// A result that is present may still hold an empty date, so callers need to check both.
std::optional<QDate> FunkcjeKsiegoweDaty::dataSprzedazyDlaEwidencjiSprzedazyVAT(bool wymus)
{
    if (const QDate d = data(u"DATA_SPRZ"); !d.isNull())
        return d;
    if (wymus || uwzgledniajWEwidencjiVATSprzedazy())
        return wybranaDataSprzedazy();
    return std::nullopt;
}

QString FunkcjeKsiegoweDaty::dataSprzedazyDlaIndeksowania(bool wymus)
{
    // Unlike the method above, DATA_SPRZ is not consulted first, so under setting 1 the key
    // follows the event date.
    if (!wymus && !uwzgledniajWEwidencjiVATSprzedazy())
        return QStringLiteral("99999999");
    const QDate d = wybranaDataSprzedazy();
    // Every key has eight characters, so text order equals date order: 5 March 2024 gives
    // "20240305", and blanks sort before digits.
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString(8, QLatin1Char(' '));
}

QDate FunkcjeKsiegoweDaty::dataObowiazkuPodatkowego()
{
    // The delivery date counts only for entries in the sales register; others go straight to
    // DATA_OTRZ.
    if (uwzgledniajWEwidencjiVATSprzedazy())
        if (const QDate d = data(u"DATA_DOST"); !d.isNull())
            return d;
    return data(u"DATA_OTRZ");
}

QDate FunkcjeKsiegoweDaty::dataOtrzymania()
{
    return data(u"DATA_OTRZ");
}

QDate FunkcjeKsiegoweDaty::dataWplywu()
{
    return dataOtrzymania();
}

std::optional<QDate> FunkcjeKsiegoweDaty::dataOtrzymaniaDlaEwidencjiSprzedazyVAT()
{
    const QDate d = data(u"DATA_OTRZ");
    if (d.isNull())
        return std::nullopt;
    return d;
}

bool FunkcjeKsiegoweDaty::krajOpodatkowaniaPozaPolska(const Value &rodzaj, const Value &rejestr)
{
    const Decimal k = Pole::TYP_FAKT(rodzaj);
    const Decimal r = Pole::REJESTR(rejestr);
    // Kinds 4 and 6 count only in register 1, kinds 5 and 10 only in registers 2 to 7. Kind 4 in
    // register 2 is therefore false.
    if ((k == Decimal(4) || k == Decimal(6)) && r == Decimal(1))
        return true;
    return (k == Decimal(5) || k == Decimal(10)) && r >= Decimal(2) && r <= Decimal(7);
}

bool FunkcjeKsiegoweDaty::MetodaKasowa(const QDate &d)
{
    // Without a date the row's own flag decides and the firm is not consulted.
    if (d.isNull())
        return pole(u"FAKTURA_MP").logical();
    const std::shared_ptr<Firma> f = oFirma();
    return f && f->CzyWVAT() && flagaMiesiaca(f->MetodaKasowa, d);
}

bool FunkcjeKsiegoweDaty::MetodaKasowaNaPodstawieRozrachunkow(const QDate &d)
{
    const std::shared_ptr<Firma> f = oFirma();
    // Unlike MetodaKasowa, this does not ask whether the firm pays VAT, and an empty date is
    // simply false.
    return f && !d.isNull() && flagaMiesiaca(f->MetodaKasowaNaPodstawieRozrachunkow, d);
}

bool FunkcjeKsiegoweDaty::MoznaZastosowacKasowyPIT()
{
    if (pole(u"TP").logical())
        return false;
    if (wiersz::pusta(pole(u"NIP")))
        return false;
    // Presence is tested first, so rows without the field answer false.
    return wiersz::maPole(u"KAS_PIT") && pole(u"KAS_PIT").logical();
}

} // namespace kl
