/*
 * Checks that the payments table and the paid amounts in document rows are kept in step. One
 * direction turns the paid amount of the selected row into a payment or takes it back out; the
 * other spreads the payments of a document over its rows, for one document or for every year of
 * the firm. Recording and removing depend on the selected row, so a test has to position the table
 * first, while recomputing finds its rows by partner, number, date and year. The diagnostic log is
 * shared by the tests, so those that read it clear it and switch it on, then off again.
 */
#include "FirmaRozliczen.h"

#include "suite/core/Diagnostyka.h"
#include "suite/core/waiting/OknoOczekiwania.h"
#include "suite/functions/ScriptedDialogs.h"

using namespace kl;
using namespace kl::test;

namespace {

using F = FunkcjeRozliczenia;

// The document date common to the tests; payments are matched to a document by it together with
// partner and number.
const QDate dd = dzien(2024, 3, 10);

// Lets a test compare what is left in total when it does not matter which payment holds it.
Decimal suma(const std::vector<Decimal> &l)
{
    Decimal s = 0;
    for (const Decimal &x : l)
        s += x;
    return s;
}

// Recording and removing undo each other and touch only the payments of the selected document.
TEST(Zaplaty, RecordedPaymentIsRemovedExactly)
{
    FirmaRozliczen f;
    f.dopisz(QStringLiteral("DZIENNIK"),
             {FirmaRozliczen::dokument("A", "FV 1", dd, 1, "100", "0"),
              FirmaRozliczen::dokument("A", "FV 1", dd, 1, "100", "80",
                                       {{QStringLiteral("FORMA_P"), Value("przelew")},
                                        {QStringLiteral("WALUTA"), Value("PLN")}})});
    // A payment of another document of the same amount on the same day.
    f.dopisz(QStringLiteral("ZAPLATK"), {FirmaRozliczen::zaplata("B", "FV 1", dd, dd, "80")});

    // The first row has nothing paid, so recording it adds no payment and B's remains the only
    // one.
    const int obszar = f.otworz(QStringLiteral("DZIENNIK"), 1);
    F::wprowadzZaplateDoDokumentu();
    EXPECT_EQ(f.zaplaty().size(), 1u);
    EXPECT_EQ(f.firm().areas().selected(), obszar);

    // The second row has 80 paid, which becomes one payment dated as the document, with its form
    // of payment and currency.
    f.biezacy().goTo(2);
    F::wprowadzZaplateDoDokumentu(2024);
    EXPECT_EQ(f.firm().areas().selected(), obszar);
    // The query selects an area of its own. It has to be closed before the removal below, which
    // again reads the journal's selected row.
    ASSERT_TRUE(XQL(QStringLiteral("FROM ZAPLATK WHERE NAZWA_SKR={1}"), {Value("A")}));
    EXPECT_EQ(f.biezacy().get(u"KWOTA").number(), d("80"));
    EXPECT_EQ(f.biezacy().get(u"DATA").date(), dd);
    EXPECT_EQ(f.biezacy().get(u"DATA_DOK").date(), dd);
    EXPECT_EQ(f.biezacy().get(u"NUMER_DOK").text().trimmed(), QStringLiteral("FV 1"));
    EXPECT_EQ(f.biezacy().get(u"FORMA_P").text().trimmed(), QStringLiteral("przelew"));
    EXPECT_EQ(f.biezacy().get(u"WALUTA").text(), QStringLiteral("PLN"));
    XQLCLOSE();

    F::usunZaplateDoDokumentu();
    EXPECT_EQ(f.firm().areas().selected(), obszar);
    EXPECT_EQ(f.zaplaty(), kwoty({"80"})); // B's stays
    // Removal changes the payments table alone; the amounts in the rows stay as they were.
    EXPECT_EQ(f.zaplacone(QStringLiteral("DZIENNIK")), kwoty({"0", "80"}));
}

// The amount to remove is the one stored as paid in the row. It is taken from the payments until
// used up: whole ones are deleted and the last one is reduced.
TEST(Zaplaty, RemovalDeletesAndReducesWhateverTheOrder)
{
    // The payments in the order appended, the amount to take off and what should remain.
    struct Przypadek {
        std::initializer_list<const char *> zaplaty;
        const char *doUsuniecia;
        std::vector<Decimal> zostaje;
    };
    // For 60 out of 30 and 50, one payment goes and the other is cut to 20, whichever is taken
    // first. In the last case 25 and 35 make exactly 60, and the empty payment must neither stop
    // the removal nor be counted.
    const Przypadek przypadki[] = {
        {{"30", "50"}, "60", kwoty({"20"})},
        {{"50", "30"}, "60", kwoty({"20"})},
        {{"100"}, "60", kwoty({"40"})},          // reduced, not deleted
        {{"0", "25", "35"}, "60", kwoty({"0"})}, // an empty payment is passed over
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.doUsuniecia);
        FirmaRozliczen f;
        // Clears messages of earlier cases, since the check below looks for the absence of one.
        DIAGNOSTYKA().wyczysc();
        DIAGNOSTYKA().wlacz(true);
        f.dopisz(QStringLiteral("DZIENNIK"),
                 {FirmaRozliczen::dokument("A", "FV 1", dd, 1, "100", p.doUsuniecia)});
        std::vector<Wiersz> zaplaty;
        int dzienZaplaty = 11;
        // Each payment gets a day of its own, starting with the 11th, so no two are alike.
        for (const char *z : p.zaplaty)
            zaplaty.push_back(FirmaRozliczen::zaplata("A", "FV 1", dd, dzien(2024, 3, dzienZaplaty++), z));
        f.dopisz(QStringLiteral("ZAPLATK"), zaplaty);
        f.otworz(QStringLiteral("DZIENNIK"));
        F::usunZaplateDoDokumentu();
        // Only the sums are compared, because the rule does not fix which payment is reduced.
        EXPECT_EQ(suma(f.zaplaty()), suma(p.zostaje));
        EXPECT_FALSE(DIAGNOSTYKA().linie().join(QLatin1Char('\n')).contains(QStringLiteral("Nie można")));
        // The row keeps its amount: only the payments change.
        EXPECT_EQ(f.zaplacone(QStringLiteral("DZIENNIK")), kwoty({p.doUsuniecia}));
        DIAGNOSTYKA().wlacz(false);
    }
}

