// The rename on a firm whose tables are on the SQL server: the rows come
// from queries rather than from walks of the files.

#include "basics/partners/Kontrahent.h"

#include "FirmaKontrahentow.h"
#include "testsupport/TestSupport.h"

#include <QRandomGenerator>

using namespace kl;
using namespace kl::test;

namespace {

// A firm in a temporary directory with its tables on the PostgreSQL test server. It is the current
// firm for as long as the object lives, because the free functions such as OTWORZZBIOR take no
// firm. A test must ask gotowa first: without a server there is no firm, and biezacy would follow
// a null pointer.
class FirmaNaSerwerze {
public:
    FirmaNaSerwerze()
    {
        const QString serwer = postgresConnInfo(QStringLiteral("partners"));
        if (serwer.isEmpty())
            return;
        zadeklarujTabeleKontrahentow();
        QDir(m_dir.path()).mkpath(QStringLiteral("2024"));
        FirmContext::Settings s;
        s.root = m_dir.path();
        s.year = 2024;
        // A firm of its own: tests running at once share the server.
        s.firmId = int(QRandomGenerator::global()->bounded(1, 1 << 30));
        s.sqlServer = serwer;
        s.lockWait = std::chrono::milliseconds(300);
        m_firm = std::make_unique<FirmContext>(s);
        FirmContext::setCurrent(m_firm.get());
    }
    // Runs before the members are destroyed, so the current firm never points to a deleted object.
    ~FirmaNaSerwerze() { FirmContext::setCurrent(nullptr); }
    bool gotowa() const { return m_firm != nullptr; }
    WorkArea &biezacy() { return *m_firm->areas().current(); }

    // Returns nothing because the ASSERT macros need a void function. A failed one leaves this
    // helper, but the calling test goes on.
    void dopisz(const QString &tabela, const std::vector<Wiersz> &wiersze)
    {
        ASSERT_GT(OTWORZZBIOR(tabela), 0) << XQLERROR().toStdString();
        // Rows in local files would not exercise the queries this test is about.
        ASSERT_TRUE(biezacy().isSql());
        for (const Wiersz &w : wiersze) {
            ASSERT_TRUE(RECAPPEND()) << XQLERROR().toStdString();
            for (const auto &[pole, wartosc] : w)
                ASSERT_TRUE(biezacy().put(QStringView(pole), wartosc));
            ASSERT_TRUE(RECUNLOCK());
        }
        ZAMKNIJZBIOR();
    }
    // {NAZWA_SKR, NAZWA_PEL} of the table's rows, trimmed, in record order.
    std::vector<std::pair<QString, QString>> wiersze(const QString &tabela)
    {
        std::vector<std::pair<QString, QString>> out;
        // A table that does not open gives an empty list, which then fails the comparison in the
        // test.
        if (OTWORZZBIOR(tabela) < 0)
            return out;
        for (biezacy().goTop(); !biezacy().eof(); biezacy().skip())
            out.emplace_back(biezacy().get(u"NAZWA_SKR").text().trimmed(),
                             biezacy().get(u"NAZWA_PEL").text().trimmed());
        ZAMKNIJZBIOR();
        return out;
    }

private:
    // Declared before the firm and so destroyed after it: the directory goes once the firm is
    // gone.
    QTemporaryDir m_dir;
    std::unique_ptr<FirmContext> m_firm;
};

using Pary = std::vector<std::pair<QString, QString>>;

} // namespace

TEST(KontrahentSpecjalnySql, QueriedRowsAreMovedAndTheirCopiesErased)
{
    FirmaNaSerwerze f;
    if (!f.gotowa())
        GTEST_SKIP() << "no PostgreSQL test server";
    f.dopisz(QStringLiteral("KLIENT"), {{{"NAZWA_SKR", Value("STARY")}, {"NAZWA_PEL", Value("Stary SA")}}});
    // The middle row differs from STARY in letter case alone and must keep its short name and its
    // copy through both renames.
    f.dopisz(QStringLiteral("DZIENNIK"), {{{"NAZWA_SKR", Value("STARY")}, {"NAZWA_PEL", Value("Kopia")}},
                                          {{"NAZWA_SKR", Value("stary")}, {"NAZWA_PEL", Value("Mała")}},
                                          {{"NAZWA_SKR", Value("STARY")}, {"NAZWA_PEL", Value("Druga")}}});
    f.dopisz(QStringLiteral("KASA"), {{{"NAZWA_SKR", Value("STARY")}, {"NAZWA_PEL", Value("kasowa")}}});
    f.dopisz(QStringLiteral("KLIENTS"), {{{"NAZWA_SKR", Value("STARY")}}});
    ZapisOkien okna;

    // With false the rows move to "#" but keep their copied names, Kopia and Druga.
    Kontrahent::zmienNaSpecjalnego(QStringLiteral("STARY"), QStringLiteral("#"), false);
    EXPECT_EQ(f.wiersze(QStringLiteral("DZIENNIK")),
              (Pary{{"#", "Kopia"}, {"stary", QString::fromUtf8("Mała")}, {"#", "Druga"}}));
    EXPECT_EQ(f.wiersze(QStringLiteral("KLIENTS")), (Pary{{"#", ""}}));

    // Back under a short name with a card, and then erased.
    f.dopisz(QStringLiteral("KLIENT"), {{{"NAZWA_SKR", Value("#")}, {"NAZWA_PEL", Value("Incydentalny")}}});
    // With true the copied names in DZIENNIK are erased as the rows move on to ANONIM. The name in
    // KASA stays, as the check of "kasowa" shows.
    Kontrahent::zmienNaSpecjalnego(QStringLiteral("#"), QStringLiteral("ANONIM"), true);
    EXPECT_EQ(f.wiersze(QStringLiteral("DZIENNIK")),
              (Pary{{"ANONIM", ""}, {"stary", QString::fromUtf8("Mała")}, {"ANONIM", ""}}));
    EXPECT_EQ(f.wiersze(QStringLiteral("KASA")), (Pary{{"ANONIM", "kasowa"}}));
    // 26 is twice 13, the number of tables in Kontrahent::tabele(), for the two renames; a table
    // added there changes it.
    EXPECT_EQ(okna.zrobione, 26);
    EXPECT_EQ(FirmContext::current()->areas().selected(), 0);
}
