// PIT/MIT copies in a set file: every sub-field of every copy comes back
// when the file is opened again, each copy with its person, number and
// return.
#include "annual/document/tests/PlikZestawuTest.h"
#include "annual/forms/pitmit/tests/ZestawPitMIT.h"

#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/tests/KopieZalacznika.h"

using namespace kl;
using namespace kl::test;

namespace {

// The profile is a member because it must stay in force across both halves of the case, when the
// file is written and when it is read back.
class PitMITPlikTest : public PlikZestawuTest {
protected:
    ProfilPitMIT profil{2024};
};

struct Kopia {
    int osoba;
    int nr;
    const char *glowny;
};

} // namespace

TEST_F(PitMITPlikTest, EveryCopyComesBackWithEveryValue)
{
    ZestawPitMIT zestaw(3);
    FormularzZestawienie &z = *zestaw.z;
    z.aDaneOsobowe[1][3] = QStringLiteral("Żak");
    z.aDaneOsobowe[1][1] = QStringLiteral("1234563218");
    z.aDaneOsobowe[1][14] = QStringLiteral("0");
    z.aDaneOsobowe[2][3] = QStringLiteral("Żakowa");
    z.aDaneOsobowe[2][13] = QStringLiteral("85071512345");
    z.aDaneOsobowe[2][14] = QStringLiteral("1");
    z.cRok = QStringLiteral("2024");
    zestaw.glowny(2, "PIT36L");
    FormularzDane &k1 = zestaw.kopia(1, "PIT36");
    FormularzDane &k2 = zestaw.kopia(1, "PIT36");
    FormularzDane &m1 = zestaw.kopia(2, "PIT36L");
    int n = 0;
    // The counter runs on over all three copies: rows 1 to 5, 6 to 10 and 11 to 15. No value
    // repeats between copies, so two copies swapped on reading could not go unnoticed.
    for (FormularzDane *fd : {&k1, &k2, &m1}) {
        for (int r = 1; r <= 5; ++r) {
            ++n;
            fd->TSub(9, r, QStringLiteral("Środek trwały nr %1, żuraw").arg(n));
            fd->TSub(10, r, QString::number(n));
        }
        // The counter stands at 5, 10 or 15 here, so position 22 holds 522, 1022 or 1522 depending
        // on the copy.
        for (int p = 11; p <= 22; ++p)
            fd->T(p, QString::number(100 * n + p));
        fd->Oblicz();
    }
    // Edits the spouse's surname after the refresh, because the refresh of a first copy would put
    // the set's surname back. The edit itself hands the new name to the set.
    m1.T(6, QStringLiteral("Żakowa-Nowak"));
    m1.Oblicz(6);
    ASSERT_EQ(k2.Pole(5), QStringLiteral(" 2"));
    const std::vector<KopiaZalacznika> kopie = {{1, 1, "PIT36"}, {1, 2, "PIT36"}, {2, 1, "PIT36L"}};
    std::vector<WartosciFormularza> przed;
    // Takes the values just before saving, after all refreshes and edits. The macro stops the case
    // if an assertion inside the helper fails, which the helper alone could not do.
    ASSERT_NO_FATAL_FAILURE(zapamietajKopie(z, QStringLiteral("PITMIT"), kopie, wartosci, przed));

    zapiszIOtworz(QStringLiteral("środki trwałe.pit"));

    const auto &wczytany = oAktywneZestawienie();
    // Requires another set object than the one saved. Comparing with the old object would pass
    // without anything having been read from the file.
    ASSERT_TRUE(wczytany && wczytany != zestaw.z);
    EXPECT_EQ(wczytany->nPit36PitMIT[1], 2);
    EXPECT_EQ(wczytany->nPit36LPitMIT[2], 1);
    EXPECT_EQ(wczytany->nPit36PitMIT[2], 0);
    EXPECT_EQ(wczytany->WybierzWszystkie(std::nullopt, QStringLiteral("PITMIT")).size(), 3u);
    ASSERT_NO_FATAL_FAILURE(sprawdzKopie(*wczytany, QStringLiteral("PITMIT"), kopie, wartosci, przed));
    const auto m = wczytany->ZnajdzFormularz(2, QStringLiteral("PITMIT"), 1, QStringLiteral("PIT36L"));
    ASSERT_TRUE(m);
    // Row 5 of the third copy was the fifteenth value written. The Polish letters also show that
    // the text encoding survives the round trip.
    EXPECT_EQ(m->Pole(9, 5), QStringLiteral("Środek trwały nr 15, żuraw"));
    EXPECT_EQ(m->Pole(1, 3), QStringLiteral("85071512345"));
    EXPECT_EQ(m->Pole(6), QStringLiteral("Żakowa-Nowak"));
    EXPECT_EQ(m->Pole(22), QStringLiteral("1522"));
}
