/*
 * Checks the built-in functions from the outside: each case is an expression text run through
 * evaluateText, so parsing, binding and evaluation take part as well. Most tests are tables of
 * texts with expected values passed to expectAll, and the last one looks at the error codes and
 * messages. Adding a case usually means adding one row.
 */
#include "runtime/FunctionRegistry.h"
#include "runtime/expr/Expression.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Expected fractions are built from text, so they are exact decimals and do not pass through
// binary floating point.
Decimal dec(const char *text)
{
    return Decimal::parse(std::string_view(text)).value();
}

// One row: the expression as UTF-8 source text and the value it must give.
struct Case {
    const char *text;
    Value expected;
};

// A failed evaluation ends the table at that row, since ASSERT returns from this function; a wrong
// value is only recorded and the remaining rows still run.
void expectAll(const std::vector<Case> &cases)
{
    for (const Case &c : cases) {
        const EvalResult r = evaluateText(QString::fromUtf8(c.text));
        ASSERT_TRUE(r.ok()) << c.text << ": " << r.error->toString().toStdString();
        // The kind is compared separately, so that a result of the wrong kind shows up as such in
        // the report.
        EXPECT_EQ(r.value.kind(), c.expected.kind()) << c.text;
        EXPECT_EQ(r.value, c.expected) << c.text << " gave '" << r.value.toDisplay().toStdString() << "'";
    }
}

} // namespace

// Some names are deliberately in small or mixed letters: the lookup must not depend on case.
TEST(ExprFunctions, AreRegisteredByName)
{
    for (const char *name :
         {"UPPER", "lower", "AllTrim", "STRTRAN", "STR", "STRTRIM", "CTOD", "DOW", "ROUND", "MOD", "EMPTY",
          "NVL", "VALTYPE", "CHR", "ASC", "STARTSWITH", "ENDSWITH", "FILL", "BEZPOLSKICHZNAKOW"})
        EXPECT_TRUE(FunctionRegistry::instance().contains(QLatin1String(name))) << name;
}

// The UPPER row for 'straße' expects 6, where full Unicode mapping with "SS" would give 7.
// CHR(321) wraps around to 321 - 256 = 65, the letter A, and ASC of an empty text is 0 instead of
// an error.
TEST(ExprFunctions, CaseAndPolishLetters)
{
    expectAll({
        {"UPPER('zażółć gęślą jaźń')", Value("ZAŻÓŁĆ GĘŚLĄ JAŹŃ")},
        {"LOWER('ĄĆĘŁŃÓŚŹŻ Abc')", Value("ąćęłńóśźż abc")},
        {"LEN(UPPER('straße'))", Value(6)}, // one character for one, so keys keep their width
        {"BEZPOLSKICHZNAKOW('Łódź, Żółć i Ęą')", Value("Lodz, Zolc i Ea")},
        {"CHR(165) + CHR(157)", Value("ąŁ")}, // code page 852
        {"ASC('ą')", Value(165)},
        {"ASC('A')", Value(65)},
        {"ASC('')", Value(0)},
        {"CHR(321)", Value("A")},
    });
}

// Many rows sit on the edges: starts of 0, below 0 and past the end, negative lengths, and lengths
// beyond the text. AT and RAT look for the same letter in 'abcb' and must find the second and the
// fourth place. The last row shows that ENDSWITH does not ignore a trailing blank.
TEST(ExprFunctions, TrimmingAndCutting)
{
    expectAll({
        {"TRIM('ab  ')", Value("ab")},
        {"RTRIM('  ab  ')", Value("  ab")},
        {"LTRIM('  ab ')", Value("ab ")},
        {"ALLTRIM('  a b  ')", Value("a b")},
        {"SUBSTR('abcdef', 2, 3)", Value("bcd")},
        {"SUBSTR('abcdef', 4)", Value("def")},
        {"SUBSTR('abcdef', -2)", Value("ef")},
        {"SUBSTR('abc', 5)", Value("")},
        {"SUBSTR('abc', 0, 2)", Value("ab")},
        {"SUBSTR('abc', 2, -1)", Value("")},
        {"LEFT('abc', 2)", Value("ab")},
        {"LEFT('abc', 5)", Value("abc")},
        {"LEFT('abc', -1)", Value("")},
        {"RIGHT('abc', 2)", Value("bc")},
        {"LEN('zażółć')", Value(6)},
        {"LEN({1, 2, 3})", Value(3)},
        {"AT('b', 'abcb')", Value(2)},
        {"AT('x', 'abc')", Value(0)},
        {"AT('', 'abc')", Value(0)},
        {"RAT('b', 'abcb')", Value(4)},
        {"STARTSWITH('FA/2024', 'FA')", Value(true)},
        {"STARTSWITH('FA', 'FAK')", Value(false)},
        {"ENDSWITH('plik.xml', '.xml')", Value(true)},
        {"ENDSWITH('plik.xml ', '.xml')", Value(false)},
    });
}

