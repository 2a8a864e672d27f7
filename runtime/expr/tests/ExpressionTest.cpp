/*
 * Runs expression texts through compiling, binding and evaluation against a small in-memory
 * record, and checks values, error codes, positions and limits. The fixture owns the record; its
 * helpers evaluate a text against it and hand back either the value or the error, so that
 * table-driven tests need only list texts and expected results. Tests that add functions to the
 * shared registry take them out again before they end, since the registry outlives the fixture.
 * The later tests compile by hand, to look at field binding, at blocks that are kept and called
 * afterwards, and at blocks that change an object's members.
 */
#include "runtime/expr/Expression.h"
#include "runtime/FunctionRegistry.h"
#include "runtime/expr/Literal.h"

#include <QHash>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Parses the text directly, so an expected value such as 150.25 never passes through a binary
// floating-point number.
Decimal dec(const char *text)
{
    return Decimal::parse(std::string_view(text)).value();
}

// One record of a table FAKTURY, as a work area would show it, counting how
// it is asked.
class Record : public ExprContext {
public:
    // The position in this vector is the index that fieldIndex gives out, and
    // BindingResolvesFieldsOnce changes entry 1, so the order matters. The name is 9 characters
    // with its trailing blank; two tests count on that blank standing before the date.
    std::vector<std::pair<QString, Value>> fields{
        {QStringLiteral("NAZWA"), Value("Żółć sp. ")},
        {QStringLiteral("DATA"), Value(QDate(2024, 3, 5))},
        {QStringLiteral("KWOTA"), Value(dec("150.25"))},
    };
    QHash<QString, Value> variables{{QStringLiteral("ROK"), Value(2024)}};
    int recno = 7;
    // Mutable because the context's methods are const. The counters let a test tell a field that
    // was looked up again from one that was only read again.
    mutable int indexLookups = 0;
    mutable int valueReads = 0;

    // The comparison is exact, so "kwota" finds KWOTA only because the name arrives in upper case.
    // An empty alias means the record itself; another alias than FAKTURY gives -1 before the names
    // are tried, which is how INNA->NAZWA becomes an unknown name.
    int fieldIndex(const QString &alias, const QString &name) const override
    {
        ++indexLookups;
        if (!alias.isEmpty() && alias != QLatin1String("FAKTURY"))
            return -1;
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].first == name)
                return int(i);
        return -1;
    }
    // Takes only an index that fieldIndex returned: there is no range check, and -1 would turn
    // into a huge unsigned position.
    Value fieldValue(int index) const override
    {
        ++valueReads;
        return fields[size_t(index)].second;
    }
    // No value at all means that the variable does not exist, which differs from a variable that
    // holds NIL.
    std::optional<Value> variable(const QString &name) const override
    {
        auto it = variables.constFind(name);
        return it == variables.constEnd() ? std::nullopt : std::optional<Value>(*it);
    }
    // RECNO is the one function this context knows, so callFunction can ignore the index it is
    // given.
    int functionIndex(const QString &name) const override { return name == QLatin1String("RECNO") ? 0 : -1; }
    Value callFunction(int, const ValueList &) const override { return Value(recno); }
};

struct Case {
    const char *text;
    Value expected;
};

// GoogleTest builds a new fixture object for each test, so the counters start at zero and a
// changed field does not reach the next test.
class ExpressionTest : public ::testing::Test {
protected:
    Record record;

    // Compares the kind as well as the value, so a result of the wrong type shows up as such. The
    // expectations do not stop the loop: one run reports each failing text.
    void expectAll(const std::vector<Case> &cases)
    {
        for (const Case &c : cases) {
            const Value v = eval(QString::fromUtf8(c.text));
            EXPECT_EQ(v.kind(), c.expected.kind()) << c.text;
            EXPECT_EQ(v, c.expected) << c.text << " gave " << v.toDisplay().toStdString();
        }
    }

    // Uses EXPECT because an ASSERT cannot return from a function that has a result. After a
    // failure the caller still gets r.value, and its own comparison is likely to fail too.
    Value eval(const QString &text)
    {
        EvalResult r = evaluateText(text, record);
        EXPECT_TRUE(r.ok()) << text.toStdString() << ": "
                            << (r.error ? r.error->toString().toStdString() : "");
        return r.value;
    }
    // A text that unexpectedly succeeds has no error to unwrap; the default one keeps the test
    // running after the failure is recorded.
    ExprError error(const QString &text)
    {
        EvalResult r = evaluateText(text, record);
        EXPECT_FALSE(r.ok()) << text.toStdString();
        return r.error.value_or(ExprError{});
    }
};

} // namespace