// If the payments do not cover the amount to remove, those present are deleted, the remainder is
// logged and the rows are recomputed. Here 60 - 10 leaves 50 unremoved.
TEST(Zaplaty, WhatCannotBeRemovedFallsBackToRecomputing)
{
    FirmaRozliczen f;
    DIAGNOSTYKA().wyczysc();
    DIAGNOSTYKA().wlacz(true);
    f.dopisz(QStringLiteral("DZIENNIK"), {FirmaRozliczen::dokument("A", "FV 1", dd, 1, "100", "60"),
                                          FirmaRozliczen::dokument("A", "FV 1", dd, 1, "100", "60")});
    f.dopisz(QStringLiteral("ZAPLATK"), {FirmaRozliczen::zaplata("A", "FV 1", dd, dzien(2024, 3, 12), "10")});
    f.otworz(QStringLiteral("DZIENNIK"));
    F::usunZaplateDoDokumentu(2024);
    EXPECT_TRUE(f.zaplaty().empty());
    const QStringList linie = DIAGNOSTYKA().linie();
    EXPECT_TRUE(linie.join(QLatin1Char('\n'))
                    .contains(QStringLiteral("Nie można usunąć zapłat za dokument pozostało 50")))
        << linie.join(QLatin1Char('\n')).toStdString();
    // No payments are left, so no row is paid.
    EXPECT_EQ(f.zaplacone(QStringLiteral("DZIENNIK")), kwoty({"0", "0"}));
    DIAGNOSTYKA().wlacz(false);
}

