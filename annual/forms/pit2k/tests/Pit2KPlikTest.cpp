// The set's PIT-2K in a set file: every sub-field comes back when the file
// is opened again, with the store still of the couple.
#include "annual/document/tests/PlikZestawuTest.h"
#include "annual/forms/pit2k/tests/ZestawPit2K.h"

#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/tests/ZainstalowanyProfil.h"

using namespace kl;
using namespace kl::test;

namespace {

// The profile is installed after the base fixture is constructed and removed before it is
// destroyed.
class Pit2KPlikTest : public PlikZestawuTest {
protected:
    ZainstalowanyProfil profil{2024};
};

} // namespace

TEST_F(Pit2KPlikTest, EverySubFieldComesBack)
{
    ZestawPit2K zestaw;
    FormularzDane &fd = zestaw.fd();
    // The calculation runs before the values below are written, so this call cannot change them.
    fd.Oblicz();
    // Every sub-field holds a value of its own.
    fd.TSub(1, 3, kPeselPodatnika);
    // The boxes become 1, 0, 1, 0, a pattern the page's single choice would not leave.
    // Neighbouring sub-fields that changed places in the file would show up in the comparison.
    for (int k = 1; k <= 4; ++k)
        fd.TSub(9, k, k % 2 ? QStringLiteral("1") : QStringLiteral("0"));
    fd.T(5, QStringLiteral("01021980"));
    fd.T(10, QStringLiteral("325000.50"));
    fd.T(11, QStringLiteral("210400.25"));
    fd.T(12, QStringLiteral("2003"));
    fd.T(13, QStringLiteral("2005.00"));
    fd.T(14, QStringLiteral("2004"));
    fd.T(15, QStringLiteral("150000.00"));
    fd.T(16, QStringLiteral("Żaneta Łęcka-Źdźbło"));
    const auto przed = wartosci(fd);
    // Guards the comparison below: it would prove little if the persons' data had not reached the
    // store before saving.
    ASSERT_FALSE(fd.Pole(2, 3).isEmpty());

    ASSERT_NO_FATAL_FAILURE(zapiszIOtworz(QStringLiteral("inwestycja mieszkaniowa.pit")));

    const auto &wczytany = oAktywneZestawienie();
    // The set read back must be another object, or the store would be compared with itself.
    ASSERT_TRUE(wczytany && wczytany != zestaw.z);
    EXPECT_TRUE(wczytany->lPit2K);
    const auto odczyt = wczytany->ZnajdzFormularz(std::nullopt, QStringLiteral("PIT2K"));
    ASSERT_TRUE(odczyt);
    // The form must still belong to no person after reading, as it was created.
    EXPECT_FALSE(odczyt->nSklada);
    EXPECT_EQ(odczyt->aPole.size(), 38u);
    EXPECT_EQ(wartosci(*odczyt), przed);
    EXPECT_TRUE(odczyt->bOblicz);
    EXPECT_EQ(odczyt->Pole(16), QStringLiteral("Żaneta Łęcka-Źdźbło"));
    EXPECT_EQ(odczyt->Pole(9, 3), QStringLiteral("1"));
}
