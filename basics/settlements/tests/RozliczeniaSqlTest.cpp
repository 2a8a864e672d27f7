// The settlement rules on a firm whose tables are on the SQL server: the
// schedule's statements with bound values, the payments table opened by
// name.

#include "TerminarzPrzypadki.h"

#include "basics/documents/tests/FirmaTestowa.h"

using namespace kl;
using namespace kl::test;

namespace {

using F = FunkcjeRozliczenia;

// The firm of settlements on the test server; not ready without one.
class FirmaRozliczenNaSerwerze : public FirmaTestowa {
public:
    FirmaRozliczenNaSerwerze() : FirmaTestowa(QStringLiteral("settlements"))
    {
        if (!gotowa())
            return;
        setOUstawieniaFirmy(std::make_shared<UstawieniaFirmy>());
        FirmaRozliczen::deklaruj();
    }
    ~FirmaRozliczenNaSerwerze() { setOUstawieniaFirmy(nullptr); }
};

TEST(RozliczeniaSql, ScheduleCasesOfBothStorages)
{
    for (const PrzypadekTerminarza &p : przypadkiTerminarza()) {
        FirmaRozliczenNaSerwerze f;
        if (!f.gotowa())
            GTEST_SKIP() << "no PostgreSQL test server";
        wykonajPrzypadek(f, p);
        EXPECT_TRUE(XQLERROR().isEmpty()) << XQLERROR().toStdString();
    }
}

TEST(RozliczeniaSql, RemarksAreNotReadFromAServerJournal)
{
    FirmaRozliczenNaSerwerze f;
    if (!f.gotowa())
        GTEST_SKIP() << "no PostgreSQL test server";
    const QDate dd(2024, 3, 10);
    f.dopisz(QStringLiteral("DZIENNIK"),
             {FirmaRozliczen::dokument("A", "FV 1", dd, 1, "100", "0",
                                       {{QStringLiteral("UWAGI"), Value("uwaga")}})});
    const F::Terminarz t = F::przygotujTerminarzNaleznosciWPamieci(QString(), QDate());
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0][F::P_UWAGI - 1].text(), QString());
    EXPECT_EQ(t[0][F::P_ROK - 1].number(), Decimal(2024));
}

TEST(RozliczeniaSql, PaymentsAreRecordedAndRemovedOnTheServer)
{
    FirmaRozliczenNaSerwerze f;
    if (!f.gotowa())
        GTEST_SKIP() << "no PostgreSQL test server";
    const QDate dd(2024, 3, 10);
    f.dopisz(QStringLiteral("DZIENNIK"), {FirmaRozliczen::dokument("A", "FV 1", dd, 1, "100", "80"),
                                          FirmaRozliczen::dokument("A", "FV 1", dd, 1, "50", "0")});
    f.dopisz(QStringLiteral("ZAPLATK"), {FirmaRozliczen::zaplata("A", "FV 1", dd, dd.addDays(3), "70")});
    ASSERT_TRUE(
        XQL(QStringLiteral("FROM DZIENNIK WHERE ROK={1} AND WARTOSC_Z={2}"), {Value(2024), kwota("80")}));
    F::wprowadzZaplateDoDokumentu(2024);
    XQLCLOSE();
    EXPECT_EQ(F::zaplaconoZaDokumentWWalucie(QStringLiteral("A"), QStringLiteral("FV 1"), dd, 2024),
              d("150"));

    // 150 paid: the rows take 100 and 50.
    F::aktualizujZaplacono(QStringLiteral("A"), QStringLiteral("FV 1"), dd, 2024);
    EXPECT_EQ(F::doZaplatyDokument(QStringLiteral("A"), QStringLiteral("FV 1"), dd, 2024), d("0"));

    ASSERT_TRUE(
        XQL(QStringLiteral("FROM DZIENNIK WHERE ROK={1} AND WARTOSC_Z={2}"), {Value(2024), kwota("100")}));
    F::usunZaplateDoDokumentu(2024);
    XQLCLOSE();
    // 100 removed from 80 and 70: one deleted, the other reduced.
    EXPECT_EQ(F::zaplaconoZaDokumentWWalucie(QStringLiteral("A"), QStringLiteral("FV 1"), dd, 2024), d("50"));

    // A document of the year before is paid in that year.
    const QDate stary(2023, 11, 2);
    f.dopisz(QStringLiteral("DZIENNIK"), {FirmaRozliczen::dokument("A", "S 1", stary, 1, "100", "25")});
    ASSERT_TRUE(XQL(QStringLiteral("FROM DZIENNIK WHERE ROK={1}"), {Value(2023)}));
    F::wprowadzZaplateDoDokumentu(2023);
    XQLCLOSE();
    EXPECT_EQ(RokKsiegowy(), 2024);
    // The payments of a year are the year's, as its folder's are.
    EXPECT_EQ(F::zaplaconoZaDokumentWWalucie(QStringLiteral("A"), QStringLiteral("S 1"), stary, 2023),
              d("0"));
    wKontekscieRoku(f.firm(), 2023, [&stary] {
        EXPECT_EQ(F::zaplaconoZaDokumentWWalucie(QStringLiteral("A"), QStringLiteral("S 1"), stary, 2023),
                  d("25"));
    });
}

} // namespace
