/*
 * Turns invoice XML into ledger entries through KSEF::wczytaj and importuj, and checks the name
 * and value lists that come back, one list for an entry. Faktura and wiersz build the XML from the
 * few parts a test varies; the fixture's importuj and jedna parse it, and pole, ma, wszystkie and
 * nazwy look into the result by name, since a name may occur more than once. The seller's tax
 * number decides the direction: the firm's own number makes a sale, another one a purchase. The
 * settings file, the options factory and the VAT hook outlast a single import, so a test sets them
 * before importing.
 */
#include "einvoice/KSEF.h"
#include "einvoice/KSeFFormularz.h"
#include "einvoice/UstawieniaKSeF.h"
#include "einvoice/xml/OpcjeWpisu.h"

#include "basics/rates/TabelaKURS.h"
#include "basics/tax/tests/FirmaZRokiem.h"
#include "suite/core/documents/INIFILE.h"
#include "suite/functions/ScriptedDialogs.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

Decimal d(const char *tekst)
{
    // The parse result is dereferenced unchecked, so the text must be a valid decimal literal.
    return *Decimal::parse(std::string_view(tekst));
}

// The parts of a received invoice the tests vary; the rest is a plain
// domestic invoice in the official namespace.
struct Faktura {
    // The same number as the firm's in SetUp, so an invoice left as it is counts as the firm's own
    // sale; tests of purchases put another number here.
    QString sprzedawcaNip = QStringLiteral("5260250274");
    QString nabywcaKraj = QStringLiteral("PL");
    // Raw XML rather than a bare number, so that a test can swap the element itself, for instance
    // for KodUE with NrVatUE.
    QString nabywcaId = QStringLiteral("<NIP>1234563218</NIP>");
    QString fa; // elements of Fa before the annotations
    QString adnotacje = QStringLiteral("<P_16>2</P_16><P_17>2</P_17><P_18>2</P_18><P_18A>2</P_18A>");
    QString wiersze; // FaWiersz elements
    QString platnosc;
    QString waluta = QStringLiteral("PLN");

    QString xml() const
    {
        // The values go in as markup, unescaped, in the order of the arguments below. The arg
        // overload with several strings replaces the markers in one pass, so a percent sign inside
        // a value is not taken for a marker. fromUtf8 is needed for the Polish letters in the
        // template.
        return QString::fromUtf8(
                   R"x(<?xml version="1.0" encoding="UTF-8"?>
<Faktura xmlns="http://crd.gov.pl/wzor/2023/06/29/12648/">
 <Naglowek><KodFormularza kodSystemowy="FA (2)" wersjaSchemy="1-0E">FA</KodFormularza><WariantFormularza>2</WariantFormularza></Naglowek>
 <Podmiot1>
  <PrefiksPodatnika>PL</PrefiksPodatnika>
  <DaneIdentyfikacyjne><NIP>%1</NIP><Nazwa>Hurtownia Lipa sp. z o.o.</Nazwa></DaneIdentyfikacyjne>
  <Adres><KodKraju>PL</KodKraju><AdresL1>ul. Lipowa 7/2</AdresL1><AdresL2>12-345 Miasteczko</AdresL2></Adres>
 </Podmiot1>
 <Podmiot2>
  <DaneIdentyfikacyjne>%2<Nazwa>Jan Kowalski Usługi</Nazwa></DaneIdentyfikacyjne>
  <Adres><KodKraju>%3</KodKraju><AdresL1>Długa 3</AdresL1><AdresL2>00-950 Warszawa</AdresL2></Adres>
 </Podmiot2>
 <Fa>
  <KodWaluty>%4</KodWaluty><P_1>2024-03-05</P_1><P_2>FV/12/2024</P_2>%5
  <Adnotacje>%6<Zwolnienie><P_19N>1</P_19N></Zwolnienie><NoweSrodkiTransportu><P_22N>1</P_22N></NoweSrodkiTransportu><P_23>2</P_23><PMarzy><P_PMarzyN>1</P_PMarzyN></PMarzy></Adnotacje>
  <RodzajFaktury>VAT</RodzajFaktury>
  %7
  <Platnosc>%8</Platnosc>
 </Fa>
</Faktura>)x")
            .arg(sprzedawcaNip, nabywcaId, nabywcaKraj, waluta, fa, adnotacje, wiersze, platnosc);
    }
};

QString wiersz(const char *nazwa, const char *p11, const char *p12, const char *gtu = nullptr)
{
    // The row number is 1 in each row, also when a test joins several. Without a gtu the GTU
    // element is left out altogether instead of being written empty.
    return QStringLiteral("<FaWiersz><NrWierszaFa>1</NrWierszaFa><P_7>%1</P_7><P_11>%2</P_11>%3<P_12>%4</"
                          "P_12></FaWiersz>")
        .arg(QString::fromUtf8(nazwa), QString::fromUtf8(p11),
             gtu ? QStringLiteral("<GTU>%1</GTU>").arg(QString::fromUtf8(gtu)) : QString(),
             QString::fromUtf8(p12));
}