TEST_F(ExpressionTest, OperatorsOnNumbersTextsAndDates)
{
    // Division stops after 18 decimals, so 1 / 3 * 3 gives 0.999999999999999999 and not 1. Powers
    // group from the left: 2 ^ 3 ^ 2 is 8 ^ 2 = 64, where grouping from the right would give 512.
    // The remainder takes the sign of the left operand, an empty date stays empty when days are
    // added, and a comma list gives its last value.
    const std::vector<Case> cases = {
        {"1 + 2 * 3", Value(7)},
        {"(1 + 2) * 3", Value(9)},
        {"10 / 4", Value(dec("2.5"))},
        {"1 / 3", Value(dec("0.333333333333333333"))},
        {"1 / 3 * 3", Value(dec("0.999999999999999999"))},
        {"0.1 + 0.2 = 0.3", Value(true)},
        {"2 ^ 10", Value(1024)},
        {"2 ** -2", Value(dec("0.25"))},
        {"-2 ^ 2", Value(4)}, // the sign binds tighter, as in xBase
        {"2 ^ 3 ^ 2", Value(64)},
        {"7 % 3", Value(1)},
        {"-7 % 3", Value(-1)},
        {"- (3 - 5)", Value(2)},
        {"'abc' + [def] + \"g\"", Value("abcdefg")},
        {"'ab  ' - 'cd'", Value("abcd  ")}, // trailing blanks move to the end
        {"STOD('20240131') + 1", Value(QDate(2024, 2, 1))},
        {"1 + STOD('20240131')", Value(QDate(2024, 2, 1))},
        {"STOD('20240301') - 1", Value(QDate(2024, 2, 29))},
        {"STOD('20240301') - STOD('20240201')", Value(29)},
        {"CTOD('') + 5", Value(QDate())},
        {"1, 2, 3", Value(3)},
    };
    expectAll(cases);
}

TEST_F(ExpressionTest, ComparisonsAndLogic)
{
    // != and <> are the opposite of =, so they ignore trailing blanks too, while == counts them.
    // An empty date sorts before a real one, and an empty text is not contained in another. NIL
    // may be compared with a number and is just unequal; a number against a text is an error, as
    // the error table below shows.
    const std::vector<Case> cases = {
        {"'abc' = 'abc   '", Value(true)}, // trailing blanks of both do not count
        {"'abc  ' = 'abc'", Value(true)},
        {"'abc' == 'abc   '", Value(false)},
        {"'ab' = 'abc'", Value(false)},
        {"'abc' != 'abd'", Value(true)},
        {"'abc' <> 'abc '", Value(false)},
        {"'abc' # 'abc'", Value(false)},
        {"'ab' < 'abc'", Value(true)},
        {"'Z' < 'a'", Value(true)}, // by code point
        {"'ą' > 'z'", Value(true)},
        {"'b ' <= 'b'", Value(true)},
        {"2 >= 2.00", Value(true)},
        {"STOD('20240101') < STOD('20240102')", Value(true)},
        {"CTOD('') < STOD('19000101')", Value(true)},
        {"STOD('20240101') = CTOD('01.01.2024')", Value(true)},
        {".F. < .T.", Value(true)},
        {"NIL == NIL", Value(true)},
        {"1 = NIL", Value(false)},
        {"'bc' $ 'abcd'", Value(true)},
        {"'' $ 'abc'", Value(false)},
        {".T. .AND. !.F.", Value(true)},
        {".y. .or. .n.", Value(true)},
        {".NOT. .T.", Value(false)},
        {"!1 = 2", Value(true)}, // .NOT. is below the comparisons
        {"1 < 2 .AND. 'a' $ 'abc' .OR. .F.", Value(true)},
    };
    expectAll(cases);
}

