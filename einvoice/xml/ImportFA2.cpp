// A received FA(2) invoice turned into the field values of the ledger
// entries that the accounting program creates from it. Nothing is written
// here: the caller creates the entries from the lists.
#include "einvoice/KSeFFormularz.h"
#include "einvoice/UstawieniaKSeF.h"
#include "einvoice/xml/OpcjeWpisu.h"

#include "basics/documents/KolumnyKsiazki.h"
#include "basics/identifiers/NIP.h"
#include "basics/partners/WierszBiezacy.h"
#include "basics/rates/KodKraju.h"
#include "basics/rates/Kursy.h"
#include "basics/rates/Waluta.h"
#include "basics/tax/Ryczalt.h"
#include "basics/tax/StawkiRyczaltu.h"
#include "basics/vat/StawkiVAT.h"
#include "runtime/Conversions.h"
#include "suite/company/Firma.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/documents/INIFILE.h"
#include "suite/core/documents/Ustawienia.h"
#include "suite/core/documents/XMLDOCUMENT.h"
#include "suite/core/fields/POLETYPUTRANSAKCJI.h"
#include "suite/functions/Daty.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/TextFunctions.h"
#include "suite/functions/tables/DictionaryFunctions.h"
#include "suite/functions/tables/Xql.h"

#include <array>
#include <stdexcept>

