/*
 * Checks the column functions of StawkiVAT against a real DOKVAT table in a temporary firm. Each
 * test that needs amounts appends one row through wiersz, which leaves it selected, because the
 * functions under test read whatever row is current. The amounts are chosen so that a wrong term
 * changes the sum in a recognisable way. Firm settings and currency converters are global, so the
 * fixture sets or clears them around each test. A test that needs another row or table layout
 * closes the table first.
 */
#include "FirmaVat.h"

#include "basics/vat/PrzeliczenieKursem.h"
#include "suite/company/Firma.h"

using namespace kl;
using namespace kl::test;

namespace {

Decimal d(const char *t)
{
    // The result of parse is dereferenced unchecked, so the text must be a valid number.
    return *Decimal::parse(std::string_view(t));
}

// A day inside the set that starts in 2011, where the built-in rates are 23, 8 and 5 per cent
// under the codes 22, 7 and 3.
const QDate kMarzec2011(2011, 3, 1);

// A document table with every amount column; VAT_NIEODA only when asked.
void zadeklarujDokumenty(bool zVatNieodliczonym)
{
    // There is no VAT0 column on purpose: the tests use its absence to check that a missing column
    // reads as 0 and ignores writes. Four decimals leave room for an amount such as 100.004.
    TableDefinition t;
    t.name = QStringLiteral("DOKVAT");
    for (const char *k :
         {"NETTO22", "NETTO12",   "NETTO07",  "NETTO03", "NETTO0",  "NETTO81", "NETTO82", "NETTO83",
          "NETTO84", "VAT22",     "VAT12",    "VAT07",   "VAT03",   "VAT81",   "VAT82",   "VAT83",
          "VAT84",   "NETTOZWOL", "NETTO_NP", "BEZODL",  "BEZ_ODL", "BRUTTO",  "KURS",    "KURS_EUR"})
        t.fields.push_back(dbf::Field::number(QString::fromLatin1(k), 12, 4));
    if (zVatNieodliczonym)
        t.fields.push_back(dbf::Field::number(QStringLiteral("VAT_NIEODA"), 12, 2));
    t.fields.push_back(dbf::Field::number(QStringLiteral("REJESTR"), 3));
    t.fields.push_back(dbf::Field::number(QStringLiteral("TYP_FAKT"), 3));
    t.fields.push_back(dbf::Field::text(QStringLiteral("WALUTA"), 3));
    TableDictionary::instance().add(t);
    // Brings the table on disk in line with the definition just added, which also lets a test call
    // this again with one column fewer.
    ASSERT_TRUE(XDLSTRUCTUREUPDATE(QStringLiteral("DOKVAT")));
}

// The net columns hold 1, 2, 4, ... so that every sum tells its terms.
const Wiersz kKwoty = {
    {"NETTO22", Value(1)},       {"NETTO12", Value(2)},          {"NETTO07", Value(4)},
    {"NETTO03", Value(8)},       {"NETTO81", Value(16)},         {"NETTO82", Value(32)},
    {"NETTO83", Value(64)},      {"NETTO84", Value(128)},        {"NETTO0", Value(256)},
    {"NETTOZWOL", Value(512)},   {"BEZODL", Value(1024)},        {"NETTO_NP", Value(2048)},
    {"BEZ_ODL", Value(4096)},    {"VAT22", Value(d("0.23"))},    {"VAT07", Value(d("0.08"))},
    {"VAT12", Value(d("0.04"))}, {"VAT03", Value(d("0.05"))},    {"VAT81", Value(d("0.22"))},
    {"VAT84", Value(d("0.03"))}, {"BRUTTO", Value(d("9999.99"))}};

// The firm is a member, so it is already current when SetUp creates DOKVAT in it and is still
// there when TearDown closes the table.
class StawkiVATKolumnyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        zadeklarujDokumenty(true);
        ustawienia = std::make_shared<UstawieniaFirmy>();
        setOUstawieniaFirmy(ustawienia);
    }
    void TearDown() override
    {
        // Settings and converters outlive the test object; without the reset the next test would
        // run with the ones left here.
        setOUstawieniaFirmy(nullptr);
        PrzeliczenieKursem::ustaw({}, {});
        // Only an open table may be closed, so a test that closes it early has to clear the flag
        // as well.
        if (OTWORZONA)
            ZAMKNIJZBIOR();
    }

    // One locked row of DOKVAT, selected, with the amounts and the fields given.
    void wiersz(const Wiersz &pola)
    {
        ASSERT_GT(OTWORZZBIOR(QStringLiteral("DOKVAT")), 0) << XQLERROR().toStdString();
        // Set before the remaining assertions, so that TearDown closes the table even if one of
        // them fails.
        OTWORZONA = true;
        ASSERT_TRUE(RECAPPEND());
        // The common amounts go in first and the test's own fields second, so a field named in
        // both ends with the test's value.
        for (const Wiersz *w : {&kKwoty, &pola})
            for (const auto &[pole, wartosc] : *w)
                ASSERT_TRUE(firma.biezacy()->put(QStringView(pole), wartosc)) << pole.toStdString();
    }

    FirmaVat firma;
    std::shared_ptr<UstawieniaFirmy> ustawienia;
    bool OTWORZONA = false;
};

