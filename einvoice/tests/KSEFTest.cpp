/*
 * Checks that initialisation puts a new wrapper into the shared oKSeFApi(), with its paths derived
 * from the program folder and nothing loaded yet, and that an installation's token key text is
 * made once and then kept in its folder.
 */
#include "einvoice/KSEF.h"
#include "einvoice/UstawieniaKSeF.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl;

TEST(KSEFTest, EachInitialisationMakesANewWrapperOverTheProgramFolder)
{
    oKSeFApi().reset();
    const QString klucz = ustawieniaKSeF().kluczTokenu;
    QTemporaryDir program;
    const QString p = program.path();
    KSEF::inicjalizujZmienne(p + QStringLiteral("/"));
    // Holding this copy keeps the first wrapper alive, so the second cannot reuse its address and
    // the inequality below means something.
    const auto pierwszy = oKSeFApi();
    ASSERT_TRUE(pierwszy);
    EXPECT_EQ(pierwszy->plikLogu(), p + QStringLiteral("/Raporty/KSeF.log"));
    EXPECT_EQ(pierwszy->plikLadowacza(), p + QStringLiteral("/libSorbinek.so"));
    EXPECT_EQ(pierwszy->plikBiblioteki(), p + QStringLiteral("/Biblioteki/Faktel/libSorbital.so"));
    EXPECT_FALSE(pierwszy->zaladowany());
    KSEF::inicjalizujZmienne(p);
    EXPECT_NE(oKSeFApi(), pierwszy);
    oKSeFApi().reset();
    ustawieniaKSeF().kluczTokenu = klucz;
}

TEST(KSEFTest, TheInstallationKeepsItsOwnTokenKeyText)
{
    QTemporaryDir katalog;
    const QString pierwszy = KSEF::kluczInstalacji(katalog.path(), QStringLiteral("Domyslny01"));
    EXPECT_EQ(pierwszy.size(), 10);
    EXPECT_NE(pierwszy, QStringLiteral("Domyslny01"));
    EXPECT_TRUE(QFile::exists(katalog.filePath(QStringLiteral("Rdzen/WL/Ustawienia/KSeF.ini"))));
    EXPECT_EQ(KSEF::kluczInstalacji(katalog.path(), QStringLiteral("Domyslny01")), pierwszy);
    QTemporaryDir inny;
    // Another folder with the same default gets another text, so the key is not derived from the
    // default.
    EXPECT_NE(KSEF::kluczInstalacji(inny.path(), QStringLiteral("Domyslny01")), pierwszy);
    // Where nothing can be kept, the default.
    EXPECT_EQ(KSEF::kluczInstalacji(QStringLiteral("/proc/brak"), QStringLiteral("Domyslny01")),
              QStringLiteral("Domyslny01"));
}
