// The firm's registers: number kinds, display texts, the filter and the list
// read from table EWID.

#include "FirmaZEwidencjami.h"

#include "runtime/expr/Expression.h"

#include <gtest/gtest.h>

using namespace kl;
using kl::test::FirmaZEwidencjami;

namespace {

// googletest makes a new fixture for each test, so every test starts with a firma object of its
// own.
class EwidencjeTest : public ::testing::Test {
protected:
    FirmaZEwidencjami firma;
};

// Joins the trimmed descriptions with a bar, so one comparison checks both content and order.
QString opisy(const QList<Ewidencje::Wpis> &lista)
{
    QStringList t;
    for (const Ewidencje::Wpis &w : lista)
        t.append(w.opis.trimmed());
    return t.join(QLatin1Char('|'));
}

} // namespace

TEST_F(EwidencjeTest, InitialStateShowsAllRegistersAndWorksInNone)
{
    // Values other than the initial ones are set first, so the checks show that InitClass() really
    // resets them.
    Ewidencje::EwidencjeAktywne = false;
    Ewidencje::NumerEwidencji = 3;
    Ewidencje::InitClass();
    EXPECT_TRUE(Ewidencje::EwidencjeAktywne);
    EXPECT_EQ(Ewidencje::NumerEwidencji, Value(0));
    EXPECT_TRUE(Ewidencje::PokazNumerEwidencji.isUndefined());
    EXPECT_EQ(Ewidencje::OpisEwidencji, QStringLiteral("<Wszystkie ewidencje>"));
}

TEST_F(EwidencjeTest, NumberKindsAreTellByTypeSoEmptyIsNeverZero)
{
    EXPECT_TRUE(Ewidencje::BrakEwidencji().isNumber());
    EXPECT_TRUE(Ewidencje::CzyBrakEwidencji(Ewidencje::BrakEwidencji()));
    EXPECT_TRUE(Ewidencje::CzyWszystkieEwidencje(Ewidencje::WszystkieEwidencje()));
    // The type decides, not the look of the value: the text "0" and a logical false are no numbers
    // and therefore count as all registers. A negative number still counts as a register here,
    // although FaktycznyNumerEwidencji() turns it into 0.
    const struct {
        Value numer;
        bool ewidencja, brak, wszystkie;
    } przypadki[] = {
        {Value(), false, false, true},   {Value(0), false, true, false},   {Value(3), true, false, false},
        {Value(-2), true, false, false}, {Value("0"), false, false, true}, {Value(false), false, false, true},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.numer.toDisplay().toStdString());
        EXPECT_EQ(Ewidencje::CzyEwidencja(p.numer), p.ewidencja);
        EXPECT_EQ(Ewidencje::CzyBrakEwidencji(p.numer), p.brak);
        EXPECT_EQ(Ewidencje::CzyWszystkieEwidencje(p.numer), p.wszystkie);
    }
}

TEST_F(EwidencjeTest, FilterPassesDocumentsOfItsRegister)
{
    // An empty filter passes everything, even a document without a number. The filter 0 is a real
    // filter that passes only documents with 0, and a document without a number passes no numeric
    // filter.
    const struct {
        Value filtr, dokument;
        bool zgodna;
    } przypadki[] = {
        {Value(), Value(0), true},  {Value(), Value(3), true},   {Value(), Value(), true},
        {Value(0), Value(0), true}, {Value(0), Value(3), false}, {Value(0), Value(), false},
        {Value(3), Value(3), true}, {Value(3), Value(0), false}, {Value(3), Value(4), false},
        {Value(3), Value(), false},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.filtr.toDisplay().toStdString() + " / " + p.dokument.toDisplay().toStdString());
        EXPECT_EQ(Ewidencje::CzyZgadzaSieEwidencja(p.filtr, p.dokument), p.zgodna);
    }
}

