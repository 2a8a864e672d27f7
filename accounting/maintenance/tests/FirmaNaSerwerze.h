#pragma once

#include "basics/documents/tests/FirmaKsiegowa.h"
#include "testsupport/TestSupport.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <memory>

namespace kl::wertola::test {

using kl::test::Wiersz;

// The firm of 2024 on disk or, once moved there, a firm of the test's own on
// the private SQL server; with the work-area helpers the firm fixtures share.
class FirmaNaSerwerze : public kl::test::FirmaKsiegowa {
public:
    ~FirmaNaSerwerze()
    {
        firm().areas().closeAll();
        if (m_serwer) {
            FirmContext::setCurrent(&kl::test::FirmaKsiegowa::firm());
            m_serwer.reset();
        }
    }
    // True when the test asked for the server and none runs (it then skips itself).
    bool bezSerwera() const { return m_bezSerwera; }

    // The open firm, on the server or on disk, and its selected work area.
    FirmContext &firm() { return *FirmContext::current(); }
    WorkArea &biezacy() { return *firm().areas().current(); }
    void dopisz(const QString &tabela, const std::vector<Wiersz> &wiersze)
    {
        ASSERT_GT(OTWORZZBIOR(tabela), 0) << XQLERROR().toStdString();
        for (const Wiersz &wiersz : wiersze) {
            ASSERT_TRUE(RECAPPEND()) << XQLERROR().toStdString();
            for (const auto &[pole, wartosc] : wiersz)
                ASSERT_TRUE(biezacy().put(QStringView(pole), wartosc)) << biezacy().lastError().toStdString();
            RECUNLOCK();
        }
        ZAMKNIJZBIOR();
    }

protected:
    // Moves the firm onto the private server's database `baza`; false when no server runs.
    bool naSerwer(const QString &baza)
    {
        const QString serwer = kl::test::postgresConnInfo(baza);
        if (serwer.isEmpty()) {
            m_bezSerwera = true;
            return false;
        }
        FirmContext::Settings s = kl::test::FirmaKsiegowa::firm().settings();
        // A firm of its own: tests running at once share the server.
        s.firmId = int(QRandomGenerator::global()->bounded(1, 1 << 30));
        s.sqlServer = serwer;
        m_serwer = std::make_unique<FirmContext>(s);
        FirmContext::setCurrent(m_serwer.get());
        return true;
    }

private:
    bool m_bezSerwera = false;
    std::unique_ptr<FirmContext> m_serwer;
};

// The fixture `Baza` run once on disk and once on the SQL server; its
// constructor takes whether the firm is on the server.
template <typename Baza> class NaObuRodzajach : public ::testing::WithParamInterface<bool>, public Baza {
public:
    NaObuRodzajach() : Baza(GetParam()) {}
};

} // namespace kl::wertola::test
