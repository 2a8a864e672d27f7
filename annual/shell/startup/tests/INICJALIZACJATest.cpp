/*
 * Runs INICJALIZACJA, ODSWIEZSCIEZKI and DEFINICJE with a temporary folder as the current one and
 * checks what they leave in process-wide state: the folders derived from KatalogProgramu, the
 * printing state, the diagnostic trace and the declared start values. Whether zainstaluj has put
 * the executable into that folder decides if the folder is kept as it is or taken again as the
 * current folder with a slash added.
 */
#include "annual/shell/startup/INICJALIZACJA.h"

#include "StartTestu.h"

#include "annual/shell/startup/UslugiStartowe.h"
#include "annual/shell/startup/ZmienneProgramu.h"
#include "suite/application/APLIKACJA.h"
#include "suite/company/Firma.h"
#include "suite/core/options/OPCJERDZENIA.h"

namespace kl {
namespace {

class InicjalizacjaTest : public test::StartTestu {
protected:
    // The base runs first because it saves the current folder that setCurrent then replaces; the
    // other way round, TearDown would return to the temporary folder.
    void SetUp() override
    {
        StartTestu::SetUp();
        m_program = folder(QStringLiteral("program"));
        QDir::setCurrent(m_program);
        oApp() = std::make_shared<APLIKACJA>(QStringLiteral("2025.2.2.4251"));
    }
    void TearDown() override
    {
        oApp().reset();
        StartTestu::TearDown();
    }
    // The program's executable in its folder, so that the folder is kept.
    void zainstaluj() { plik(m_program + QStringLiteral("/Kalmir2024")); }

