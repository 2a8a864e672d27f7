#include "runtime/dbf/DbfTable.h"
#include "runtime/workarea/WorkArea.h"
#include "suite/functions/ScriptedDialogs.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableFunctions.h"
#include "suite/functions/zasoby/KONTROLERPLIKOWTYMCZASOWYCH.h"
#include "suite/functions/zasoby/PULAZBIOROW.h"
#include "suite/functions/zasoby/PYTANIEZMOZLIWOSCIAUKRYCIA.h"
#include "suite/functions/zasoby/SQLMANAGER.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl;

TEST(KontrolerPlikowTymczasowychTest, CountsHeldFilesAndNeverGoesBelowZero)
{
    ASSERT_EQ(KONTROLERPLIKOWTYMCZASOWYCH::ilosc(), 0);
    {
        KONTROLERPLIKOWTYMCZASOWYCH::Plik a;
        KONTROLERPLIKOWTYMCZASOWYCH::Plik b;
        EXPECT_EQ(KONTROLERPLIKOWTYMCZASOWYCH::ilosc(), 2);
    }
    KONTROLERPLIKOWTYMCZASOWYCH::zwolnij();
    EXPECT_EQ(KONTROLERPLIKOWTYMCZASOWYCH::ilosc(), 0);
}

TEST(SqlManagerTest, TheServerSettingsDecideWhetherSqlIsConfigured)
{
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("Serwer.ini"));
    SQLMANAGER::plikUstawien() = plik;
    EXPECT_FALSE(SQLMANAGER().isSQLConfigured()); // no file

    struct Przypadek {
        const char *tresc;
        bool skonfigurowany;
        bool lokalny;
    };
    for (const Przypadek &p :
         {Przypadek{"[SQL]\nPolaczenie=host=127.0.0.1 dbname=w\nSerwerLokalny=tak\n", true, true},
          Przypadek{"[SQL]\nPolaczenie=host=127.0.0.1 dbname=w\n", true, false},
          Przypadek{"[SQL]\nPolaczenie=\nSerwerLokalny=tak\n", false, false}}) {
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(p.tresc);
        f.close();
        SQLMANAGER m;
        EXPECT_EQ(m.isSQLConfigured(), p.skonfigurowany) << p.tresc;
        EXPECT_EQ(m.IsSQLConfiguredOnLocalServer(), p.lokalny) << p.tresc;
    }
    SQLMANAGER::plikUstawien().clear();
}

TEST(SqlManagerTest, NoConnectionWithoutSettingsAndNoGrantWithoutConnection)
{
    SQLMANAGER::plikUstawien().clear();
    SQLMANAGER m;
    EXPECT_FALSE(m.connect(true));
    EXPECT_FALSE(m.ensureGrantExecute());
    EXPECT_FALSE(m.polaczony());
    m.disconnect();
}

TEST(PytanieZMozliwosciaUkryciaTest, ASuppressedQuestionIsNotAskedAgainAndAnswersNo)
{
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    const QString pytanie = QStringLiteral("Czy chcesz zmienić ustawienia teraz?");
    {
        ScriptedDialogs dialogi;
        dialogi.answer(true);
        EXPECT_TRUE(PYTANIEZMOZLIWOSCIAUKRYCIA(pytanie));
        EXPECT_EQ(dialogi.texts(DialogKind::Question), QStringList{pytanie});
    }
    ukryjPytanie(pytanie);
    ScriptedDialogs dialogi;
    EXPECT_FALSE(PYTANIEZMOZLIWOSCIAUKRYCIA(pytanie));
    EXPECT_TRUE(dialogi.shown().empty());
    // Another text is still asked.
    dialogi.answer(false);
    EXPECT_FALSE(PYTANIEZMOZLIWOSCIAUKRYCIA(QStringLiteral("Inne pytanie?")));
    EXPECT_EQ(dialogi.texts(DialogKind::Question).size(), 1);
    qunsetenv("XDG_CONFIG_HOME");
}

TEST(PulaZbiorowTest, EveryWorkAreaOfTheFirmIsClosed)
{
    QTemporaryDir dir;
    {
        auto t = dbf::DbfTable::create(dir.filePath(QStringLiteral("a.dbf")),
                                       {dbf::Field::text(QStringLiteral("X"), 4)}, dbf::MemoKind::None);
        ASSERT_TRUE(t);
    }
    FirmContext::Settings s;
    s.root = dir.path();
    s.year = 2025;
    FirmContext firma(s);
    FirmContext::setCurrent(&firma);
    ASSERT_GT(OTWORZZBIOR(dir.filePath(QStringLiteral("a.dbf"))), 0);
    ASSERT_GT(OTWORZZBIOR(dir.filePath(QStringLiteral("a.dbf"))), 0);
    PULAZBIOROW::zamknijWszystkie();
    EXPECT_EQ(firma.areas().current(), nullptr);
    FirmContext::setCurrent(nullptr);
    PULAZBIOROW::zamknijWszystkie(); // no firm: nothing to do
}
