/*
 * Checks that rule classes can be called from expressions evaluated at run time. A class function
 * returns the class object, and a method call written after a colon is looked up in the
 * FunctionRegistry under the class and method name. The first test compares such calls with
 * expected values or with the direct C++ calls, the second checks the identity of the class
 * object, and the third registers small classes of its own to show which names and arguments reach
 * the registry.
 */
#include "basics/documents/KlasaRegul.h"
#include "basics/documents/FunkcjeKsiegowe.h"
#include "basics/documents/KontoKsiegowe.h"
#include "basics/documents/NumerDokumentu.h"
#include "basics/documents/Pole.h"
#include "basics/documents/tests/WierszKsiegowy.h"
#include "runtime/FunctionRegistry.h"
#include "runtime/expr/Expression.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

using dbf::Field;

// Evaluates the text and returns its value. A failed evaluation is reported with its message but
// does not stop the test, so the caller's own comparison still runs on whatever value is there.
Value wylicz(const char *tekst)
{
    const EvalResult r = evaluateText(QString::fromUtf8(tekst));
    EXPECT_TRUE(r.ok()) << tekst << ": " << (r.error ? r.error->message.toStdString() : std::string());
    return r.value;
}

// Stored texts reach the rule classes through their class functions, by
// names in any letter case.
TEST(KlasaRegul, MetodyPrzezNazwe)
{
    // One row serves all the calls below: register 1 with kind 4 makes the country check true,
    // while month 5 and day 7 give the booking date. The table has no year field, so the year is
    // the firm's 2024.
    test::WierszKsiegowy w(
        {Field::number(QStringLiteral("REJESTR"), 2), Field::number(QStringLiteral("TYP_FAKT"), 2),
         Field::number(QStringLiteral("KSIEGA"), 2), Field::number(QStringLiteral("MIES_KS"), 2),
         Field::number(QStringLiteral("DZIEN"), 2), Field::date(QStringLiteral("DATA")),
         Field::date(QStringLiteral("DATA_ZDAR"))},
        {{QStringLiteral("REJESTR"), 1},
         {QStringLiteral("TYP_FAKT"), 4},
         {QStringLiteral("KSIEGA"), 13},
         {QStringLiteral("MIES_KS"), 5},
         {QStringLiteral("DZIEN"), 7}});
    // The column number depends on this setting; with 2, column 13 is expected to come out as 12.
    w.firma().rodzajPKPiR = 2;
    EXPECT_EQ(wylicz("FUNKCJEKSIEGOWE():KluczDowoduWewnetrznego(3, 12)"), Value(" 3   12"));
    EXPECT_EQ(wylicz("FunkcjeKsiegowe():MiesiacKsiegowania()"), Value(5));
    EXPECT_EQ(wylicz("FUNKCJEKSIEGOWE():dataKsiegowania()"), Value(QDate(2024, 5, 7)));
    EXPECT_EQ(wylicz("FUNKCJEKSIEGOWE():kolumnaKsiazki(13)"), Value(12));
    EXPECT_EQ(wylicz("FUNKCJEKSIEGOWE():krajOpodatkowaniaPozaPolska()"), Value(true));
    EXPECT_TRUE(wylicz("FUNKCJEKSIEGOWE():dataSprzedazyDlaEwidencjiSprzedazyVAT()").isDate());
    EXPECT_EQ(wylicz("FUNKCJEKSIEGOWE():pelenNumerDowoduWewnetrznego(2024, 3, 12, .T.)"),
              Value("DW 12/03/2024"));
    // The expected value comes from the direct C++ call, so this checks the passage through the
    // registry and not the normalizing rule itself.
    EXPECT_EQ(wylicz("NUMERDOKUMENTU():normalizuj('fv 7/3')"), Value(NumerDokumentu::normalizuj("fv 7/3")));
    EXPECT_EQ(wylicz("POLE():REJESTR()"), Value(1));
    EXPECT_EQ(wylicz("POLE():REJESTR(3)"), Value(3));
    EXPECT_EQ(wylicz("KONTOKSIEGOWE():odpowiada(12, 1, -1)"), Value(true));
    EXPECT_EQ(wylicz("KONTOKSIEGOWE():odpowiada(12, 2)"), Value(false));
    EXPECT_FALSE(wylicz("FUNKCJEKSIEGOWE():dataOstatniejModyfikacji()").text().isEmpty());
    // The members of the other families answer through the same object.
    EXPECT_EQ(wylicz("FUNKCJEKSIEGOWE():warunekFP()"), Value(FunkcjeKsiegowe::warunekFP()));
    EXPECT_EQ(wylicz("FUNKCJEKSIEGOWE():terminPodatku('PIT-5', 2024, 3)"),
              Value(FunkcjeKsiegowe::terminPodatku(QStringLiteral("PIT-5"), 2024, 3)));
    // Just the lengths are compared, so the two calls need not return the same text.
    EXPECT_EQ(wylicz("FUNKCJEKSIEGOWE():newUID()").text().size(), FunkcjeKsiegowe::newUID().size());
}