QString opis(const ListaPol &lista)
{
    // Text for failure messages, so that a failed comparison shows the whole entry and not just
    // one field.
    QString t;
    for (const auto &[nazwa, v] : lista)
        t += nazwa + QLatin1Char('=') + v.toDisplay() + QLatin1Char(' ');
    return t;
}

// The values of every pair of that name, in order.
std::vector<Value> wszystkie(const ListaPol &lista, const char *nazwa)
{
    std::vector<Value> out;
    for (const auto &[n, v] : lista)
        if (n == QString::fromUtf8(nazwa))
            out.push_back(v);
    return out;
}

Value pole(const ListaPol &lista, const char *nazwa)
{
    // The first pair of that name wins. A missing name gives the marker "<brak>", which differs
    // from an empty Value, so a test can tell a field that is absent from one that is present but
    // empty.
    const std::vector<Value> v = wszystkie(lista, nazwa);
    return v.empty() ? Value(QStringLiteral("<brak>")) : v.front();
}

bool ma(const ListaPol &lista, const char *nazwa)
{
    // True also for a pair whose value is empty or 0; it asks about the name alone.
    return !wszystkie(lista, nazwa).empty();
}

std::vector<QString> nazwy(const ListaPol &lista)
{
    // Keeps order and duplicates, which lets a test check which field stands directly before
    // another.
    std::vector<QString> out;
    for (const auto &p : lista)
        out.push_back(p.first);
    return out;
}

// A firm of 2024, VAT payer, keeping the revenue and expense book, whose
// tax number is written as bare digits.
class ImportFA2Test : public ::testing::Test, public FirmaZRokiem {
protected:
    void SetUp() override
    {
        firma().NIP = QStringLiteral("5260250274");
        firma().vatowiec = true;
        // Both are shared by the whole test program: an empty function drops what an earlier test
        // put there. TearDown does the same, so nothing leaks into tests of other fixtures.
        ustawieniaKSeF().wVat = {};
        zarejestrujOpcjeWpisu({});
    }
    void TearDown() override
    {
        ustawieniaKSeF().wVat = {};
        zarejestrujOpcjeWpisu({});
    }

    std::vector<ListaPol> importuj(const Faktura &f, const QString &numer = {}, const QString &data = {})
    {
        std::unique_ptr<KSeFFormularz> formularz = KSEF::wczytaj(f.xml(), true);
        // EXPECT does not stop the function, and ASSERT cannot be used in one that returns a
        // value, so the null case needs its own return before the pointer is used.
        EXPECT_TRUE(formularz);
        if (!formularz)
            return {};
        EXPECT_EQ(formularz->kodSystemowy, QStringLiteral("FA (2)"));
        return formularz->importuj(numer, data);
    }
    ListaPol jedna(const Faktura &f)
    {
        // A wrong number of entries fails the test here, yet the function still returns. With no
        // entry it gives an empty list, so front() is not called on an empty vector and later
        // lookups yield "<brak>".
        std::vector<ListaPol> w = importuj(f);
        EXPECT_EQ(w.size(), 1u);
        return w.empty() ? ListaPol() : w.front();
    }

    void ustawienia(const char *tekst)
    {
        // Opening with WriteOnly truncates, so each call replaces the whole file and an empty text
        // leaves no keys. The file is closed when plik goes out of scope, hence before the import
        // that follows reads it. The ASSERT leaves just this helper, not the calling test.
        QFile plik(firm().rootFolder() + QStringLiteral("Ustawienia.ini"));
        ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
        plik.write(tekst);
    }
};

TEST_F(ImportFA2Test, APurchaseInvoiceGivesTheWholeEntryInOrder)
{
    Faktura f;
    // Not the firm's number, so the entry is a purchase: the seller becomes the partner, and
    // column 10 and register 5 are expected at the end of the list.
    f.sprzedawcaNip = QStringLiteral("7740001454");
    f.fa = QStringLiteral("<P_13_1>100.00</P_13_1><P_14_1>23.00</P_14_1><P_15>123.00</P_15>");
    f.wiersze = wiersz("Papier", "100.00", "23");
    f.platnosc = QStringLiteral(
        "<TerminPlatnosci><Termin>2024-03-19</Termin></TerminPlatnosci><FormaPlatnosci>6</FormaPlatnosci>");
    // The time in the second argument is dropped: KSEF_DATA is expected as the bare date
    // 2024-03-06.
    const std::vector<ListaPol> wynik = importuj(f, QStringLiteral("7740001454-20240305-0A1B2C3D4E5F-6A"),
                                                 QStringLiteral("2024-03-06T08:00:00"));
    ASSERT_EQ(wynik.size(), 1u);
    const ListaPol &l = wynik.front();
    // The invoice has no P_6, so the issue date P_1 stands in for the receipt, delivery, event and
    // sale dates.
    const QDate dzien(2024, 3, 5);
    // Compared as a whole, so order, number of pairs and value types matter; a new field in the
    // import must be added here at its place. NETTO0 and NETTOZWOL are present even at 0, while
    // the lower-rate columns are missing when the invoice has no such amounts. KWOTA is 100 + 23 =
    // 123.
    const ListaPol oczekiwane = {
        {"KSEF_REF", Value(QStringLiteral("7740001454-20240305-0A1B2C3D4E5F-6A"))},
        {"KSEF_DATA", Value(QDate(2024, 3, 6))},
        {"NAZWA_PEL", Value(QStringLiteral("Hurtownia Lipa sp. z o.o."))},
        {"NIP_KOD", Value(QStringLiteral("PL"))},
        {"NIP", Value(QStringLiteral("7740001454"))},
        {"ADRES", Value(QStringLiteral("ul. Lipowa 7/2"))},
        {"KOD", Value(QStringLiteral("12-345"))},
        {"MIASTO", Value(QStringLiteral("Miasteczko"))},
        {"KRAJ", Value(QStringLiteral("Polska"))},
        {"NUMER_DOK", Value(QStringLiteral("FV/12/2024"))},
        {"DATA", Value(dzien)},
        {"DATA_OTRZ", Value(dzien)},
        {"DATA_DOST", Value(dzien)},
        {"DATA_ZDAR", Value(dzien)},
        {"DATA_SPRZ", Value(dzien)},
        {"WALUTA", Value(QStringLiteral("PLN"))},
        {"NETTO22", Value(d("100"))},
        {"VAT22", Value(d("23"))},
        {"NETTO0", Value(d("0"))},
        {"NETTOZWOL", Value(d("0"))},
        {"KWOTA", Value(d("123"))},
        {"TERMIN_P", Value(QDate(2024, 3, 19))},
        {"FORMA_P", Value(QStringLiteral("przelew"))},
        {"KOLUMNA", Value(10)},
        {"REJESTR", Value(5)},
    };
    EXPECT_EQ(l, oczekiwane) << opis(l).toStdString();
}

