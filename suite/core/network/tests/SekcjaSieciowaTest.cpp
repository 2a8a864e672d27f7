/*
 * Tests the network sections against real processes: a forked child tries to enter and reports the
 * result by its exit code. The fixture gives each test a temporary firm folder and a short wait of
 * 100 ms, and puts the process-wide state back afterwards.
 */
#include "suite/core/network/SEKCJASIECIOWA.h"
#include "suite/functions/tables/FirmContext.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <memory>

using namespace kl;

namespace {

const QString kSekcja = QStringLiteral("Księgowanie dokumentów");

class SekcjaSieciowaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FirmContext::Settings s;
        s.root = m_dir.path();
        s.year = 2024;
        m_firma = std::make_unique<FirmContext>(s);
        FirmContext::setCurrent(m_firma.get());
        SEKCJASIECIOWA::ustawCzasOczekiwania(std::chrono::milliseconds(100));
    }
    void TearDown() override
    {
        // A test may end still holding the section, and the record of held sections outlives the
        // fixture. For a section not held this just gives false.
        SEKCJASIECIOWA::opusc(kSekcja);
        SEKCJASIECIOWA::ustawCzasOczekiwania(std::chrono::milliseconds(30'000));
        FirmContext::setCurrent(nullptr);
    }

    // Whether another process of the same folder gets into the section now.
    static bool innyProcesWchodzi(const QString &nazwa)
    {
        const pid_t pid = fork();
        // The child asks without waiting and ends with _exit, which skips the exit handlers and
        // output buffers copied from the parent. Its descriptor closes with the process, so the
        // check leaves nothing held.
        if (pid == 0)
            _exit(SEKCJASIECIOWA::wejdz(nazwa, false) ? 0 : 1);
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // Declared before m_firma, so the firm object is destroyed before its folder is deleted.
    QTemporaryDir m_dir;
    std::unique_ptr<FirmContext> m_firma;
};

TEST_F(SekcjaSieciowaTest, AHeldSectionKeepsOutOtherProcessesAndOtherEntriesUntilLeft)
{
    ASSERT_TRUE(SEKCJASIECIOWA::wejdz(kSekcja, true));
    EXPECT_TRUE(SEKCJASIECIOWA::wewnatrz(kSekcja));
    EXPECT_FALSE(innyProcesWchodzi(kSekcja));
    EXPECT_FALSE(SEKCJASIECIOWA::wejdz(kSekcja, false));
    // Waiting gives up after the set time.
    EXPECT_FALSE(SEKCJASIECIOWA::wejdz(kSekcja, true));
    // Another name is another section.
    EXPECT_TRUE(innyProcesWchodzi(QStringLiteral("Inna sekcja")));

    EXPECT_TRUE(SEKCJASIECIOWA::opusc(kSekcja));
    EXPECT_FALSE(SEKCJASIECIOWA::wewnatrz(kSekcja));
    EXPECT_FALSE(SEKCJASIECIOWA::opusc(kSekcja));
    EXPECT_TRUE(innyProcesWchodzi(kSekcja));
}

TEST_F(SekcjaSieciowaTest, TheGuardLeavesOnEveryWayOutOfItsScope)
{
    try {
        SekcjaSieciowaStraz straz(kSekcja);
        ASSERT_TRUE(straz.wejscie());
        EXPECT_FALSE(innyProcesWchodzi(kSekcja));
        throw 1;
    } catch (int) {
    }
    EXPECT_TRUE(innyProcesWchodzi(kSekcja));
    {
        SekcjaSieciowaStraz straz(kSekcja);
        straz.opusc();
        EXPECT_TRUE(innyProcesWchodzi(kSekcja));
    }
}

TEST_F(SekcjaSieciowaTest, WithoutAFirmNoSectionIsEntered)
{
    // Without a current firm there is no root folder, so plikSekcji gives an empty path and wejdz
    // stops before opening a file.
    FirmContext::setCurrent(nullptr);
    EXPECT_TRUE(SEKCJASIECIOWA::plikSekcji(kSekcja).isEmpty());
    EXPECT_FALSE(SEKCJASIECIOWA::wejdz(kSekcja, false));
}

} // namespace
