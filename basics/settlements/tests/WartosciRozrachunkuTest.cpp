/*
 * Checks the amounts worked out for a single settlement: its value, its VAT, what is paid and what
 * is still due, in home currency and in the document's own. Most of these functions take no
 * document as argument but read the selected row, so the tests open a table and move to a record
 * before asking. The rest look a document up by partner, number, date and year, or add up its
 * payments to a given day, and must leave the selected area as it was.
 */
#include "FirmaRozliczen.h"

using namespace kl;
using namespace kl::test;

namespace {

using F = FunkcjeRozliczenia;

// Underpaid and overpaid compare magnitudes, while settled also needs equal signs. With -100 paid
// on 100 nothing is under- or overpaid, yet 100 - (-100) = 200 is due.
TEST(WartosciRozrachunku, PaidAgainstValueByMagnitudeAndSign)
{
    FirmaRozliczen f;
    // One row of the table with the answers expected for it.
    struct Przypadek {
        const char *zaplacono;
        bool niedoplata, nadplata, rozliczony;
        const char *doZaplaty;
    };
    const Przypadek przypadki[] = {
        {"-100.00", false, false, false, "200.00"}, // equal magnitudes, yet not settled
        {"100.00", false, false, true, "0.00"},     {"100.01", false, true, false, "-0.01"},
        {"40.00", true, false, false, "60.00"},     {"0", true, false, false, "100.00"},
    };
    // One journal row is made per case, in the same order. Each is given its value of 100.00 in
    // KWOTA.
    std::vector<Wiersz> wiersze;
    for (const Przypadek &p : przypadki)
        wiersze.push_back(FirmaRozliczen::dokument("A", "FV 1", dzien(2024, 3, 10), 1, "0", p.zaplacono,
                                                   {{QStringLiteral("KWOTA"), kwota("100.00")}}));
    f.dopisz(QStringLiteral("DZIENNIK"), wiersze);
    f.otworz(QStringLiteral("DZIENNIK"));
    // Row and case advance together: the skip at the end of the loop has to stay in step with the
    // list.
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.zaplacono);
        EXPECT_EQ(F::wartoscRozrachunku(), d("100.00"));
        EXPECT_EQ(F::zaplacono(), d(p.zaplacono));
        EXPECT_EQ(F::niedoplata(), p.niedoplata);
        EXPECT_EQ(F::nadplata(), p.nadplata);
        EXPECT_EQ(F::rozliczony(), p.rozliczony);
        EXPECT_EQ(F::nieRozliczony(), !p.rozliczony);
        EXPECT_EQ(F::doZaplaty(), d(p.doZaplaty));
        f.biezacy().skip();
    }
}

// When the VAT does not belong to the settlement, a reverse charge row is worth 123 - 23 = 100. A
// row that stores its own value keeps 123 whatever the setting.
TEST(WartosciRozrachunku, ReverseChargeInARegisterIsSettledNet)
{
    FirmaRozliczen f;
    // Kind 2: the buyer accounts for the VAT. The last row stores its value.
    const Wiersz kwoty{{QStringLiteral("TYP_FAKT"), Value(2)},
                       {QStringLiteral("REJESTR"), Value(1)},
                       {QStringLiteral("BRUTTO"), kwota("123.00")},
                       {QStringLiteral("NETTO22"), kwota("100.00")},
                       {QStringLiteral("VAT22"), kwota("23.00")}};
    f.dopisz(QStringLiteral("WPISY"),
             {FirmaRozliczen::dokument("A", "FZ 1", dzien(2024, 3, 10), 2, "0", "0", kwoty),
              FirmaRozliczen::dokument("A", "FZ 2", dzien(2024, 3, 10), 2, "123", "0", kwoty)});
    // The firm's two settings and the answers expected for the first row under them.
    struct Przypadek {
        bool podlega;
        QDate doDnia;
        const char *wartosc, *vat;
    };
    // The document is dated 10 March. The day set is the last one on which VAT counts, itself
    // included: the 9th gives 100, the 10th gives 123. The flag without a day counts as not set.
    const Przypadek przypadki[] = {
        {false, QDate(), "100.00", "0"},
        {true, dzien(2024, 3, 9), "100.00", "0"},
        {true, dzien(2024, 3, 10), "123.00", "23.00"},
        {true, QDate(), "100.00", "0"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.doDnia.toString().toStdString());
        f.firma().vatPodlegaRozrachunkowi = p.podlega;
        f.firma().vatPodlegaRozrachunkowiDoDnia = p.doDnia;
        // The table is opened again for each pair of settings and closed at the end of the step,
        // so no area is left over between cases.
        f.otworz(QStringLiteral("WPISY"), 1);
        EXPECT_EQ(F::wartoscRozrachunku(), d(p.wartosc));
        EXPECT_EQ(F::vatRozrachunku(), d(p.vat));
        f.biezacy().goTo(2);
        EXPECT_EQ(F::wartoscRozrachunku(), d("123.00"));
        ZAMKNIJZBIOR();
    }
    // Outside a register the VAT stays in the settlement.
    f.firma().vatPodlegaRozrachunkowi = false;
    f.otworz(QStringLiteral("WPISY"), 1);
    // The record is locked before the write and released after it, as a shared table in the xBase
    // manner requires.
    ASSERT_TRUE(RECLOCK());
    ASSERT_TRUE(f.biezacy().put(u"REJESTR", Value(0)));
    RECUNLOCK();
    // Only REJESTR has changed since the loop, and the setting is off; the full 123 with its 23 of
    // VAT shows that the deduction is tied to being in a register.
    EXPECT_EQ(F::wartoscRozrachunku(), d("123.00"));
    EXPECT_EQ(F::vatRozrachunku(), d("23.00"));
}