TEST_F(StawkiVATKolumnyTest, ColumnNamesFollowTheStoredCode)
{
    // The percentage differs from the digits in the name: 23 per cent is stored under code 22,
    // hence NETTO22, and 8 per cent under code 7, hence NETTO07.
    EXPECT_EQ(StawkiVAT::FieldNettoNazwa(23, kMarzec2011), QStringLiteral("NETTO22"));
    EXPECT_EQ(StawkiVAT::FieldVATNazwa(8, kMarzec2011), QStringLiteral("VAT07"));
    EXPECT_EQ(StawkiVAT::FieldNettoNazwa(5, kMarzec2011), QStringLiteral("NETTO03"));
    // Code 0 is named with one digit, and is found before the exempt and
    // not-subject entries that also hold 0 per cent.
    EXPECT_EQ(StawkiVAT::FieldNettoNazwa(0, kMarzec2011), QStringLiteral("NETTO0"));
    EXPECT_EQ(StawkiVAT::FieldVATNazwa(0, kMarzec2011), QStringLiteral("VAT0"));
    // In March 2011 no built-in rate is 22 per cent, so the name is empty; in 2010 the same
    // percentage still belongs to code 22.
    EXPECT_EQ(StawkiVAT::FieldNettoNazwa(22, kMarzec2011), QString());
    EXPECT_EQ(StawkiVAT::FieldNettoNazwa(22, QDate(2010, 1, 1)), QStringLiteral("NETTO22"));

    // The 2011 set now opens a transition period, so the previous percentages are valid again
    // under codes of their own: 22 per cent as 81 and 3 per cent as 84.
    firma.zestawy1993i2011();
    EXPECT_EQ(StawkiVAT::FieldNettoNazwa(22, kMarzec2011), QStringLiteral("NETTO81"));
    EXPECT_EQ(StawkiVAT::FieldVATNazwa(3, kMarzec2011), QStringLiteral("VAT84"));
}

TEST_F(StawkiVATKolumnyTest, AmountsByPercentageSumEveryMatchingRate)
{
    wiersz({});
    EXPECT_EQ(StawkiVAT::FieldNetto(23, kMarzec2011), Decimal(1));
    EXPECT_EQ(StawkiVAT::FieldVAT(23, kMarzec2011), d("0.23"));
    EXPECT_EQ(StawkiVAT::FieldNetto(0, kMarzec2011), Decimal(256));
    EXPECT_EQ(StawkiVAT::FieldVAT(0, kMarzec2011), Decimal(0)); // no VAT0 column: 0
    // NETTO22 holds 1, but the lookup goes by percentage and 22 per cent has no entry on this day,
    // so the column is not read.
    EXPECT_EQ(StawkiVAT::FieldNetto(22, kMarzec2011), Decimal(0));
    // dopisz opens and closes STVAT through the current area, so the document table is closed
    // before it and reopened by wiersz afterwards.
    ZAMKNIJZBIOR();
    OTWORZONA = false;

    // Two slots of 8 per cent.
    firma.dopisz(QStringLiteral("STVAT"), {FirmaVat::zestaw(QDate(2011, 1, 1), false, "23", "8", "4", "8")});
    // The new row takes effect only after the rate sets are loaded again.
    StawkiVAT::wczytaj();
    wiersz({});
    // Codes 7 and 3 both hold 8 per cent, so NETTO07 and NETTO03 add up to 12, and VAT07 and VAT03
    // to 0.13. The name lookup below still returns just the first of them.
    EXPECT_EQ(StawkiVAT::FieldNetto(8, kMarzec2011), Decimal(4 + 8));
    EXPECT_EQ(StawkiVAT::FieldVAT(8, kMarzec2011), d("0.13"));
    EXPECT_EQ(StawkiVAT::FieldNettoNazwa(8, kMarzec2011), QStringLiteral("NETTO07"));
}