namespace kl {

namespace {

// Reads the invoice's XML nodes into ordered lists of name and value pairs, one list per ledger
// entry. importuj wraps importujDokument, which goes from the parties, dates and exchange rate to
// the amounts, then to notes, payment and register. The running sum brutto ties the amount steps
// together: the rate steps add what they put into fields, and the exemption, margin and KWOTA
// steps read it, so their order matters. An overflow gives no list; otherwise there are one or
// two, the second when the part not subject to VAT is split off.
const Decimal zero2 = Decimal::fromParts(0, 2);

// The text of the element on the path, no value when it is absent.
Value wartosc(const XmlNode &wezel, const QString &sciezka)
{
    if (!wezel)
        return {};
    const XmlNode w = wezel->selectSingleNode(sciezka, true);
    // An element that is present but blank gives a blank text, not a missing value; the choice of
    // the buyer's prefix and number depends on that difference.
    return w ? Value(w->getValue()) : Value();
}

QString tekst(const XmlNode &wezel, const QString &sciezka)
{
    return wartosc(wezel, sciezka).text();
}

// The runtime's emptiness: no value, a blank text, zero, the empty date or
// false.
bool pusty(const Value &v)
{
    return wiersz::pusta(v);
}

// An amount that is absent or cannot be parsed counts as zero, so callers can add and compare
// without a check. Where absence matters, as for P_13_7, parsujKwote is called directly.
Decimal kwota(const XmlNode &wezel, const QString &sciezka)
{
    return KSeFFormularz::parsujKwote(wartosc(wezel, sciezka)).value_or(zero2);
}

// The number a text begins with, 0 when none.
Decimal liczba(const QString &t)
{
    return val(QStringView(t));
}

// A row's value: its net amount P_11, else its gross amount P_11A.
Decimal wartoscWiersza(const XmlNode &w)
{
    const QString p11 = tekst(w, QStringLiteral("/P_11"));
    return !pusty(Value(p11)) ? liczba(p11) : liczba(tekst(w, QStringLiteral("/P_11A")));
}

Value data(const std::optional<QDate> &d)
{
    return d ? Value(*d) : Value();
}

// The name of a country code, as KodKraju names it: an empty code gives an
// empty text, a code it does not know gives no value.
Value nazwaKraju(const Value &kod)
{
    const QString k = kod.text().trimmed();
    if (k.isEmpty())
        return Value(QString());
    const QString nazwa = KodKraju::kraj(k);
    return nazwa.isEmpty() ? Value() : Value(nazwa);
}

// strona fills in the name, address and country but leaves prefiks and numer empty.
// importujDokument sets those two for the buyer, while the seller's number and prefix are read
// apart from this struct.
struct Strona {
    Value nazwa;
    Value kraj;
    Value prefiks;
    Value numer;
    QString ulica;
    QString kod;
    QString miasto;
};

Strona strona(const XmlNode &faktura, const QString &podmiot)
{
    Strona s;
    s.nazwa = wartosc(faktura, podmiot + QStringLiteral("/DaneIdentyfikacyjne/Nazwa"));
    s.ulica = (tekst(faktura, podmiot + QStringLiteral("/Adres/AdresL1")) + QLatin1Char(' ') +
               tekst(faktura, podmiot + QStringLiteral("/Adres/AdresL2")))
                  .trimmed();
    s.kraj = nazwaKraju(wartosc(faktura, podmiot + QStringLiteral("/Adres/KodKraju")));
    QString kraj;
    // The local kraj is dropped afterwards, so s.kraj keeps the name derived from the country code
    // element.
    KSeFFormularz::parsujAdres(s.ulica, s.kod, s.miasto, kraj);
    return s;
}

// ADICTVALUE: the value of the first pair of that name, no value when none.
Value wartoscPola(const ListaPol &lista, const QString &nazwa)
{
    // A name can occur more than once, for instance TYP_FAKT or NETTO_NP, and the earliest pair
    // wins.
    for (const auto &p : lista)
        if (p.first == nazwa)
            return p.second;
    return {};
}

// ADICTVALUE with a value: stored into the first pair of that name, or
// appended as a new pair.
void ustawPole(ListaPol &lista, const QString &nazwa, const Value &v)
{
    for (auto &p : lista)
        if (p.first == nazwa) {
            p.second = v;
            return;
        }
    lista.emplace_back(nazwa, v);
}

// ADICTADDVALUE: the number added to the first pair of that name, or
// appended as a new pair.
void dodajDoPola(ListaPol &lista, const QString &nazwa, const Decimal &n)
{
    for (auto &p : lista)
        if (p.first == nazwa) {
            p.second = Value(p.second.number() + n);
            return;
        }
    lista.emplace_back(nazwa, Value(n));
}

// Pads to two digits, 7 giving 07, as names such as NETTO07 and GTU_07 need.
QString dwieCyfry(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// A hook in the settings decides first; without one the firm does, and with no firm the answer is
// true.
bool wVat()
{
    if (const auto &hak = ustawieniaKSeF().wVat)
        return hak();
    const std::shared_ptr<Firma> f = oFirma();
    return !f || f->vatowiec;
}

// The payment code less 1 is the index, so the order is fixed: code 6 gives przelew.
const std::array<const char *, 7> formyPlatnosci = {"gotówka", "karta",   "bon",    "czek",
                                                    "kredyt",  "przelew", "mobilna"};

// The entry fields that the entry of the part not subject to VAT sets to
// zero, in their order.
const std::array<const char *, 22> polaZerowane = {
    "NETTO22", "VAT22",     "NETTO12", "VAT12",      "NETTO07", "VAT07",   "NETTO03", "VAT03",
    "NETTO0",  "NETTOZWOL", "BEZODL",  "VAT_BEZODL", "BRUTTO",  "NETTO81", "VAT81",   "NETTO82",
    "VAT82",   "NETTO83",   "VAT83",   "NETTO84",    "VAT84",   "BEZODL_P"};

} // namespace

std::vector<ListaPol> FA_VAT_2_Formularz::importuj(const QString &numerKSeF, const QString &dataKSeF)
{
    try {
        return importujDokument(numerKSeF, dataKSeF);
    } catch (const std::overflow_error &e) {
        // Amounts beyond anything a firm keeps: a damaged file, not an entry.
        DIAGNOSTYKA().trace(QStringLiteral("FA_VAT_2:importuj ") + QString::fromUtf8(e.what()));
        NIEPOWODZENIE(QStringLiteral(
            "Wystąpił nieoczekiwany problem w trakcie wczytywania pliku. Plik może być nieprawidłowy."));
        return {};
    }
}

std::vector<ListaPol> FA_VAT_2_Formularz::importujDokument(const QString &numerKSeF, const QString &dataKSeF)
{
    // Options and rates are read anew at every call.
    const INIFILE ini = Ustawienia::ini(QStringLiteral("Ustawienia"), true);
    const std::unique_ptr<OpcjeWpisu> opcje = opcjeWpisu();
    opcje->CzytajZINI(ini);

    struct StawkaTabeli {
        Decimal stawka;
        QString sufiks;
        QString netto;
        QString vat;
    };
    // sufiks completes the element names P_13_ and P_14_, so the first row ties P_13_1 and P_14_1
    // to the rate 23. The last two rows share the rate 0 and ask for the same field names;
    // stawki[4] later serves the zero-rated sum.
    std::array<StawkaTabeli, 5> stawki = {{{Decimal(23), QStringLiteral("1"), {}, {}},
                                           {Decimal(8), QStringLiteral("2"), {}, {}},
                                           {Decimal(5), QStringLiteral("3"), {}, {}},
                                           {Decimal(0), QStringLiteral("4"), {}, {}},
                                           {Decimal(0), QStringLiteral("5"), {}, {}}}};
    for (StawkaTabeli &s : stawki) {
        s.netto = StawkiVAT::FieldNettoNazwa(s.stawka);
        s.vat = StawkiVAT::FieldVATNazwa(s.stawka);
    }

    ListaPol lista;
    auto dodaj = [&lista](const char *nazwa, const Value &v) {
        lista.emplace_back(QString::fromUtf8(nazwa), v);
    };
    if (!pusty(Value(numerKSeF)))
        dodaj("KSEF_REF", Value(numerKSeF));
    if (!pusty(Value(dataKSeF)))
        dodaj("KSEF_DATA", Value(PARSUJDATE(dataKSeF)));

    // A missing document or element gives a null node here, and the reads below then yield no
    // values rather than fail.
    const XmlNode faktura = oXML ? oXML->selectSingleNode(QStringLiteral("/Faktura"), true) : XmlNode();
    const XmlNode fa = faktura ? faktura->selectSingleNode(QStringLiteral("/Fa"), true) : XmlNode();
    const std::vector<XmlNode> wiersze =
        fa ? fa->select(QStringLiteral("/FaWiersz"), true) : std::vector<XmlNode>();

    const Value waluta = wartosc(fa, QStringLiteral("/KodWaluty"));
    const Strona sprzedawca = strona(faktura, QStringLiteral("/Podmiot1"));
    const Value nipSprzedawcy = wartosc(faktura, QStringLiteral("/Podmiot1/DaneIdentyfikacyjne/NIP"));
    Strona nabywca = strona(faktura, QStringLiteral("/Podmiot2"));
    nabywca.prefiks = wartosc(faktura, QStringLiteral("/Podmiot2/DaneIdentyfikacyjne/KodUE"));
    // Tests for a missing element, not a blank one: an empty KodUE still keeps KodKraju from being
    // used.
    if (nabywca.prefiks.isUndefined())
        nabywca.prefiks = wartosc(faktura, QStringLiteral("/Podmiot2/DaneIdentyfikacyjne/KodKraju"));
    // The first element present wins, even if blank; with none of the three the number stays
    // without a value.
    for (const char *pole : {"NIP", "NrVatUE", "NrID"}) {
        nabywca.numer =
            wartosc(faktura, QStringLiteral("/Podmiot2/DaneIdentyfikacyjne/") + QString::fromUtf8(pole));
        if (!nabywca.numer.isUndefined())
            break;
    }
    const Value numerFaktury = wartosc(fa, QStringLiteral("/P_2"));
    const std::optional<QDate> dataWystawienia = parsujDate(tekst(fa, QStringLiteral("/P_1")));
    const Value p6 = wartosc(fa, QStringLiteral("/P_6"));
    const std::optional<QDate> dataSprzedazy =
        parsujDate(p6.isText() && !pusty(p6) ? p6.text() : tekst(fa, QStringLiteral("/P_1")));
    // The fallback matters when P_6 holds text that is not a date, which leaves the sale date
    // empty. Without P_6 both dates come from P_1 anyway.
    const std::optional<QDate> dataOtrzymania = dataSprzedazy ? dataSprzedazy : dataWystawienia;

    const std::shared_ptr<Firma> firma = oFirma();
    // The seller's number alone decides between sale and purchase, with both sides normalised
    // alike. The answer also picks the book column and the register near the end.
    const bool sprzedaz =
        NIP::normalizuj(nipSprzedawcy.text(), true) == NIP::normalizuj(firma ? firma->NIP : QString(), true);

    // The partner: the buyer of the firm's own sales invoice, the seller of
    // a purchase. A seller's prefix is the one the FA(2) builder writes.
    const Strona &partner = sprzedaz ? nabywca : sprzedawca;
    dodaj("NAZWA_PEL", partner.nazwa);
    dodaj("NIP_KOD",
          sprzedaz ? nabywca.prefiks : wartosc(faktura, QStringLiteral("/Podmiot1/PrefiksPodatnika")));
    dodaj("NIP", sprzedaz ? nabywca.numer : nipSprzedawcy);
    dodaj("ADRES", Value(partner.ulica));
    dodaj("KOD", Value(partner.kod));
    dodaj("MIASTO", Value(partner.miasto));
    dodaj("KRAJ", partner.kraj);

    dodaj("NUMER_DOK", numerFaktury);
    dodaj("DATA", data(dataWystawienia));
    dodaj("DATA_OTRZ", data(dataOtrzymania));
    dodaj("DATA_DOST", data(dataSprzedazy));
    dodaj("DATA_ZDAR", data(dataSprzedazy));
    dodaj("DATA_SPRZ", data(dataSprzedazy));
    dodaj("WALUTA", waluta);

    if (Waluta::obca(waluta.text())) {
        // The rate asked for is that of the day before issue: for an invoice of the 10th, the 9th.
        // Without an issue date a null date is passed.
        const QDate dzien = dataWystawienia ? dataWystawienia->addDays(-1) : QDate();
        dodaj("KURS", Value(Kursy::pobierz(waluta.text(), dzien).kurs));
    }

    Decimal brutto = zero2;
    QString uwagi;
    const bool marza = parsujWybor1(tekst(fa, QStringLiteral("/Adnotacje/PMarzy/P_PMarzy")));
    const bool odwrotne = parsujWybor2(tekst(fa, QStringLiteral("/Adnotacje/P_18")));
    const bool oss = !pusty(wartosc(fa, QStringLiteral("/P_13_5"))) && !odwrotne;
    const Decimal p13_6_1 = kwota(fa, QStringLiteral("/P_13_6_1"));
    const Decimal p13_6_2 = kwota(fa, QStringLiteral("/P_13_6_2"));
    const Decimal p13_6_3 = kwota(fa, QStringLiteral("/P_13_6_3"));
    const Decimal p15 = kwota(fa, QStringLiteral("/P_15"));
    // nazwaKraju gives an empty result for a blank and for an unknown code, so a buyer whose
    // country is not recognised takes the general branch over the rates.
    const bool krajNabywcy = !pusty(nabywca.kraj);

    std::optional<Decimal> zwolnione;
    if (oss && krajNabywcy) {
        dodaj("TYP_FAKT", Value(POLETYPUTRANSAKCJI::wewnatrzwspolnotowaSprzedazTowarowNaOdleglosc()));
        const Decimal netto = kwota(fa, QStringLiteral("/P_13_5"));
        const Decimal vat = kwota(fa, QStringLiteral("/P_14_5"));
        // Works the rate back from the amounts: net 200 and VAT 38 give 3800 / 200 = 19. A net of
        // 0 cannot be divided by, so it counts as rate 0.
        const Decimal stawka =
            netto.isZero() ? Decimal(0) : (vat * Decimal(100)).divided(netto, 8).value_or(Decimal(0));
        // The rate's place in the country's list picks the column: first 22, second 7, third 12,
        // fourth 3. Rates after the fourth are not compared, and of two equal ones the later wins.
        // Column 0 means no match.
        static constexpr std::array<int, 4> kolumnyOSS = {22, 7, 12, 3};
        const std::vector<Decimal> stawkiKraju = StawkiVAT::DlaKraju(nabywca.kraj.text());
        int kolumna = 0;
        for (size_t i = 0; i < stawkiKraju.size() && i < kolumnyOSS.size(); ++i)
            if (stawkiKraju[i] == stawka)
                kolumna = kolumnyOSS[i];
        if (kolumna) {
            if (!netto.isZero() || !vat.isZero()) {
                brutto += netto + vat;
                lista.emplace_back(QStringLiteral("NETTO") + dwieCyfry(kolumna), Value(netto));
                lista.emplace_back(QStringLiteral("VAT") + dwieCyfry(kolumna), Value(vat));
            }
        } else {
            // The computed rate must equal a listed one, and rounded VAT can miss it: net 10.01
            // with VAT 1.90 gives about 18.98, not 19. The amounts are then kept in the 22 fields,
            // with a note asking for the rate to be checked.
            brutto += netto + vat;
            dodaj("NETTO22", Value(netto));
            dodaj("VAT22", Value(vat));
            uwagi += QStringLiteral("Proszę sprawdzić stawkę VAT");
        }
    } else if (p13_6_2 == p15 && krajNabywcy) {
        // Taken when P_13_6_2 makes up the full total P_15. The amount is not booked here but with
        // the zero-rated sum further down.
        dodaj("TYP_FAKT", Value(POLETYPUTRANSAKCJI::wewnatrzwspolnotowe()));
    } else if (p13_6_3 == p15 && krajNabywcy) {
        dodaj("TYP_FAKT", Value(POLETYPUTRANSAKCJI::eksportTowarow()));
    } else {
        // The sums over the rows by their rate mark; the same in every pass.
        Decimal niePodlega = zero2, odwrotneObciazenie = zero2, zwolnioneWiersze = zero2;
        for (const XmlNode &w : wiersze) {
            const Decimal kwotaWiersza = wartoscWiersza(w);
            const Value p12 = wartosc(w, QStringLiteral("/P_12"));
            // A row without a rate mark counts as not subject, the same as np. Rows with an
            // ordinary rate enter none of the three sums.
            if (pusty(p12) || p12.text() == QLatin1String("np"))
                niePodlega += kwotaWiersza;
            else if (p12.text() == QLatin1String("oo"))
                odwrotneObciazenie += kwotaWiersza;
            else if (p12.text() == QLatin1String("zw"))
                zwolnioneWiersze += kwotaWiersza;
        }
        // Set in this branch alone; after the others the optional is still empty, and NETTOZWOL
        // may then carry no value.
        zwolnione = zwolnioneWiersze;
        for (const StawkaTabeli &s : stawki) {
            const Decimal netto = kwota(fa, QStringLiteral("/P_13_") + s.sufiks);
            const Decimal vat = kwota(fa, QStringLiteral("/P_14_") + s.sufiks);
            // With a reverse-charge sum present a rate is not skipped even at 0, so pairs holding
            // zeros can be appended.
            if (netto.isZero() && vat.isZero() && odwrotneObciazenie.isZero())
                continue;
            // Marks stand on the rows but totals come per rate, so the two are matched by amount:
            // np rows adding up to 500 and a P_13 total of 500 put 500 into NETTO_NP, with no VAT
            // field. A sum that covers just part of the total does not match.
            if (!niePodlega.isZero() && niePodlega == netto) {
                brutto += netto;
                dodaj("NETTO_NP", Value(netto));
            } else if (!odwrotneObciazenie.isZero() && odwrotneObciazenie == netto) {
                brutto += odwrotneObciazenie;
                dodaj("NETTO_NP", Value(odwrotneObciazenie));
            } else {
                brutto += netto + vat;
                lista.emplace_back(s.netto, Value(netto));
                lista.emplace_back(s.vat, Value(vat));
            }
        }
    }
    // Appended behind a TYP_FAKT set above, if there is one, not in its place.
    if (odwrotne && krajNabywcy)
        dodaj("TYP_FAKT", Value(POLETYPUTRANSAKCJI::pozaTerytoriumKrajuArt100()));

    for (const XmlNode &w : wiersze) {
        const QString gtu = tekst(w, QStringLiteral("/GTU"));
        if (pusty(Value(gtu)))
            continue;
        // Codes outside GTU_01 to GTU_12 are ignored, and two rows with the same code append the
        // pair twice.
        for (int n = 1; n <= 12; ++n)
            if (gtu == QStringLiteral("GTU_") + dwieCyfry(n))
                lista.emplace_back(gtu, Value(true));
    }

    if (firma && firma->ryczalt) {
        Value stawkiRyczaltu;
        bool wczytane = false;
        const int szerokosc = XDLLENGTH(QStringLiteral("TOWAR"), QStringLiteral("NAZWA"));
        for (const XmlNode &w : wiersze) {
            const QString nazwa = tekst(w, QStringLiteral("/P_7"));
            if (pusty(Value(nazwa)))
                continue;
            if (!XQL(QStringLiteral("FROM TOWAR WHERE NAZWA={1}"),
                     {Value(szerokosc > 0 ? FILL(nazwa, szerokosc) : nazwa)}))
                continue;
            // Taken before XQLCLOSE, because it is read from the row that the query found.
            const Value stawkaTowaru = wiersz::wartosc(u"STAWKAR");
            XQLCLOSE();
            if (pusty(stawkaTowaru))
                continue;
            const Decimal kwotaWiersza = wartoscWiersza(w);
            // Loaded once, at the first row whose goods carry a rate, so an invoice without such
            // rows does not load the table.
            if (!wczytane) {
                POBIERZSTAWKI(stawkiRyczaltu);
                wczytane = true;
            }
            // The rate's place k leads to field K_(6+k): the second rate gives K_8, and rows of
            // 100 and 50 at that rate add up to 150 there.
            for (size_t k = 1; k <= 9 && k <= stawkiRyczaltu.size(); ++k)
                if (stawkiRyczaltu.items()[k - 1].number() == stawkaTowaru.number())
                    dodajDoPola(lista, QStringLiteral("K_") + QString::number(6 + k), kwotaWiersza);
        }
    }

    // These amounts are booked whichever branch ran above, even when their sum is 0. With 1000 in
    // P_13_6_2 as the whole total, this is the step that brings brutto to 1000.
    const Decimal zerowa = p13_6_2 + p13_6_3 + p13_6_1;
    brutto += zerowa;
    lista.emplace_back(stawki[4].netto, Value(zerowa));

    // An exempt amount of 0 counts as none: the exemption mark decides then.
    const std::optional<Decimal> p13_7 = parsujKwote(wartosc(fa, QStringLiteral("/P_13_7")));
    if (p13_7)
        brutto += *p13_7;
    if (p13_7 && !p13_7->isZero()) {
        dodaj("NETTOZWOL", Value(*p13_7));
    } else {
        // A marked exemption without exempt rows covers the sum so far, or the invoice total if
        // that sum is 0: with brutto 0 and P_15 = 1000, NETTOZWOL becomes 1000. The amount is not
        // added to brutto, and KWOTA then falls back to P_15.
        if (parsujWybor1(tekst(fa, QStringLiteral("/Adnotacje/Zwolnienie/P_19"))) &&
            (!zwolnione || zwolnione->isZero()))
            zwolnione = !brutto.isZero() ? brutto : p15;
        dodaj("NETTOZWOL", zwolnione ? Value(*zwolnione) : Value());
    }

    if (parsujWybor1(tekst(fa, QStringLiteral("/Adnotacje/PMarzy/P_PMarzy_2"))))
        dodaj("MR_T", Value(true));
    if (parsujWybor1(tekst(fa, QStringLiteral("/Adnotacje/PMarzy/P_PMarzy_3_1"))) ||
        parsujWybor1(tekst(fa, QStringLiteral("/Adnotacje/PMarzy/P_PMarzy_3_2"))) ||
        parsujWybor1(tekst(fa, QStringLiteral("/Adnotacje/PMarzy/P_PMarzy_3_3"))))
        dodaj("MR_UZ", Value(true));
    if (marza) {
        // The margin part is what the fields above leave unexplained: P_15 of 1230 less brutto 230
        // gives 1000. Adding it makes brutto equal P_15, so this has to follow the other sums.
        const Decimal netto = p15 - brutto;
        dodaj("NETTO_NP", Value(netto));
        brutto += netto;
    }

    dodaj("KWOTA", Value(!brutto.isZero() ? brutto : p15));

    if (parsujWybor2(tekst(fa, QStringLiteral("/Adnotacje/P_16"))))
        uwagi += QStringLiteral("Metoda kasowa");
    if (parsujWybor2(tekst(fa, QStringLiteral("/Adnotacje/P_17"))))
        uwagi += QStringLiteral("Samofakturowanie");
    if (parsujWybor2(tekst(fa, QStringLiteral("/Adnotacje/P_18"))))
        uwagi += QStringLiteral("Odwrotne obciążenie");
    if (parsujWybor2(tekst(fa, QStringLiteral("/Adnotacje/P_18A")))) {
        uwagi += QStringLiteral("Mechanizm Podzielonej Płatności");
        dodaj("TYP_FAKT", Value(POLETYPUTRANSAKCJI::mechanizmPodzielonejPlatnosci()));
    }
    if (!uwagi.isEmpty())
        dodaj("UWAGI", Value(uwagi));

    if (const std::optional<QDate> termin =
            parsujDate(tekst(fa, QStringLiteral("/Platnosc/TerminPlatnosci/Termin"))))
        dodaj("TERMIN_P", Value(*termin));

    const Value forma = wartosc(fa, QStringLiteral("/Platnosc/FormaPlatnosci"));
    if (!pusty(forma)) {
        // A code outside 1 to 7 yields FORMA_P just when PlatnoscInna is marked; otherwise the
        // field is left out.
        const qint64 n = liczba(forma.text()).toInt64();
        if (n >= 1 && n <= 7)
            dodaj("FORMA_P", Value(QString::fromUtf8(formyPlatnosci[size_t(n - 1)])));
        else if (parsujWybor1(tekst(fa, QStringLiteral("/Platnosc/PlatnoscInna"))))
            dodaj("FORMA_P", wartosc(fa, QStringLiteral("/Platnosc/OpisPlatnosci")));
    } else if (const Value opis = wartosc(fa, QStringLiteral("/Platnosc/TerminPlatnosci/TerminOpis"));
               !pusty(opis)) {
        // Reached with a blank FormaPlatnosci, so a payment code takes precedence over the
        // description of the term.
        dodaj("FORMA_P", opis);
    }

    // Stays 0 when the book import is off or Ryczalt() is true; otherwise a sale uses the
    // oPrzychod column of the options and a purchase the oKoszt one.
    int kolumna = 0;
    if (opcje->lImportujPKPIR && !Ryczalt())
        kolumna = FunkcjeKsiegoweKolumny::kolumnaKsiazki(
            Decimal(sprzedaz ? opcje->oPrzychod.nKolumna : opcje->oKoszt.nKolumna));
    dodaj("KOLUMNA", Value(kolumna));
    // 0 when the VAT import is off or wVat() is false; otherwise a sale gets 1 and a purchase 5.
    dodaj("REJESTR", Value(!opcje->lImportujVAT || !wVat() ? 0 : sprzedaz ? 1 : 5));

    std::vector<ListaPol> wynik;
    bool bezGlownego = false;
    const Value niePodlega = wartoscPola(lista, QStringLiteral("NETTO_NP"));
    if (opcje->nJPKFAtransakcjaNiePodlega && *opcje->nJPKFAtransakcjaNiePodlega != 0 && !pusty(niePodlega)) {
        // The copy keeps the partner, dates and document number, so both entries describe the same
        // invoice. NETTO_NP and KWOTA then hold the part not subject, and the fields in
        // polaZerowane go to 0, appended if they were absent.
        ListaPol kopia = lista;
        ustawPole(lista, QStringLiteral("NETTO_NP"), Value(zero2));
        ustawPole(kopia, QStringLiteral("NETTO_NP"), niePodlega);
        ustawPole(kopia, QStringLiteral("KWOTA"), niePodlega);
        for (const char *pole : polaZerowane)
            ustawPole(kopia, QString::fromUtf8(pole), Value(zero2));
        kopia.emplace_back(QStringLiteral("TYP_FAKT"), Value(*opcje->nJPKFAtransakcjaNiePodlega));
        wynik.push_back(std::move(kopia));
        // When the part not subject is the whole KWOTA, nothing is left for the main entry and
        // just the copy is returned: 500 of 500 gives one list, 500 of 1730 gives two, the copy
        // first.
        bezGlownego = niePodlega == wartoscPola(lista, QStringLiteral("KWOTA"));
    }
    if (!bezGlownego)
        wynik.push_back(std::move(lista));
    return wynik;
}

} // namespace kl
