/*
 * Rebuilds stock quantities and weighted prices of goods from their document lines and checks the
 * cards, the prices written back to the lines, and the dialogs. Each test stores its own data,
 * usually with przygotuj, queues an answer and calls the function directly or by its registered
 * name. The main test replays the same data on disk and on the SQL server. Others cover a refusal,
 * the user right and the network section, and the routine that writes a single card, which works
 * on whichever table is current.
 */
#include "accounting/repair/PRZYWRACANIESTANOWMAGAZYNOWYCH.h"
#include "accounting/repair/tests/FirmaMagazynowa.h"
#include "runtime/FunctionRegistry.h"
#include "suite/core/network/SEKCJASIECIOWA.h"
#include "suite/core/users/KONTROLAUZYTKOWNIKOW.h"

#include <gtest/gtest.h>

namespace kl::wertola::test {
namespace {

// Serves as the option name in the right's question and in the refusal, and as the name of the
// network section, so the tests must use the same text for each.
const QString Opcja = QStringLiteral("Przywracanie stanów magazynowych na podstawie dokumentów");
const QString Pytanie = QStringLiteral(
    "Zamierzasz przywrócić stany magazynowe na podstawie wystawionych dokumentów magazynowych. Przed "
    "kontynuowaniem "
    "zalecane jest wykonanie kopii bezpieczeństwa. Z opcji tej zalecane jest korzystać jedynie w przypadku "
    "uszkodzenia kartoteki towarów.\r\nCzy jesteś pewien, że chcesz teraz przywrócić stany magazynowe?");
const QString Zakonczenie = QStringLiteral(
    "Zmiany zostały dokonane. Sprawdź poprawność stanów magazynowych. Ceny ważone mogą odbiegać od "
    "wyznaczanych cen ważonych ze względu na kolejność wprowadzania dokumentów.");

QDate dzien(int d)
{
    return QDate(2024, 1, d);
}
const QString Ilosc = QStringLiteral("ILOSC");
const QString Cena = QStringLiteral("CENA");
const QString Rabat = QStringLiteral("RABAT");
const QString CenaWaz = QStringLiteral("CENA_WAZ");

class PrzywracanieStanow : public FirmaMagazynowa {
public:
    explicit PrzywracanieStanow(bool naSerwerze = false) : FirmaMagazynowa(naSerwerze) {}
    // Kept out of the constructor, because a test must first see whether a server is there, and
    // one test needs a single card instead of this data.
    void przygotuj()
    {
        // C has a stock of 7 but no lines, so a replay must bring it to 0. D is not marked as a
        // good and must keep its 99.
        dopisz(QStringLiteral("TOWAR"), {karta("M1", "A"), karta("M1", "B"), karta("M1", "C", true, 7),
                                         karta("M1", "D", false, 99), karta("M1", "E"), karta("M1", "F")});
        // The main test checks these 16 lines by position, so adding or moving one means changing
        // its expected list too.
        dopisz(QStringLiteral("OBROTYT"),
               {
                   // A: the issue is stored before the receipt it follows by date.
                   pozycja("WZ ", 1, "A", dzien(15), {{Ilosc, 4}, {CenaWaz, 9}}),
                   pozycja("PZ ", 1, "A", dzien(10), {{Ilosc, 10}, {Cena, 5}, {Rabat, 10}}),
                   // B: down to 0, a fresh price, then an issue out of nothing.
                   pozycja("PZ ", 2, "B", dzien(1), {{Ilosc, 2}, {Cena, 3}}),
                   pozycja("WZ ", 2, "B", dzien(2), {{Ilosc, 2}}),
                   pozycja("PZ ", 3, "B", dzien(3), {{Ilosc, 1}, {Cena, 10}}),
                   pozycja("RW ", 3, "B", dzien(4), {{Ilosc, 1}}),
                   pozycja("MM-", 4, "B", dzien(5), {{Ilosc, 1}, {CenaWaz, 5}}),
                   // D is no stock-keeping good: its lines stay as they are.
                   pozycja("WZ ", 7, "D", dzien(2), {{Ilosc, 1}, {CenaWaz, kw("1.5")}}),
                   pozycja("WZ ", 7, "D", dzien(2), {{Ilosc, 1}, {CenaWaz, kw("2.5")}}),
                   // E: an invoice line, a receipt and its price correction.
                   pozycja("PZ ", 5, "E", dzien(1), {{Ilosc, 10}, {Cena, 2}}),
                   pozycja("FW ", 5, "E", dzien(2), {{Ilosc, 10}, {CenaWaz, 3}}),
                   pozycja("KPZ", 5, "E", dzien(3),
                           {{Ilosc, 0},
                            {Cena, 2},
                            {QStringLiteral("CENA_RZ"), 3},
                            {QStringLiteral("ILOSC_RZ"), 10},
                            {QStringLiteral("RABAT_RZ"), 0}}),
                   // F: two lines of one issue correction of WZ 7, and one whose
                   // header is missing.
                   pozycja("PZ ", 6, "F", dzien(1), {{Ilosc, 10}, {Cena, 4}}),
                   pozycja("KWZ", 8, "F", dzien(3), {{Ilosc, -1}}),
                   pozycja("KWZ", 8, "F", dzien(3), {{Ilosc, -1}}),
                   pozycja("KWZ", 9, "F", dzien(4), {{Ilosc, -2}, {CenaWaz, 2}}),
               });
        // Says that KWZ 8 corrects WZ 7 of January 2024, the document whose two lines carry the
        // prices 1.5 and 2.5. KWZ 9 gets no header on purpose.
        dopisz(QStringLiteral("OBROTYD"), {{{QStringLiteral("ROK"), 2024},
                                            {QStringLiteral("SYMBOL"), "KWZ"},
                                            {QStringLiteral("MIESIAC"), 1},
                                            {QStringLiteral("NUMER"), 8},
                                            {QStringLiteral("KROK"), 2024},
                                            {QStringLiteral("KSYMBOL"), "WZ "},
                                            {QStringLiteral("KMIESIAC"), 1},
                                            {QStringLiteral("KNUMER"), 7}}});
    }
};

// The same replay on disk and on the SQL server.
using PrzywracanieStanowObuRodzajow = NaObuRodzajach<PrzywracanieStanow>;

// Replays the lines by good and date, not in stored order, and follows quantity and value from
// zero. An issue takes the current weighted price, which is also written into its line.
TEST_P(PrzywracanieStanowObuRodzajow, ReplaysEveryGoodsLinesIntoItsCardAndIssuePrices)
{
    if (bezSerwera())
        GTEST_SKIP() << "no SQL server";
    ASSERT_GT(OTWORZZBIOR(QStringLiteral("OBROTYT")), 0);
    EXPECT_EQ(biezacy().isSql(), GetParam());
    ZAMKNIJZBIOR();
    przygotuj();
    dialogi.answer(true);
    ZapisPostepu postep;
    EXPECT_TRUE(PRZYWRACANIESTANOWMAGAZYNOWYCH());
    ASSERT_EQ(postep.otwarte.size(), 1u);
    // One step for each of the six cards.
    EXPECT_EQ(postep.otwarte[0].second, 6);
    EXPECT_EQ(postep.kroki, 6) << "a card that is no good still counts";
    EXPECT_EQ(postep.zamkniete, 1);

    EXPECT_EQ(dialogi.texts(DialogKind::Question), QStringList{Pytanie});
    EXPECT_EQ(dialogi.texts(DialogKind::Notice), QStringList{Zakonczenie});
    EXPECT_TRUE(dialogi.texts(DialogKind::Failure).isEmpty());

    const auto stan = kolumna(QStringLiteral("TOWAR"), QStringLiteral("STAN"));
    const auto cena = kolumna(QStringLiteral("TOWAR"), CenaWaz);
    ASSERT_EQ(stan.size(), 6u);
    // A receives 10 at 5 less 10 percent, so the value is 45 and the price 4.5. The issue of 4
    // leaves 6 pieces worth 27, still at 4.5.
    EXPECT_EQ(stan[0].number(), Decimal(6));
    EXPECT_EQ(cena[0].number(), kw("4.5"));
    // B goes 2, 0, 1, 0 and then -1 with the last issue. Its price ends at 0 because no value is
    // left.
    EXPECT_EQ(stan[1].number(), Decimal(-1)) << "an issue out of nothing goes below zero";
    EXPECT_EQ(cena[1].number(), Decimal(0));
    EXPECT_EQ(stan[2].number(), Decimal(0)) << "no lines";
    EXPECT_EQ(cena[2].number(), Decimal(0));
    EXPECT_EQ(stan[3].number(), Decimal(99)) << "not a stock-keeping good";
    EXPECT_EQ(cena[3].number(), Decimal(99));
    // E receives 10 at 2, worth 20. The FW line does not move the stock, and the correction raises
    // the price of 10 pieces from 2 to 3, so 30 / 10 = 3.
    EXPECT_EQ(stan[4].number(), Decimal(10));
    EXPECT_EQ(cena[4].number(), Decimal(3)) << "the price correction changes only the value";
    // F: 40 + 1 x 1.5 + 1 x 2.5 + 2 x 2 = 48 for a quantity of 14.
    EXPECT_EQ(stan[5].number(), Decimal(14));
    // 48 / 14 is 3.42857..., rounded to the four decimals of CENA_WAZ.
    EXPECT_EQ(cena[5].number(), kw("3.4286"));

    const auto linie = kolumna(QStringLiteral("OBROTYT"), CenaWaz);
    ASSERT_EQ(linie.size(), 16u);
    // In stored order. A's issue gets 4.5 in place of 9, and B's issues get 3, 10 and 0. D's two
    // lines stay as they are, and the FW line of E loses its 3. The two lines of KWZ 8 take 1.5
    // and 2.5 from the lines of WZ 7 in turn, while KWZ 9, without a header, keeps its own 2.
    const std::vector<Decimal> oczekiwane{kw("4.5"), 0, 0, 3, 0, 10,        0,         kw("1.5"),
                                          kw("2.5"), 0, 0, 0, 0, kw("1.5"), kw("2.5"), 2};
    for (size_t i = 0; i < linie.size(); ++i)
        EXPECT_EQ(linie[i].number(), oczekiwane[i]) << "line " << i + 1;
    // No work area may stay open after the replay.
    EXPECT_TRUE(firm().areas().numbers().empty());
}

INSTANTIATE_TEST_SUITE_P(Magazyn, PrzywracanieStanowObuRodzajow, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &i) { return i.param ? "Sql" : "Dbf"; });

// A refusal must come back as a logical false, not as an empty value, and must leave the cards
// alone.
TEST_F(PrzywracanieStanow, DeclinedQuestionChangesNothing)
{
    przygotuj();
    dialogi.answer(false);
    // As the program's commands reach it.
    const std::optional<Value> wynik =
        FunctionRegistry::instance().call(QStringLiteral("PRZYWRACANIESTANOWMAGAZYNOWYCH"));
    ASSERT_TRUE(wynik.has_value());
    EXPECT_TRUE(wynik->isLogical());
    EXPECT_FALSE(wynik->logical());
    // This is card C: a replay would have set its 7 to 0.
    EXPECT_EQ(kolumna(QStringLiteral("TOWAR"), QStringLiteral("STAN"))[2].number(), Decimal(7));
    EXPECT_TRUE(dialogi.texts(DialogKind::Notice).isEmpty());
}

// Goes through the network version in three steps: no right, a right but a section held elsewhere,
// and finally both free.
TEST_F(PrzywracanieStanow, NetworkVersionChecksTheRightAndTakesTheSection)
{
    przygotuj();
    publiczne().wersjaSieciowa = true;
    QStringList pytaniaOPrawa;
    // Refuses each request and notes what was asked. It refers to a local list and is replaced
    // below before the later calls.
    KONTROLAUZYTKOWNIKOW::ustawRegule([&](const QString &akcja) {
        pytaniaOPrawa << akcja;
        return false;
    });
    EXPECT_FALSE(PRZYWRACANIESTANOWMAGAZYNOWYCH());
    EXPECT_EQ(pytaniaOPrawa,
              QStringList{QStringLiteral("Otworzenie okna \"") + Opcja + QStringLiteral("\"")});
    EXPECT_EQ(
        dialogi.texts(DialogKind::Failure),
        QStringList{QStringLiteral("Nie posiadasz wystarczających uprawnień aby skorzystać z opcji:\r") +
                    Opcja});
    // The right is checked before the user is asked to confirm.
    EXPECT_TRUE(dialogi.texts(DialogKind::Question).isEmpty());

    KONTROLAUZYTKOWNIKOW::ustawRegule([](const QString &) { return true; });
    const auto czas = SEKCJASIECIOWA::czasOczekiwania();
    // A short wait keeps the attempt on the held section from slowing the test. The old value is
    // put back at the end.
    SEKCJASIECIOWA::ustawCzasOczekiwania(std::chrono::milliseconds(50));
    // The test takes the section itself under the same name, so the next call cannot enter it.
    ASSERT_TRUE(SEKCJASIECIOWA::wejdz(Opcja, false));
    dialogi.answer(true);
    EXPECT_FALSE(PRZYWRACANIESTANOWMAGAZYNOWYCH()) << "the section is held";
    // The one failure is still the refusal from the first step.
    EXPECT_EQ(dialogi.texts(DialogKind::Failure).size(), 1) << "no message for a held section";
    SEKCJASIECIOWA::opusc(Opcja);

    dialogi.answer(true);
    EXPECT_TRUE(PRZYWRACANIESTANOWMAGAZYNOWYCH());
    // The function must leave the section after a successful run too.
    EXPECT_FALSE(SEKCJASIECIOWA::wewnatrz(Opcja));
    EXPECT_EQ(kolumna(QStringLiteral("TOWAR"), QStringLiteral("STAN"))[0].number(), Decimal(6));
    SEKCJASIECIOWA::ustawCzasOczekiwania(czas);
    KONTROLAUZYTKOWNIKOW::zakoncz();
}

// Calls the routine that writes one card directly, first where the write cannot succeed and then
// on a real card.
TEST_F(PrzywracanieStanow, FailedWriteNamesTheGoodAndReleasesTheLock)
{
    dopisz(QStringLiteral("TOWAR"), {karta("M1", "A")});
    // The routine writes to the current area, so making another table current provokes the
    // failure.
    ASSERT_GT(OTWORZZBIOR(QStringLiteral("WALUTA")), 0);
    ASSERT_TRUE(RECAPPEND());
    // Diagnostics are on only around this call, so the single logged error below belongs to it.
    DIAGNOSTYKA().wlacz(true);
    // The padded codes must appear trimmed in the message, as M1 A.
    PRZYWRACANIESTANOWMAGAZYNOWYCHREPLACE(QStringLiteral("M1 "), QStringLiteral("A    "), 10, 2);
    DIAGNOSTYKA().wlacz(false);
    // The record lock must be released even when the write has failed.
    EXPECT_FALSE(biezacy().isLocked());
    EXPECT_EQ(dialogi.texts(DialogKind::Failure),
              QStringList{
                  QStringLiteral("Wystąpił problem w trakcie aktualizowania stanu dla pozycji M1 A. Wartość "
                                 "stanów magazynowych lub ceny ważonej może być nieprawidłowa.")});
    EXPECT_EQ(DIAGNOSTYKA().linie().filter(QStringLiteral("raportujBlad: ")).size(), 1);
    ZAMKNIJZBIOR();

    ASSERT_GT(OTWORZZBIOR(QStringLiteral("TOWAR")), 0);
    // The arguments are value and quantity: 10 / 3 is stored as 3.3333.
    PRZYWRACANIESTANOWMAGAZYNOWYCHREPLACE(QStringLiteral("M1"), QStringLiteral("A"), 10, 3);
    EXPECT_EQ(biezacy().get(u"STAN").number(), Decimal(3));
    EXPECT_EQ(biezacy().get(u"CENA_WAZ").number(), kw("3.3333"));
    // Quantity 0 gives price 0 instead of a division by zero.
    PRZYWRACANIESTANOWMAGAZYNOWYCHREPLACE(QStringLiteral("M1"), QStringLiteral("A"), 10, 0);
    EXPECT_EQ(biezacy().get(u"CENA_WAZ").number(), Decimal(0));
    // Without a quantity the stock becomes 0, and the number passed is stored as the price itself.
    PRZYWRACANIESTANOWMAGAZYNOWYCHREPLACE(QStringLiteral("M1"), QStringLiteral("A"), kw("1.25"));
    EXPECT_EQ(biezacy().get(u"STAN").number(), Decimal(0));
    EXPECT_EQ(biezacy().get(u"CENA_WAZ").number(), kw("1.25"));
    EXPECT_FALSE(biezacy().isLocked());
    ZAMKNIJZBIOR();
}

} // namespace
} // namespace kl::wertola::test
