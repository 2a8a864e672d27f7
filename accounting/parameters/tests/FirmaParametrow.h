#pragma once

#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "basics/documents/tests/FirmaKsiegowa.h"
#include "suite/application/NazwyOkresow.h"
#include "suite/core/Diagnostyka.h"
#include "suite/functions/ScriptedDialogs.h"
#include "testsupport/TestSupport.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace kl::wertola::test {

using kl::test::Wiersz;

inline Decimal kw(const char *tekst)
{
    return *Decimal::parse(std::string_view(tekst));
}

// The firm of 2024 with the month names of the program, a parameter table
// declared with its standard rows, and the dialogs scripted.
class FirmaParametrow : public ::testing::Test, public kl::test::FirmaKsiegowa {
public:
    // naSerwerze: the firm's tables are on the private SQL server (the test
    // skips itself when none runs).
    explicit FirmaParametrow(bool naSerwerze = false)
    {
        m_miesiace = publiczne().MiesiacE;
        publiczne().MiesiacE = nazwyMiesiecy();
        DIAGNOSTYKA().wyczysc();
        if (!naSerwerze)
            return;
        const QString serwer = kl::test::postgresConnInfo(QStringLiteral("wertola_parameters"));
        if (serwer.isEmpty()) {
            m_bezSerwera = true;
            return;
        }
        FirmContext::Settings s = kl::test::FirmaKsiegowa::firm().settings();
        // A firm of its own: tests running at once share the server.
        s.firmId = int(QRandomGenerator::global()->bounded(1, 1 << 30));
        s.sqlServer = serwer;
        m_serwer = std::make_unique<FirmContext>(s);
        FirmContext::setCurrent(m_serwer.get());
    }
    ~FirmaParametrow()
    {
        firm().areas().closeAll();
        publiczne().MiesiacE = m_miesiace;
        if (m_serwer) {
            FirmContext::setCurrent(&kl::test::FirmaKsiegowa::firm());
            m_serwer.reset();
        }
    }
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

    static void tabelaZWzorcami(const QString &nazwa, std::vector<dbf::Field> pola,
                                std::vector<Wiersz> wzorce, bool roczna = false)
    {
        TableDefinition t;
        t.name = nazwa;
        t.fields = std::move(pola);
        t.yearTable = roczna;
        t.standardRows = std::move(wzorce);
        QString blad;
        EXPECT_TRUE(TableDictionary::instance().add(t, &blad)) << blad.toStdString();
        EXPECT_TRUE(XDLSTRUCTUREUPDATE(nazwa)) << nazwa.toStdString();
    }

    // The table's rows, each as the values of the fields asked for.
    std::vector<std::vector<Value>> wiersze(const QString &tabela, const QStringList &pola)
    {
        std::vector<std::vector<Value>> w;
        if (OTWORZZBIOR(tabela) <= 0)
            return w;
        WorkArea &a = biezacy();
        for (a.goTop(); !a.eof(); a.skip()) {
            std::vector<Value> r;
            for (const QString &p : pola)
                r.push_back(a.get(QStringView(p)));
            w.push_back(r);
        }
        ZAMKNIJZBIOR();
        return w;
    }

    ScriptedDialogs dialogi;

private:
    QStringList m_miesiace;
    bool m_bezSerwera = false;
    std::unique_ptr<FirmContext> m_serwer;
};

} // namespace kl::wertola::test
