#pragma once

#include "runtime/Value.h"
#include "runtime/workarea/WorkArea.h"
#include "suite/company/Firma.h"
#include "suite/functions/tables/DictionaryFunctions.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableDictionary.h"
#include "suite/functions/tables/TableFunctions.h"
#include "suite/functions/tables/Xql.h"
#include "testsupport/TestSupport.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kl::test {

using Wiersz = std::vector<std::pair<QString, Value>>;

// A firm of 2024 in a temporary folder, made the current firm with a fresh
// Firma. Its tables lie in DBF files or, when a database of the private SQL
// server is named, on that server in a firm of its own (binaries running at
// once share the server); without a test server it is not ready.
class FirmaTestowa {
public:
    explicit FirmaTestowa(const QString &bazaSerwera = {}) : m_naSerwerze(!bazaSerwera.isEmpty())
    {
        FirmContext::Settings s;
        if (m_naSerwerze) {
            s.sqlServer = postgresConnInfo(bazaSerwera);
            if (s.sqlServer.isEmpty())
                return;
            s.firmId = int(QRandomGenerator::global()->bounded(1, 1 << 30));
        }
        QDir(m_dir.path()).mkpath(QStringLiteral("2024"));
        s.root = m_dir.path();
        s.year = 2024;
        s.lockWait = std::chrono::milliseconds(300);
        m_firm = std::make_unique<FirmContext>(s);
        FirmContext::setCurrent(m_firm.get());
        setOFirma(std::make_shared<Firma>());
    }
    ~FirmaTestowa() { zamknij(); }
    FirmaTestowa(const FirmaTestowa &) = delete;
    FirmaTestowa &operator=(const FirmaTestowa &) = delete;

    bool gotowa() const { return m_firm != nullptr; }
    bool naSerwerze() const { return m_naSerwerze; }
    FirmContext &firm() { return *m_firm; }
    WorkArea &biezacy() { return *m_firm->areas().current(); }

    // Declares a table (replacing a former definition) and makes it in the
    // year folder or in the tables of all years.
    static void tabela(const QString &nazwa, std::vector<dbf::Field> pola, bool roczna = true)
    {
        TableDefinition t;
        t.name = nazwa;
        t.fields = std::move(pola);
        t.yearTable = roczna;
        QString blad;
        EXPECT_TRUE(TableDictionary::instance().add(t, &blad)) << blad.toStdString();
        EXPECT_TRUE(XDLSTRUCTUREUPDATE(nazwa)) << nazwa.toStdString() << ": " << XQLERROR().toStdString();
    }

    // Appends rows of {field, value} pairs to a table, which must lie on the server
    // exactly when the firm and the table's definition put it there.
    void dopisz(const QString &tabela, const std::vector<Wiersz> &wiersze)
    {
        ASSERT_GT(OTWORZZBIOR(tabela), 0) << XQLERROR().toStdString();
        ASSERT_EQ(biezacy().isSql(), m_naSerwerze && XDLISSQLTABLE(tabela)) << tabela.toStdString();
        for (const Wiersz &w : wiersze) {
            ASSERT_TRUE(RECAPPEND()) << XQLERROR().toStdString();
            for (const auto &[pole, wartosc] : w)
                ASSERT_TRUE(biezacy().put(QStringView(pole), wartosc))
                    << pole.toStdString() << ": " << biezacy().lastError().toStdString();
            ASSERT_TRUE(RECUNLOCK());
        }
        ZAMKNIJZBIOR();
    }

protected:
    // Leaves the firm before the destructor does, for fixtures whose own
    // clean-up must come after it; later calls do nothing.
    void zamknij()
    {
        if (!m_firm)
            return;
        setOFirma(nullptr);
        FirmContext::setCurrent(nullptr);
        m_firm.reset();
    }

private:
    bool m_naSerwerze;
    QTemporaryDir m_dir;
    std::unique_ptr<FirmContext> m_firm;
};

// The names of cases run on both storages end in the one they ran on
// (true: the SQL server).
inline std::string nazwaMagazynu(const ::testing::TestParamInfo<bool> &przypadek)
{
    return przypadek.param ? "Sql" : "Dbf";
}

} // namespace kl::test