// Net and VAT are converted and rounded one by one and then added, so the value in home currency
// can differ from the converted total.
TEST(WartosciRozrachunku, WarehouseInvoiceConvertsNetAndVatApart)
{
    FirmaRozliczen f;
    // The amounts are in order the gross, the net and the paid one; VAT is the difference of the
    // first two, here 0.02 - 0.01 = 0.01.
    auto obrot = [](const char *symbol, const char *f, const char *dn, const char *z, const char *waluta,
                    const char *kurs) {
        return Wiersz{{QStringLiteral("ROK"), Value(2024)},
                      {QStringLiteral("SYMBOL"), Value(symbol)},
                      {QStringLiteral("DATA_DOK"), Value(dzien(2024, 2, 1))},
                      {QStringLiteral("WARTOSC_F"), kwota(f)},
                      {QStringLiteral("WARTOSC_D"), kwota(dn)},
                      {QStringLiteral("WARTOSC_Z"), kwota(z)},
                      {QStringLiteral("WALUTA"), Value(waluta)},
                      {QStringLiteral("KURS"), kwota(kurs)}};
    };
    f.dopisz(QStringLiteral("OBROTYD"), {obrot("FA ", "0.02", "0.01", "0.02", "EUR", "1.5"),
                                         obrot("FA ", "0.02", "0.01", "0.01", "EUR", "1.5"),
                                         obrot("RR ", "1000.00", "1000.00", "0", "PLN", "0")});
    f.otworz(QStringLiteral("OBROTYD"), 1);
    // 0.01 × 1.5 rounds to 0.02 twice; the whole 0.02 × 1.5 would be 0.03.
    EXPECT_EQ(F::wartoscRozrachunku(), d("0.04"));
    EXPECT_EQ(F::wartoscRozrachunkuWWalucie(), d("0.02"));
    EXPECT_EQ(F::vatRozrachunku(), d("0.02"));
    // The flag asks for the amount in the document's currency, before conversion.
    EXPECT_EQ(F::vatRozrachunku(true), d("0.01"));
    // Paid in full: exactly the value, not a conversion of the payment.
    EXPECT_EQ(F::zaplacono(), d("0.04"));
    // Converting the payment by itself would give 0.03 against a value of 0.04, and a fully paid
    // invoice would look short by 0.01.
    EXPECT_TRUE(F::rozliczony());
    f.biezacy().goTo(2);
    // A part payment is converted directly: 0.01 × 1.5 = 0.015, rounded to 0.02.
    EXPECT_EQ(F::zaplacono(), d("0.02"));
    EXPECT_EQ(F::zaplaconoWWalucie(), d("0.01"));
    // A farmer purchase loses its promotion fund: 1000 × 0.001.
    f.biezacy().goTo(3);
    // A rate of 0 on a PLN document must not be multiplied in, or the value would be 0 and not
    // 999.
    EXPECT_EQ(F::wartoscRozrachunku(), d("999.00"));
    EXPECT_EQ(F::wartoscRozrachunkuWWalucie(), d("999.00"));
}