TEST_F(StawkiVATKolumnyTest, ColumnsByStoredCodeReadAndWrite)
{
    wiersz({});
    // No value is passed, so these calls read. Codes -1 and -2 lead to the columns NETTOZWOL and
    // NETTO_NP.
    EXPECT_EQ(StawkiVAT::FieldNettoSBD(22, kMarzec2011), Value(1));
    EXPECT_EQ(StawkiVAT::FieldNettoSBD(-1, kMarzec2011), Value(512));
    EXPECT_EQ(StawkiVAT::FieldNettoSBD(-2, kMarzec2011), Value(2048));
    EXPECT_EQ(StawkiVAT::FieldVATSBD(7, kMarzec2011), Value(d("0.08")));

    // With a value the same call writes it and returns it; the field is read back separately,
    // since the return value alone would not show the write.
    EXPECT_EQ(StawkiVAT::FieldNettoSBD(22, kMarzec2011, Value(50)), Value(50));
    EXPECT_EQ(firma.biezacy()->get(u"NETTO22"), Value(50));
    EXPECT_EQ(StawkiVAT::FieldNettoSBD(-1, kMarzec2011, Value(7)), Value(7));
    EXPECT_EQ(firma.biezacy()->get(u"NETTOZWOL"), Value(7));

    // No VAT column for the negative codes; no entry for 81 outside a
    // transition period, nor for -3 in any set: nothing is touched.
    for (int kod : {-1, -2, -3}) {
        EXPECT_TRUE(StawkiVAT::FieldVATSBD(kod, kMarzec2011).isUndefined()) << kod;
        EXPECT_EQ(StawkiVAT::FieldVATSBD(kod, kMarzec2011, Value(3)), Value(3)) << kod;
    }
    EXPECT_TRUE(StawkiVAT::FieldNettoSBD(81, kMarzec2011).isUndefined());
    // The passed value comes back although no entry has code 81. The checks on NETTO81 and BEZ_ODL
    // below show that the row kept its 16 and 4096.
    EXPECT_EQ(StawkiVAT::FieldNettoSBD(81, kMarzec2011, Value(9)), Value(9));
    EXPECT_EQ(StawkiVAT::FieldNettoSBD(-3, kMarzec2011, Value(9)), Value(9));
    EXPECT_EQ(firma.biezacy()->get(u"NETTO81"), Value(16));
    EXPECT_EQ(firma.biezacy()->get(u"BEZ_ODL"), Value(4096));
    // Code 0 has a VAT column by name that this table lacks.
    EXPECT_EQ(StawkiVAT::FieldVATSBD(0, kMarzec2011, Value(5)), Value(5));
}