TEST_F(EwidencjeTest, ActualRegisterFallsBackToTheWorkingOneAndIsNeverNegative)
{
    // The working register is set to 4 so that the fallback can be told from the result 0.
    Ewidencje::NumerEwidencji = 4;
    EXPECT_EQ(Ewidencje::FaktycznyNumerEwidencji(), Value(4));
    EXPECT_EQ(Ewidencje::FaktycznyNumerEwidencji(Value()), Value(4));
    // A negative argument becomes 0 and does not fall back to the working register 4; only an
    // empty one does.
    EXPECT_EQ(Ewidencje::FaktycznyNumerEwidencji(Value(-2)), Value(0));
    EXPECT_EQ(Ewidencje::FaktycznyNumerEwidencji(Value(0)), Value(0));
    EXPECT_EQ(Ewidencje::FaktycznyNumerEwidencji(Value(6)), Value(6));
    Ewidencje::NumerEwidencji = 0;
    EXPECT_EQ(Ewidencje::FaktycznyNumerEwidencji(), Value(0));
}

TEST_F(EwidencjeTest, ShortNumberIsThreeDigitsWhileRegistersAreInUse)
{
    // Three digits are a minimum width: 7 is padded to "007", while 1234 is not cut. An empty
    // value and the text "5" give no short number, since neither is a number.
    const struct {
        Value numer;
        const char *tekst;
    } przypadki[] = {{Value(0), "000"},     {Value(7), "007"}, {Value(12), "012"}, {Value(123), "123"},
                     {Value(1234), "1234"}, {Value(), ""},     {Value("5"), ""}};
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.numer.toDisplay().toStdString());
        EXPECT_EQ(Ewidencje::KrotkiNumer(p.numer), QString::fromLatin1(p.tekst));
        EXPECT_EQ(Ewidencje::CzyPowinienPokazacNumer(p.numer), p.numer.isNumber());
    }
    // With registers off the same inputs all give an empty text, including those that had a number
    // to show above.
    Ewidencje::EwidencjeAktywne = false;
    for (const auto &p : przypadki) {
        EXPECT_EQ(Ewidencje::KrotkiNumer(p.numer), QString());
        EXPECT_FALSE(Ewidencje::CzyPowinienPokazacNumer(p.numer));
    }
}

TEST_F(EwidencjeTest, FullNumberReadsTheTableExceptForTheWorkingRegister)
{
    // The leading blanks check that the description is trimmed in front as well: "3 - Sklep" is
    // expected below.
    firma.ewidencja(3, QStringLiteral("  Sklep"));
    firma.ewidencja(5, QStringLiteral("Hurtownia"));
    // The caller's selected work area stays selected.
    const int wybrany = OTWORZZBIOR(QStringLiteral("WALUTA"));
    // Without a valid work area here, the later comparison with the selected one would prove
    // nothing.
    ASSERT_GT(wybrany, 0);

    EXPECT_EQ(Ewidencje::PelenNumer(Value()), QStringLiteral("<Wszystkie ewidencje>"));
    EXPECT_EQ(Ewidencje::PelenNumer(Value(0)), QStringLiteral("<Brak ewidencji>"));
    EXPECT_EQ(Ewidencje::PelenNumer(Value(3)), QStringLiteral("3 - Sklep"));
    // Register 9 was never added, so the number is still shown, with a fixed text in place of the
    // description.
    EXPECT_EQ(Ewidencje::PelenNumer(Value(9)), QStringLiteral("9 - <Nieznana ewidencja>"));
    EXPECT_EQ(firma.firm().areas().selected(), wybrany);

    // The working register's description is the one chosen, not the table's.
    Ewidencje::NumerEwidencji = 5;
    // The description differs on purpose from the table's "Hurtownia", so the result shows which
    // source was used. Its trailing blanks must disappear.
    Ewidencje::OpisEwidencji = QStringLiteral("Hurtownia stara  ");
    EXPECT_EQ(Ewidencje::PelenNumer(Value(5)), QStringLiteral("5 - Hurtownia stara"));

    // Unlike the short number, the full one does not depend on the switch. Register 3 is not the
    // working one, which is still 5, so its description comes from the table.
    Ewidencje::EwidencjeAktywne = false;
    EXPECT_EQ(Ewidencje::PelenNumer(Value()), QStringLiteral("<Wszystkie ewidencje>"));
    EXPECT_EQ(Ewidencje::PelenNumer(Value(3)), QStringLiteral("3 - Sklep"));
}

