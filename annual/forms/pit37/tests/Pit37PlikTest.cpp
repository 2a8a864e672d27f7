// A PIT-37 in a set file: every value it holds comes back when the file is
// opened again.
#include "annual/document/tests/PlikZestawuTest.h"

#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzUruchom.h"
#include "annual/engine/ZmienneFormularzy.h"

using namespace kl;
using namespace kl::test;

namespace {

// Adds nothing to the base fixture; it gives the test its own suite name in the results.
class Pit37PlikTest : public PlikZestawuTest {};

} // namespace

TEST_F(Pit37PlikTest, JointReturnComesBackWithEveryValue)
{
    // Filing mode and names are set before StworzFormularze(), and the set is made the active one
    // only once its forms exist.
    auto z = std::make_shared<FormularzZestawienie>();
    z->nSklada = 2;
    z->nOpcjaWspolnegoRozliczania = 1;
    z->lPit37[1] = true;
    z->aDaneOsobowe[1][3] = QStringLiteral("Zając");
    z->aDaneOsobowe[1][4] = QStringLiteral("Łucja");
    z->aDaneOsobowe[2][3] = QStringLiteral("Zając");
    z->aDaneOsobowe[2][4] = QStringLiteral("Józef");
    z->StworzFormularze();
    oAktywneZestawienie() = z;
    const auto fd = z->ZnajdzFormularz(1, QStringLiteral("PIT37"));
    ASSERT_TRUE(fd);
    // Incomes in both tables, summator lines, contributions, the request
    // for the public-benefit organisation, the account and contact data.
    fd->T(52, QStringLiteral("96000.00"));
    fd->T(53, QStringLiteral("3000.00"));
    fd->T(56, QStringLiteral("7100"));
    // The two lines add up to the total typed above, 60000 + 36000 = 96000, so a recalculation has
    // no reason to change it.
    fd->TSub(52, 2, QStringLiteral("60000.00"));
    fd->TSub(52, 3, QStringLiteral("36000.00"));
    fd->T(62, QStringLiteral("12000.00"));
    fd->T(87, QStringLiteral("54000.00"));
    fd->T(88, QStringLiteral("3000.00"));
    fd->T(91, QStringLiteral("2400"));
    fd->T(122, QStringLiteral("8000.00"));
    fd->T(123, QStringLiteral("4100.50"));
    fd->T(147, QStringLiteral("0000012345"));
    fd->T(149, QStringLiteral("Na leczenie"));
    fd->TSub(162, 1, QStringLiteral("PL61109010140000071219812874"));
    fd->T(164, QStringLiteral("600 100 200"));
    fd->TSub(7, 3, QStringLiteral("Pierwsza linia uzasadnienia"));
    fd->Oblicz();
    ASSERT_TRUE(URUCHOMPIT37(0));
    zamknijForme();
    // Taken after Oblicz() and after the form has been run and closed, because both may rewrite
    // fields. The file is thus compared with what the form really held, not with what was typed.
    const auto przed = wartosci(*fd);

    // A fatal failure inside a helper only leaves that helper. The wrapper ends the test here,
    // before an unread set is compared. The Polish letters in the name also exercise non-ASCII
    // paths.
    ASSERT_NO_FATAL_FAILURE(zapiszIOtworz(QStringLiteral("małżonkowie.pit")));

    const auto &wczytany = oAktywneZestawienie();
    // The active set must be a new object. If it were still z, the comparisons below would match
    // the form with itself and prove nothing.
    ASSERT_TRUE(wczytany && wczytany != z);
    EXPECT_EQ(wczytany->nSklada, 2);
    const auto odczytany = wczytany->ZnajdzFormularz(1, QStringLiteral("PIT37"));
    ASSERT_TRUE(odczytany);
    EXPECT_EQ(wartosci(*odczytany), przed);
    // Fixed values back up the snapshot comparison, which would also pass if a field were missing
    // from both snapshots.
    EXPECT_EQ(odczytany->Pole(52, 3), QStringLiteral("36000.00"));
    EXPECT_EQ(odczytany->Pole(7, 3), QStringLiteral("Pierwsza linia uzasadnienia"));
}