TEST_F(ImportFA2Test, ThePublishedExampleInvoiceImportsAsAPurchase)
{
    const std::unique_ptr<KSeFFormularz> formularz = KSEF::wczytajZPliku(
        QStringLiteral(KL_SHARED_DIR "/protocols/ksef/examples/FA_2_Przyklad_1.xml"), true);
    // The cast gives null for a null pointer as well as for another form class, so this one check
    // covers a failed load and a wrong type before formularz is used.
    ASSERT_TRUE(dynamic_cast<FA_VAT_2_Formularz *>(formularz.get()));
    const std::vector<ListaPol> w = formularz->importuj();
    ASSERT_EQ(w.size(), 1u);
    const ListaPol &l = w.front();
    EXPECT_EQ(pole(l, "NAZWA_PEL"), Value(QStringLiteral("ABC AGD sp. z o. o.")));
    EXPECT_EQ(pole(l, "NIP"), Value(QStringLiteral("9999999999")));
    EXPECT_EQ(pole(l, "ADRES"), Value(QStringLiteral("ul. Kwiatowa 1 m. 2")));
    EXPECT_EQ(pole(l, "KOD"), Value(QStringLiteral("00-001")));
    EXPECT_EQ(pole(l, "MIASTO"), Value(QStringLiteral("Warszawa")));
    EXPECT_EQ(pole(l, "NUMER_DOK"), Value(QStringLiteral("FV2022/02/150")));
    EXPECT_EQ(pole(l, "DATA"), Value(QDate(2022, 2, 15)));
    EXPECT_EQ(pole(l, "DATA_SPRZ"), Value(QDate(2022, 1, 27)));
    // These four amounts add up to the total tested below: 1666.66 + 383.33 + 0.95 + 0.05 =
    // 2050.99.
    EXPECT_EQ(pole(l, "NETTO22"), Value(d("1666.66")));
    EXPECT_EQ(pole(l, "VAT22"), Value(d("383.33")));
    EXPECT_EQ(pole(l, "NETTO03"), Value(d("0.95")));
    EXPECT_EQ(pole(l, "VAT03"), Value(d("0.05")));
    // The total is what the rate amounts add up to, not the invoice's P_15.
    EXPECT_EQ(pole(l, "KWOTA"), Value(d("2050.99")));
    EXPECT_EQ(pole(l, "FORMA_P"), Value(QStringLiteral("przelew")));
    EXPECT_EQ(pole(l, "REJESTR"), Value(5));
}