TEST_F(ExpressionTest, FieldsVariablesAndContextFunctions)
{
    // The trailing blank of NAZWA survives UPPER and so stands before the date. IIF without its
    // third argument gives NIL when the condition is false. Array positions start at 1, and [2, 1]
    // means the same as [2][1]: the second row {3, 4}, then its first item, 3.
    const std::vector<Case> cases = {
        {"UPPER(NAZWA) + DTOS(DATA)", Value("ŻÓŁĆ SP. 20240305")},
        {"kwota * 2", Value(dec("300.50"))}, // names in any case
        {"FAKTURY->KWOTA - 0.25", Value(150)},
        {"field->Kwota", Value(dec("150.25"))},
        {"MEMVAR->ROK + 1", Value(2025)},
        {"M->rok", Value(2024)},
        {"ROK", Value(2024)}, // no such field: the variable
        {"RECNO()", Value(7)},
        {"IIF(KWOTA > 100, 'duża', 'mała')", Value("duża")},
        {"IF(.F., 1, 2)", Value(2)},
        {"IIF(.F., 1)", Value()},
        {"{1, 'a', .T.}[2]", Value("a")},
        {"{{1, 2}, {3, 4}}[2, 1]", Value(3)},
        {"{{1, 2}, {3, 4}}[1][2]", Value(2)},
    };
    expectAll(cases);
}

TEST_F(ExpressionTest, BlocksTakeArgumentsAndSeeEnclosingParameters)
{
    // A parameter without an argument is NIL, and so is the result of an empty block. With n = 4
    // the assignment makes n 5 and the list ends with 5 * 2 = 10. In the EVAL of an EVAL, the
    // inner block is called after the outer one has returned and must still see a = 6, giving 6 *
    // 7 = 42.
    const std::vector<Case> cases = {
        {"EVAL({|a, b| a + b}, 2, 3)", Value(5)},
        {"EVAL({|a| a == NIL})", Value(true)},
        {"EVAL({|| })", Value()},
        {"EVAL({|n| n := n + 1, n * 2}, 4)", Value(10)},
        {"EVAL(EVAL({|a| {|b| a * b}}, 6), 7)", Value(42)},
        {"EVAL({|a| EVAL({|| a := 10}), a}, 1)", Value(10)}, // the inner block shares a
        {"EVAL({|x| x + KWOTA}, 0.75)", Value(151)},
        {"VALTYPE({|x| x})", Value("B")},
    };
    expectAll(cases);

    // Parameter names match in any case: "Y" serves the y of the text. With 5 and 1, x becomes 10
    // and the last expression gives 10 + 1 = 11.
    CompileResult c =
        Expression::compile(QStringLiteral("x := x * 2, x + y"), {QStringLiteral("x"), QStringLiteral("Y")});
    ASSERT_TRUE(c.ok());
    // Names taken by parameters must not be listed as fields, or binding would look for them in
    // the record.
    EXPECT_TRUE(c.expression.fields().empty());
    EvalResult r = c.expression.evaluate(record, {Value(5), Value(1)});
    EXPECT_EQ(r.value, Value(11));
}

TEST_F(ExpressionTest, ShortCircuitSkipsTheOtherSide)
{
    int calls = 0;
    // The function holds a reference to the local counter, so it has to leave the registry before
    // this test returns; a later call would write to a dead variable.
    FunctionRegistry::instance().add(QStringLiteral("LICZNIK"), [&calls](const ValueList &) {
        ++calls;
        return Value(true);
    });
    struct Run {
        const char *text;
        Value expected;
        // How often LICZNIK must run. The value alone would not show a needless call: .T. .OR.
        // LICZNIK() is true whether or not the right side is evaluated.
        int calls;
    } runs[] = {
        {".F. .AND. LICZNIK()", Value(false), 0}, {".T. .OR. LICZNIK()", Value(true), 0},
        {".T. .AND. LICZNIK()", Value(true), 1},  {"IIF(.T., 1, LICZNIK())", Value(1), 0},
        {"IIF(.F., LICZNIK(), 2)", Value(2), 0},  {"IIF(.F., 1, LICZNIK())", Value(true), 1},
    };
    for (const Run &run : runs) {
        // Each row expects its own count, so calls of the previous row must not add up.
        calls = 0;
        EXPECT_EQ(eval(QString::fromUtf8(run.text)), run.expected) << run.text;
        EXPECT_EQ(calls, run.calls) << run.text;
    }
    FunctionRegistry::instance().remove(QStringLiteral("LICZNIK"));
}

