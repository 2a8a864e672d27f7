/*
 * Calls the tax classes and rate functions by name through the function registry, the way
 * expressions reach them. Method calls pass the receiving object as the first argument and the
 * method's own arguments after it. The template test writes a file with one object and reads it
 * with another; the rate test needs the firm fixture for its ROK row.
 */
#include "basics/tax/PodatekDochodowy.h"
#include "basics/tax/RozliczenieKwartalne.h"
#include "basics/tax/StawkiRyczaltu.h"
#include "basics/tax/Szablony.h"

#include "basics/tax/tests/FirmaZRokiem.h"
#include "runtime/FunctionRegistry.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// A name that is not registered fails the test but does not stop it: an undefined value is
// returned and the caller goes on.
Value wywolaj(const QString &nazwa, const ValueList &argumenty = {})
{
    const std::optional<Value> v = FunctionRegistry::instance().call(nazwa, argumenty);
    EXPECT_TRUE(v.has_value()) << nazwa.toStdString();
    return v.value_or(Value());
}

} // namespace

TEST(RejestracjaKlas, TheClassFunctionsAnswerOneRegisteredClassObject)
{
    EXPECT_EQ(PODATEKDOCHODOWY(), PODATEKDOCHODOWY());
    EXPECT_EQ(wywolaj(QStringLiteral("PodatekDochodowy")), PODATEKDOCHODOWY());
    // Names are found regardless of letter case.
    EXPECT_EQ(wywolaj(QStringLiteral("rozliczeniekwartalne")), ROZLICZENIEKWARTALNE());
    EXPECT_EQ(wywolaj(QStringLiteral("Szablony")), SZABLONY());

    const Value p = PODATEKDOCHODOWY();
    const Value liniowy =
        wywolaj(QStringLiteral("PodatekDochodowy:obliczPodatekLiniowy"), {p, *Decimal::parse("12345.67")});
    EXPECT_EQ(liniowy.number(), *Decimal::parse("2345.68"));
    EXPECT_EQ(wywolaj(QStringLiteral("PodatekDochodowy:ulgaDlaKlasySredniej"), {p, 80000}).number(),
              *Decimal::parse("4576.47"));
    EXPECT_EQ(wywolaj(QStringLiteral("PodatekDochodowy:obliczKwoteZmniejszajacaPodatek"), {p, 2021}).number(),
              *Decimal::parse("525.12"));
    // This method is deliberately absent from the registry, so a call by that name finds nothing.
    EXPECT_FALSE(
        FunctionRegistry::instance().contains(QStringLiteral("PodatekDochodowy:obliczUlgePodatkowa")));

    const Value k = ROZLICZENIEKWARTALNE();
    EXPECT_EQ(wywolaj(QStringLiteral("RozliczenieKwartalne:Kwartal"), {k, 8}).number(), Decimal(3));
    EXPECT_EQ(wywolaj(QStringLiteral("RozliczenieKwartalne:KwartalSlownie"), {k, 11}).text(),
              QStringLiteral("czwarty"));
}

TEST(RejestracjaKlas, TemplatesThroughTheClassAndTheirMembersByName)
{
    QTemporaryDir katalog;
    // The slash is needed because the class appends the file name directly to the folder.
    const QString folder = katalog.path() + QLatin1Char('/');
    const Value s = wywolaj(QStringLiteral("Szablony:new"), {SZABLONY(), folder});
    ASSERT_TRUE(s.isObject());
    EXPECT_TRUE(s.object()->set(QStringLiteral("RPodpis"), QStringLiteral(" Główna księgowa ")));
    wywolaj(QStringLiteral("Szablony:save"), {s});
    // A second object starts with empty texts, so what it shows after load must come from the
    // file; the blanks around the text were dropped by save.
    const Value t = wywolaj(QStringLiteral("Szablony:new"), {SZABLONY(), folder});
    wywolaj(QStringLiteral("Szablony:load"), {t});
    EXPECT_EQ(t.object()->get(QStringLiteral("rpodpis")).text(), QStringLiteral("Główna księgowa"));
    EXPECT_EQ(t.object()->memberNames().size(), 7);
}

namespace {

class RejestracjaStawek : public ::testing::Test, public FirmaZRokiem {};

} // namespace

TEST_F(RejestracjaStawek, TheRateFunctionsByNameFillTheCallersArray)
{
    // Without this switch the firm keeps no lump-sum register and the rates come back as zeros.
    ustawRyczalt([] { return true; });
    rok(2024, {{QStringLiteral("STAWKAR1"), 17}, {QStringLiteral("STAWKAR6"), 3}});
    const Value stawki = Value::array();
    EXPECT_EQ(wywolaj(QStringLiteral("POBIERZSTAWKI"), {stawki}).number(), Decimal(2));
    ASSERT_EQ(stawki.size(), 9u);
    // Index 5 holds STAWKAR6, since the array counts from 0 and the fields from 1.
    EXPECT_EQ(stawki.items()[5].number(), Decimal(3));

    const Value puste = Value::array();
    // Slot 7 is list position 6, whose rate is 3; the empty array is filled on the way.
    EXPECT_EQ(wywolaj(QStringLiteral("STAWKARYCZALTUFORMATUJ"), {7, puste}).text(), QStringLiteral("3.0%"));
    EXPECT_EQ(puste.size(), 9u);
    EXPECT_EQ(wywolaj(QStringLiteral("STAWKARYCZALTUFORMATUJ"), {1}).text(), QStringLiteral("17.0%"));
    EXPECT_EQ(wywolaj(QStringLiteral("STAWKARYCZALTUBAZADOCOMBO"), {5}).number(), Decimal(10));
    EXPECT_EQ(wywolaj(QStringLiteral("STAWKARYCZALTUCOMBODOBAZA"), {10}).number(), Decimal(5));
    EXPECT_EQ(wywolaj(QStringLiteral("POBIERZSTRUKTURERYCZALTU")).size(), 18u);
}