// PADL cuts an overlong text to its first characters, just as PADR does, although it fills on the
// left. The STRTRAN row with 'aa' would never finish if replaced text were searched again. STUFF
// at position 10 of a three-letter text appends.
TEST(ExprFunctions, PaddingAndBuilding)
{
    expectAll({
        {"PADR('ab', 4)", Value("ab  ")},
        {"PADR('abcdef', 3)", Value("abc")},
        {"PADL('ab', 4, '*')", Value("**ab")},
        {"PADL('abcdef', 3)", Value("abc")},
        {"PADC('ab', 5)", Value(" ab  ")},
        {"PADR(12.5, 6)", Value("12.5  ")},
        {"PADL(7, 3, '0')", Value("007")},
        {"PADR(STOD('20240305'), 11)", Value("05.03.2024 ")},
        {"PADR('ab', 0)", Value("")},
        {"FILL('ab', 4)", Value("ab  ")},
        {"FILL('abcdef', 3)", Value("abc")},
        {"SPACE(3)", Value("   ")},
        {"SPACE(-1)", Value("")},
        {"REPLICATE('ab', 3)", Value("ababab")},
        {"REPLICATE('ab', 0)", Value("")},
        {"STRTRAN('a-b-c', '-', '+')", Value("a+b+c")},
        {"STRTRAN('a-b-c', '-')", Value("abc")},
        {"STRTRAN('a-b-c-d', '-', '+', 2)", Value("a-b+c+d")},
        {"STRTRAN('a-b-c-d', '-', '+', 1, 2)", Value("a+b+c-d")},
        {"STRTRAN('aaa', 'a', 'aa')", Value("aaaaaa")},
        {"STRTRAN('abc', '', 'x')", Value("abc")},
        {"STUFF('abcdef', 2, 3, 'XY')", Value("aXYef")},
        {"STUFF('abc', 2, 0, '-')", Value("a-bc")},
        {"STUFF('abc', 10, 1, 'Z')", Value("abcZ")},
    });
}

// STR rounds half away from zero and then fills on the left: 12.345 becomes "12.35", five
// characters in a width of 8. A number too wide for its field turns into asterisks. Dates that do
// not exist, such as 30 February, come out as the empty date, which DTOC shows as blanks between
// the dots.
TEST(ExprFunctions, Conversions)
{
    expectAll({
        {"STR(12.345, 8, 2)", Value("   12.35")},
        {"STR(-2.5, 3)", Value(" -3")},
        {"STR(123456, 4)", Value("****")},
        {"STR(42)", Value("        42")},
        {"STRTRIM(7, , 2)", Value("7.00")},
        {"STRTRIM(2023)", Value("2023")},
        {"STRTRIM('  a ')", Value("a")},
        {"STRZERO(5, 3)", Value("005")},
        {"VAL('12.5x') + 1", Value(dec("13.5"))},
        {"VAL('x')", Value(0)},
        {"DTOS(CTOD('05.03.2024'))", Value("20240305")},
        {"DTOS(CTOD(''))", Value("        ")},
        {"DTOC(STOD('20240305'))", Value("05.03.2024")},
        {"DTOC(STOD('20240230'))", Value("  .  .    ")},
        {"STOD('')", Value(QDate())},
        {"CTOD('31.02.2024')", Value(QDate())},
    });
}