TEST_F(EwidencjeTest, ListBeginsWithTheAskedSpecialEntriesThenTheTableInNumberOrder)
{
    // Register 2 is added before 1, so the expected order can only come from sorting by number,
    // not from the order of insertion.
    firma.ewidencja(2, QStringLiteral("Magazyn"));
    firma.ewidencja(1, QStringLiteral("Główna"), true);

    const QList<Ewidencje::Wpis> obie = Ewidencje::OdczytajEwidencje(true, true);
    EXPECT_EQ(opisy(obie), QStringLiteral("<Brak ewidencji>|<Wszystkie ewidencje>|Główna|Magazyn"));
    // Stops the test here if the size is wrong, because the lines below index the list directly.
    ASSERT_EQ(obie.size(), 4);
    EXPECT_EQ(obie[0].numerEwidencji, Value(0));
    EXPECT_EQ(obie[0].pokazNumerEwidencji, Value(0));
    // The entry for all registers shows everything but works in none: its working number is 0 and
    // only its shown number is empty.
    EXPECT_EQ(obie[1].numerEwidencji, Value(0));
    EXPECT_TRUE(obie[1].pokazNumerEwidencji.isUndefined());
    EXPECT_FALSE(obie[1].domyslna);
    EXPECT_EQ(obie[2].numerEwidencji, Value(1));
    EXPECT_EQ(obie[2].pokazNumerEwidencji, Value(1));
    EXPECT_TRUE(obie[2].domyslna);
    EXPECT_FALSE(obie[3].domyslna);
    // The description as stored, blanks included.
    EXPECT_EQ(obie[3].opis, QStringLiteral("Magazyn").leftJustified(20));

    EXPECT_EQ(opisy(Ewidencje::OdczytajEwidencje(true, false)),
              QStringLiteral("<Brak ewidencji>|Główna|Magazyn"));
    // Without the entry for no register the one for all registers is left out too, so asking for
    // the second alone gives the same list as asking for neither.
    EXPECT_EQ(opisy(Ewidencje::OdczytajEwidencje()), QStringLiteral("Główna|Magazyn"));
    EXPECT_EQ(opisy(Ewidencje::OdczytajEwidencje(false, true)), QStringLiteral("Główna|Magazyn"));

    // With registers off the arguments and the table's rows no longer matter: each of the four
    // combinations gives the same single entry, which works in 0 and shows all.
    Ewidencje::EwidencjeAktywne = false;
    for (const auto &[brak, wszystkie] :
         {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
        const QList<Ewidencje::Wpis> jedna = Ewidencje::OdczytajEwidencje(brak, wszystkie);
        ASSERT_EQ(jedna.size(), 1);
        EXPECT_EQ(jedna[0].opis, QStringLiteral("<Brak ewidencji/Wszystkie ewidencje>"));
        EXPECT_EQ(jedna[0].numerEwidencji, Value(0));
        EXPECT_TRUE(jedna[0].pokazNumerEwidencji.isUndefined());
    }
}

TEST_F(EwidencjeTest, StoredTextsReachTheOperationsThroughTheClassObject)
{
    // Both spellings of the function name must reach the class object. The last case expects 2
    // because this test adds no registers, which leaves just the two special entries.
    const struct {
        const char *tekst;
        Value wynik;
    } przypadki[] = {
        {"EWIDENCJE():KrotkiNumer(7)", Value("007")},
        {"Ewidencje():PelenNumer(Ewidencje():WszystkieEwidencje())", Value("<Wszystkie ewidencje>")},
        {"EWIDENCJE():CzyZgadzaSieEwidencja(0, 3)", Value(false)},
        {"EWIDENCJE():EwidencjeAktywne", Value(true)},
        {"LEN(EWIDENCJE():OdczytajEwidencje(.T., .T.))", Value(2)},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.tekst);
        const EvalResult r = evaluateText(QString::fromUtf8(p.tekst));
        // The error is read only when the evaluation failed, and the test ends there, since a
        // failed result has no value to compare.
        ASSERT_TRUE(r.ok()) << r.error->toString().toStdString();
        EXPECT_EQ(r.value, p.wynik);
    }
    // An argument after a variable's name assigns it. The check below reads the C++ variable to
    // show that the text changed the shared state and not a copy.
    EXPECT_TRUE(evaluateText(QStringLiteral("EWIDENCJE():NumerEwidencji(4)")).ok());
    EXPECT_EQ(Ewidencje::NumerEwidencji, Value(4));
}
