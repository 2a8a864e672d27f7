// Two programs of one firm storing the rates of the same days at the same
// moments, on DBF files and on the SQL server: one row per code and day.

#include "basics/rates/TabelaKURS.h"
#include "suite/functions/tables/DictionaryFunctions.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableFunctions.h"
#include "suite/functions/tables/Xql.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <new>
#include <sched.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kl;
using namespace kl::test;

namespace {

const QDate kPierwszyDzien(2024, 1, 1);

// A counter both processes see, for starting each round together.
class Bariera {
public:
    Bariera()
    {
        void *p = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS,
                       -1, 0);
        m_licznik = p == MAP_FAILED ? nullptr : new (p) std::atomic<int>(0);
    }
    ~Bariera()
    {
        if (m_licznik)
            munmap(m_licznik, sizeof(std::atomic<int>));
    }
    bool gotowa() const { return m_licznik != nullptr; }
    // Round n starts when both have reached it; false when the other is gone.
    bool czekaj(int runda)
    {
        m_licznik->fetch_add(1);
        QElapsedTimer zegar;
        zegar.start();
        while (m_licznik->load() < 2 * (runda + 1)) {
            if (zegar.elapsed() > 30000)
                return false;
            sched_yield();
        }
        return true;
    }

private:
    std::atomic<int> *m_licznik = nullptr;
};

// Each process opens the firm anew: locks and connections are not shared
// with the parent's.
int zapisujacy(const FirmContext::Settings &ustawienia, Bariera &bariera, int kto, int rundy)
{
    FirmContext firma(ustawienia);
    FirmContext::setCurrent(&firma);
    for (int i = 0; i < rundy; ++i) {
        if (!bariera.czekaj(i))
            return 2;
        zapiszKurs(QStringLiteral("EUR"), kPierwszyDzien.addDays(i), QStringLiteral("T%1").arg(kto),
                   Decimal(kto));
    }
    FirmContext::setCurrent(nullptr);
    return 0;
}

void dwaProcesyZapisuja(const FirmContext::Settings &ustawienia, int rundy)
{
    Bariera bariera;
    ASSERT_TRUE(bariera.gotowa());
    pid_t dzieci[2];
    for (int kto = 1; kto <= 2; ++kto) {
        dzieci[kto - 1] = spawn([&, kto] { return zapisujacy(ustawienia, bariera, kto, rundy); });
        ASSERT_GE(dzieci[kto - 1], 0);
    }
    EXPECT_EQ(exitStatus(dzieci[0]), 0);
    EXPECT_EQ(exitStatus(dzieci[1]), 0);

    ASSERT_GT(OTWORZZBIOR(QStringLiteral("KURS")), 0) << XQLERROR().toStdString();
    WorkArea *a = FirmContext::current()->areas().current();
    std::map<QDate, int> wiersze;
    for (; !a->eof(); a->skip()) {
        const QDate d = a->get(u"DATA").date();
        ++wiersze[d];
        // Whoever wrote last wrote the table and the rate together.
        const QString tabela = a->get(u"TABELA").text().trimmed();
        const Decimal kurs = a->get(u"KURS").number();
        EXPECT_TRUE((tabela == QLatin1String("T1") && kurs == Decimal(1)) ||
                    (tabela == QLatin1String("T2") && kurs == Decimal(2)))
            << d.toString(Qt::ISODate).toStdString() << " " << tabela.toStdString();
        EXPECT_EQ(a->get(u"WALUTA").text().trimmed(), QStringLiteral("EUR"));
    }
    ZAMKNIJZBIOR();
    EXPECT_EQ(wiersze.size(), size_t(rundy));
    for (const auto &[dzien, ile] : wiersze)
        EXPECT_EQ(ile, 1) << dzien.toString(Qt::ISODate).toStdString();
}

class Firma {
public:
    explicit Firma(const QString &serwer = {})
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("2024"));
        m_ustawienia.root = m_dir.path();
        m_ustawienia.year = 2024;
        m_ustawienia.lockWait = std::chrono::milliseconds(2000);
        if (!serwer.isEmpty()) {
            // A firm of its own: tests running at once share the server.
            m_ustawienia.firmId = int(QRandomGenerator::global()->bounded(1, 1 << 30));
            m_ustawienia.sqlServer = serwer;
        }
        m_firma = std::make_unique<FirmContext>(m_ustawienia);
        FirmContext::setCurrent(m_firma.get());
        zadeklarujTabeleKURS();
        EXPECT_TRUE(XDLSTRUCTUREUPDATE(QStringLiteral("KURS"))) << XQLERROR().toStdString();
    }
    ~Firma() { FirmContext::setCurrent(nullptr); }
    const FirmContext::Settings &ustawienia() const { return m_ustawienia; }

private:
    QTemporaryDir m_dir;
    FirmContext::Settings m_ustawienia;
    std::unique_ptr<FirmContext> m_firma;
};

} // namespace

TEST(ZapisKursuWspolbiezny, TwoProcessesOnDbfFilesLeaveOneRowPerDay)
{
    Firma f;
    dwaProcesyZapisuja(f.ustawienia(), 300);
}

TEST(ZapisKursuWspolbiezny, TwoProcessesOnTheSqlServerLeaveOneRowPerDay)
{
    const QString serwer = kl::test::postgresConnInfo(QStringLiteral("rates"));
    if (serwer.isEmpty())
        GTEST_SKIP() << "no PostgreSQL test server";
    Firma f(serwer);
    dwaProcesyZapisuja(f.ustawienia(), 150);
}