TEST_F(ImportFA2Test, TheFirmsOwnSaleTakesTheBuyerAsPartner)
{
    Faktura f;
    // The firm's number written with the prefix and hyphens is still its own.
    f.sprzedawcaNip = QStringLiteral("PL526-025-02-74");
    // An EU buyer has the country and the number in separate elements; they arrive as NIP_KOD "DE"
    // and NIP "811569869", with no prefix in the number.
    f.nabywcaId = QStringLiteral("<KodUE>DE</KodUE><NrVatUE>811569869</NrVatUE>");
    f.nabywcaKraj = QStringLiteral("DE");
    f.fa =
        QStringLiteral("<P_6>2024-03-01</P_6><P_13_1>50.00</P_13_1><P_14_1>11.50</P_14_1><P_15>61.50</P_15>");
    const ListaPol l = jedna(f);
    EXPECT_EQ(pole(l, "NAZWA_PEL"), Value(QStringLiteral("Jan Kowalski Usługi")));
    EXPECT_EQ(pole(l, "NIP_KOD"), Value(QStringLiteral("DE")));
    EXPECT_EQ(pole(l, "NIP"), Value(QStringLiteral("811569869")));
    EXPECT_EQ(pole(l, "ADRES"), Value(QStringLiteral("Długa 3")));
    EXPECT_EQ(pole(l, "KOD"), Value(QStringLiteral("00-950")));
    EXPECT_EQ(pole(l, "MIASTO"), Value(QStringLiteral("Warszawa")));
    EXPECT_EQ(pole(l, "KRAJ"), Value(QStringLiteral("Niemcy")));
    // The sale date is P_6; the receipt date follows it.
    EXPECT_EQ(pole(l, "DATA"), Value(QDate(2024, 3, 5)));
    for (const char *n : {"DATA_OTRZ", "DATA_DOST", "DATA_ZDAR", "DATA_SPRZ"})
        EXPECT_EQ(pole(l, n), Value(QDate(2024, 3, 1))) << n;
    // The sale counterparts of 10 and 5 in the purchase test; 7 is the default column in
    // OpcjeWpisu.
    EXPECT_EQ(pole(l, "KOLUMNA"), Value(7));
    EXPECT_EQ(pole(l, "REJESTR"), Value(1));
    // jedna passes no reference number or date, and then the pairs are left out rather than added
    // empty.
    EXPECT_FALSE(ma(l, "KSEF_REF"));
    EXPECT_FALSE(ma(l, "KSEF_DATA"));
}

TEST_F(ImportFA2Test, AForeignCurrencyTakesTheRateOfTheDayBeforeIssue)
{
    // Rates from the firm's table only, never downloaded.
    ustawienia("[Aktualizacja]\nKursy=Nie\n");
    zadeklarujTabeleKURS();
    ASSERT_TRUE(XDLSTRUCTUREUPDATE(QStringLiteral("KURS")));
    // Both days have a rate, so the test can tell them apart: the invoice is issued on 5 March,
    // and 4.3111 from 4 March must be picked, not 4.3200 from the day itself.
    zapiszKurs(QStringLiteral("EUR"), QDate(2024, 3, 4), QStringLiteral("044/A/NBP/2024"), d("4.3111"));
    zapiszKurs(QStringLiteral("EUR"), QDate(2024, 3, 5), QStringLiteral("045/A/NBP/2024"), d("4.3200"));
    Faktura f;
    f.waluta = QStringLiteral("EUR");
    f.fa = QStringLiteral("<P_13_1>10.00</P_13_1><P_14_1>2.30</P_14_1><P_15>12.30</P_15>");
    const ListaPol l = jedna(f);
    EXPECT_EQ(pole(l, "WALUTA"), Value(QStringLiteral("EUR")));
    EXPECT_EQ(pole(l, "KURS"), Value(d("4.3111")));
    // The rate comes right after the document's fields.
    const std::vector<QString> n = nazwy(l);
    const auto kurs = std::find(n.begin(), n.end(), QStringLiteral("KURS"));
    ASSERT_NE(kurs, n.end());
    EXPECT_EQ(*(kurs - 1), QStringLiteral("WALUTA"));
}

TEST_F(ImportFA2Test, ZeroRateSuppliesAndExportsAreTypedOnlyForAKnownBuyerCountry)
{
    struct Przypadek {
        const char *kraj;
        const char *fa;
        // A Value and not an int, because the last case expects the marker for a missing field.
        Value typ;
        const char *zerowa;
    };
    const Przypadek przypadki[] = {
        {"DE", "<P_13_6_2>800.00</P_13_6_2><P_15>800.00</P_15>", Value(1), "800"},
        {"DE", "<P_13_6_3>900.00</P_13_6_3><P_15>900.00</P_15>", Value(3), "900"},
        // A total of 0 equals the absent P_13_6_2.
        {"FR", "<P_15>0.00</P_15>", Value(1), "0"},
        // A country outside the table is no known country.
        {"US", "<P_13_6_3>900.00</P_13_6_3><P_15>900.00</P_15>", Value(QStringLiteral("<brak>")), "900"},
    };
    for (const Przypadek &p : przypadki) {
        Faktura f;
        // The typing is tested on sales, where the buyer is the partner and its country counts.
        f.sprzedawcaNip = firma().NIP;
        f.nabywcaKraj = QString::fromUtf8(p.kraj);
        f.fa = QString::fromUtf8(p.fa);
        const ListaPol l = jedna(f);
        // The type depends on the country and on the element used: P_13_6_2 gives 1 and P_13_6_3
        // gives 3 for Germany, while for US the type is missing although the 900 still lands in
        // NETTO0 and KWOTA.
        EXPECT_EQ(pole(l, "TYP_FAKT"), p.typ) << p.kraj << " " << opis(l).toStdString();
        EXPECT_EQ(pole(l, "NETTO0"), Value(d(p.zerowa))) << p.kraj;
        EXPECT_FALSE(ma(l, "NETTO22")) << p.kraj;
        EXPECT_EQ(pole(l, "KWOTA"), Value(d(p.zerowa))) << p.kraj;
    }
    Faktura f;
    f.sprzedawcaNip = firma().NIP;
    f.nabywcaKraj = QStringLiteral("US");
    // The field is there with an empty value, not absent: an absent one would read as "<brak>".
    EXPECT_EQ(pole(jedna(f), "KRAJ"), Value());
}

