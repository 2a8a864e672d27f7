/*
 * Checks that the two window loops return once their window is hidden or destroyed, and that
 * number trimming gives texts without blanks. The loop tests queue a zero-delay timer before
 * entering a loop, so the step that ends the window can only run from inside it. A loop that
 * misses the end of its window would hang the test rather than fail an expectation.
 */
#include "suite/functions/EventLoop.h"
#include "suite/functions/StrTrim.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

using namespace kl;

namespace {

using Petla = void (*)(QWidget *);

struct Wariant {
    const char *nazwa;
    Petla petla;
};

const Wariant warianty[] = {{"EVENTLOOP", &EVENTLOOP}, {"EVENTLOOPEX", &EVENTLOOPEX}};

} // namespace

TEST(EventLoop, RunsUntilTheWindowIsDestroyed)
{
    for (const Wariant &w : warianty) {
        auto *okno = new QWidget;
        okno->show();
        // The QPointer turns null when the window is deleted, so the check after the loop needs no
        // access to the dead object.
        QPointer<QWidget> straz(okno);
        bool wPetli = false;
        // The loop must be running while the window is still there.
        QTimer::singleShot(0, okno, [&] {
            wPetli = true;
            okno->deleteLater();
        });
        w.petla(okno);
        EXPECT_TRUE(wPetli) << w.nazwa;
        EXPECT_TRUE(straz.isNull()) << w.nazwa;
    }
}

TEST(EventLoop, EndsWhenTheWindowIsHiddenAndReturnsAtOnceWithoutOne)
{
    for (const Wariant &w : warianty) {
        QWidget okno;
        okno.show();
        QTimer::singleShot(0, &okno, [&] { okno.hide(); });
        w.petla(&okno);
        EXPECT_FALSE(okno.isVisible()) << w.nazwa;

        // Never shown, or already gone: nothing to wait for.
        QWidget niewidoczne;
        w.petla(&niewidoczne);
        w.petla(nullptr);
    }
}

TEST(EventLoop, ANestedLoopEndsOnlyItsOwnWindow)
{
    QWidget zewnetrzne;
    zewnetrzne.show();
    bool wewnetrznaSkonczona = false;
    QTimer::singleShot(0, &zewnetrzne, [&] {
        auto *wewnetrzne = new QWidget;
        wewnetrzne->show();
        // The inner window goes while the outer one is still visible: the inner call has to return
        // first, and the outer loop has to go on until hide().
        QTimer::singleShot(0, wewnetrzne, [wewnetrzne] { delete wewnetrzne; });
        EVENTLOOPEX(wewnetrzne);
        wewnetrznaSkonczona = true;
        EXPECT_TRUE(zewnetrzne.isVisible());
        zewnetrzne.hide();
    });
    EVENTLOOP(&zewnetrzne);
    EXPECT_TRUE(wewnetrznaSkonczona);
}

TEST(StrTrim, NumbersWithoutBlanks)
{
    EXPECT_EQ(STRTRIM(1), QStringLiteral("1"));
    EXPECT_EQ(STRTRIM(2), QStringLiteral("2"));
    EXPECT_EQ(STRTRIM(-15), QStringLiteral("-15"));
    EXPECT_EQ(STRTRIM(Decimal::parse(QStringView(u"12.50")).value()), QStringLiteral("12.50"));
    EXPECT_EQ(STRTRIM(Decimal(1234567890123LL)), QStringLiteral("1234567890123"));
}
