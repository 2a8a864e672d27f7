/*
 * Checks how a component pair derives its library and log paths from a program folder and a
 * component name, without loading any library.
 */
#include "suite/core/ParaKomponentow.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace kl;

namespace {

struct Para : ParaKomponentow {
    explicit Para(QString katalog) : ParaKomponentow(std::move(katalog), QStringLiteral("Abc")) {}
};

} // namespace

TEST(ParaKomponentowTest, TheFilesAreNamedAfterTheComponentInTheProgramFolder)
{
    // The doubled slash at the end must vanish: "/opt/wertola//" gives
    // "/opt/wertola/libAbcProxy.so", with a single separator.
    const Para p(QStringLiteral("/opt/wertola//"));
    EXPECT_EQ(p.plikProxy(), QStringLiteral("/opt/wertola/libAbcProxy.so"));
    EXPECT_EQ(p.plikApi(), QStringLiteral("/opt/wertola/libAbcApi.so"));
    EXPECT_EQ(p.plikLogu(), QStringLiteral("/opt/wertola/Raporty/Abc.log"));
    EXPECT_FALSE(p.zaladowany());

    // No folder takes the current one.
    EXPECT_EQ(Para(QString()).plikLogu(), QDir::currentPath() + QStringLiteral("/Raporty/Abc.log"));
}