TEST_F(ImportFA2Test, OneStopShopAmountsGoToTheColumnOfTheBuyerCountrysRate)
{
    struct Przypadek {
        const char *netto, *vat;
        const char *poleNetto, *poleVat;
        const char *uwagi;
    };
    // Germany: 19 % and 7 %.
    const Przypadek przypadki[] = {
        {"100.00", "19.00", "NETTO22", "VAT22", nullptr},
        {"100.00", "7.00", "NETTO07", "VAT07", nullptr},
        {"100.00", "10.00", "NETTO22", "VAT22", "Proszę sprawdzić stawkę VAT"},
    };
    // The rate is judged from the two amounts: 19 of 100 is 19 % and goes to the 22 columns, 7 of
    // 100 is 7 % and goes to the 07 columns. 10 of 100 fits neither German rate, so it falls to
    // the 22 columns with a note asking to check the rate.
    for (const Przypadek &p : przypadki) {
        Faktura f;
        f.sprzedawcaNip = firma().NIP;
        f.nabywcaKraj = QStringLiteral("DE");
        // P_15 is 0 on purpose: KWOTA must then come from the amounts themselves, for example 100
        // + 19 = 119.
        f.fa = QStringLiteral("<P_13_5>%1</P_13_5><P_14_5>%2</P_14_5><P_15>0</P_15>")
                   .arg(QString::fromUtf8(p.netto), QString::fromUtf8(p.vat));
        const ListaPol l = jedna(f);
        EXPECT_EQ(pole(l, "TYP_FAKT"), Value(21)) << p.vat;
        EXPECT_EQ(pole(l, p.poleNetto), Value(d(p.netto))) << p.vat << " " << opis(l).toStdString();
        EXPECT_EQ(pole(l, p.poleVat), Value(d(p.vat))) << p.vat;
        EXPECT_EQ(pole(l, "KWOTA"), Value(d(p.netto) + d(p.vat))) << p.vat;
        // Where the rate was recognised the note must be missing, not merely empty.
        EXPECT_EQ(pole(l, "UWAGI"),
                  p.uwagi ? Value(QString::fromUtf8(p.uwagi)) : Value(QStringLiteral("<brak>")))
            << p.vat;
    }
}

TEST_F(ImportFA2Test, RowsNotSubjectOrReverseChargedTakeTheRatesNetAsNotSubject)
{
    Faktura f;
    f.fa = QStringLiteral("<P_13_1>300.00</P_13_1><P_14_1>69.00</P_14_1><P_15>300.00</P_15>");
    // The two "np" rows add up to 300, the same as P_13_1, so that net moves out of NETTO22 and
    // into NETTO_NP.
    f.wiersze = wiersz("Usługa A", "100.00", "np") + wiersz("Usługa B", "200.00", "np");
    ListaPol l = jedna(f);
    // wszystkie instead of pole, to prove there is one pair with the sum and not one for each row.
    // KWOTA is then 300: the 69 of VAT is not counted.
    EXPECT_EQ(wszystkie(l, "NETTO_NP"), std::vector<Value>{Value(d("300"))}) << opis(l).toStdString();
    EXPECT_FALSE(ma(l, "NETTO22"));
    EXPECT_EQ(pole(l, "KWOTA"), Value(d("300")));

    // Reverse charge, with the buyer abroad: the service outside the country.
    f.sprzedawcaNip = firma().NIP;
    f.nabywcaKraj = QStringLiteral("DE");
    f.fa = QStringLiteral("<P_13_1>250.00</P_13_1><P_15>250.00</P_15>");
    // P_18 changes from 2 to 1, the mark of reverse charge. Together with the "oo" row and the
    // German buyer it gives type 6 and the note, and the net of 250 again ends up as NETTO_NP.
    f.adnotacje = QStringLiteral("<P_16>2</P_16><P_17>2</P_17><P_18>1</P_18><P_18A>2</P_18A>");
    f.wiersze = wiersz("Projekt", "250.00", "oo");
    l = jedna(f);
    EXPECT_EQ(wszystkie(l, "NETTO_NP"), std::vector<Value>{Value(d("250"))}) << opis(l).toStdString();
    EXPECT_EQ(pole(l, "TYP_FAKT"), Value(6));
    EXPECT_EQ(pole(l, "UWAGI"), Value(QStringLiteral("Odwrotne obciążenie")));
}