// The payments of a document form one sum. Rows take from it up to their value, the journal before
// the registers, and whatever is left over goes to the first row that takes part.
TEST(Zaplaty, RecomputationFillsRowsInOrderAndGivesTheRestToTheFirst)
{
    // The rows before, the payments of FV 1 and the paid amounts expected in both tables
    // afterwards.
    struct Przypadek {
        const char *opis;
        std::vector<Wiersz> dziennik, wpisy;
        std::initializer_list<const char *> zaplaty;
        std::vector<Decimal> dziennikPo, wpisyPo;
    };
    // In the first case 150 fills 100 and 40, and the spare 10 raises the first row to 110. In the
    // third the journal row of kind 0 keeps its 3, so the register row is the first to take part
    // and gets 30 + 20 = 50. In the fourth the journal takes 100 of 120 and the register the
    // remaining 20.
    const Przypadek przypadki[] = {
        {"150 over 100 and 40",
         {FirmaRozliczen::dokument("A", "FV 1", dd, 1, "100", "0"),
          FirmaRozliczen::dokument("A", "FV 1", dd, 1, "40", "7")},
         {},
         {"100", "50"},
         kwoty({"110", "40"}),
         {}},
        {"a negative row gives its part back",
         {FirmaRozliczen::dokument("A", "FV 1", dd, 1, "-100", "5")},
         {},
         {},
         kwoty({"0"}),
         {}},
        {"rows without a settlement kind take nothing",
         {FirmaRozliczen::dokument("A", "FV 1", dd, 0, "100", "3")},
         {FirmaRozliczen::dokument("A", "FV 1", dd, 2, "30", "0")},
         {"50"},
         kwoty({"3"}),
         kwoty({"50"})},
        {"the registers take what the journal leaves; another document's payments are not counted",
         {FirmaRozliczen::dokument("A", "FV 1", dd, 1, "100", "100")},
         {FirmaRozliczen::dokument("A", "FV 1", dd, 1, "100", "100")},
         {"120"},
         kwoty({"100"}),
         kwoty({"20"})},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        FirmaRozliczen f;
        if (!p.dziennik.empty())
            f.dopisz(QStringLiteral("DZIENNIK"), p.dziennik);
        if (!p.wpisy.empty())
            f.dopisz(QStringLiteral("WPISY"), p.wpisy);
        // This large payment of another number is present in every case and would distort each
        // result if payments were matched by partner and date alone.
        std::vector<Wiersz> zaplaty{FirmaRozliczen::zaplata("A", "FV 2", dd, dd, "999")};
        for (const char *z : p.zaplaty)
            zaplaty.push_back(FirmaRozliczen::zaplata("A", "FV 1", dd, dd, z));
        f.dopisz(QStringLiteral("ZAPLATK"), zaplaty);
        F::aktualizujZaplacono(QStringLiteral("A"), QStringLiteral("FV 1"), dd, 2024);
        // Amounts are read in record order; a table that got no rows is expected to give an empty
        // list.
        EXPECT_EQ(f.zaplacone(QStringLiteral("DZIENNIK")), p.dziennikPo);
        EXPECT_EQ(f.zaplacone(QStringLiteral("WPISY")), p.wpisyPo);
    }
}

// Payments are brought to the document's currency before they are shared out: 110 + 40 / 4 = 120
// EUR, of which the first row takes 100 and the second 20. Limiting the rows in home currency
// would give other amounts.
TEST(Zaplaty, ForeignCurrencyDocumentIsPooledAndCappedInItsCurrency)
{
    FirmaRozliczen f;
    const Wiersz euro{{QStringLiteral("WALUTA"), Value("EUR")}, {QStringLiteral("KURS"), kwota("4")}};
    f.dopisz(QStringLiteral("DZIENNIK"), {FirmaRozliczen::dokument("A", "FV 1", dd, 1, "100", "0", euro),
                                          FirmaRozliczen::dokument("A", "FV 1", dd, 1, "50", "0", euro)});
    // 110 EUR, and 40 PLN that are 10 EUR at the document's rate.
    f.dopisz(QStringLiteral("ZAPLATK"), {FirmaRozliczen::zaplata("A", "FV 1", dd, dd, "110", "EUR"),
                                         FirmaRozliczen::zaplata("A", "FV 1", dd, dd, "40", "PLN")});
    F::aktualizujZaplacono(QStringLiteral("A"), QStringLiteral("FV 1"), dd, 2024);
    EXPECT_EQ(f.zaplacone(QStringLiteral("DZIENNIK")), kwoty({"100", "20"}));
    f.otworz(QStringLiteral("DZIENNIK"));
    EXPECT_TRUE(F::rozliczony());
    // The stored 100 is in EUR, so in home currency it is 100 × 4 = 400.
    EXPECT_EQ(F::zaplacono(), d("400"));
}

// Prepares and reads the tables of several years of one firm. The fixture is constructed anew for
// each test, so the years of one test do not reach another.
class ZaplatyWszystkichLat : public ::testing::Test {
protected:
    // The year's tables, made through a firm context of that year.
    void rok(int r, const std::vector<Wiersz> &dziennik, const std::vector<Wiersz> &zaplaty)
    {
        // The rows are appended while the context of that year is current, which decides the
        // folder they land in. An empty list is skipped.
        f.wRoku(r,
                [&] {
                    if (!dziennik.empty())
                        FirmaRozliczen::dopiszDoBiezacej(QStringLiteral("DZIENNIK"), dziennik);
                    if (!zaplaty.empty())
                        FirmaRozliczen::dopiszDoBiezacej(QStringLiteral("ZAPLATK"), zaplaty);
                },
                {"DZIENNIK", "WPISY", "ZAPLATK"});
    }
    // The amounts have to be read inside the year's context, so they are handed out through the
    // captured vector.
    std::vector<Decimal> zaplaconeRoku(int r)
    {
        std::vector<Decimal> out;
        wKontekscieRoku(f.firm(), r,
                        [&out] { out = FirmaRozliczen::zaplaconeWBiezacej(QStringLiteral("DZIENNIK")); });
        return out;
    }
    FirmaRozliczen f;
};

