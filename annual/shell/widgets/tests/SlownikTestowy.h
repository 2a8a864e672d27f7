/*
 * Builds a throwaway firm on disk with one filled dictionary table, so that tests can work on real
 * records. The constructor opens the firm, defines the table, creates it and appends the rows; the
 * destructor detaches the firm and then deletes it. The current firm is global state, so two of
 * these objects should not be alive at once.
 */
#pragma once

#include "runtime/Value.h"
#include "runtime/dbf/Field.h"
#include "suite/functions/tables/DictionaryFunctions.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableDictionary.h"
#include "suite/functions/tables/TableFunctions.h"
#include "suite/functions/tables/Xql.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kl::test {

// A firm of 2024 in a temporary folder, made the current firm, with the
// dictionary table OPP (registry number and name) holding five
// organisations, in this order.
class SlownikTestowy {
public:
    // Entry i here belongs to entry i of numery. Neither list is sorted, so table order can be
    // told from sorted order.
    static inline const QStringList nazwy = {QStringLiteral("Dom Słońca"), QStringLiteral("Kabaret Polski"),
                                             QStringLiteral("Bractwo"), QStringLiteral("Zabawa"),
                                             QStringLiteral("Ośrodek Łąka")};
    static inline const QStringList numery = {QStringLiteral("0000000001"), QStringLiteral("0000012345"),
                                              QStringLiteral("0000054321"), QStringLiteral("0000099999"),
                                              QStringLiteral("0000077777")};

    SlownikTestowy()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("2024"));
        FirmContext::Settings s;
        s.root = m_dir.path();
        s.year = 2024;
        s.lockWait = std::chrono::milliseconds(200);
        m_firm = std::make_unique<FirmContext>(s);
        // The table functions called below take no firm argument, so the current firm has to be
        // set first.
        FirmContext::setCurrent(m_firm.get());
        TableDefinition opp;
        opp.name = QStringLiteral("OPP");
        opp.fields = {dbf::Field::text(QStringLiteral("NR_KRS"), 10),
                      dbf::Field::text(QStringLiteral("NAZWA"), 60)};
        opp.yearTable = false;
        QString blad;
        EXPECT_TRUE(TableDictionary::instance().add(opp, &blad)) << blad.toStdString();
        QDir(m_dir.path()).mkpath(QStringLiteral("Tabele"));
        EXPECT_TRUE(XDLSTRUCTUREUPDATE(QStringLiteral("OPP")));
        EXPECT_GT(OTWORZZBIOR(QStringLiteral("OPP")), 0) << XQLERROR().toStdString();
        for (int i = 0; i < nazwy.size(); ++i) {
            EXPECT_TRUE(RECAPPEND());
            m_firm->areas().current()->put(u"NR_KRS", Value(numery[i]));
            m_firm->areas().current()->put(u"NAZWA", Value(nazwy[i]));
            RECUNLOCK();
        }
        ZAMKNIJZBIOR();
    }
    ~SlownikTestowy()
    {
        // Cleared before the firm is deleted, so that the current firm does not point at a dead
        // object.
        FirmContext::setCurrent(nullptr);
        m_firm.reset();
    }
    FirmContext &firm() { return *m_firm; }

private:
    // Declared before m_firm and so destroyed after it: the folder is removed once the firm is
    // gone.
    QTemporaryDir m_dir;
    std::unique_ptr<FirmContext> m_firm;
};

} // namespace kl::test