// Given a day, the paid amount is added up from the payments table; without one it is the amount
// stored in the row. The two are made to differ here so that a mix-up shows.
TEST(WartosciRozrachunku, PaidUpToADateComesFromThePayments)
{
    FirmaRozliczen f;
    const QDate dd = dzien(2024, 3, 10);
    f.dopisz(QStringLiteral("DZIENNIK"), {FirmaRozliczen::dokument("A", "FV 1", dd, 1, "100.00", "77.00",
                                                                   {{QStringLiteral("WALUTA"), Value("EUR")},
                                                                    {QStringLiteral("KURS"), kwota("4")}})});
    // The first four payments belong to the document, the fourth one only after March. The last
    // has the same number and date but another partner and must not count.
    f.dopisz(QStringLiteral("ZAPLATK"),
             {FirmaRozliczen::zaplata("A", "FV 1", dd, dzien(2024, 3, 11), "10", "EUR", "4.5"),
              FirmaRozliczen::zaplata("A", "FV 1", dd, dzien(2024, 3, 12), "10", "EUR"),
              FirmaRozliczen::zaplata("A", "FV 1", dd, dzien(2024, 3, 20), "50.55"),
              FirmaRozliczen::zaplata("A", "FV 1", dd, dzien(2024, 4, 1), "1000"),
              FirmaRozliczen::zaplata("B", "FV 1", dd, dzien(2024, 3, 11), "1000")});
    const int obszar = f.otworz(QStringLiteral("DZIENNIK"));
    // Own rate 4.5, then the document's 4, then home currency as stored;
    // the flag asks for the currency and is not heard.
    EXPECT_EQ(F::zaplacono(true, dzien(2024, 3, 31), 2024), d("135.55"));
    // The day itself is included, so the payment made on the 11th counts.
    EXPECT_EQ(F::zaplacono(false, dzien(2024, 3, 11), 2024), d("45.00"));
    EXPECT_EQ(F::zaplacono(false, dzien(2024, 3, 9), 2024), d("0"));
    // The year asked for is that of the tables read; nothing was paid in 2023.
    EXPECT_EQ(F::zaplacono(false, dzien(2024, 3, 31), 2023), d("0"));
    // Without a date the row's own amount, converted at its rate.
    EXPECT_EQ(F::zaplacono(), d("308.00"));
    EXPECT_EQ(F::zaplaconoWWalucie(), d("77.00"));
    EXPECT_EQ(f.firm().areas().selected(), obszar);
    // The value is 100 × 4 = 400 and 135.55 is paid by then, so the document is underpaid. The
    // 1000 of April would have made it overpaid.
    EXPECT_TRUE(F::niedoplata(dzien(2024, 3, 31), 2024));
}

// The amount due is added up over the rows of a document in both the registers and the journal:
// (100 - 30) + 50 = 120. Rows of kind 0 are passed over, and a journal row dated a day later is
// another document.
TEST(WartosciRozrachunku, DueOverTheDocumentAndTheRepresentative)
{
    FirmaRozliczen f;
    const QDate dd = dzien(2024, 5, 5);
    f.dopisz(QStringLiteral("WPISY"), {FirmaRozliczen::dokument("A", "F 7", dd, 1, "100", "30"),
                                       FirmaRozliczen::dokument("A", "F 7", dd, 0, "999", "0"),
                                       FirmaRozliczen::dokument("A", "F 8", dd, 0, "999", "0")});
    f.dopisz(QStringLiteral("DZIENNIK"), {FirmaRozliczen::dokument("A", "F 7", dd, 1, "50", "0"),
                                          FirmaRozliczen::dokument("A", "F 7", dd.addDays(1), 1, "50", "0")});
    const int obszar = f.otworz(QStringLiteral("KLIENT"));
    EXPECT_EQ(F::doZaplatyDokument(QStringLiteral("A"), QStringLiteral("F 7"), dd, 2024), d("120.00"));
    // F 8 has nothing but a row of kind 0, so nothing is due on it.
    EXPECT_EQ(F::doZaplatyDokument(QStringLiteral("A"), QStringLiteral("F 8"), dd, 2024), d("0"));
    EXPECT_EQ(f.firm().areas().selected(), obszar);

    f.dopisz(QStringLiteral("KLIENT"),
             {{{QStringLiteral("NAZWA_SKR"), Value("A")}, {QStringLiteral("PRZED_HAND"), Value("JK")}}});
    // The result keeps the width of three characters: a short code is padded, and an unknown
    // partner gives three blanks and not an empty text.
    EXPECT_EQ(F::PrzedstawicielHandlowy(QStringLiteral("A")), QStringLiteral("JK "));
    EXPECT_EQ(F::PrzedstawicielHandlowy(QStringLiteral("NIKT")), QStringLiteral("   "));
}

} // namespace