// Recomputing all years needs one confirmation: a refusal changes nothing and shows no notice,
// while consent updates each year from its own payments.
TEST_F(ZaplatyWszystkichLat, EveryYearIsRecomputedAfterTheUserAgrees)
{
    const QDate stary = dzien(2023, 6, 1);
    rok(2023, {FirmaRozliczen::dokument("A", "S 1", stary, 1, "100", "0")},
        {FirmaRozliczen::zaplata("A", "S 1", stary, stary, "70")});
    // N 1 is stored as fully paid although its payments come to 30, so the amount has to go down
    // as well as up. The row without a number has no payments to be matched with.
    rok(2024,
        {FirmaRozliczen::dokument("A", "N 1", dd, 2, "100", "100"),
         FirmaRozliczen::dokument("A", "", dd, 1, "5", "1")},
        {FirmaRozliczen::zaplata("A", "N 1", dd, dd, "30")});
    // Remembered because the run passes through the folders of other years and has to end in this
    // one.
    const QString katalog = KatalogDanych();
    {
        // The block ends the life of this script of answers before the next one is set up, so the
        // counts below start again from nothing.
        ScriptedDialogs dialogi;
        dialogi.answer(false);
        F::aktualizujZaplaconoWszystkichDokumentow();
        EXPECT_EQ(dialogi.texts(DialogKind::Question).size(), 1);
        EXPECT_TRUE(dialogi.texts(DialogKind::Notice).isEmpty());
        EXPECT_EQ(zaplaconeRoku(2023), kwoty({"0"}));
    }
    ScriptedDialogs dialogi;
    dialogi.answer(true);
    F::aktualizujZaplaconoWszystkichDokumentow();
    const QStringList pytania = dialogi.texts(DialogKind::Question);
    ASSERT_EQ(pytania.size(), 1);
    // The beginning and the end of the question are checked apart, which leaves the text between
    // them open.
    EXPECT_TRUE(pytania[0].startsWith(QStringLiteral("Zostaną zaktualizowane zapłaty")));
    EXPECT_TRUE(pytania[0].contains(
        QStringLiteral("dokumentach.\r\n\r\nZalecamy wykonanie kopii bezpieczeństwa.\r\n\r\n"
                       "Czy jesteś pewien, że chcesz kontynuować?")));
    EXPECT_EQ(dialogi.texts(DialogKind::Notice),
              QStringList{QStringLiteral(
                  "Zakończono aktualizowanie wartości zapłaconych w dokumentach na podstawie zapłat")});
    EXPECT_EQ(zaplaconeRoku(2023), kwoty({"70"}));
    // A row without a number is left as it was.
    EXPECT_EQ(zaplaconeRoku(2024), kwoty({"30", "1"}));
    EXPECT_EQ(KatalogDanych(), katalog);
}

// Without any year folder there is nothing to recompute, but the question and the closing notice
// still appear once each and no waiting window stays open.
TEST(ZaplatyBezLat, AFirmWithoutYearFoldersIsAskedAndToldOnly)
{
    // Declared before the context so that the folder outlives it, as locals are destroyed in
    // reverse order.
    QTemporaryDir pusty;
    FirmContext::Settings s;
    s.root = pusty.path();
    s.year = 2024;
    FirmContext c(s);
    // This test builds its own context without the usual firm class, so it has to make it current
    // and later withdraw it by hand.
    FirmContext::setCurrent(&c);
    ScriptedDialogs dialogi;
    dialogi.answer(true);
    F::aktualizujZaplaconoWszystkichDokumentow();
    EXPECT_EQ(dialogi.texts(DialogKind::Question).size(), 1);
    EXPECT_EQ(dialogi.texts(DialogKind::Notice).size(), 1);
    EXPECT_EQ(OknoOczekiwania::otwarte(), 0);
    // The context is a local object; the global pointer is cleared before it goes out of scope.
    FirmContext::setCurrent(nullptr);
}

} // namespace
