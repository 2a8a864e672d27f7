/*
 * Checks which documents the receivables and payables schedules list, in what order and with what
 * amounts. Each test fills the journal, registers, payments or warehouse table of a new firm, asks
 * for a schedule in memory and reads it back through small helpers that turn positions counted
 * from 1 into indexes. The tests cover merging, partner and date filters, overpayments, the span
 * of years, due dates and the use of an index. Settings are changed on the firm before the call
 * they are meant to affect.
 */
#include "TerminarzPrzypadki.h"

#include "suite/core/Diagnostyka.h"
#include "suite/functions/TextFunctions.h"

using namespace kl;
using namespace kl::test;

namespace {

using F = FunkcjeRozliczenia;
using T = FunkcjeRozliczenia::Terminarz;

// The common document date. Tests shift it by a few days to place documents and payments before or
// after a reference day.
const QDate dd = dzien(2024, 3, 10);

// The P_ constants count from 1, so the index is one lower. Both lookups use at(), which turns a
// missing row or position into an exception.
Value pozycja(const T &t, size_t wiersz, int p)
{
    return t.at(wiersz).at(size_t(p - 1));
}

// The stored number may carry padding, so it is trimmed before comparison.
QString numer(const T &t, size_t wiersz)
{
    return pozycja(t, wiersz, F::P_NUMER).text().trimmed();
}

// Keeps the order of the schedule, so comparing with a list checks order and duplicates as well as
// content.
QStringList numery(const T &t)
{
    QStringList out;
    for (size_t i = 0; i < t.size(); ++i)
        out << numer(t, i);
    return out;
}

// Gives the extra fields to pass to dokument() when a test depends on the due date.
Wiersz termin(const QDate &d)
{
    return {{QStringLiteral("TERMIN_P"), Value(d)}};
}

// Rows of the journal and of a register merge when they describe the same document, due date
// included. FV 1 merges into 100 + 60 = 160, while the FV 2 rows, due a day apart, stay separate.
TEST(Terminarz, OneDocumentInTheJournalAndARegisterIsOneRow)
{
    FirmaRozliczen f;
    f.dopisz(QStringLiteral("DZIENNIK"),
             {FirmaRozliczen::dokument("A", "FV 1", dd, 1, "100", "30", termin(dd)),
              FirmaRozliczen::dokument("A", "FV 2", dd, 1, "10", "0", termin(dd)),
              FirmaRozliczen::dokument("A", "FZ 1", dd, 2, "10", "0", termin(dd))});
    f.dopisz(QStringLiteral("WPISY"),
             {FirmaRozliczen::dokument("A", "FV 1", dd, 1, "60", "0", termin(dd)),
              // Only the due date differs: a row of its own.
              FirmaRozliczen::dokument("A", "FV 2", dd, 1, "10", "0", termin(dd.addDays(1)))});
    // An unrelated table is opened first so that there is a selected area which building the
    // schedule must leave selected.
    const int obszar = f.otworz(QStringLiteral("KLIENT"));
    const T t = F::przygotujTerminarzNaleznosciWPamieci(QString(), QDate());
    EXPECT_EQ(f.firm().areas().selected(), obszar);
    ASSERT_EQ(numery(t), (QStringList{"FV 1", "FV 2", "FV 2"}));
    // The row length is fixed even for positions a document does not fill, so that readers can
    // index any position.
    for (const auto &w : t)
        EXPECT_EQ(w.size(), size_t(F::DlugoscWiersza));
    EXPECT_EQ(pozycja(t, 0, F::P_WARTOSC).number(), d("160"));
    EXPECT_EQ(pozycja(t, 0, F::P_ZAPLACONO).number(), d("30"));
    // The value in currency is the journal row's 100, not the merged 160.
    EXPECT_EQ(pozycja(t, 0, F::P_WARTOSC_W_WALUCIE).number(), d("100"));
    // The three counters tell where the row came from: one register entry, one journal entry, no
    // warehouse document.
    EXPECT_EQ(pozycja(t, 0, F::P_WPISOW).number(), d("1"));
    EXPECT_EQ(pozycja(t, 0, F::P_DZIENNIKA).number(), d("1"));
    EXPECT_EQ(pozycja(t, 0, F::P_MAGAZYNOWYCH).number(), d("0"));
    EXPECT_EQ(pozycja(t, 0, F::P_ROK).number(), d("2024"));
    EXPECT_EQ(pozycja(t, 0, F::P_ROZL_TYP).number(), d("1"));
    EXPECT_EQ(pozycja(t, 0, F::P_DATA).date(), dd);

    // The same tables asked for the other side give just the document of settlement kind 2.
    const T z = F::przygotujTerminarzZobowiazanWPamieci(QString(), QDate());
    EXPECT_EQ(numery(z), QStringList{"FZ 1"});
}

// Whether a document is fully paid is decided after merging. FV 1 has 100 + 50 = 150 to pay and 60
// + 90 = 150 paid, so it drops out, although the journal row alone is underpaid by 40.
TEST(Terminarz, ParticularPartnerReferenceDateAndFullyPaidMerges)
{
    FirmaRozliczen f;
    f.ustawienia().T_ROZL_TYP = QStringLiteral("T");
    f.dopisz(QStringLiteral("DZIENNIK"), {FirmaRozliczen::dokument("A", "FV 1", dd, 1, "100", "60"),
                                          FirmaRozliczen::dokument("AB", "FV 2", dd, 1, "100", "0"),
                                          FirmaRozliczen::dokument("A", "FV 3", dd.addDays(5), 1, "100", "0"),
                                          FirmaRozliczen::dokument("A", "FV 4", dd, 1, "100", "0")});
    // Overpaid alone, but with the journal's row exactly paid.
    f.dopisz(QStringLiteral("WPISY"), {FirmaRozliczen::dokument("A", "FV 1", dd, 1, "50", "90")});
    // The payments fall on the 11th and the 19th, one on each side of the reference day used
    // below.
    f.dopisz(QStringLiteral("ZAPLATK"), {FirmaRozliczen::zaplata("A", "FV 4", dd, dd.addDays(1), "40"),
                                         FirmaRozliczen::zaplata("A", "FV 4", dd, dd.addDays(9), "60")});
    f.dopisz(QStringLiteral("OBROTYD"), {{{QStringLiteral("SYMBOL"), Value("FA ")},
                                          {QStringLiteral("FAKTURA"), Value("FV 9")},
                                          {QStringLiteral("NAZWA_SKR"), Value("A")},
                                          {QStringLiteral("DATA_FAKT"), Value(dd)},
                                          {QStringLiteral("WARTOSC_F"), kwota("10")},
                                          {QStringLiteral("WARTOSC_D"), kwota("10")}}});

    // With the padding the name equals A's stored one and does not match AB, whose stored name
    // begins with the same letter.
    const QString a = FILL(QStringLiteral("A"), 20);
    EXPECT_EQ(numery(F::przygotujTerminarzNaleznosciWPamieci(a, QDate())),
              (QStringList{"FV 3", "FV 4", "FV 9"}));
    // The partner as stored, blanks included.
    EXPECT_TRUE(F::przygotujTerminarzNaleznosciWPamieci(QStringLiteral("A"), QDate()).empty());
    // Without a partner AB's FV 2 joins the list; FV 1 stays out because it is settled as a whole.
    EXPECT_EQ(numery(F::przygotujTerminarzNaleznosciWPamieci(QString(), QDate())),
              (QStringList{"FV 2", "FV 3", "FV 4", "FV 9"}));

    // Up to the 12th: no warehouse documents, nothing dated later, and
    // only the payments made by then: FV 1 has none, whatever its rows say.
    const T t = F::przygotujTerminarzNaleznosciWPamieci(a, dd.addDays(2));
    ASSERT_EQ(numery(t), (QStringList{"FV 1", "FV 4"}));
    EXPECT_EQ(pozycja(t, 0, F::P_ZAPLACONO).number(), d("0"));
    EXPECT_EQ(pozycja(t, 1, F::P_ZAPLACONO).number(), d("40"));
}

// An overpaid document is owed back, so it moves to the opposite schedule, but only when dated
// from 2 January 2018. S 1, a day earlier, is overpaid by the same 50 and appears on neither side.
TEST(Terminarz, OverpaymentsChangeSidesFromTheSecondOf2018)
{
    FirmaRozliczen f;
    // Extra years widen the window so that the tables of 2018 are read.
    f.ustawienia().TNLLPP = 10;
    // The function runs with the context of 2018 current, which is why the rows go to the current
    // firm's tables and not through f.
    f.wRoku(2018, [] {
        FirmaRozliczen::dopiszDoBiezacej(
            QStringLiteral("DZIENNIK"),
            {FirmaRozliczen::dokument("A", "S 1", dzien(2018, 1, 1), 1, "100", "150"),
             FirmaRozliczen::dokument("A", "S 2", dzien(2018, 1, 2), 1, "100", "150"),
             FirmaRozliczen::dokument("A", "Z 1", dzien(2018, 1, 2), 2, "100", "150"),
             FirmaRozliczen::dokument("A", "Z 2", dzien(2018, 1, 2), 2, "100", "50")});
    });
    // S 2 is a receivable overpaid by 50 and so becomes a payable; Z 2 still lacks 50 and stays on
    // its own side.
    EXPECT_EQ(numery(F::przygotujTerminarzZobowiazanWPamieci(QString(), QDate())),
              (QStringList{"S 2", "Z 2"}));
    // Z 1 is the mirror case, a payable overpaid by 50 that is now owed to the firm.
    EXPECT_EQ(numery(F::przygotujTerminarzNaleznosciWPamieci(QString(), QDate())), QStringList{"Z 1"});
}

// The window covers the reference year and the five before it, and TNLLPP adds further years at
// its older end. For 2024 that is 2019 to 2024, and with 2 extra years 2017 to 2024.
TEST(Terminarz, TheWindowIsSixYearsAndTheExtraOnes)
{
    FirmaRozliczen f;
    for (int rok : {2017, 2018, 2019, 2024})
        f.wRoku(rok, [rok] {
            // The document is numbered with its year, so the list of numbers shows which years
            // were read. The text behind qPrintable lives until the end of the full expression, so
            // it has to stay inside this call.
            FirmaRozliczen::dopiszDoBiezacej(QStringLiteral("DZIENNIK"),
                                             {FirmaRozliczen::dokument("A", qPrintable(QString::number(rok)),
                                                                       dzien(rok, 5, 5), 1, "100", "0")});
        });
    const QDate koniec = dzien(2024, 12, 31);
    EXPECT_EQ(numery(F::przygotujTerminarzNaleznosciWPamieci(QString(), koniec)),
              (QStringList{"2019", "2024"}));
    // The setting is changed between two calls on the same firm and has to take effect on the next
    // one.
    f.ustawienia().TNLLPP = 2;
    EXPECT_EQ(numery(F::przygotujTerminarzNaleznosciWPamieci(QString(), koniec)),
              (QStringList{"2017", "2018", "2019", "2024"}));
    // The window ends with the reference year.
    EXPECT_EQ(numery(F::przygotujTerminarzNaleznosciWPamieci(QString(), dzien(2019, 12, 31))),
              (QStringList{"2017", "2018", "2019"}));
}

// A document not yet due is left out only when two things hold together: TNKPUT is set and the
// call names the invoice kind. Being due today already counts as due, so DZIS stays while JUTRO
// goes.
TEST(Terminarz, InvoicesNotYetDueAreLeftOutWhenTheFirmSaysSo)
{
    FirmaRozliczen f;
    // The rule compares with the real current day, so the dates are built from it and not from a
    // fixed year.
    const QDate dzis = QDate::currentDate();
    f.wRoku(dzis.year(), [dzis] {
        FirmaRozliczen::dopiszDoBiezacej(
            QStringLiteral("DZIENNIK"),
            {FirmaRozliczen::dokument("A", "DZIS", dzis, 1, "100", "0", termin(dzis)),
             FirmaRozliczen::dokument("A", "JUTRO", dzis, 1, "100", "0", termin(dzis.addDays(1)))});
        FirmaRozliczen::dopiszDoBiezacej(QStringLiteral("OBROTYD"),
                                         {{{QStringLiteral("SYMBOL"), Value("FA ")},
                                           {QStringLiteral("FAKTURA"), Value("MAG")},
                                           {QStringLiteral("TERMIN"), Value(dzis.addDays(1))},
                                           {QStringLiteral("WARTOSC_F"), kwota("10")}}});
    });
    // The warehouse document is read from the current year's table.
    f.dopisz(QStringLiteral("OBROTYD"), {{{QStringLiteral("SYMBOL"), Value("FA ")},
                                          {QStringLiteral("FAKTURA"), Value("MAG")},
                                          {QStringLiteral("TERMIN"), Value(dzis.addDays(1))},
                                          {QStringLiteral("WARTOSC_F"), kwota("10")}}});
    const QString faktura = QStringLiteral("Faktura");
    // With the setting off, naming the kind alone removes nothing; a count of exactly one also
    // rules out a duplicate.
    EXPECT_EQ(numery(F::przygotujTerminarzNaleznosciWPamieci(QString(), QDate(), faktura)).count("JUTRO"), 1);
    f.ustawienia().TNKPUT = true;
    const QStringList bezNiewymagalnych =
        numery(F::przygotujTerminarzNaleznosciWPamieci(QString(), QDate(), faktura));
    EXPECT_TRUE(bezNiewymagalnych.contains("DZIS"));
    EXPECT_FALSE(bezNiewymagalnych.contains("JUTRO"));
    // The rule reaches warehouse documents too: MAG is due tomorrow and goes as JUTRO does.
    EXPECT_FALSE(bezNiewymagalnych.contains("MAG"));
    // With the setting still on, a call without the kind lists JUTRO again.
    EXPECT_TRUE(numery(F::przygotujTerminarzNaleznosciWPamieci(QString(), QDate())).contains("JUTRO"));

    // The inclusion test on its own: no date passed compares with today, an
    // empty date is earlier than every due date.
    f.wRoku(dzis.year(), [&] {
        // The inclusion test reads the selected row, so the journal of the current year has to be
        // open and positioned first.
        ASSERT_GT(OTWORZZBIOR(QStringLiteral("DZIENNIK")), 0);
        // Record 1 is DZIS, the first one appended, due today.
        FirmContext::current()->areas().current()->goTo(1);
        EXPECT_TRUE(F::uwzglednijWTerminarzuNaleznosci(Value(), dzis.year(), faktura));
        // An empty date is not the same as no date: it is compared as it is, so even a document
        // due today is later than it and is left out.
        EXPECT_FALSE(F::uwzglednijWTerminarzuNaleznosci(Value(QDate()), dzis.year(), faktura));
        // Without the kind the due date is not held against the row, even with an empty date.
        EXPECT_TRUE(F::uwzglednijWTerminarzuNaleznosci(Value(QDate()), dzis.year(), QString()));
        // Closes the area opened above before the year's context is left.
        ZAMKNIJZBIOR();
    });
}

// Warehouse rows carry no settlement kind, so the side follows from the symbol and the schedule
// fills in 1 or 2 itself.
TEST(Terminarz, WarehouseDocumentsOfBothSides)
{
    FirmaRozliczen f;
    auto obrot = [](const char *symbol, const char *faktura, int stan, const char *z) {
        return Wiersz{
            {QStringLiteral("ROK"), Value(2024)},          {QStringLiteral("SYMBOL"), Value(symbol)},
            {QStringLiteral("FAKTURA"), Value(faktura)},   {QStringLiteral("NAZWA_SKR"), Value("A")},
            {QStringLiteral("DATA_FAKT"), Value(dd)},      {QStringLiteral("STAN"), Value(stan)},
            {QStringLiteral("ZAPLATA"), Value("gotówka")}, {QStringLiteral("TERMIN"), Value(dd)},
            {QStringLiteral("OPIS"), Value("opis")},       {QStringLiteral("WARTOSC_F"), kwota("200")},
            {QStringLiteral("WARTOSC_D"), kwota("200")},   {QStringLiteral("WARTOSC_Z"), kwota(z)}};
    };
    // F 1 is left as the only receivable. F 2 is shut out by its symbol FP, F 3 by its STAN of 1,
    // the fifth row by its empty number and F 4 by being paid 200 of 200. PZ and KRR go to the
    // payables.
    f.dopisz(QStringLiteral("OBROTYD"),
             {obrot("FA ", "F 1", 0, "50"), obrot("PZ ", "P 1", 0, "0"), obrot("FP ", "F 2", 0, "0"),
              obrot("FA ", "F 3", 1, "0"), obrot("FA ", "", 0, "0"), obrot("FA ", "F 4", 0, "200"),
              obrot("KRR", "R 1", 0, "0")});
    const T n = F::przygotujTerminarzNaleznosciWPamieci(QString(), QDate());
    ASSERT_EQ(numery(n), QStringList{"F 1"});
    EXPECT_EQ(pozycja(n, 0, F::P_ZAPLACONO).number(), d("50"));
    EXPECT_EQ(pozycja(n, 0, F::P_ROZL_TYP).number(), d("1"));
    EXPECT_EQ(pozycja(n, 0, F::P_MAGAZYNOWYCH).number(), d("1"));
    // The form of payment comes from ZAPLATA and the notes from OPIS, fields named differently
    // from the schedule's positions.
    EXPECT_EQ(pozycja(n, 0, F::P_FORMA_P).text().trimmed(), QStringLiteral("gotówka"));
    EXPECT_EQ(pozycja(n, 0, F::P_NOTATKI).text().trimmed(), QStringLiteral("opis"));
    EXPECT_EQ(pozycja(n, 0, F::P_ROK).number(), d("2024"));
    const T z = F::przygotujTerminarzZobowiazanWPamieci(QString(), QDate());
    ASSERT_EQ(numery(z), (QStringList{"P 1", "R 1"}));
    EXPECT_EQ(pozycja(z, 0, F::P_ROZL_TYP).number(), d("2"));
    // Its promotion fund is off the value: 200 × 0.001.
    EXPECT_EQ(pozycja(z, 1, F::P_WARTOSC).number(), d("199.80"));
}

// With an index that begins with the partner, the rows of one partner come in key order; without a
// partner they come in record order. The order of the result therefore depends on the question
// asked.
TEST(Terminarz, OnePartnerIsSoughtInTheIndexOfTheJournal)
{
    FirmaRozliczen f;
    // Works on a copy of the definition, which is then given back to the dictionary under the same
    // table name.
    TableDefinition t = *TableDictionary::instance().find(QStringLiteral("DZIENNIK"));
    // DTOS writes a date as year, month, day, so sorting the text sorts by date within a partner.
    // The partner index is placed second, so it has to be found by its key and not taken as the
    // first one.
    t.indexes = {{QStringLiteral("NUMER"), QStringLiteral("NUMER_DOK"), {}, false, false, {}},
                 {QStringLiteral("PARTNER"), QStringLiteral("NAZWA_SKR + DTOS(DATA)"), {}, false, false, {}}};
    QString blad;
    ASSERT_TRUE(TableDictionary::instance().add(t, &blad)) << blad.toStdString();
    // Brings the firm's table in line with the new definition before rows are appended.
    ASSERT_TRUE(XDLSTRUCTUREUPDATE(QStringLiteral("DZIENNIK")));
    // The later document of A is appended first, so key order and record order give different
    // lists. AB shares its first letter with A and would slip in if the key were compared without
    // its padding.
    f.dopisz(QStringLiteral("DZIENNIK"),
             {FirmaRozliczen::dokument("A", "PÓŹNY", dd.addDays(2), 1, "100", "0"),
              FirmaRozliczen::dokument("B", "INNY", dd, 1, "100", "0"),
              FirmaRozliczen::dokument("A", "WCZESNY", dd, 1, "100", "0"),
              FirmaRozliczen::dokument("AB", "DŁUŻSZY", dd, 1, "100", "0")});
    // In the order of the partner's key, not of the records.
    EXPECT_EQ(numery(F::przygotujTerminarzNaleznosciWPamieci(FILL(QStringLiteral("A"), 20), QDate())),
              (QStringList{"WCZESNY", "PÓŹNY"}));
    EXPECT_EQ(numery(F::przygotujTerminarzNaleznosciWPamieci(QString(), QDate())),
              (QStringList{"PÓŹNY", "INNY", "WCZESNY", "DŁUŻSZY"}));
}

// A new firm for each case keeps the rows of one case out of the next.
TEST(Terminarz, CasesOfBothStorages)
{
    for (const PrzypadekTerminarza &p : przypadkiTerminarza()) {
        FirmaRozliczen f;
        wykonajPrzypadek(f, p);
    }
}

} // namespace
