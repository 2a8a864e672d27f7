/*
 * Checks the splash window through one loading cycle: start, repeated start, end and repeated end.
 */
#include "suite/application/APLIKACJA.h"

#include "testsupport/Snapshot.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace kl {
namespace {

TEST(APLIKACJAGuiTest, SplashShowsTheNameUntilLoadingEnds)
{
    APLIKACJA app(QStringLiteral("2025.2.2.4251"));
    app.cNazwa = QStringLiteral("Kalmir 2024");
    app.RozpocznijLadowanie();
    QWidget *okno = app.oknoLadowania();
    // The test stops here on null, since the following lines use the window.
    ASSERT_NE(okno, nullptr);
    EXPECT_TRUE(okno->isVisible());
    EXPECT_TRUE(okno->windowFlags() & Qt::FramelessWindowHint);
    // The labels are found by object name, so renaming them in the splash breaks this test.
    auto *nazwa = okno->findChild<QLabel *>(QStringLiteral("nazwa"));
    ASSERT_NE(nazwa, nullptr);
    EXPECT_EQ(nazwa->text(), QStringLiteral("Kalmir 2024"));
    EXPECT_TRUE(okno->findChild<QLabel *>(QStringLiteral("wersja"))
                    ->text()
                    .contains(QStringLiteral("2025.2.2.4251")));
    test::saveSnapshot(okno, QStringLiteral("application/splash"));

    // A second start while shown keeps the one window.
    app.RozpocznijLadowanie();
    EXPECT_EQ(app.oknoLadowania(), okno);

    app.ZakonczLadowanie();
    EXPECT_EQ(app.oknoLadowania(), nullptr);
    // Ending again with no splash left must do no harm; there is no expectation, the call just has
    // to return.
    app.ZakonczLadowanie();
}

} // namespace
} // namespace kl