TEST_F(ImportFA2Test, ExemptAmountsComeFromP137OrTheExemptionMark)
{
    Faktura f;
    f.fa = QStringLiteral("<P_13_7>40.00</P_13_7><P_15>40.00</P_15>");
    // Without the exemption mark P_13_7 alone supplies the amount.
    EXPECT_EQ(pole(jedna(f), "NETTOZWOL"), Value(d("40")));
    EXPECT_EQ(pole(jedna(f), "KWOTA"), Value(d("40")));

    // P_19 set: the "zw" rows, else what was gathered so far, else P_15.
    f.adnotacje = QStringLiteral("<P_16>2</P_16><P_17>2</P_17><P_18>2</P_18><P_18A>2</P_18A>"
                                 "<Zwolnienie><P_19>1</P_19><P_19A>art. 43</P_19A></Zwolnienie>");
    struct Przypadek {
        const char *fa;
        QString wiersze;
        const char *zwolnione;
    };
    // One case for each step of that order. The "zw" row gives 75. With no such row, the 10.00 +
    // 2.30 gathered so far gives 12.30, although P_15 says 87.30. With nothing gathered P_15
    // itself is taken, and a P_13_7 of 0.00 counts as nothing gathered.
    const Przypadek przypadki[] = {
        {"<P_15>75.00</P_15>", wiersz("Szkolenie", "75.00", "zw"), "75"},
        {"<P_13_1>10.00</P_13_1><P_14_1>2.30</P_14_1><P_15>87.30</P_15>", wiersz("Kurs", "10.00", "23"),
         "12.30"},
        {"<P_15>87.30</P_15>", QString(), "87.30"},
        {"<P_13_7>0.00</P_13_7><P_15>87.30</P_15>", QString(), "87.30"},
    };
    // f is reused: fa and wiersze are replaced on each turn, while the annotations with P_19 stay.
    for (const Przypadek &p : przypadki) {
        f.fa = QString::fromUtf8(p.fa);
        f.wiersze = p.wiersze;
        const ListaPol l = jedna(f);
        EXPECT_EQ(pole(l, "NETTOZWOL"), Value(d(p.zwolnione))) << p.fa << " " << opis(l).toStdString();
    }
}

TEST_F(ImportFA2Test, MarginSchemesNotesGtuAndPaymentForms)
{
    Faktura f;
    f.fa = QStringLiteral("<P_15>500.00</P_15>");
    f.adnotacje = QStringLiteral("<P_16>1</P_16><P_17>2</P_17><P_18>2</P_18><P_18A>1</P_18A>");
    // Two rows with the same code give two pairs, they are not merged. The third row has a net of
    // 0, so its GTU_13 must not appear.
    f.wiersze = wiersz("Wycieczka", "250.00", "23", "GTU_05") + wiersz("Rejs", "250.00", "23", "GTU_05") +
                wiersz("Bilet", "0", "23", "GTU_13");
    QString xml = f.xml();
    // The margin element is fixed in the template, so it is replaced in the finished text. The
    // fixture's importuj takes a Faktura and would build the text anew, hence the direct call of
    // KSEF::wczytaj. The search text must match the template exactly, or the replacement does
    // nothing.
    xml.replace(QStringLiteral("<PMarzy><P_PMarzyN>1</P_PMarzyN></PMarzy>"),
                QStringLiteral("<PMarzy><P_PMarzy>1</P_PMarzy><P_PMarzy_2>1</P_PMarzy_2></PMarzy>"));
    std::unique_ptr<KSeFFormularz> formularz = KSEF::wczytaj(xml, true);
    ASSERT_TRUE(formularz);
    const std::vector<ListaPol> w = formularz->importuj();
    ASSERT_EQ(w.size(), 1u);
    const ListaPol &l = w.front();
    EXPECT_EQ(wszystkie(l, "GTU_05"), (std::vector<Value>{Value(true), Value(true)}));
    EXPECT_FALSE(ma(l, "GTU_13"));
    // P_PMarzy_2 sets MR_T, and no MR_UZ pair is added for the scheme that was not marked.
    EXPECT_EQ(pole(l, "MR_T"), Value(true));
    EXPECT_FALSE(ma(l, "MR_UZ"));
    // There are no rate amounts, just P_15, so the whole 500 goes to NETTO_NP.
    EXPECT_EQ(pole(l, "NETTO_NP"), Value(d("500")));
    EXPECT_EQ(pole(l, "KWOTA"), Value(d("500")));
    // P_16 and P_18A are both 1, so both notes are written, one directly after the other with no
    // separator.
    EXPECT_EQ(pole(l, "UWAGI"), Value(QStringLiteral("Metoda kasowaMechanizm Podzielonej Płatności")));
    const std::vector<QString> n = nazwy(l);
    const auto uwagi = std::find(n.begin(), n.end(), QStringLiteral("UWAGI"));
    // Must hold before the next line steps back by one; at the start of the vector that would
    // leave it.
    ASSERT_NE(uwagi, n.begin());
    EXPECT_EQ(*(uwagi - 1), QStringLiteral("TYP_FAKT"));
    EXPECT_EQ(pole(l, "TYP_FAKT"), Value(20));

    struct Forma {
        const char *platnosc;
        Value forma;
    };
    // Codes 1 and 7 give fixed names. Without a code the description of the term is used, and
    // OpisPlatnosci serves when PlatnoscInna is set. A 9 alone and an empty payment give no
    // FORMA_P pair at all.
    const Forma formy[] = {
        {"<FormaPlatnosci>1</FormaPlatnosci>", Value(QStringLiteral("gotówka"))},
        {"<FormaPlatnosci>7</FormaPlatnosci>", Value(QStringLiteral("mobilna"))},
        {"<TerminPlatnosci><TerminOpis>30 dni od dostawy</TerminOpis></TerminPlatnosci>",
         Value(QStringLiteral("30 dni od dostawy"))},
        {"<FormaPlatnosci>9</FormaPlatnosci><PlatnoscInna>1</PlatnoscInna><OpisPlatnosci>barter</"
         "OpisPlatnosci>",
         Value(QStringLiteral("barter"))},
        {"<FormaPlatnosci>9</FormaPlatnosci>", Value(QStringLiteral("<brak>"))},
        {"", Value(QStringLiteral("<brak>"))},
    };
    for (const Forma &p : formy) {
        Faktura g;
        g.fa = QStringLiteral("<P_15>1.00</P_15>");
        g.platnosc = QString::fromUtf8(p.platnosc);
        EXPECT_EQ(pole(jedna(g), "FORMA_P"), p.forma) << p.platnosc;
    }
}