TEST_F(StawkiVATKolumnyTest, NetTotalSwitches)
{
    wiersz({{"VAT_NIEODA", Value(d("0.5"))}});
    // The nine coded net columns hold 1 + 2 + 4 + ... + 256 = 511, the part that no switch
    // removes.
    const Decimal kodowane = 511;
    EXPECT_EQ(StawkiVAT::FieldTotalNetto(true, true, true), kodowane);
    // All groups together give 511 + 512 + 1024 + 2048 - 0.5 = 4094.5, a figure the conversion
    // test uses again.
    EXPECT_EQ(StawkiVAT::FieldTotalNetto(), kodowane + 512 + 1024 + 2048 - d("0.5"));
    // Leaving out BEZODL also leaves out the deduction, so the 0.5 is not taken off here.
    EXPECT_EQ(StawkiVAT::FieldTotalNetto(true), kodowane + 512 + 2048);
    EXPECT_EQ(StawkiVAT::FieldTotalNetto(false, true), kodowane + 512 + 1024 - d("0.5"));
    EXPECT_EQ(StawkiVAT::FieldTotalNetto(false, false, true), kodowane + 1024 + 2048 - d("0.5"));
    // The six VAT amounts filled in are 0.23, 0.08, 0.04, 0.05, 0.22 and 0.03.
    EXPECT_EQ(StawkiVAT::FieldTotalVat(), d("0.65"));
    ZAMKNIJZBIOR();
    OTWORZONA = false;

    // Without VAT_NIEODA nothing is taken off.
    zadeklarujDokumenty(false);
    wiersz({});
    EXPECT_EQ(StawkiVAT::FieldTotalNetto(), kodowane + 512 + 1024 + 2048);
}

TEST_F(StawkiVATKolumnyTest, OneStopShopTotalsAreConverted)
{
    std::vector<QString> wywolania;
    const auto zapis = [&wywolania](const char *nazwa, Decimal mnoznik) {
        return
            [&wywolania, nazwa, mnoznik](const Decimal &kwota, const Decimal &kurs, const QString &waluta) {
                // Normalising drops trailing zeros, so the noted text does not depend on how many
                // decimals a column stores.
                wywolania.push_back(QString::fromLatin1(nazwa) + QLatin1Char(' ') +
                                    kwota.normalized().toString() + QLatin1Char(' ') +
                                    kurs.normalized().toString() + QLatin1Char(' ') + waluta);
                return kwota * mnoznik;
            };
    };
    PrzeliczenieKursem::ustaw(zapis("przelicz", 10), zapis("odwrotnie", 100));

    // One case: the document kind and currency, the currency asked for, the expected totals, and
    // the expected converter calls in order.
    struct Przypadek {
        int typ;
        const char *waluta, *wybor;
        const char *netto, *vat;
        QStringList oczekiwane;
    };
    const Przypadek przypadki[] = {
        // Home-currency kinds are never converted.
        {0, "EUR", "EUR", "4094.5", "0.65", {}},
        {20, "USD", "   ", "4094.5", "0.65", {}},
        // A euro document asked for euro stays; asked for złoty, KURS converts it.
        {21, "EUR", "EUR", "4094.5", "0.65", {}},
        {22, "EUR", "   ", "40945", "6.5", {"przelicz 4094.5 4.5 EUR", "przelicz 0.65 4.5 EUR"}},
        // Another currency asked for euro goes back through KURS_EUR.
        {23, "PLN", "EUR", "409450", "65", {"odwrotnie 4094.5 4.3 EUR", "odwrotnie 0.65 4.3 EUR"}},
        {23, "USD", "", "40945", "6.5", {"przelicz 4094.5 4.5 USD", "przelicz 0.65 4.5 USD"}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.typ);
        // Without clearing, the calls of earlier cases would be compared again.
        wywolania.clear();
        wiersz({{"TYP_FAKT", Value(p.typ)},
                {"WALUTA", Value(p.waluta)},
                {"KURS", Value(d("4.5"))},
                {"KURS_EUR", Value(d("4.3"))},
                {"VAT_NIEODA", Value(d("0.5"))}});
        const QString wybor = QString::fromLatin1(p.wybor);
        EXPECT_EQ(StawkiVAT::FieldTotalNetto(false, false, false, wybor), d(p.netto));
        EXPECT_EQ(StawkiVAT::FieldTotalVat(wybor), d(p.vat));
        // One call for net and one for VAT, in that order, proves that the total is converted once
        // and not column by column.
        EXPECT_EQ(QStringList(wywolania.begin(), wywolania.end()), p.oczekiwane);
        ZAMKNIJZBIOR();
        OTWORZONA = false;
    }
}

