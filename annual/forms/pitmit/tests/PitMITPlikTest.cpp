// PIT/MIT copies in a set file: every sub-field of every copy comes back
// when the file is opened again, each copy with its person, number and
// return.
#include "annual/document/tests/PlikZestawuTest.h"
#include "annual/forms/pitmit/tests/ZestawPitMIT.h"

#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"

using namespace kl;
using namespace kl::test;

namespace {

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
    for (FormularzDane *fd : {&k1, &k2, &m1}) {
        for (int r = 1; r <= 5; ++r) {
            ++n;
            fd->TSub(9, r, QStringLiteral("Środek trwały nr %1, żuraw").arg(n));
            fd->TSub(10, r, QString::number(n));
        }
        for (int p = 11; p <= 22; ++p)
            fd->T(p, QString::number(100 * n + p));
        fd->Oblicz();
    }
    m1.T(6, QStringLiteral("Żakowa-Nowak"));
    m1.Oblicz(6);
    ASSERT_EQ(k2.Pole(5), QStringLiteral(" 2"));
    const Kopia kopie[] = {{1, 1, "PIT36"}, {1, 2, "PIT36"}, {2, 1, "PIT36L"}};
    std::vector<std::vector<std::pair<QString, QString>>> przed;
    for (const Kopia &k : kopie) {
        const auto fd =
            z.ZnajdzFormularz(k.osoba, QStringLiteral("PITMIT"), k.nr, QString::fromLatin1(k.glowny));
        ASSERT_TRUE(fd);
        przed.push_back(wartosci(*fd));
    }

    zapiszIOtworz(QStringLiteral("środki trwałe.pit"));

    const auto &wczytany = oAktywneZestawienie();
    ASSERT_TRUE(wczytany && wczytany != zestaw.z);
    EXPECT_EQ(wczytany->nPit36PitMIT[1], 2);
    EXPECT_EQ(wczytany->nPit36LPitMIT[2], 1);
    EXPECT_EQ(wczytany->nPit36PitMIT[2], 0);
    EXPECT_EQ(wczytany->WybierzWszystkie(std::nullopt, QStringLiteral("PITMIT")).size(), 3u);
    for (size_t i = 0; i < std::size(kopie); ++i) {
        const Kopia &k = kopie[i];
        SCOPED_TRACE(i);
        const auto fd =
            wczytany->ZnajdzFormularz(k.osoba, QStringLiteral("PITMIT"), k.nr, QString::fromLatin1(k.glowny));
        ASSERT_TRUE(fd);
        EXPECT_EQ(fd->nSklada, std::optional<int>(k.osoba));
        EXPECT_EQ(fd->nZalacznikNr, std::optional<int>(k.nr));
        EXPECT_EQ(fd->cZalacznikDo, std::optional<QString>(QString::fromLatin1(k.glowny)));
        EXPECT_EQ(wartosci(*fd), przed[i]);
        EXPECT_TRUE(fd->bOblicz);
    }
    const auto m = wczytany->ZnajdzFormularz(2, QStringLiteral("PITMIT"), 1, QStringLiteral("PIT36L"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Pole(9, 5), QStringLiteral("Środek trwały nr 15, żuraw"));
    EXPECT_EQ(m->Pole(1, 3), QStringLiteral("85071512345"));
    EXPECT_EQ(m->Pole(6), QStringLiteral("Żakowa-Nowak"));
    EXPECT_EQ(m->Pole(22), QStringLiteral("1522"));
}
