// The table-layer services the maintenance relies on: the file-to-table
// look-up, index creation, file copies and folder removal.

#include "KonserwacjaFirmy.h"
#include "suite/functions/Paths.h"

#include <QDateTime>

using namespace kl;
using namespace kl::wertola;
using namespace kl::wertola::test;

namespace {

using FunkcjeSlownikaTest = KonserwacjaTest;

// Each accepted extension is tried with the table's name in a different mix of cases, and every
// one must lead to the same declared table.
TEST_F(FunkcjeSlownikaTest, AFileNameLeadsToItsTableWhateverTheCase)
{
    deklaruj(tabela(QStringLiteral("TROCZNA"), true));
    for (const char *plik : {"troczna.dbf", "TROCZNA.DBF", "Troczna.dbt", "troczna.fpt", "troczna.cdx"})
        EXPECT_NE(XDLTABLE(QString::fromLatin1(plik), true), nullptr) << plik;
    // The look-up takes a whole file name and nothing else: a foreign extension, no extension, an
    // undeclared table, a folder in front and a second extension must each give null.
    for (const char *plik : {"troczna.txt", "troczna", "inna.dbf", "../troczna.dbf", "troczna.dbf.bak"})
        EXPECT_EQ(XDLTABLE(QString::fromLatin1(plik), true), nullptr) << plik;
    EXPECT_EQ(DBCOMPONENTDATAEXT(DBEDEFAULT()), QStringLiteral("DBF"));
    EXPECT_TRUE(DBTABLEINDEXSUBFOLDER().isEmpty());
}

TEST_F(FunkcjeSlownikaTest, IndexCreationReplacesStaleFilesAndFindsTheTableInAnyCase)
{
    const TableDefinition t = tabela(QStringLiteral("TROCZNA"), true);
    deklaruj(t);
    // The file is made with an upper-case extension, and the builder gets a path without one, so
    // it must find the file by itself.
    utworzPlik(rok(2023, QStringLiteral("TROCZNA.DBF")), t, {QStringLiteral("b"), QStringLiteral("a")});
    k.zapisz(rok(2023, QStringLiteral("TROCZNA.cdx")), "zepsuty");
    ASSERT_TRUE(XDLCREATEINDEXES(rok(2023, QStringLiteral("TROCZNA")), t, true, false, false))
        << XQLERROR().toStdString();
    // A lower-case twin would mean that the table was missed and another one made. The check
    // relies on a file system that tells case apart.
    EXPECT_FALSE(QFile::exists(rok(2023, QStringLiteral("troczna.dbf"))));
    // The new index may be named in either case, so only an upper-case file that still holds the
    // old bytes is refused.
    EXPECT_FALSE(QFile::exists(rok(2023, QStringLiteral("TROCZNA.cdx"))) &&
                 TestowyKorzen::czytaj(rok(2023, QStringLiteral("TROCZNA.cdx"))) == "zepsuty");
    EXPECT_EQ(nazwyWPliku(rok(2023, QStringLiteral("TROCZNA.DBF"))),
              (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    // Without an open firm nothing is built.
    FirmContext::setCurrent(nullptr);
    EXPECT_FALSE(XDLCREATEINDEXES(rok(2023, QStringLiteral("TROCZNA")), t, true, false, false));
    FirmContext::setCurrent(&k.firma());
}

TEST_F(FunkcjeSlownikaTest, ACopyReplacesTheTargetWholeAndMayKeepTheTime)
{
    const QString zrodlo = k.sciezka(QStringLiteral("a.dat"));
    const QString cel = k.sciezka(QStringLiteral("a.txt"));
    k.zapisz(zrodlo, "nowe");
    // The old text is longer than the new one: a copy that wrote over it without cutting it short
    // would leave a tail.
    k.zapisz(cel, "stare i dłuższe");
    {
        QFile f(zrodlo);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            f.setFileTime(QDateTime(QDate(2020, 5, 1), QTime(12, 0)), QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(COPYFILE(zrodlo, cel, true));
    EXPECT_EQ(TestowyKorzen::czytaj(cel), QByteArray("nowe"));
    EXPECT_EQ(QFileInfo(cel).lastModified().date(), QDate(2020, 5, 1));
    EXPECT_TRUE(QFile::exists(zrodlo));
    EXPECT_FALSE(COPYFILE(k.sciezka(QStringLiteral("brak.dat")), cel));
    // The failed copy must leave the target as it was, so a missing source has to be noticed
    // before the target is touched.
    EXPECT_EQ(TestowyKorzen::czytaj(cel), QByteArray("nowe"));

    k.zapisz(k.sciezka(QStringLiteral("katalog/pod/plik")), "x");
    EXPECT_TRUE(REMOVEDIR(k.sciezka(QStringLiteral("katalog"))));
    EXPECT_FALSE(QFileInfo::exists(k.sciezka(QStringLiteral("katalog"))));
    // QDir takes an empty path for the working directory, so a removal must refuse it just as it
    // refuses the root.
    EXPECT_FALSE(REMOVEDIR(QString()));
    EXPECT_FALSE(REMOVEDIR(QStringLiteral("/")));
}

} // namespace