TEST_F(ExpressionTest, ErrorsAreReportedWithCodeAndPosition)
{
    using C = ExprError::Code;
    struct Bad {
        QString text;
        C code;
        // Zero-based position in the text. Operators report their own place ('a' + 1 gives 4),
        // function calls the start of their name, and a text that ends too early its length, as "1
        // +" gives 3. The value -2 means that the position is not checked.
        int position;
    } cases[] = {
        {QStringLiteral("1 +"), C::Syntax, 3},
        {QStringLiteral("(1 + 2"), C::Syntax, 6},
        {QStringLiteral("1 + * 2"), C::Syntax, 4},
        {QStringLiteral("'abc"), C::Syntax, 0},
        {QStringLiteral("1 .XOR. 2"), C::Syntax, 2},
        {QStringLiteral("SUBSTR('a',"), C::Syntax, 11},
        {QStringLiteral("{|a, a| a}"), C::Syntax, 5},
        {QStringLiteral(""), C::Syntax, 0},
        {QStringLiteral("NIEMA(1)"), C::UnknownFunction, 0},
        {QStringLiteral("IIF(.F., NIEMA(), 1)"), C::UnknownFunction, 9}, // found when bound, not when taken
        {QStringLiteral("&cMakro"), C::Macro, 0},
        {QStringLiteral("1 + &(x)"), C::Macro, 4},
        {QStringLiteral("NAZWA := 'x'"), C::Assignment, 0},
        {QStringLiteral("FAKTURY->NAZWA := 'x'"), C::Assignment, 0},
        {QStringLiteral("MEMVAR->ROK := 1"), C::Assignment, 0},
        {QStringLiteral("{|a| NAZWA := a}"), C::Assignment, 5},
        {QStringLiteral("UPPER('a') := 1"), C::Assignment, 0},
        {QStringLiteral("1 / 0"), C::DivisionByZero, 2},
        {QStringLiteral("5 % (1 - 1)"), C::DivisionByZero, 2},
        {QStringLiteral("MOD(5, 0)"), C::DivisionByZero, 0},
        {QStringLiteral("0 ^ -1"), C::DivisionByZero, 2},
        {QStringLiteral("'a' + 1"), C::Argument, 4},
        {QStringLiteral("1 = 'a'"), C::Argument, 2},
        {QStringLiteral("1 .AND. .T."), C::Argument, 0},
        {QStringLiteral("IIF(1, 2, 3)"), C::Argument, 0},
        {QStringLiteral("SUBSTR(1, 2)"), C::Argument, 0},
        {QStringLiteral("2 ^ 0.5"), C::Argument, 2},
        {QStringLiteral("-'a'"), C::Argument, 0},
        {QStringLiteral("NIEZNANA"), C::UnknownName, 0},
        {QStringLiteral("FAKTURY->NIEMA"), C::UnknownName, 0},
        {QStringLiteral("INNA->NAZWA"), C::UnknownName, 0},
        {QStringLiteral("{1, 2}[3]"), C::Bound, 6},
        {QStringLiteral("{1, 2}[0]"), C::Bound, 6},
        {QStringLiteral("REPLICATE('x', 2000000)"), C::TextTooLong, 0},
        {QStringLiteral("99999999999999999999999999999999999999 * 10"), C::Overflow, 39},
        {QStringLiteral("(").repeated(150) + QStringLiteral("1") + QStringLiteral(")").repeated(150),
         C::TooDeep, -2},
        {QStringLiteral("1") + QStringLiteral("+1").repeated(500), C::TooDeep, -2},
    };
    for (const Bad &b : cases) {
        const ExprError e = error(b.text);
        EXPECT_EQ(e.code, b.code) << b.text.left(40).toStdString() << ": " << e.toString().toStdString();
        // The nested and the very long row fail at a depth limit; the test asks only for the code
        // there, not for the character where the limit was met.
        if (b.position != -2) {
            EXPECT_EQ(e.position, b.position) << b.text.left(40).toStdString();
        }
        EXPECT_FALSE(e.message.isEmpty());
    }
    // The message names what went wrong and where.
    EXPECT_EQ(error(QStringLiteral("NIEMA(1)")).toString(),
              QStringLiteral("Nieznana funkcja NIEMA (znak 1)"));
}

