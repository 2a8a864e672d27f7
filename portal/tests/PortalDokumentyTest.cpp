#include "portal/PortalDokumenty.h"
#include "runtime/FunctionRegistry.h"
#include "suite/functions/tables/DictionaryFunctions.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableDictionary.h"
#include "suite/functions/tables/TableFunctions.h"
#include "suite/functions/tables/Xql.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace kl;

namespace {

// One recorded call: the function's name, the identifier and the text. The default equality lets
// whole lists be compared, which checks order and count as well as content.
struct Wyslane {
    QString co;
    QString uid;
    QString tresc;
    bool operator==(const Wyslane &) const = default;
};

// A firm whose table DOKUMENTY stands on one row with the given UID_SYNC,
// and a portal link that records what it is sent.
class PortalDokumentyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("2024"));
        FirmContext::Settings s;
        s.root = m_dir.path();
        s.year = 2024;
        m_firma = std::make_unique<FirmContext>(s);
        FirmContext::setCurrent(m_firma.get());
    }
    void TearDown() override
    {
        // The installed functions capture this fixture, so they must go before it is destroyed;
        // the link itself outlives the test.
        PortalDokumenty::ustawPolaczenie({});
        // Closes whatever a test left open, since some tests end with their table still selected.
        while (m_firma->areas().current())
            ZAMKNIJZBIOR();
        // The current firm is a bare pointer, so it is cleared before m_firma is destroyed.
        FirmContext::setCurrent(nullptr);
    }

    // Declares, creates and opens a table with one row, and leaves it selected. With zSync false
    // the UID_SYNC column is absent and sync is ignored. A failed ASSERT here leaves only this
    // helper, not the calling test.
    void tabela(bool zSync, int sync)
    {
        TableDefinition t;
        t.name = QStringLiteral("PORTALDOK");
        t.fields = {dbf::Field::text(QStringLiteral("UID"), 10)};
        if (zSync)
            t.fields.push_back(dbf::Field::number(QStringLiteral("UID_SYNC"), 1));
        ASSERT_TRUE(TableDictionary::instance().add(t));
        ASSERT_TRUE(XDLSTRUCTUREUPDATE(t.name));
        ASSERT_GT(OTWORZZBIOR(t.name), 0) << XQLERROR().toStdString();
        ASSERT_TRUE(RECAPPEND());
        WorkArea *a = m_firma->areas().current();
        a->put(u"UID", Value("Ab3dE5gH9z"));
        if (zSync)
            a->put(u"UID_SYNC", Value(sync));
        RECUNLOCK();
    }

    // Installs a link with a fixed login state and a fixed answer to the ledger-entry patch. Each
    // call is recorded before it is answered, so a refused patch appears in m_wyslane too.
    void polacz(bool zalogowany, bool ksiegaPrzyjmuje)
    {
        PortalDokumenty::Polaczenie p;
        p.jestZalogowany = [zalogowany] { return zalogowany; };
        p.PatchLedgerEntry = [this, ksiegaPrzyjmuje](const QString &uid, const QString &tresc) {
            m_wyslane.push_back({QStringLiteral("PatchLedgerEntry"), uid, tresc});
            return ksiegaPrzyjmuje;
        };
        p.PatchDocument = [this](const QString &uid, const QString &tresc) {
            m_wyslane.push_back({QStringLiteral("PatchDocument"), uid, tresc});
            return true;
        };
        PortalDokumenty::ustawPolaczenie(p);
    }

    // Declared before m_firma so that it is destroyed after it: the firm goes first, then the
    // folder its tables are in.
    QTemporaryDir m_dir;
    std::unique_ptr<FirmContext> m_firma;
    std::vector<Wyslane> m_wyslane;
};

TEST_F(PortalDokumentyTest, ASynchronisedDocumentIsWithdrawnLedgerEntryFirstThroughItsRegisteredName)
{
    const QString tresc = QStringLiteral("[DOKUMENT]\r\nUID=Ab3dE5gH9z\r\nUID_SYNC=0");
    for (int sync : {1, 2}) {
        m_wyslane.clear();
        tabela(true, sync);
        polacz(true, true);
        const int obszar = m_firma->areas().selected();
        // Goes through the registry to prove that the registered name leads to UsunDokument; the
        // other tests call the method directly.
        ASSERT_TRUE(FunctionRegistry::instance().call(QStringLiteral("PortalApi:UsunDokument")));
        EXPECT_EQ(m_wyslane, (std::vector<Wyslane>{
                                 {QStringLiteral("PatchLedgerEntry"), QStringLiteral("Ab3dE5gH9z"), tresc},
                                 {QStringLiteral("PatchDocument"), QStringLiteral("Ab3dE5gH9z"), tresc}}))
            << sync;
        // The row and the selection stay.
        EXPECT_EQ(m_firma->areas().selected(), obszar);
        EXPECT_EQ(m_firma->areas().current()->get(u"UID_SYNC").number(), Decimal(sync));
        // Closes this pass's table, so the next pass can declare and open the same name again.
        ZAMKNIJZBIOR();
    }
}

TEST_F(PortalDokumentyTest, NothingIsSentForAnUnsynchronisedRowOrWithoutLogin)
{
    struct Przypadek {
        bool zSync;
        int sync;
        bool zalogowany;
    };
    // Each case breaks one condition: UID_SYNC 0, a value above the accepted 1 and 2, no UID_SYNC
    // column, and a synchronised row with nobody logged in.
    for (const Przypadek &p : {Przypadek{true, 0, true}, Przypadek{true, 3, true}, Przypadek{false, 0, true},
                               Przypadek{true, 1, false}}) {
        m_wyslane.clear();
        tabela(p.zSync, p.sync);
        polacz(p.zalogowany, true);
        PortalDokumenty::UsunDokument();
        EXPECT_TRUE(m_wyslane.empty()) << p.zSync << p.sync << p.zalogowany;
        ZAMKNIJZBIOR();
    }
    // No link installed: nobody is logged in.
    tabela(true, 1);
    // Replaces the link left by the last case with one whose functions are all empty.
    PortalDokumenty::ustawPolaczenie({});
    PortalDokumenty::UsunDokument();
    EXPECT_TRUE(m_wyslane.empty());
}

TEST_F(PortalDokumentyTest, ARefusedLedgerEntryPatchStopsBeforeTheDocumentPatch)
{
    tabela(true, 2);
    polacz(true, false);
    PortalDokumenty::UsunDokument();
    // Stops the test on a wrong count, since the next line reads element 0.
    ASSERT_EQ(m_wyslane.size(), 1u);
    EXPECT_EQ(m_wyslane[0].co, QStringLiteral("PatchLedgerEntry"));
}

} // namespace