TEST_F(ImportFA2Test, TheEntryOptionsDecideTheBookColumnAndTheRegister)
{
    Faktura f;
    f.sprzedawcaNip = QStringLiteral("7740001454");
    f.fa = QStringLiteral("<P_13_1>10.00</P_13_1><P_14_1>2.30</P_14_1><P_15>12.30</P_15>");
    // A purchase, so KolumnaKosztu is the key that counts; it replaces the default 10.
    ustawienia("[ImportFaktur]\nKolumnaKosztu=13\n");
    EXPECT_EQ(pole(jedna(f), "KOLUMNA"), Value(13));
    // Switched off, the two fields stay in the entry with 0. Each call of jedna imports anew and
    // sees the file as it is then.
    ustawienia("[ImportFaktur]\nKsiegaPrzychodow=N\nRejestrVAT=N\n");
    EXPECT_EQ(pole(jedna(f), "KOLUMNA"), Value(0));
    EXPECT_EQ(pole(jedna(f), "REJESTR"), Value(0));

    // Back to the defaults, under which both fields would be non-zero, so the zeros below come
    // from the lump-sum and VAT hooks and not from the file.
    ustawienia("");
    ustawRyczalt([] { return true; });
    EXPECT_EQ(pole(jedna(f), "KOLUMNA"), Value(0));
    // The hook's answer outweighs the firm's own data: vatowiec is still true from SetUp.
    ustawieniaKSeF().wVat = [] { return false; };
    EXPECT_EQ(pole(jedna(f), "REJESTR"), Value(0));

    // The entry module's own options, found by the class's name.
    struct Wlasne : OpcjeWpisu {
        // Leaves the file unread; the register is off just because the object came from the
        // registered factory.
        void CzytajZINI(const INIFILE &) override { lImportujVAT = false; }
    };
    // Cleared first, or the hook that returns false would give the 0 by itself and the next check
    // would prove nothing.
    ustawieniaKSeF().wVat = {};
    zarejestrujOpcjeWpisu([] { return std::make_unique<Wlasne>(); });
    EXPECT_EQ(pole(jedna(f), "REJESTR"), Value(0));
}

TEST_F(ImportFA2Test, ThePartNotSubjectToVatBecomesAnEntryOfItsOwn)
{
    // This key is what splits the entry; without it the option stays empty and the amount remains
    // in the main entry, as in the tests above.
    ustawienia("[ImportFaktur]\nTransakcjaNiePodlega=11\n");
    Faktura f;
    f.fa = QStringLiteral(
        "<P_13_1>300.00</P_13_1><P_14_1>69.00</P_14_1><P_13_2>700.00</P_13_2><P_14_2>0.00</P_14_2>"
        "<P_15>1000.00</P_15>");
    // The "np" row of 300 matches P_13_1 and forms the separate part; the other 700 stays at its
    // rate in the main entry.
    f.wiersze = wiersz("Opłata", "300.00", "np") + wiersz("Towar", "700.00", "8");
    std::vector<ListaPol> w = importuj(f);
    ASSERT_EQ(w.size(), 2u);
    // The separate entry comes first and the main one second.
    const ListaPol &np = w[0], &glowna = w[1];
    EXPECT_EQ(pole(np, "NETTO_NP"), Value(d("300"))) << opis(np).toStdString();
    EXPECT_EQ(pole(np, "KWOTA"), Value(d("300")));
    // The other amounts are present as 0 here, not missing, BRUTTO and BEZODL_P included, although
    // a plain purchase entry has no such pairs.
    for (const char *n :
         {"NETTO22", "VAT22", "NETTO07", "VAT07", "NETTO0", "NETTOZWOL", "BRUTTO", "BEZODL_P"})
        EXPECT_EQ(pole(np, n), Value(d("0"))) << n;
    // The type is the last pair and holds the number from the settings; the document's own fields,
    // such as its number, are carried over.
    EXPECT_EQ(np.back(), (std::pair<QString, Value>{QStringLiteral("TYP_FAKT"), Value(11)}));
    EXPECT_EQ(pole(np, "NUMER_DOK"), Value(QStringLiteral("FV/12/2024")));
    // Set to 0 in the main entry rather than removed, while KWOTA keeps the full 300 + 700 = 1000.
    EXPECT_EQ(pole(glowna, "NETTO_NP"), Value(d("0")));
    EXPECT_EQ(pole(glowna, "NETTO07"), Value(d("700")));
    EXPECT_EQ(pole(glowna, "KWOTA"), Value(d("1000")));
    EXPECT_FALSE(ma(glowna, "TYP_FAKT"));

    // The whole invoice not subject to VAT: only that entry.
    f.fa = QStringLiteral("<P_13_1>300.00</P_13_1><P_15>300.00</P_15>");
    // Nothing is left for a main entry, so the result has one list instead of two.
    f.wiersze = wiersz("Opłata", "300.00", "np");
    w = importuj(f);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(pole(w[0], "TYP_FAKT"), Value(11));
}

