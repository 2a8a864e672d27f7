/*
 * Checks the document-level settlement rules: values, payments, payment dates, delays, due dates
 * and row colours. Each test builds its own firm, appends rows to the tables a rule reads, and
 * calls the static methods with the same partner, number, date and year that were written. Rows
 * and calls must agree on that whole key, or the rule finds nothing and returns its empty result.
 * Some tests also keep the selected work area and compare it afterwards, since the rules open
 * tables of their own and must put the caller's area back.
 */
#include "FirmaRozliczen.h"

#include "suite/core/options/OPCJERDZENIA.h"

using namespace kl;
using namespace kl::test;

namespace {

using F = FunkcjeRozliczenia;

// The rows take ROK from the year of this date, so it has to match the 2024 passed to the rules.
const QDate dd = dzien(2024, 3, 10);
const QString A = QStringLiteral("A");

TEST(WartosciDokumentu, SumsOverTheSettlementRows)
{
    FirmaRozliczen f;
    // The rows of 999 have settlement kind 0, which counts as empty, so they must stay out of
    // every sum.
    f.dopisz(QStringLiteral("WPISY"), {FirmaRozliczen::dokument("A", "FV 1", dd, 1, "100", "0",
                                                                {{QStringLiteral("WALUTA"), Value("PLN")},
                                                                 {QStringLiteral("VAT22"), kwota("23")}}),
                                       FirmaRozliczen::dokument("A", "FV 1", dd, 0, "999", "0"),
                                       FirmaRozliczen::dokument("A", "PUSTY", dd, 0, "999", "0",
                                                                {{QStringLiteral("WALUTA"), Value("EUR")}})});
    f.dopisz(QStringLiteral("DZIENNIK"), {FirmaRozliczen::dokument("A", "FV 1", dd, 1, "50", "0",
                                                                   {{QStringLiteral("WALUTA"), Value("EUR")},
                                                                    {QStringLiteral("KURS"), kwota("4")}})});
    const QString fv = QStringLiteral("FV 1");
    const int obszar = f.otworz(QStringLiteral("KLIENT"));
    Value waluta;
    // The register row has no rate and counts as it stands, the journal row is multiplied by its
    // own: 100 + 50 * 4 = 300. The variant in document currency adds the stored amounts, 100 + 50
    // = 150, mixing PLN and EUR.
    EXPECT_EQ(F::wartoscRozrachunkuDokumentu(A, fv, dd, 2024, &waluta), d("300"));
    EXPECT_EQ(waluta.text(), QStringLiteral("EUR")); // the journal's, read last
    EXPECT_EQ(F::wartoscRozrachunkuDokumentuWWalucie(A, fv, dd, 2024), d("150"));
    // Booked values come from the journal alone: 50 * 4 = 200, or 50 as stored.
    EXPECT_EQ(F::wartoscRozrachunkuDokumentuTylkoZaksiegowana(A, fv, dd, 2024), d("200"));
    EXPECT_EQ(F::wartoscRozrachunkuDokumentuTylkoZaksiegowanaWWalucie(A, fv, dd, 2024), d("50"));
    const auto [netto, brutto] = F::wartoscNettoBruttoDokumentuWWalucie(A, fv, dd, 2024);
    // Net is the gross sum less the register's VAT: 150 - 23 = 127.
    EXPECT_EQ(netto, d("127"));
    EXPECT_EQ(brutto, d("150"));
    EXPECT_EQ(F::walutaDokumentu(A, fv, dd, 2024), QStringLiteral("EUR"));
    EXPECT_EQ(f.firm().areas().selected(), obszar);

    // Rows without a settlement kind: nothing, and the currency untouched.
    const QString pusty = QStringLiteral("PUSTY");
    // A value is put in beforehand to show that the currency is written only when a settlement row
    // is found.
    Value juz(QStringLiteral("USD"));
    EXPECT_EQ(F::wartoscRozrachunkuDokumentu(A, pusty, dd, 2024, &juz), d("0"));
    EXPECT_EQ(juz.text(), QStringLiteral("USD"));
    EXPECT_EQ(F::walutaDokumentu(A, pusty, dd, 2024), QString());
    EXPECT_EQ(
        F::wartoscRozrachunkuDokumentuMagazynowego(Value(2024), QStringLiteral("FA "), Value(3), Value(1)),
        d("0"));
}

TEST(WartosciDokumentu, PaymentsInHomeCurrencyAndAsStored)
{
    FirmaRozliczen f;
    // The second payment keeps the helper's default rate of 0, which must count as 1 and not turn
    // the payment into nothing. The first gives 100 * 4.3215 = 432.15.
    f.dopisz(QStringLiteral("ZAPLATK"), {FirmaRozliczen::zaplata("A", "E 1", dd, dd, "100", "EUR", "4.3215"),
                                         FirmaRozliczen::zaplata("A", "E 2", dd, dd, "100", "EUR")});
    EXPECT_EQ(F::zaplaconoZaDokument(A, QStringLiteral("E 1"), dd, 2024), d("432.15"));
    EXPECT_EQ(F::zaplaconoZaDokumentWWalucie(A, QStringLiteral("E 1"), dd, 2024), d("100"));
    EXPECT_EQ(F::zaplaconoZaDokument(A, QStringLiteral("E 2"), dd, 2024), d("100"));
    EXPECT_EQ(F::zaplaconoZaDokumentWWalucie(A, QStringLiteral("E 2"), dd, 2024), d("100"));
}

TEST(WartosciDokumentu, PaymentDateAndDelay)
{
    FirmaRozliczen f;
    const QDate dzis = QDate::currentDate();
    const int r = 2024;
    struct Przypadek {
        const char *numer;
        QDate termin;
        std::vector<std::pair<QDate, const char *>> zaplaty;
        int opoznienie;
    };
    // The last member is the expected delay in days. PO TERM reaches its full 1000 only with the
    // second payment, 6 days ago, so it was 4 days late. CZESC stays partly paid and keeps
    // counting to today. Paying early gives 0, not a negative number, a missing due date gives 0,
    // and thirty years stop at the cap of 9999.
    const std::vector<Przypadek> przypadki = {
        {"NIE ZAPL", dzis.addDays(-10), {}, 10},
        {"PO TERM", dzis.addDays(-10), {{dzis.addDays(-8), "600"}, {dzis.addDays(-6), "400"}}, 4},
        {"PRZED", dzis.addDays(-10), {{dzis.addDays(-20), "1000"}}, 0},
        {"CZESC", dzis.addDays(-10), {{dzis.addDays(-8), "600"}}, 10},
        {"DZIS", dzis, {}, 0},
        {"BEZ", QDate(), {}, 0},
        {"STARY", dzis.addYears(-30), {}, 9999},
    };
    std::vector<Wiersz> dziennik, zaplaty;
    for (const Przypadek &p : przypadki) {
        Wiersz w = FirmaRozliczen::dokument("A", p.numer, dd, 1, "1000", "0",
                                            {{QStringLiteral("TERMIN_P"), Value(p.termin)}});
        // Relies on ROK being the first pair that dokument() writes; reordering that helper would
        // overwrite another field here.
        w[0].second = Value(r);
        dziennik.push_back(w);
        for (const auto &[kiedy, ile] : p.zaplaty)
            zaplaty.push_back(FirmaRozliczen::zaplata("A", p.numer, dd, kiedy, ile));
    }
    f.dopisz(QStringLiteral("DZIENNIK"), dziennik);
    f.dopisz(QStringLiteral("ZAPLATK"), zaplaty);
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.numer);
        EXPECT_EQ(F::opoznienie(A, QString::fromLatin1(p.numer), dd, r), p.opoznienie);
    }
    EXPECT_EQ(F::dataZaplaty(A, QStringLiteral("PO TERM"), dd, r), dzis.addDays(-6));
    EXPECT_EQ(F::dataZaplaty(A, QStringLiteral("CZESC"), dd, r), QDate());
    EXPECT_EQ(F::dataZaplaty(A, QStringLiteral("NIE ZAPL"), dd, r), QDate());

    // Nothing booked in the journal: paid by its last payment, whatever the
    // amounts.
    f.dopisz(QStringLiteral("WPISY"),
             {FirmaRozliczen::dokument("A", "REJ", dd, 1, "1000", "0",
                                       {{QStringLiteral("TERMIN_P"), Value(dzis.addDays(-5))}})});
    // The later payment is appended first, so the result must follow the payment dates and not the
    // record order.
    f.dopisz(QStringLiteral("ZAPLATK"), {FirmaRozliczen::zaplata("A", "REJ", dd, dzis.addDays(-3), "1"),
                                         FirmaRozliczen::zaplata("A", "REJ", dd, dzis.addDays(-4), "1")});
    EXPECT_EQ(F::dataZaplaty(A, QStringLiteral("REJ"), dd, r), dzis.addDays(-3));
    EXPECT_EQ(F::opoznienie(A, QStringLiteral("REJ"), dd, r), 2);
}