TEST(ExprFunctions, DatesAndNumbers)
{
    expectAll({
        {"YEAR(STOD('20240305'))", Value(2024)},
        {"MONTH(STOD('20240305'))", Value(3)},
        {"DAY(STOD('20240305'))", Value(5)},
        {"DOW(STOD('20240303'))", Value(1)}, // Sunday
        {"DOW(STOD('20240309'))", Value(7)}, // Saturday
        {"YEAR(CTOD('')) + DOW(CTOD(''))", Value(0)},
        {"VALTYPE(DATE()) + IIF(EMPTY(DATE()), 'pusta', '')", Value("D")},
        {"ROUND(2.5, 0)", Value(3)},
        {"ROUND(-2.5, 0)", Value(-3)},
        {"ROUND(1.005, 2)", Value(dec("1.01"))},
        {"ROUND(-1.004, 2)", Value(dec("-1"))},
        {"ROUND(1234.5, -2)", Value(1200)},
        {"ROUND(-1250, -2)", Value(-1300)},
        {"STRTRIM(ROUND(1.2, 2))", Value("1.20")}, // the result carries the decimals asked for
        {"INT(-3.7)", Value(-3)},
        {"INT(3.7)", Value(3)},
        {"ABS(-2.5)", Value(dec("2.5"))},
        {"MAX(1, 2.5)", Value(dec("2.5"))},
        {"MIN(-1, 2)", Value(-1)},
        {"MIN(STOD('20240101'), STOD('20230101'))", Value(QDate(2023, 1, 1))},
        {"MAX(CTOD(''), STOD('20230101'))", Value(QDate(2023, 1, 1))},
        {"MOD(7, 3)", Value(1)},
        {"MOD(-1, 3)", Value(2)}, // the sign of the divisor, unlike %
        {"MOD(1, -3)", Value(-2)},
        {"MOD(5.5, 2)", Value(dec("1.5"))},
    });
}

// Separates a value from what it holds: {} is empty but {NIL} is not, and a block is not empty
// even if it returns NIL. NVL keeps 0, since only NIL is replaced.
TEST(ExprFunctions, EmptinessAndKinds)
{
    expectAll({
        {"EMPTY('  ')", Value(true)},
        {"EMPTY(CHR(9) + CHR(13) + CHR(10))", Value(true)},
        {"EMPTY(' a')", Value(false)},
        {"EMPTY(0.00)", Value(true)},
        {"EMPTY(-0.01)", Value(false)},
        {"EMPTY(.F.)", Value(true)},
        {"EMPTY(CTOD(''))", Value(true)},
        {"EMPTY(NIL)", Value(true)},
        {"EMPTY({})", Value(true)},
        {"EMPTY({NIL})", Value(false)},
        {"EMPTY({|| NIL})", Value(false)},
        {"NVL(NIL, 5)", Value(5)},
        {"NVL(0, 5)", Value(0)},
        {"VALTYPE('a') + VALTYPE(1) + VALTYPE(.T.) + VALTYPE(STOD('')) + VALTYPE(NIL) + VALTYPE({})",
         Value("CNLDUA")},
        {"EVAL({|a, b| a - b}, 10, 4)", Value(6)},
    });
}

// Two groups: arguments of a wrong kind, and results that would be too long.
TEST(ExprFunctions, WrongArgumentsAreErrorsNamingTheFunction)
{
    // FILL(1, 2) belongs here because FILL takes no numbers, unlike PADR; MAX(1, STOD('')) fails
    // because it mixes a number with a date.
    for (const char *text :
         {"UPPER(1)", "LEN(5)", "DTOS('x')", "YEAR(1)", "ROUND('a', 1)", "MAX(1, STOD(''))", "EVAL(1)",
          "VAL(5)", "PADR(.T., 3)", "SUBSTR('a', 'b')", "CHR('a')", "FILL(1, 2)"}) {
        const EvalResult r = evaluateText(QString::fromUtf8(text));
        ASSERT_FALSE(r.ok()) << text;
        EXPECT_EQ(r.error->code, ExprError::Code::Argument) << text;
        // The part before the first parenthesis is the function name, and the message must start
        // with it and a colon: "UPPER:" for UPPER(1).
        const QString name = QString::fromUtf8(text).section(QLatin1Char('('), 0, 0);
        EXPECT_TRUE(r.error->message.startsWith(name + QLatin1Char(':'))) << r.error->message.toStdString();
    }
    // Each row asks for more than a million characters: 3 * 400000 = 1200000 for REPLICATE, and
    // 1000 * 1001 = 1001000 for STRTRAN, whose own arguments are still short enough.
    for (const char *text : {"SPACE(1000001)", "PADR('a', 2000000)", "REPLICATE('abc', 400000)",
                             "STRTRAN(REPLICATE('a', 1000), 'a', REPLICATE('b', 1001))"}) {
        const EvalResult r = evaluateText(QString::fromUtf8(text));
        // value_or keeps an evaluation that unexpectedly succeeds from reading an absent error.
        EXPECT_EQ(r.error.value_or(ExprError{}).code, ExprError::Code::TextTooLong) << text;
    }
}