TEST_F(ExpressionTest, RunawayTextsAreStopped)
{
    auto &registry = FunctionRegistry::instance();
    // A registered loop and a registered self-call, as a stored text could
    // combine them.
    registry.add(QStringLiteral("POWTARZAJ"), [](const ValueList &a) {
        // Starts as NIL, which is the result for a count of zero; otherwise the value of the last
        // round is returned.
        Value last;
        for (qint64 i = 0; i < a[0].number().toInt64(); ++i)
            last = a[1].eval();
        return last;
    });
    // Hands the block to itself. With a block that calls SAMWSOBIE(b), each call opens another
    // before it returns, so the nesting grows without end unless a depth limit stops it.
    registry.add(QStringLiteral("SAMWSOBIE"), [](const ValueList &a) { return a[0].eval({a[0]}); });

    // The loop runs in native code, so it can be stopped only if the steps of each block call are
    // charged to the evaluation that started it.
    EXPECT_EQ(error(QStringLiteral("POWTARZAJ(100000000, {|| 1})")).code, ExprError::Code::StepBudget);
    // Long texts cost steps too, so repeating a big one ends the budget.
    EXPECT_EQ(error(QStringLiteral("POWTARZAJ(100000, {|| REPLICATE('x', 900000)})")).code,
              ExprError::Code::StepBudget);
    // Endless nesting has to be reported as depth and not as used-up steps, before the native
    // stack runs out.
    EXPECT_EQ(error(QStringLiteral("SAMWSOBIE({|b| SAMWSOBIE(b)})")).code, ExprError::Code::TooDeep);
    // The same loop within the budget is fine, and a smaller budget is honoured.
    EXPECT_EQ(eval(QStringLiteral("POWTARZAJ(1000, {|| 1})")), Value(1));
    // The text that has just passed with the default limits is evaluated with 500 steps. A
    // thousand rounds cannot fit, even at one step per round.
    CompileResult c = Expression::compile(QStringLiteral("POWTARZAJ(1000, {|| 1})"));
    ExprLimits small;
    small.maxSteps = 500;
    EXPECT_EQ(c.expression.evaluate(record, {}, small).error.value_or(ExprError{}).code,
              ExprError::Code::StepBudget);

    // The registry is shared by the whole test program, so names left in it would be known to
    // later tests as well.
    registry.remove(QStringLiteral("POWTARZAJ"));
    registry.remove(QStringLiteral("SAMWSOBIE"));
}

TEST_F(ExpressionTest, BindingResolvesFieldsOnce)
{
    CompileResult c = Expression::compile(QStringLiteral("UPPER(NAZWA) + DTOS(DATA) + UPPER(NAZWA)"));
    ASSERT_TRUE(c.ok());
    Expression key = c.expression;
    // NAZWA stands twice in the text but is listed once; the list follows the order of first use.
    EXPECT_EQ(key.fields(), (std::vector<FieldRef>{{QString(), QStringLiteral("NAZWA")},
                                                   {QString(), QStringLiteral("DATA")}}));
    // bind returns an error or nothing, so false means success. One lookup for each distinct field
    // makes two.
    ASSERT_FALSE(key.bind(record));
    EXPECT_EQ(record.indexLookups, 2);
    for (int day = 1; day <= 100; ++day) {
        record.fields[1].second = Value(QDate(2024, 1, 1).addDays(day));
        // The name takes characters 0 to 8 of the key, so the 8 digits of the date start at 9. The
        // date changes each round, which proves that binding keeps the position of a field and not
        // its value.
        EXPECT_EQ(key.evaluate(record).value.text().mid(9, 8),
                  QDate(2024, 1, 1).addDays(day).toString(u"yyyyMMdd"));
    }
    // No lookup was added in 100 evaluations. Values are read for each use: NAZWA twice and DATA
    // once make 3 reads, times 100 gives 300.
    EXPECT_EQ(record.indexLookups, 2);
    EXPECT_EQ(record.valueReads, 300);

    // An unbound expression resolves again for each evaluation.
    Expression loose = Expression::compile(QStringLiteral("KWOTA")).expression;
    // Two evaluations with one field each add 2 lookups to the 2 from before, hence 4.
    loose.evaluate(record);
    loose.evaluate(record);
    EXPECT_EQ(record.indexLookups, 4);

    Expression wrongAlias = Expression::compile(QStringLiteral("INNA->NAZWA")).expression;
    auto bindError = wrongAlias.bind(record);
    ASSERT_TRUE(bindError);
    EXPECT_EQ(bindError->code, ExprError::Code::UnknownName);
    // A bind that failed must not leave the expression looking usable with an unresolved field.
    EXPECT_FALSE(wrongAlias.isBound());
}