TEST(KlasaRegul, JedenObiektKlasy)
{
    const Value a = FUNKCJEKSIEGOWE();
    ASSERT_TRUE(a.isObject());
    EXPECT_EQ(a.object()->className(), QStringLiteral("FunkcjeKsiegowe"));
    // Pointers are compared here: repeated calls, INIT and INITCLASS must all lead to one shared
    // object and not to equal copies.
    EXPECT_EQ(FUNKCJEKSIEGOWE().object(), a.object());
    EXPECT_EQ(wylicz("FUNKCJEKSIEGOWE():INIT()").object(), a.object());
    EXPECT_EQ(wylicz("FUNKCJEKSIEGOWE():INITCLASS()").object(), a.object());
    EXPECT_EQ(POLE().object()->className(), QStringLiteral("Pole"));
    EXPECT_EQ(KONTOKSIEGOWE().object()->className(), QStringLiteral("KontoKsiegowe"));
    // An unknown method makes the evaluation fail; it does not quietly give an empty value.
    EXPECT_FALSE(evaluateText(QStringLiteral("FUNKCJEKSIEGOWE():nieMaTakiej()")).ok());
}

// The names a class asks for, and no others; class variables keep what they
// are assigned; an instance's methods get the instance.
TEST(KlasaRegul, NazwyZmienneIMetodyInstancji)
{
    // Static, because the registered accessor refers to this variable and the registry is a shared
    // instance that outlives the test body. A plain local would leave that reference dangling.
    static int licznik = 0;
    // Registers a class with one variable and one method. The lambda given to zmienna converts the
    // assigned Value to int, and initClass is switched off so that the absence of that name can be
    // checked.
    const Value k = klasaRegul::obiekt(
        QStringLiteral("KlasaTestowa"),
        {{"licznik", klasaRegul::zmienna(licznik, [](const Value &v) { return int(v.number().toInt64()); })},
         {"ile", [](const ValueList &a) { return Value(int(a.size())); }}},
        klasaRegul::Nazwy{.klasa = true, .initClass = false});
    const FunctionRegistry &r = FunctionRegistry::instance();
    EXPECT_EQ(r.call(QStringLiteral("klasatestowa")), k);
    EXPECT_EQ(r.call(QStringLiteral("KlasaTestowa:INIT"), {k}), k);
    EXPECT_FALSE(r.contains(QStringLiteral("KlasaTestowa:INITCLASS")));
    // With an argument the accessor assigns and returns the new value; without one it just reads.
    // The check on licznik afterwards shows that the C++ variable itself was changed.
    EXPECT_EQ(wylicz("KLASATESTOWA():licznik(7)"), Value(7));
    EXPECT_EQ(wylicz("KLASATESTOWA():licznik()"), Value(7));
    EXPECT_EQ(licznik, 7);
    // The object travels as the first argument and is removed before the method runs. Of three
    // arguments the method counts two, and empty ones are counted as well.
    EXPECT_EQ(r.call(QStringLiteral("KlasaTestowa:ile"), {k, Value(), Value()}), Value(2));

    // This variant passes the receiving object to the method separately from the arguments, so the
    // result shows both: the object and a count of 1.
    const Value i = klasaRegul::obiektZInstancjami(QStringLiteral("InstancjeTestowe"),
                                                   {{"ja",
                                                     [](const Value &o, const ValueList &a) {
                                                         return Value::array({o, Value(int(a.size()))});
                                                     }}},
                                                   klasaRegul::Nazwy{.init = false, .initClass = false});
    // A separate object with the same class name, so the check can tell whether the method
    // received this instance or the shared class object.
    const Value instancja(std::make_shared<DynamicObject>(QStringLiteral("InstancjeTestowe")));
    const Value ja = r.call(QStringLiteral("InstancjeTestowe:ja"), {instancja, Value(1)}).value_or(Value());
    ASSERT_EQ(ja.size(), 2u);
    EXPECT_EQ(ja.items()[0], instancja);
    EXPECT_EQ(ja.items()[1], Value(1));
    // Nazwy does not request the class function by default, and init is switched off here, so
    // neither name may appear although the method itself is registered.
    EXPECT_FALSE(r.contains(QStringLiteral("InstancjeTestowe")));
    EXPECT_FALSE(r.contains(QStringLiteral("InstancjeTestowe:INIT")));
    // Registering the same class name again returns the first object, even with an empty list of
    // methods.
    EXPECT_EQ(klasaRegul::obiektZInstancjami(QStringLiteral("InstancjeTestowe"), {}, {}), i);
}

} // namespace
} // namespace kl
