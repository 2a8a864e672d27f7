/*
 * Reads, writes and totals the per-rate amount columns of the current document row. A percentage
 * or stored code is matched against the rate list for a date, and the code found gives the column
 * name. The amount then comes from the work area selected in the current firm, so the document row
 * must be selected before a call. The totals walk fixed column lists instead of the rate list, so
 * they need no date. They finish with a currency step that acts only on documents whose amounts
 * are stored in a foreign currency.
 */
#include "basics/vat/StawkiVAT.h"

#include "basics/vat/PrzeliczenieKursem.h"
#include "basics/warehouse/FunkcjeMagazynu.h"
#include "suite/company/Firma.h"
#include "suite/functions/Rounding.h"
#include "suite/functions/tables/FirmContext.h"

namespace kl {

namespace {

const QString kNetto = QStringLiteral("NETTO");
const QString kVat = QStringLiteral("VAT");

WorkArea *biezacy()
{
    // With no current firm there is no area either; the helpers below accept the null pointer and
    // answer 0 or an undefined value.
    FirmContext *firma = FirmContext::current();
    return firma ? firma->areas().current() : nullptr;
}

// A column the row lacks reads as 0, as VAT_NIEODA does.
Decimal kwota(const WorkArea *obszar, QStringView kolumna)
{
    if (!obszar)
        return 0;
    // Positions count from 1 here, so a result that is not above 0 means the column is absent.
    const int pole = obszar->fieldPos(kolumna);
    return pole > 0 ? obszar->get(pole).number() : Decimal(0);
}

Value pole(const WorkArea *obszar, QStringView kolumna)
{
    if (!obszar)
        return {};
    const int p = obszar->fieldPos(kolumna);
    return p > 0 ? obszar->get(p) : Value();
}

// The stored code written as two digits, "0" for code 0: NETTO07, VAT0.
QString nazwaKolumny(const QString &przedrostek, const Decimal &kod)
{
    // Code 7 becomes "07" and code 22 stays "22". Callers must keep negative codes out, because -1
    // would already fill two characters and give NETTO-1.
    QString cyfry = QString::number(kod.toInt64()).rightJustified(2, QLatin1Char('0'));
    if (cyfry == QLatin1String("00"))
        cyfry = QStringLiteral("0");
    return przedrostek + cyfry;
}

// The totals add these columns whatever rates are valid on the document's day, so amounts under
// the codes 81 to 84 are counted too. The zero rate has a net column but no entry in the VAT list.
const char *const kKolumnyNetto[] = {"NETTO22", "NETTO12", "NETTO07", "NETTO03", "NETTO81",
                                     "NETTO82", "NETTO83", "NETTO84", "NETTO0"};
const char *const kKolumnyVat[] = {"VAT22", "VAT12", "VAT07", "VAT03", "VAT81", "VAT82", "VAT83", "VAT84"};

bool dokumentOss(const WorkArea *obszar)
{
    return FunkcjeMagazynu::wartosciDokumentuZapisaneWWalucieObcej(pole(obszar, u"TYP_FAKT"));
}

// One-stop-shop amounts are kept in the document's currency.
Decimal wWalucie(const WorkArea *obszar, const Decimal &suma, const QString &waluta, bool *przeliczono)
{
    *przeliczono = false;
    // The flag tells the caller that the document is of the one-stop-shop kind, not that the
    // amount changed: it is also true when a euro amount comes back as stored.
    if (!dokumentOss(obszar))
        return suma;
    *przeliczono = true;
    const QString walutaDokumentu = pole(obszar, u"WALUTA").text().trimmed();
    // Only the exact text EUR asks for euro. Any other value, blank included, leads to the
    // conversion by KURS below.
    if (waluta == QLatin1String("EUR")) {
        if (walutaDokumentu == QLatin1String("EUR"))
            return suma;
        return PrzeliczenieKursem::przeliczOdwrotnie(suma, kwota(obszar, u"KURS_EUR"), QStringLiteral("EUR"));
    }
    return PrzeliczenieKursem::przelicz(suma, kwota(obszar, u"KURS"), walutaDokumentu);
}

} // namespace

// Adds the columns of all rates that share the percentage: if codes 7 and 3 both hold 8 per cent,
// the result is NETTO07 plus NETTO03. Negative codes are skipped because they can also hold 0 per
// cent and have no column named after their number.
Decimal StawkiVAT::FieldNetto(const Decimal &procent, const QDate &data)
{
    const WorkArea *obszar = biezacy();
    Decimal suma = 0;
    for (const Stawka &s : Stawki(data))
        if (s.wartosc == procent && !s.kod.isNegative())
            suma += kwota(obszar, nazwaKolumny(kNetto, s.kod));
    return suma;
}

// Works like FieldNetto on the VAT columns. For 0 per cent it looks for VAT0, and a table without
// that column contributes 0.
Decimal StawkiVAT::FieldVAT(const Decimal &procent, const QDate &data)
{
    const WorkArea *obszar = biezacy();
    Decimal suma = 0;
    for (const Stawka &s : Stawki(data))
        if (s.wartosc == procent && !s.kod.isNegative())
            suma += kwota(obszar, nazwaKolumny(kVat, s.kod));
    return suma;
}

// Returns the column of the first matching rate only, so list order decides when two rates share a
// percentage, whereas FieldNetto sums both. No match gives a null string.
QString StawkiVAT::FieldNettoNazwa(const Decimal &procent, const QDate &data)
{
    for (const Stawka &s : Stawki(data))
        if (s.wartosc == procent && !s.kod.isNegative())
            return nazwaKolumny(kNetto, s.kod);
    return {};
}

QString StawkiVAT::FieldVATNazwa(const Decimal &procent, const QDate &data)
{
    for (const Stawka &s : Stawki(data))
        if (s.wartosc == procent && !s.kod.isNegative())
            return nazwaKolumny(kVat, s.kod);
    return {};
}

namespace {

// The by-code walk of FieldNettoSBD and FieldVATSBD: every entry of the code
// reads into the value while it is undefined, and writes it otherwise.
Value przezKod(const StawkiVAT::ListaStawek &lista, const Decimal &kod, const Value &wartosc, bool netto)
{
    WorkArea *obszar = biezacy();
    Value v = wartosc;
    int pozycja = 0;
    for (const StawkiVAT::Stawka &s : lista) {
        if (s.kod != kod)
            continue;
        // Exempt, not subject and -3 have net columns of their own and no VAT
        // column; another negative code keeps the column found before.
        QString kolumna;
        // Every pass handles the same code, so for a code such as -4 the position stays at its
        // initial 0 and nothing is read or written.
        bool znaleziona = true;
        if (!kod.isNegative())
            kolumna = nazwaKolumny(netto ? kNetto : kVat, kod);
        else if (kod == Decimal(-1))
            kolumna = netto ? QStringLiteral("NETTOZWOL") : QString();
        else if (kod == Decimal(-2))
            kolumna = netto ? QStringLiteral("NETTO_NP") : QString();
        else if (kod == Decimal(-3))
            kolumna = netto ? QStringLiteral("BEZ_ODL") : QString();
        else
            znaleziona = false;
        // The position is also 0 when there is no area, which keeps the dereference below from
        // running on a null pointer.
        if (znaleziona)
            pozycja = kolumna.isEmpty() || !obszar ? 0 : obszar->fieldPos(kolumna);
        if (pozycja > 0) {
            if (v.isUndefined())
                v = obszar->get(pozycja);
            else
                obszar->put(pozycja, v);
        }
    }
    // A value passed in comes back even if no column took it, so the result does not prove that a
    // write happened. A read that finds nothing returns undefined.
    return v;
}

} // namespace

Value StawkiVAT::FieldNettoSBD(const Decimal &kod, const QDate &data, const Value &wartosc)
{
    return przezKod(Stawki(data), kod, wartosc, true);
}

Value StawkiVAT::FieldVATSBD(const Decimal &kod, const QDate &data, const Value &wartosc)
{
    return przezKod(Stawki(data), kod, wartosc, false);
}

// The three switches leave amounts out, so false means included. The sum is built in full first
// and converted once at the end.
Decimal StawkiVAT::FieldTotalNetto(bool bezBezodl, bool bezNp, bool bezZwolnionych, const QString &waluta)
{
    const WorkArea *obszar = biezacy();
    Decimal suma = 0;
    for (const char *k : kKolumnyNetto)
        suma += kwota(obszar, QString::fromLatin1(k));
    if (!bezZwolnionych)
        suma += kwota(obszar, u"NETTOZWOL");
    // VAT_NIEODA is taken off only together with adding BEZODL; leaving the group out drops both.
    if (!bezBezodl) {
        suma += kwota(obszar, u"BEZODL");
        suma -= kwota(obszar, u"VAT_NIEODA");
    }
    if (!bezNp)
        suma += kwota(obszar, u"NETTO_NP");
    bool przeliczono = false;
    return wWalucie(obszar, suma, waluta, &przeliczono);
}

Decimal StawkiVAT::FieldTotalVat(const QString &waluta)
{
    const WorkArea *obszar = biezacy();
    Decimal suma = 0;
    for (const char *k : kKolumnyVat)
        suma += kwota(obszar, QString::fromLatin1(k));
    bool przeliczono = false;
    // The conversion gets the whole sum, so rounding is applied once to the total and not to each
    // column. Documents outside the one-stop-shop kind keep the unrounded sum.
    const Decimal wynik = wWalucie(obszar, suma, waluta, &przeliczono);
    return przeliczono ? ZAOKRAGLIJ(wynik, 2) : wynik;
}

// Returns the stored BRUTTO when REJESTR is zero, the firm settings are missing or REJVBRT is 0. A
// one-stop-shop document skips that shortcut and is always computed as net plus VAT in the
// requested currency.
Decimal StawkiVAT::FieldTotalBrutto(bool bezBezodl, bool bezNp, bool bezZwolnionych, const QString &waluta)
{
    const WorkArea *obszar = biezacy();
    const std::shared_ptr<UstawieniaFirmy> ustawienia = oUstawieniaFirmy();
    if ((kwota(obszar, u"REJESTR").isZero() || !ustawienia || ustawienia->REJVBRT == 0) &&
        !dokumentOss(obszar))
        return kwota(obszar, u"BRUTTO");
    return FieldTotalNetto(bezBezodl, bezNp, bezZwolnionych, waluta) + FieldTotalVat(waluta);
}

// Consults neither the settings nor the document kind: a zero REJESTR gives the stored BRUTTO,
// anything else the net total without VAT.
Decimal StawkiVAT::FieldTotal(bool bezBezodl, bool bezNp, bool bezZwolnionych, const QString &waluta)
{
    if (kwota(biezacy(), u"REJESTR").isZero())
        return kwota(biezacy(), u"BRUTTO");
    return FieldTotalNetto(bezBezodl, bezNp, bezZwolnionych, waluta);
}

} // namespace kl