TEST_F(ExpressionTest, CompiledBlocksKeepSourceAndReportFailures)
{
    BlockResult literal = compileBlock(QStringLiteral("{|a, b| a * b}"));
    ASSERT_TRUE(literal.ok());
    EXPECT_EQ(literal.block->source(), QStringLiteral("{|a, b| a * b}"));
    EXPECT_EQ(literal.block->eval({Value(6), Value(7)}), Value(42));

    // A plain expression list becomes a block without parameters.
    BlockResult plain = compileBlock(QStringLiteral("UPPER('x'), 5"));
    ASSERT_TRUE(plain.ok());
    // The source of the block is the given text wrapped in {|| and }, so it can be compiled again
    // as a block literal.
    EXPECT_EQ(plain.block->source(), QStringLiteral("{||UPPER('x'), 5}"));
    EXPECT_EQ(plain.block->eval({}), Value(5));
    // The text opens like a block literal but goes on after the brace, so the whole comparison
    // becomes the body. A block is not NIL, hence false; taking only the literal would give 1.
    BlockResult followed = compileBlock(QStringLiteral("{|| 1} == NIL"));
    ASSERT_TRUE(followed.ok());
    EXPECT_EQ(followed.block->eval({}), Value(false));

    // Unknown functions fail when compiled, so a toolbar can leave the command out.
    BlockResult unknown = compileBlock(QStringLiteral("NIEMA()"));
    ASSERT_FALSE(unknown.ok());
    EXPECT_EQ(unknown.error->code, ExprError::Code::UnknownFunction);
    EXPECT_FALSE(unknown.block);

    // Failing outside an evaluation: an exception, or a result through evaluateBlock.
    BlockResult failing = compileBlock(QStringLiteral("{|x| 10 / x}"));
    ASSERT_TRUE(failing.ok());
    // A direct eval has no result object to carry the error. Code that calls blocks outside an
    // evaluation either catches ExprException or goes through evaluateBlock.
    EXPECT_THROW(failing.block->eval({Value(0)}), ExprException);
    EvalResult r = evaluateBlock(Value(failing.block), {Value(0)});
    EXPECT_EQ(r.error.value_or(ExprError{}).code, ExprError::Code::DivisionByZero);
    // The same block works after its failure: 10 / 4 = 2.5.
    EXPECT_EQ(evaluateBlock(Value(failing.block), {Value(4)}).value, Value(dec("2.5")));
    // A value that is not a block is reported as an argument error and does not throw.
    EXPECT_EQ(evaluateBlock(Value(1)).error.value_or(ExprError{}).code, ExprError::Code::Argument);
}

TEST_F(ExpressionTest, BlockOutlivingItsContextFailsCleanly)
{
    // Declared outside the inner scope so that the block is still held when the record it was
    // compiled against is destroyed.
    BlockRef block;
    {
        Record temporary;
        BlockResult b = compileBlock(QStringLiteral("{|| NAZWA}"), &temporary);
        ASSERT_TRUE(b.ok());
        block = b.block;
        EXPECT_EQ(block->eval({}), Value("Żółć sp. "));
    }
    // The field can no longer be reached, so the name is unknown; the block must not touch the
    // destroyed record.
    EXPECT_EQ(evaluateBlock(Value(block)).error.value_or(ExprError{}).code, ExprError::Code::UnknownName);
}

namespace {

// The set of declarations as the forms tree sees it.
class Zestaw : public Object {
public:
    // Held by a shared pointer, so an assignment to an item from a block shows in this object.
    // Script position 2 is item 1 here.
    ArrayRef lPit28 = std::make_shared<ValueList>(ValueList{Value(false), Value(false)});
    Decimal nSklada = 2;
    QString className() const override { return QStringLiteral("Zestaw"); }
    // Decides what a block can reach with oZ:name. A name that is not listed, such as nieMa, ends
    // in UnknownName.
    void members(Members &m) override
    {
        m.member("lPit28", lPit28);
        m.member("nSklada", nSklada);
    }
};

} // namespace

