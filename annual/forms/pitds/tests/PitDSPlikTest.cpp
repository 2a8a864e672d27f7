// PIT/DS copies in a set file: every sub-field of every copy comes back
// when the file is opened again, each copy with its person, number and
// return.
#include "annual/document/tests/PlikZestawuTest.h"
#include "annual/forms/pitds/tests/ZestawPitDS.h"

#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/tests/KopieZalacznika.h"

using namespace kl;
using namespace kl::test;

namespace {

// The profile is a member, so the same year is in force while the set is filled, saved and read
// back.
class PitDSPlikTest : public PlikZestawuTest {
protected:
    ProfilPitDS profil{2024};
};

} // namespace

TEST_F(PitDSPlikTest, EveryCopyComesBackWithEveryValue)
{
    ZestawPitDS zestaw(3);
    FormularzZestawienie &z = *zestaw.z;
    z.aDaneOsobowe[1][3] = QStringLiteral("Zając");
    z.aDaneOsobowe[1][1] = QStringLiteral("1234563218");
    z.aDaneOsobowe[2][3] = QStringLiteral("Zającowa");
    z.cRok = QStringLiteral("2024");
    zestaw.glowny(2, "PIT36L");
    FormularzDane &k1 = zestaw.kopia(1, "PIT36");
    FormularzDane &k2 = zestaw.kopia(1, "PIT36");
    FormularzDane &m1 = zestaw.kopia(2, "PIT36L");
    // Each copy gets every row of both tables, with its own values.
    int n = 0;
    // n runs from 1 to 9 over three copies and three rows, so the values built from it tell their
    // copy and row: n = 6 is row 3 of k2. A value that came back in the wrong place would show.
    for (FormularzDane *fd : {&k1, &k2, &m1})
        for (int r = 1; r <= 3; ++r) {
            ++n;
            fd->TSub(7, r, QStringLiteral("Łąka %1, ul. Żytnia").arg(n));
            fd->TSub(8, r, QStringLiteral("hodowla ślimaków"));
            fd->TSub(9, r, QString::number(n));
            fd->TSub(10, r, QString::number(100 * n));
            fd->TSub(11, r, QStringLiteral("%1.25").arg(1000 * n));
            fd->TSub(12, r, QStringLiteral("%1.10").arg(300 * n));
            fd->TSub(14, r, QStringLiteral("Gródek %1").arg(n));
            fd->TSub(15, r, QStringLiteral("pasieka"));
            fd->TSub(16, r, QString::number(80 + r));
            fd->TSub(17, r, QString::number(n));
            fd->TSub(18, r, QStringLiteral("%1.50").arg(10 * r));
            fd->TSub(19, r, QStringLiteral("%1.00").arg(5000 * n));
            fd->TSub(21, r, QStringLiteral("%1.00").arg(700 * n));
            // Positions 20 and 22 are not typed: editing the share derives them from 19 and 21,
            // which must be filled first. For n = 1 a share of 10.50 gives 525.00 of 5000.00 and
            // 73.50 of 700.00.
            fd->Oblicz(18, r);
        }
    k2.Oblicz();
    m1.Oblicz();
    // Copy one comes last because its part D adds up k2, which was filled after it.
    k1.Oblicz();
    ASSERT_EQ(k1.Pole(9, 2), QStringLiteral("02"));
    // Totals of zero would make the later comparison of part D say very little.
    ASSERT_FALSE(k1.W(25).isZero());
    const std::vector<KopiaZalacznika> kopie = {{1, 1, "PIT36"}, {1, 2, "PIT36"}, {2, 1, "PIT36L"}};
    std::vector<WartosciFormularza> przed;
    ASSERT_NO_FATAL_FAILURE(zapamietajKopie(z, QStringLiteral("PITDS"), kopie, wartosci, przed));

    ASSERT_NO_FATAL_FAILURE(zapiszIOtworz(QStringLiteral("działy specjalne.pit")));

    const auto &wczytany = oAktywneZestawienie();
    // The open set must be a new object; comparing with the one still in memory would prove
    // nothing about the file.
    ASSERT_TRUE(wczytany && wczytany != zestaw.z);
    EXPECT_EQ(wczytany->nPit36PitDS[1], 2);
    EXPECT_EQ(wczytany->nPit36LPitDS[2], 1);
    EXPECT_EQ(wczytany->nPit36PitDS[2], 0);
    EXPECT_EQ(wczytany->WybierzWszystkie(std::nullopt, QStringLiteral("PITDS")).size(), 3u);
    ASSERT_NO_FATAL_FAILURE(sprawdzKopie(*wczytany, QStringLiteral("PITDS"), kopie, wartosci, przed));
    const auto drugi = wczytany->ZnajdzFormularz(1, QStringLiteral("PITDS"), 2, QStringLiteral("PIT36"));
    ASSERT_TRUE(drugi);
    // Row 3 of k2 again, this time against plain values: n = 6, and a share of 10 * 3 with .50
    // added.
    EXPECT_EQ(drugi->Pole(7, 3), QStringLiteral("Łąka 6, ul. Żytnia"));
    EXPECT_EQ(drugi->Pole(18, 3), QStringLiteral("30.50"));
}