TEST(WartosciDokumentu, DueDateFromAPaymentForm)
{
    FirmaRozliczen f;
    f.dopisz(QStringLiteral("FZAPLATY"), {{{QStringLiteral("NAZWA"), Value("przelew 7")},
                                           {QStringLiteral("METODA"), Value(0)},
                                           {QStringLiteral("TERMIN"), Value(7)}},
                                          {{QStringLiteral("NAZWA"), Value("robocze 2")},
                                           {QStringLiteral("METODA"), Value(1)},
                                           {QStringLiteral("TERMIN"), Value(2)}}});
    const QDate piatek = dzien(2024, 3, 8), sobota = dzien(2024, 3, 9), niedziela = dzien(2024, 3, 10);
    const QDate poniedzialek = dzien(2024, 3, 11);
    struct Przypadek {
        QDate data;
        Value forma, metoda, dni;
        QDate wynik;
    };
    // Method 0 adds calendar days and accepts negative ones: 8 March 2024 less 8 is 29 February.
    // Method 1 adds working days, so Friday plus 3 is Wednesday, while 0 days leaves a Sunday
    // where it is. Any other method returns the date unchanged. A named form supplies method and
    // days from FZAPLATY; an unknown name or a form that is not text also leaves the date alone.
    const Przypadek przypadki[] = {
        {piatek, {}, Value(1), Value(1), poniedzialek},
        {sobota, {}, Value(1), Value(1), poniedzialek},
        {niedziela, {}, Value(1), Value(0), niedziela},
        {piatek, {}, Value(1), Value(3), dzien(2024, 3, 13)},
        {dzien(2024, 1, 25), {}, Value(0), Value(14), dzien(2024, 2, 8)},
        {piatek, {}, Value(0), Value(-8), dzien(2024, 2, 29)},
        {piatek, {}, Value(2), Value(5), piatek},
        {piatek, Value("przelew 7"), {}, {}, dzien(2024, 3, 15)},
        {piatek, Value("robocze 2"), {}, {}, dzien(2024, 3, 12)},
        {piatek, Value("nieznana"), {}, {}, piatek},
        {piatek, Value(5), {}, {}, piatek},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.data.toString().toStdString() + " " + p.forma.toDisplay().toStdString());
        EXPECT_EQ(F::obliczTerminZaplaty(p.data, p.forma, p.metoda, p.dni), p.wynik);
    }
}