TEST_F(ExpressionTest, BlocksChangeOnlyWhatTheyAreGiven)
{
    auto zestaw = std::make_shared<Zestaw>();
    // Methods are registered as class name, colon and method name; the class part matches
    // className(). The object arrives as the first argument and the written arguments follow, so
    // the 2 of oZ:osoba(2) is a[1].
    FunctionRegistry::instance().add(QStringLiteral("Zestaw:Osoba"), [](const ValueList &a) {
        return Value(
            QStringLiteral("osoba %1 z %2").arg(a[1].number().toString(), a[0].object()->className()));
    });

    BlockResult tick = compileBlock(QStringLiteral("{|oZ| oZ:lPit28[2] := .T.}"));
    ASSERT_TRUE(tick.ok()) << tick.error->toString().toStdString();
    tick.block->eval({Value(zestaw)});
    // The neighbour is checked too: only the addressed item may change.
    EXPECT_EQ((*zestaw->lPit28)[0], Value(false));
    EXPECT_EQ((*zestaw->lPit28)[1], Value(true));

    BlockResult count = compileBlock(QStringLiteral("{|oZ| oZ:nSklada := oZ:nSklada + 1, oZ:osoba(2)}"));
    ASSERT_TRUE(count.ok());
    // The list first raises nSklada from 2 to 3 and then gives the result of the method call as
    // the value of the block.
    EXPECT_EQ(count.block->eval({Value(zestaw)}), Value("osoba 2 z Zestaw"));
    EXPECT_EQ(zestaw->nSklada, Decimal(3));

    struct Bad {
        const char *text;
        ExprError::Code code;
    } bad[] = {
        {"{|oZ| oZ:nieMa := 1}", ExprError::Code::UnknownName},
        {"{|oZ| oZ:zrobCos()}", ExprError::Code::UnknownFunction},
        {"{|oZ| oZ:lPit28[3] := .T.}", ExprError::Code::Bound},
        {"{|oZ| oZ[1]}", ExprError::Code::Argument},
    };
    // All of these compile, because the class of oZ is not known before the call; the errors come
    // at evaluation. An unknown plain function, by contrast, already fails in compileBlock.
    for (const Bad &b : bad) {
        BlockResult compiled = compileBlock(QString::fromUtf8(b.text));
        ASSERT_TRUE(compiled.ok()) << b.text;
        EvalResult r = evaluateBlock(Value(compiled.block), {Value(zestaw)});
        EXPECT_EQ(r.error.value_or(ExprError{}).code, b.code) << b.text;
    }
    FunctionRegistry::instance().remove(QStringLiteral("Zestaw:Osoba"));
}

TEST_F(ExpressionTest, LiteralsStandForTheirValue)
{
    // The texts mix the characters that delimit a text: ", ' and the brackets. The one that holds
    // all of them fits between no single pair, so its literal has to be put together in another
    // way and still read back the same.
    const Value values[] = {
        Value("zwykły"),
        Value("cudzy\"słów"),
        Value("a\"b'c"),
        Value("a\"b'c]d["),
        Value(QString()),
        Value(dec("-3.50")),
        Value(dec("12.125")),
        Value(true),
        Value(QDate(2024, 2, 29)),
        Value(QDate()),
        Value(),
        Value::array({Value(1), Value("x\"y'z]"), Value(false)}),
    };
    for (const Value &v : values) {
        const auto literal = toLiteral(v);
        ASSERT_TRUE(literal) << v.toDisplay().toStdString();
        const Value back = eval(*literal);
        // Arrays are compared item by item; the size is asserted first so that the loop stays
        // within both.
        if (v.isArray()) {
            ASSERT_EQ(back.size(), v.size());
            for (size_t i = 0; i < v.size(); ++i)
                EXPECT_EQ(back.items()[i], v.items()[i]);
        } else {
            EXPECT_EQ(back, v) << literal->toStdString();
        }
        // One operand wherever it stands.
        if (v.isNumber()) {
            // A negative number must stay one operand after a minus: 2 - -3.50 has to give 5.50.
            EXPECT_EQ(eval(QStringLiteral("2 - ") + *literal), Value(Decimal(2) - v.number()));
        }
        if (v.isText()) {
            // A literal made of several joined parts would fall apart here if the comparison took
            // only the part next to it.
            EXPECT_EQ(eval(*literal + QStringLiteral(" == ") + *literal + QStringLiteral(" .AND. .T.")),
                      Value(true));
        }
    }
    // An object has no literal form, so the result is empty and the caller has to check it.
    EXPECT_FALSE(toLiteral(Value(std::make_shared<Zestaw>())));
}
