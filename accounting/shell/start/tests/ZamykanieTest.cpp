#include "StartTestu.h"

#include "accounting/shell/start/INICJALIZACJA.h"
#include "runtime/Conversions.h"
#include "suite/functions/zasoby/KONTROLERPLIKOWTYMCZASOWYCH.h"

#include <QFileInfo>

#include <stdexcept>

using namespace kl;
using namespace kl::wertola;
using namespace kl::wertola::test;

TEST_F(StartTest, AnEndWithZeroSavesTheOptionsAndChecksTheOfficeFirmIn)
{
    publiczne().gFirma = QStringLiteral("abc");
    APPQUIT(0);
    EXPECT_TRUE(QFileInfo::exists(OPCJERDZENIA::plikDomyslny()));
    EXPECT_EQ(m_z.wywolania, (QStringList{QStringLiteral("zakonczenieFormularza"),
                                          QStringLiteral("deindeksowanie:0"), QStringLiteral("checkIn")}));
    EXPECT_EQ(m_z.zakonczenia, QStringList{QStringLiteral("0")});
}

TEST_F(StartTest, AnEndWithAnErrorCodeSavesNoOptionsButStillChecksTheOfficeFirmIn)
{
    publiczne().gFirma = QStringLiteral("abc");
    APPQUIT(1);
    EXPECT_FALSE(QFileInfo::exists(OPCJERDZENIA::plikDomyslny()));
    EXPECT_TRUE(m_z.bylo(QStringLiteral("checkIn")));
    EXPECT_TRUE(m_z.bylo(QStringLiteral("deindeksowanie:1")));
    EXPECT_EQ(m_z.zakonczenia, QStringList{QStringLiteral("1")});
    // The end runs once.
    APPQUIT(0);
    EXPECT_EQ(m_z.zakonczenia, QStringList{QStringLiteral("1")});
}

TEST_F(StartTest, DiagnosticsOnSkipTheDatabaseCloseDown)
{
    DIAGNOSTYKA().wlacz(true);
    APPQUIT(0);
    EXPECT_FALSE(m_z.bylo(QStringLiteral("deindeksowanie:0")));
    EXPECT_FALSE(m_z.bylo(QStringLiteral("checkIn"))); // no office firm
}

TEST_F(StartTest, AFailingStepIsTracedAndTheShutdownGoesOn)
{
    uslugiStartu().uslugaZewnetrzna = [](const QString &u) {
        if (u == QStringLiteral("USTAWIENIAOKNA:zakoncz"))
            throw std::runtime_error("brak ustawień okna");
    };
    APPQUIT(0);
    EXPECT_TRUE(DIAGNOSTYKA().linie().contains(
        QStringLiteral("Błąd przy zamykaniu (USTAWIENIAOKNA): brak ustawień okna")));
    EXPECT_TRUE(QFileInfo::exists(OPCJERDZENIA::plikDomyslny()));
    EXPECT_TRUE(m_z.bylo(QStringLiteral("deindeksowanie:0")));
}

TEST_F(StartTest, TheWaitForTemporaryFilesIsBoundedAndSkippedWhenNoneArePending)
{
    APPQUIT(0);
    EXPECT_TRUE(m_z.pauzy.isEmpty());

    wyzerujZakonczenie();
    KONTROLERPLIKOWTYMCZASOWYCH::Plik wciazZapisywany;
    APPQUIT(0);
    EXPECT_EQ(m_z.pauzy.size(), 20);
    for (auto p : m_z.pauzy)
        EXPECT_EQ(p, std::chrono::milliseconds(250));

    // A file that is done half-way through ends the wait at once.
    wyzerujZakonczenie();
    m_z.pauzy.clear();
    uslugiStartu().czekaj = [this](std::chrono::milliseconds ms) {
        m_z.pauzy << ms;
        if (m_z.pauzy.size() == 3)
            KONTROLERPLIKOWTYMCZASOWYCH::zwolnij();
    };
    APPQUIT(0);
    EXPECT_EQ(m_z.pauzy.size(), 3);
    KONTROLERPLIKOWTYMCZASOWYCH::zarejestruj(); // for the holder's release
}

TEST_F(StartTest, TheEndReleasesTheSingleInstanceLock)
{
    oApp() = std::make_shared<APLIKACJA>(wersjaProgramu());
    INICJALIZACJA(QString(), QString());
    ASSERT_TRUE(BlokadaKontroli::zalozona());
    APPQUIT(0);
    EXPECT_FALSE(BlokadaKontroli::zalozona());
}

TEST_F(StartTest, TheHooksSetTheDateFormatFromTheOptionsSeparator)
{
    APPSYS();
    ASSERT_TRUE(Opcje());
    EXPECT_EQ(dtoc(QDate(2025, 12, 31)), QStringLiteral("31.12.2025"));
}

TEST_F(StartTest, TheManualBackupIsInstalledForTheOtherParts)
{
    ASSERT_TRUE(publiczne().BackUp);
    publiczne().BackUp();
    EXPECT_EQ(m_z.wywolania, QStringList{QStringLiteral("BackUp")});
}