TEST(WartosciDokumentu, RowColoursByPaymentState)
{
    FirmaRozliczen f;
    const QDate dzis = QDate::currentDate();
    auto w = [&](const char *zaplacono, const QDate &termin) {
        return FirmaRozliczen::dokument("A", "K", dd, 1, "100", zaplacono,
                                        {{QStringLiteral("TERMIN_P"), Value(termin)}});
    };
    // In record order: underpaid and overdue, underpaid and due today, overpaid and overdue,
    // overpaid and due today, paid exactly.
    f.dopisz(QStringLiteral("DZIENNIK"),
             {w("40", dzis.addDays(-1)), w("40", dzis), w("120", dzis.addDays(-1)), w("120", dzis),
              w("100", dzis.addDays(-1))});
    f.otworz(QStringLiteral("DZIENNIK"));
    // Gives the background only when the result is a pair with an undefined first item; any other
    // shape becomes -1 and fails the comparison.
    auto tlo = [] {
        const Value v = F::colorBlock();
        return v.isArray() && v.size() == 2 && v.items()[0].isUndefined() ? v.items()[1].number().toInt64()
                                                                          : -1;
    };
    // The options are shared by the whole process, so they are swapped for fresh ones here and
    // restored at the end. A failed EXPECT does not leave the test, but an ASSERT in between would
    // skip the restore.
    const std::shared_ptr<OPCJERDZENIA> poprzednie = Opcje();
    Opcje() = std::make_shared<OPCJERDZENIA>();
    EXPECT_EQ(tlo(), 21976025);
    Opcje()->darkMode = true;
    EXPECT_EQ(tlo(), 142 + 38 * 256 + 29 * 65536 + 16777216);
    Opcje()->darkMode = false;
    f.biezacy().goTo(2);
    EXPECT_EQ(tlo(), 21933552);
    f.biezacy().goTo(3);
    EXPECT_EQ(tlo(), 22853724);
    f.biezacy().goTo(4);
    EXPECT_EQ(tlo(), 24819507);
    f.biezacy().goTo(5);
    // An exactly paid row has no colour pair at all, even when its due date has passed.
    EXPECT_TRUE(F::colorBlock().isUndefined());
    Opcje() = poprzednie;
}

TEST(WartosciDokumentu, WarehouseDocumentByItsKey)
{
    FirmaRozliczen f;
    f.dopisz(QStringLiteral("OBROTYD"), {{{QStringLiteral("ROK"), Value(2024)},
                                          {QStringLiteral("SYMBOL"), Value("FA ")},
                                          {QStringLiteral("MIESIAC"), Value(3)},
                                          {QStringLiteral("NUMER"), Value(7)},
                                          {QStringLiteral("WARTOSC_F"), kwota("50")},
                                          {QStringLiteral("WARTOSC_D"), kwota("40")},
                                          {QStringLiteral("WALUTA"), Value("EUR")},
                                          {QStringLiteral("KURS"), kwota("4")}}});
    const int obszar = f.otworz(QStringLiteral("KLIENT"));
    // The result is WARTOSC_F as stored: neither WARTOSC_D, which is 40, nor the amount times the
    // rate, which would be 200.
    EXPECT_EQ(
        F::wartoscRozrachunkuDokumentuMagazynowego(Value(2024), QStringLiteral("FA "), Value(3), Value(7)),
        d("50"));
    // A number with no document gives zero, and the caller's work area must be selected again
    // after both the hit and the miss.
    EXPECT_EQ(
        F::wartoscRozrachunkuDokumentuMagazynowego(Value(2024), QStringLiteral("FA "), Value(3), Value(8)),
        d("0"));
    EXPECT_EQ(f.firm().areas().selected(), obszar);
}

} // namespace
