/*
 * Gives a test a scratch firm that code under test reaches through FirmContext::current(). The
 * constructor prepares the folder, the context and the two tables in that order, dopisz() then
 * fills a table, and the destructor withdraws the firm again. The object therefore has to live as
 * long as the look-ups that read its tables.
 */
#pragma once

#include "basics/rates/TabeleWalutIKrajow.h"
#include "runtime/Value.h"
#include "suite/functions/tables/DictionaryFunctions.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableFunctions.h"
#include "suite/functions/tables/Xql.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kl::test {

// A firm of 2024 in a temporary folder, made the current firm, whose
// tables WALUTA and KRAJ exist empty.
class FirmaZTabelami {
public:
    FirmaZTabelami()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("2024"));
        FirmContext::Settings s;
        s.root = m_dir.path();
        s.year = 2024;
        s.lockWait = std::chrono::milliseconds(200);
        m_firm = std::make_unique<FirmContext>(s);
        FirmContext::setCurrent(m_firm.get());
        // The updates below pass only a table name, so the layouts have to be declared before
        // them.
        zadeklarujTabeleWalutIKrajow();
        EXPECT_TRUE(XDLSTRUCTUREUPDATE(QStringLiteral("WALUTA")));
        EXPECT_TRUE(XDLSTRUCTUREUPDATE(QStringLiteral("KRAJ")));
    }
    ~FirmaZTabelami()
    {
        // Withdrawn before it is destroyed, so current() does not point to a dead context.
        FirmContext::setCurrent(nullptr);
        m_firm.reset();
    }
    FirmContext &firm() { return *m_firm; }

    // Appends rows of {field, value} pairs to a table.
    void dopisz(const QString &tabela, const std::vector<std::vector<std::pair<QString, Value>>> &wiersze)
    {
        // A failed ASSERT leaves only this function: the calling test goes on, with the rows
        // appended so far.
        ASSERT_GT(OTWORZZBIOR(tabela), 0) << XQLERROR().toStdString();
        for (const auto &wiersz : wiersze) {
            ASSERT_TRUE(RECAPPEND());
            for (const auto &[pole, wartosc] : wiersz)
                ASSERT_TRUE(m_firm->areas().current()->put(QStringView(pole), wartosc));
            // The new row stays locked until its fields are filled in.
            RECUNLOCK();
        }
        ZAMKNIJZBIOR();
    }

private:
    // Declared before m_firm and so destroyed after it: the folder outlasts the context working in
    // it.
    QTemporaryDir m_dir;
    std::unique_ptr<FirmContext> m_firm;
};

} // namespace kl::test