TEST_F(ImportFA2Test, ALumpSumFirmGetsTheRevenueByTheGoodsRate)
{
    firma().ryczalt = true;
    ustawRyczalt([] { return true; });
    // Three lump-sum rates for the year; the goods below use 8.5, the value of STAWKAR3, and their
    // revenue is expected in K_9.
    rok(2024, {{QStringLiteral("STAWKAR1"), Decimal(17)},
               {QStringLiteral("STAWKAR2"), Decimal(15)},
               {QStringLiteral("STAWKAR3"), Decimal::parse("8.5").value()}});
    tabela(QStringLiteral("TOWAR"), {dbf::Field::text(QStringLiteral("NAZWA"), 40),
                                     dbf::Field::number(QStringLiteral("STAWKAR"), 6, 2)});
    // The second item has no STAWKAR value, which tests a known item without a rate as opposed to
    // a name missing from the table.
    dopisz(QStringLiteral("TOWAR"), {{{QStringLiteral("NAZWA"), Value(QStringLiteral("Kosiarka"))},
                                      {QStringLiteral("STAWKAR"), Value(Decimal::parse("8.5").value())}},
                                     {{QStringLiteral("NAZWA"), Value(QStringLiteral("Bez stawki"))}}});
    Faktura f;
    f.sprzedawcaNip = firma().NIP;
    f.fa = QStringLiteral("<P_13_1>1700.00</P_13_1><P_14_1>391.00</P_14_1><P_15>2091.00</P_15>");
    // Rows find their goods by name. The two "Kosiarka" rows add up to 1000 + 500 = 1500 at 8.5;
    // the item without a rate and the unknown name add nothing, so 200 of the 1700 net is in none
    // of the K columns.
    f.wiersze = wiersz("Kosiarka", "1000.00", "23") + wiersz("Kosiarka", "500.00", "23") +
                wiersz("Bez stawki", "100.00", "23") + wiersz("Nieznany", "100.00", "23");
    const ListaPol l = jedna(f);
    EXPECT_EQ(wszystkie(l, "K_9"), std::vector<Value>{Value(d("1500"))}) << opis(l).toStdString();
    for (const char *n : {"K_7", "K_8", "K_10"})
        EXPECT_FALSE(ma(l, n)) << n;
    // For a lump-sum firm the book column is 0, as in the test of the entry options.
    EXPECT_EQ(pole(l, "KOLUMNA"), Value(0));
}

TEST_F(ImportFA2Test, AnFa1InvoiceIsRefusedAndAnEmptyDocumentBreaksNothing)
{
    // Collects the messages from here on, and the list grows through the whole test: one after the
    // FA (1) form, still one after the empty form, two at the end.
    ScriptedDialogs dialogi;
    FA_VAT_1_Formularz fa1;
    // Even with arguments given, this form returns no entry and reports why.
    EXPECT_TRUE(fa1.importuj(QStringLiteral("x"), QStringLiteral("2024-01-01")).empty());
    EXPECT_EQ(dialogi.texts(DialogKind::Failure),
              QStringList{QStringLiteral("Wczytywanie z plików FA_VAT_1 jest nie obsługiwane")});

    // An object without a document, or with a document that is no invoice,
    // gives an entry of empty values and no message.
    FA_VAT_2_Formularz bez;
    std::vector<ListaPol> w = bez.importuj();
    ASSERT_EQ(w.size(), 1u);
    // An empty Value means the field is there without content, while the total is a real 0.
    EXPECT_EQ(pole(w[0], "NUMER_DOK"), Value());
    EXPECT_EQ(pole(w[0], "KWOTA"), Value(d("0")));
    EXPECT_EQ(dialogi.texts(DialogKind::Failure).size(), 1);

    // Amounts no firm keeps: refused with a message, nothing half-read.
    Faktura f;
    f.fa = QStringLiteral("<P_13_1>99999999999999999999999999999999999999</"
                          "P_13_1><P_14_1>99999999999999999999999999999999999999</P_14_1>"
                          "<P_15>1</P_15>");
    f.wiersze = wiersz("A", "99999999999999999999999999999999999999", "np") +
                wiersz("B", "99999999999999999999999999999999999999", "np");
    // The helper's own checks still hold, so the document loads and is recognised; the refusal
    // comes from the form's importuj, which returns an empty list and lets no exception out.
    EXPECT_TRUE(importuj(f).empty());
    EXPECT_EQ(dialogi.texts(DialogKind::Failure).size(), 2);
    EXPECT_EQ(
        dialogi.texts(DialogKind::Failure).back(),
        QStringLiteral(
            "Wystąpił nieoczekiwany problem w trakcie wczytywania pliku. Plik może być nieprawidłowy."));
}

} // namespace
