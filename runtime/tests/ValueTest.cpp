/*
 * Checks what callers may rely on in Value: the kind each constructor gives, what equality and
 * ordering mean, and how arrays, blocks and objects behave. The tests build their own values and
 * share no state, so they can run in any order. The last one reaches members by name, once through
 * an Object subclass with typed fields and once through a DynamicObject.
 */
#include "runtime/Value.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace kl;

TEST(Value, KindsAndTypedReads)
{
    // The kind follows the constructor's argument, not its content: a null QString is still Text
    // and an invalid QDate is still Date.
    struct Case {
        Value v;
        Value::Kind kind;
        char letter;
    } cases[] = {
        {Value(), Value::Kind::Undefined, 'U'},
        {Value(QString()), Value::Kind::Text, 'C'},
        {Value("zażółć"), Value::Kind::Text, 'C'},
        {Value(12), Value::Kind::Number, 'N'},
        {Value(false), Value::Kind::Logical, 'L'},
        {Value(QDate()), Value::Kind::Date, 'D'},
        {Value::array(), Value::Kind::Array, 'A'},
        {Value(std::make_shared<DynamicObject>(QStringLiteral("X"))), Value::Kind::Object, 'O'},
        {Value::block([](const ValueList &) { return Value(1); }), Value::Kind::Block, 'B'},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.v.kind(), c.kind);
        EXPECT_EQ(c.v.typeLetter(), QLatin1Char(c.letter));
    }
    // A read of another kind gives that kind's empty value.
    EXPECT_EQ(Value(5).text(), QString());
    // Nothing is converted between kinds, so the text "5" read as a number gives 0.
    EXPECT_EQ(Value("5").number(), Decimal(0));
    EXPECT_FALSE(Value(1).logical());
    EXPECT_TRUE(Value(1).date().isNull());
    EXPECT_EQ(Value().size(), 0u);
}

TEST(Value, UndefinedEmptyTextAndEmptyDateAreDistinct)
{
    EXPECT_NE(Value(), Value(QString()));
    EXPECT_EQ(Value(QString()), Value(""));
    EXPECT_NE(Value(""), Value(" "));
    EXPECT_NE(Value("AB"), Value("A")); // whole texts, never a prefix
    EXPECT_NE(Value("A"), Value("AB"));
    EXPECT_EQ(Value(), Value());
    EXPECT_EQ(Value(QDate()), Value(QDate()));
    EXPECT_NE(Value(QDate()), Value(QDate(2024, 1, 1)));
    EXPECT_NE(Value(QDate()), Value());
    // 150 with two decimals and 15 with one are both 1.5: the scale does not count in equality.
    EXPECT_EQ(Value(Decimal::fromParts(150, 2)), Value(Decimal::fromParts(15, 1)));
    EXPECT_NE(Value(0), Value(false));
    EXPECT_NE(Value(0), Value("0"));
}

TEST(Value, ArraysAreSharedByReference)
{
    Value caller = Value::array({1, 2});
    Value adopted = caller; // a list adopting the caller's array
    // Copying an array value copies the reference, so this push takes caller from two items to
    // three.
    adopted.items().push_back(Value("three"));
    ASSERT_EQ(caller.size(), 3u);
    EXPECT_EQ(caller.items()[2], Value("three"));
    EXPECT_EQ(caller, adopted);
    // Equal contents are still two arrays.
    EXPECT_NE(Value::array({1, 2}), Value::array({1, 2}));
    // Nested arrays share too.
    Value inner = Value::array();
    Value outer = Value::array({inner});
    // The push comes after outer was built, which shows that outer holds inner's array and not a
    // snapshot.
    inner.items().push_back(Value(7));
    EXPECT_EQ(outer.items()[0].size(), 1u);
    EXPECT_THROW(Value(1).items(), std::logic_error);
}

TEST(Value, BlocksAndDisplay)
{
    Value sum = Value::block([](const ValueList &a) { return Value(a.at(0).number() + a.at(1).number()); });
    EXPECT_EQ(sum.eval({Value(2), Value(3)}), Value(5));
    // Evaluating a value that is no block gives Undefined and does not throw.
    EXPECT_TRUE(Value(1).eval().isUndefined());
    EXPECT_EQ(Value(Decimal::fromParts(1250, 2)).toDisplay(), QStringLiteral("12.50"));
    EXPECT_EQ(Value(QDate(2024, 3, 9)).toDisplay(), QStringLiteral("09.03.2024"));
    EXPECT_EQ(Value(true).toDisplay(), QStringLiteral(".T."));
    EXPECT_EQ(Value().toDisplay(), QStringLiteral("NIL"));
}

TEST(Value, Ordering)
{
    EXPECT_TRUE(Value(1).lessThan(Value(2)));
    EXPECT_TRUE(Value("A").lessThan(Value("B")));
    // An empty date sorts before a real one; the next line checks the reverse.
    EXPECT_TRUE(Value(QDate()).lessThan(Value(QDate(1900, 1, 1))));
    EXPECT_FALSE(Value(QDate(2000, 1, 1)).lessThan(Value(QDate())));
    EXPECT_TRUE(Value(false).lessThan(Value(true)));
}

namespace {
// The order of the calls in members() is the order memberNames() must return.
struct Osoba : Object {
    QString cImie;
    Decimal nKwota;
    bool lAktywny = false;
    Value aDzieci = Value::array();
    QString className() const override { return QStringLiteral("Osoba"); }
    void members(Members &m) override
    {
        m.member("cImie", cImie);
        m.member("nKwota", nKwota);
        m.member("lAktywny", lAktywny);
        m.member("aDzieci", aDzieci);
    }
};
} // namespace

TEST(Value, ObjectMembersByName)
{
    auto o = std::make_shared<Osoba>();
    EXPECT_EQ(o->memberNames(), (QStringList{"cImie", "nKwota", "lAktywny", "aDzieci"}));
    EXPECT_TRUE(o->set(QStringLiteral("CIMIE"), Value("Anna")));
    EXPECT_EQ(o->cImie, QStringLiteral("Anna"));
    EXPECT_EQ(o->get(QStringLiteral("cimie")), Value("Anna"));
    // A value of the wrong kind leaves a typed member as it was.
    EXPECT_TRUE(o->set(QStringLiteral("nKwota"), Value("dużo")));
    // set() returned true because the name exists; its result does not tell whether the value was
    // stored.
    EXPECT_EQ(o->nKwota, Decimal(0));
    EXPECT_FALSE(o->set(QStringLiteral("brak"), Value(1)));
    EXPECT_TRUE(o->get(QStringLiteral("brak")).isUndefined());

    DynamicObject d(QStringLiteral("Wolny"));
    d.add(QStringLiteral("b"), Value(1));
    d.add(QStringLiteral("a"), Value(2));
    // Names match without regard to case, so this replaces the 1 under "b" with 3 and keeps the
    // first spelling and place.
    d.add(QStringLiteral("B"), Value(3));
    EXPECT_EQ(d.memberNames(), (QStringList{"b", "a"}));
    EXPECT_EQ(d.get(QStringLiteral("b")), Value(3));
}
