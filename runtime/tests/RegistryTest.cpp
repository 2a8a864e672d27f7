/*
 * Checks the two shared registries: functions are called, replaced and removed by name in any
 * letter case, and only registered classes can be made.
 */
#include "runtime/ClassRegistry.h"
#include "runtime/FunctionRegistry.h"

#include <gtest/gtest.h>

using namespace kl;

TEST(FunctionRegistry, NamesAreCaseInsensitiveAndReplaceable)
{
    auto &r = FunctionRegistry::instance();
    r.add(QStringLiteral("UruchomTest"), [](const ValueList &a) { return Value(int(a.size())); });
    EXPECT_TRUE(r.contains(QStringLiteral("URUCHOMTEST")));
    EXPECT_EQ(r.call(QStringLiteral("uruchomtest"), {Value(1), Value(2)}), Value(2));
    // The same name in another case replaces the first function, so the next call returns the text
    // and no longer the argument count.
    r.add(QStringLiteral("URUCHOMTEST"), [](const ValueList &) { return Value("wariant"); });
    EXPECT_EQ(r.call(QStringLiteral("UruchomTest")), Value("wariant"));
    // An empty optional tells an unknown name from a function that returned undefined.
    EXPECT_FALSE(r.call(QStringLiteral("NieMaTakiej")).has_value());
    // The registry outlives the test, so the entry is taken out again.
    r.remove(QStringLiteral("uruchomTEST"));
    EXPECT_FALSE(r.contains(QStringLiteral("UruchomTest")));
}

TEST(ClassRegistry, MakesOnlyRegisteredClasses)
{
    auto &r = ClassRegistry::instance();
    r.add(QStringLiteral("KlasaTestowa"), [] { return ObjectRef(std::make_shared<DynamicObject>(QStringLiteral("KlasaTestowa"))); });
    auto o = r.make(QStringLiteral("klasatestowa"));
    ASSERT_TRUE(o);
    // The object reports the spelling it was built with, not the one asked for.
    EXPECT_EQ(o->className(), QStringLiteral("KlasaTestowa"));
    EXPECT_FALSE(r.make(QStringLiteral("System")));
}
