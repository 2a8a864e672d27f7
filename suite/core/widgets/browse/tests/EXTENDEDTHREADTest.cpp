/*
 * Runs real EXTENDEDTHREAD workers and checks when they start, stay active and end. Licznik counts
 * the start and end callbacks in atomics, since they arrive from another thread, and czekaj polls
 * those counts instead of relying on fixed sleeps.
 */
#include "suite/core/widgets/browse/EXTENDEDTHREAD.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace kl;
using namespace std::chrono_literals;

namespace {

// Waits up to two seconds for the condition.
template <typename F> bool czekaj(F warunek)
{
    const auto koniec = std::chrono::steady_clock::now() + 2s;
    while (!warunek()) {
        if (std::chrono::steady_clock::now() > koniec)
            return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// The callbacks capture this, so the counter has to live as long as a worker may still call them.
struct Licznik {
    std::atomic<int> poczatki{0};
    std::atomic<int> konce{0};
    std::atomic<bool> innyWatek{false};
    void podlacz(EXTENDEDTHREAD &w)
    {
        // Taken on the test's thread before the start, so that atStart has an id to compare its
        // own with.
        const auto glowny = std::this_thread::get_id();
        w.atStart = [this, glowny] {
            innyWatek = std::this_thread::get_id() != glowny;
            ++poczatki;
        };
        w.atEnd = [this] { ++konce; };
    }
};

TEST(EXTENDEDTHREADTest, RunsItsStartOnItsOwnThreadAndEndsWhenNoCargoComes)
{
    EXTENDEDTHREAD w;
    w.czasOczekiwania = 30ms;
    Licznik l;
    l.podlacz(w);
    EXPECT_FALSE(w.active());
    ASSERT_TRUE(w.start());
    EXPECT_TRUE(w.active());
    EXPECT_FALSE(w.start());
    ASSERT_TRUE(czekaj([&] { return l.konce == 1; }));
    // Checked without waiting: the worker must already count as inactive once atEnd has run.
    EXPECT_FALSE(w.active());
    EXPECT_EQ(l.poczatki, 1);
    EXPECT_TRUE(l.innyWatek);
    // An ended worker starts again.
    ASSERT_TRUE(w.start());
    ASSERT_TRUE(czekaj([&] { return l.konce == 2; }));
    EXPECT_EQ(l.poczatki, 2);
}

TEST(EXTENDEDTHREADTest, TrueCargoKeepsItAliveAndIsTaken)
{
    EXTENDEDTHREAD w;
    // Fifteen rounds of at least 20 ms last 300 ms or more, longer than this wait, so the worker
    // stays active only if the cargo renews it.
    w.czasOczekiwania = 200ms;
    Licznik l;
    l.podlacz(w);
    ASSERT_TRUE(w.start());
    // Longer than one waiting time in all.
    for (int i = 0; i < 15; ++i) {
        w.setCargo(Value(true));
        std::this_thread::sleep_for(20ms);
        ASSERT_TRUE(w.active()) << i;
    }
    // The worker takes the cargo when it looks at it.
    ASSERT_TRUE(czekaj([&] { return w.cargo().isUndefined() || !w.active(); }));
    ASSERT_TRUE(czekaj([&] { return !w.active(); }));
    EXPECT_EQ(l.konce, 1);
    // Any other cargo ends it.
    w.setCargo(Value(QStringLiteral("tak")));
    ASSERT_TRUE(w.start());
    ASSERT_TRUE(czekaj([&] { return l.konce == 2; }));
}

TEST(EXTENDEDTHREADTest, TerminateStopsItWithoutItsEnd)
{
    // Declared outside the block so the counts can still be read after the worker is destroyed.
    Licznik l;
    {
        EXTENDEDTHREAD w;
        // A minute is far longer than the test, so the wait cannot run out and call atEnd by
        // itself.
        w.czasOczekiwania = 60s;
        l.podlacz(w);
        ASSERT_TRUE(w.start());
        ASSERT_TRUE(czekaj([&] { return l.poczatki == 1; }));
        w.terminate();
        EXPECT_FALSE(w.active());
        EXPECT_EQ(l.konce, 0);
        ASSERT_TRUE(w.start());
        ASSERT_TRUE(czekaj([&] { return l.poczatki == 2; }));
        // Going out of scope stops a running worker the same way.
    }
    EXPECT_EQ(l.konce, 0);
}

} // namespace