TEST_F(StawkiVATKolumnyTest, BuiltInConversionRoundsToTheGrosz)
{
    // A złoty document asked for euro: divided by KURS_EUR (EUR has no
    // WALUTA row here, so its converter is 1); asked for złoty: only rounded.
    wiersz({{"TYP_FAKT", Value(21)},
            {"WALUTA", Value("PLN")},
            {"KURS_EUR", Value(d("4.3"))},
            {"NETTO22", Value(d("100.004"))},
            {"NETTO12", Value(0)},
            {"NETTO07", Value(0)},
            {"NETTO03", Value(0)},
            {"NETTO81", Value(0)},
            {"NETTO82", Value(0)},
            {"NETTO83", Value(0)},
            {"NETTO84", Value(0)},
            {"NETTO0", Value(0)},
            {"NETTOZWOL", Value(0)},
            {"BEZODL", Value(0)},
            {"NETTO_NP", Value(0)}});
    // 100.004 / 4.3 is about 23.2567, which rounds to 23.26. The other net columns were set to 0
    // above, so the common amounts do not enter the sum.
    EXPECT_EQ(StawkiVAT::FieldTotalNetto(false, false, false, QStringLiteral("EUR")), d("23.26"));
    EXPECT_EQ(StawkiVAT::FieldTotalNetto(), d("100.00"));
    // An empty KURS_EUR leaves the amount as stored, rounded.
    ASSERT_TRUE(firma.biezacy()->put(u"WALUTA", Value("USD")));
    ASSERT_TRUE(firma.biezacy()->put(u"KURS_EUR", Value(0)));
    EXPECT_EQ(StawkiVAT::FieldTotalNetto(false, false, false, QStringLiteral("EUR")), d("100.00"));
}

TEST_F(StawkiVATKolumnyTest, GrossTotals)
{
    // The net total is 4094.5 and the VAT 0.65, so a computed gross is 4095.15, far from the
    // stored 9999.99.
    const Decimal netto = Decimal(511 + 512 + 1024 + 2048) - d("0.5");
    const Decimal vat = d("0.65");
    struct Przypadek {
        int rejestr, rejvbrt, typ;
        bool ustawienia;
        Decimal brutto, total;
    };
    // The BRUTTO from the common amounts; no sum of the other columns gives it, so it marks
    // results taken straight from the field.
    const Decimal zapisane = d("9999.99");
    // The first three cases each meet one condition for the stored gross: register 0, REJVBRT 0,
    // and no settings. The fourth meets none, so the gross is computed, while FieldTotal stays at
    // net.
    const Przypadek przypadki[] = {
        {0, 1, 0, true, zapisane, zapisane},
        {3, 0, 0, true, zapisane, netto},
        {3, 1, 0, false, zapisane, netto},
        {3, 1, 0, true, netto + vat, netto},
        // One-stop-shop: always computed by FieldTotalBrutto, stored on register 0 by FieldTotal.
        {0, 0, 21, true, netto + vat, zapisane},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(testing::Message()
                     << p.rejestr << " " << p.rejvbrt << " " << p.typ << " " << p.ustawienia);
        ustawienia->REJVBRT = p.rejvbrt;
        // Set again in every case, because the case without settings leaves a null pointer behind.
        setOUstawieniaFirmy(p.ustawienia ? ustawienia : nullptr);
        wiersz({{"REJESTR", Value(p.rejestr)},
                {"TYP_FAKT", Value(p.typ)},
                {"WALUTA", Value("EUR")},
                {"VAT_NIEODA", Value(d("0.5"))}});
        // Euro asked for a euro document: no conversion to blur the sums.
        EXPECT_EQ(StawkiVAT::FieldTotalBrutto(false, false, false, QStringLiteral("EUR")), p.brutto);
        EXPECT_EQ(StawkiVAT::FieldTotal(false, false, false, QStringLiteral("EUR")), p.total);
        ZAMKNIJZBIOR();
        OTWORZONA = false;
    }
}

} // namespace