    QString m_program;
};

TEST_F(InicjalizacjaTest, WorkingFoldersAreMadeUnderTheProgramFolder)
{
    zainstaluj();
    INICJALIZACJA();
    const ZmienneProgramu &z = zmienneProgramu();
    EXPECT_EQ(KatalogProgramu(), m_program);
    EXPECT_EQ(z.KatalogBiura, m_program + QStringLiteral("/Biuro"));
    EXPECT_EQ(z.KatalogKorzenia, m_program + QStringLiteral("/Dane/"));
    EXPECT_EQ(z.KatalogDanych, z.KatalogKorzenia);
    // The year core folder is named even though it does not exist.
    EXPECT_EQ(z.KatalogRdzenia, m_program + QStringLiteral("/Rdzen/KL2024/"));
    EXPECT_TRUE(jestFolder(m_program + QStringLiteral("/Raporty")));
    EXPECT_TRUE(jestFolder(m_program + QStringLiteral("/Rdzen")));
    // Only the parent Rdzen is made. An existing KL2024 or KL decides which core folder is taken,
    // so making one here would settle that choice for later starts.
    EXPECT_FALSE(jestFolder(m_program + QStringLiteral("/Rdzen/KL2024")));
    EXPECT_FALSE(jestFolder(m_program + QStringLiteral("/Rdzen/KL")));
    EXPECT_TRUE(stanDrukowania().gotowe);
    EXPECT_TRUE(stanDrukowania().ignorujOgraniczenia);
}

TEST_F(InicjalizacjaTest, CoreSettingsFolderFollowsWhatExists)
{
    struct Przypadek {
        QString istnieje;
        QString katalogRdzenia;
        QString ustawienia;
    };
    const std::vector<Przypadek> przypadki = {
        {QStringLiteral("/Rdzen/KL2024"), QStringLiteral("/Rdzen/KL2024/"),
         QStringLiteral("/Rdzen/KL2024/Ustawienia")},
        {QStringLiteral("/Rdzen/KL"), QStringLiteral("/Rdzen/KL/"), QStringLiteral("/Rdzen/KL/Ustawienia")},
    };
    zainstaluj();
    for (const Przypadek &p : przypadki) {
        // Removes the folder left by the previous row; with KL2024 still present, the second row
        // would not show what happens when KL stands alone.
        QDir(m_program + QStringLiteral("/Rdzen")).removeRecursively();
        QDir().mkpath(m_program + p.istnieje);
        INICJALIZACJA();
        EXPECT_EQ(zmienneProgramu().KatalogRdzenia, m_program + p.katalogRdzenia) << p.istnieje.toStdString();
        EXPECT_TRUE(jestFolder(m_program + p.ustawienia)) << p.istnieje.toStdString();
    }
}

TEST_F(InicjalizacjaTest, WithoutTheExecutableTheCurrentFolderWithASeparatorIsTheProgramFolder)
{
    INICJALIZACJA();
    // The trailing slash marks the fallback: with the executable present the same folder comes out
    // without one.
    EXPECT_EQ(KatalogProgramu(), m_program + QLatin1Char('/'));
    // The separator doubles before the derived folders, which the file system takes.
    EXPECT_EQ(zmienneProgramu().KatalogKorzenia, m_program + QStringLiteral("//Dane/"));
    EXPECT_TRUE(jestFolder(m_program + QStringLiteral("/Raporty")));
}

TEST_F(InicjalizacjaTest, DiagnosticsSwitchTracesBothDerivations)
{
    zainstaluj();
    INICJALIZACJA();
    EXPECT_FALSE(DIAGNOSTYKA().wlaczona());
    EXPECT_TRUE(DIAGNOSTYKA().linie().isEmpty());

    // The switch stands behind other parameters, so it has to be found at any position, not just
    // the first.
    oApp()->aParametry = {QStringLiteral("-f"), QStringLiteral("/firma"), QStringLiteral("-d")};
    INICJALIZACJA();
    EXPECT_TRUE(DIAGNOSTYKA().wlaczona());
    const QStringList jedna = {
        QStringLiteral("odswiezSciezki"), QStringLiteral("  KatalogProgramu : ") + m_program,
        QStringLiteral("  KatalogRdzenia  : ") + m_program + QStringLiteral("/Rdzen/KL2024/"),
        QStringLiteral("  KatalogKorzenia : ") + m_program + QStringLiteral("/Dane/")};
    // One start derives the folders twice, so the four lines appear twice, eight in all. The
    // earlier start adds nothing because tracing was still off.
    EXPECT_EQ(DIAGNOSTYKA().linie(), jedna + jedna);
}

TEST_F(InicjalizacjaTest, DataSubfolderMovesUnderTheNewRoot)
{
    ZmienneProgramu &z = zmienneProgramu();
    KatalogProgramu() = QStringLiteral("/stary");
    z.KatalogKorzenia = QStringLiteral("/stary/Dane/");
    // The part of KatalogDanych beyond KatalogKorzenia is what moves: "/stary/Dane/2024/" without
    // "/stary/Dane/" leaves "2024/", which is put after "/nowy/Dane/". Both old values must
    // therefore be in place before ODSWIEZSCIEZKI runs.
    z.KatalogDanych = QStringLiteral("/stary/Dane/2024/");
    KatalogProgramu() = QStringLiteral("/nowy");
    ODSWIEZSCIEZKI();
    EXPECT_EQ(z.KatalogKorzenia, QStringLiteral("/nowy/Dane/"));
    EXPECT_EQ(z.KatalogDanych, QStringLiteral("/nowy/Dane/2024/"));

    // A data folder no longer than the root carries nothing over.
    z.KatalogDanych = z.KatalogKorzenia;
    KatalogProgramu() = QStringLiteral("/trzeci");
    ODSWIEZSCIEZKI();
    EXPECT_EQ(z.KatalogDanych, QStringLiteral("/trzeci/Dane/"));
}

TEST_F(InicjalizacjaTest, DeclarationsGiveTheirStartValuesAndKeepTheOptions)
{
    Opcje() = std::make_shared<OPCJERDZENIA>();
    const auto opcje = Opcje();
    ZmienneProgramu &z = zmienneProgramu();
    // These values are the opposite of the expected ones, so the checks below fail if DEFINICJE
    // merely leaves the variables alone.
    z.Ryczalt_KW = {true, true, true, true};
    POKAZUJ_INFORMACJE() = false;
    setOFirma(nullptr);
    DEFINICJE();

    EXPECT_EQ(Opcje(), opcje);
    // Neither the fixture nor this test assigns KatalogProgramu, so DEFINICJE is expected to take
    // the current folder chosen in SetUp, here without a trailing slash.
    EXPECT_EQ(KatalogProgramu(), m_program);
    ASSERT_EQ(z.Miesiace.size(), 12);
    EXPECT_EQ(z.Miesiace.first(), QStringLiteral("Styczeń"));
    EXPECT_EQ(z.Miesiace[9], QStringLiteral("Październik"));
    EXPECT_EQ(z.KWARTALY, QStringList({QStringLiteral("Kwartał I"), QStringLiteral("Kwartał II"),
                                       QStringLiteral("Kwartał III"), QStringLiteral("Kwartał IV")}));
    EXPECT_EQ(z.POLOWY_ROKU,
              QStringList({QStringLiteral("I połowa roku"), QStringLiteral("II połowa roku")}));
    ASSERT_EQ(z.LICZBY_RZYMSKIE.size(), 12);
    EXPECT_EQ(z.LICZBY_RZYMSKIE[11], QStringLiteral("XII"));
    EXPECT_EQ(z.RokKsiegowy, 2024);
    EXPECT_EQ(z.MiesiacKsiegowy, 1);
    EXPECT_TRUE(z.WVat);
    EXPECT_EQ(z.Ryczalt_KW, (std::array<bool, 4>{}));
    EXPECT_TRUE(POKAZUJ_INFORMACJE());
    EXPECT_TRUE(oFirma());
    EXPECT_TRUE(oUstawieniaFirmy());

    EXPECT_EQ(z.obrazTak.size(), QSize(12, 12));
    EXPECT_EQ(z.obrazNie.size(), QSize(12, 12));
    // One visible pixel is enough for the true mark, whose shape is left open, while the false
    // mark must be fully transparent in all 144 pixels.
    bool narysowany = false;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            narysowany = narysowany || qAlpha(z.obrazTak.pixel(x, y)) > 0;
            EXPECT_EQ(qAlpha(z.obrazNie.pixel(x, y)), 0);
        }
    EXPECT_TRUE(narysowany);
    Opcje().reset();
}

} // namespace
} // namespace kl
