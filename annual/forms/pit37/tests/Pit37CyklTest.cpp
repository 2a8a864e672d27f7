#include "annual/forms/pit37/Pit37.h"

#include "annual/engine/CPole.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzUruchom.h"
#include "annual/engine/FormularzWydruk.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/tests/PorzadkiFormularza.h"
#include "suite/functions/ScriptedDialogs.h"
#include "suite/printer/Kolory.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// The drawing area and a set of spouses, each with a PIT-37, filed the
// way each test says.
class Pit37CyklTest : public ::testing::Test {
protected:
    void SetUp() override { kl::test::przygotujObszarFormularza(okno); }
    void TearDown() override { kl::test::zamknijFormularzIZestaw(); }

    // A new set in place of the one before, whose form is closed first: its
    // pages still point at that set's value store.
    void zestaw(int nSklada)
    {
        if (z) {
            kl::test::zamknijFormularzIZestaw();
            kl::test::przygotujObszarFormularza(okno);
        }
        z = std::make_shared<FormularzZestawienie>();
        z->nSklada = nSklada;
        z->lPit37[1] = true;
        z->lPit37[2] = nSklada == 3;
        z->aDaneOsobowe[1][3] = QStringLiteral("Nowak");
        z->aDaneOsobowe[2][3] = QStringLiteral("Nowakowa");
        z->StworzFormularze();
        oAktywneZestawienie() = z;
    }

    ScriptedDialogs dialogi;
    QWidget okno;
    std::shared_ptr<FormularzZestawienie> z;
};

} // namespace

TEST_F(Pit37CyklTest, OpensFivePagesOfTheFilersReturn)
{
    struct Przypadek {
        int nSklada;
        int osoba;
        int ktoSklada;
    };
    // A joint return is the taxpayer's whoever asks for it; a spouse filing
    // separately gets her own.
    for (const Przypadek p : {Przypadek{1, 0, 0}, Przypadek{2, 1, 0}, Przypadek{3, 1, 1}}) {
        zestaw(p.nSklada);
        ASSERT_TRUE(URUCHOMPIT37(p.osoba)) << p.nSklada;
        const StanFormularzy &s = stanFormularzy();
        EXPECT_TRUE(s.JestFormularz);
        EXPECT_EQ(s.TypFormularza, std::optional<int>(2));
        EXPECT_EQ(s.KtoSklada, p.ktoSklada);
        EXPECT_EQ(s.FormKolor, std::optional<int>(kolorRGB(220, 199, 182)));
        ASSERT_EQ(oAktywnyFormularzDane(), z->ZnajdzFormularz(p.ktoSklada + 1, QStringLiteral("PIT37")));
        ASSERT_EQ(F().size(), 5u);
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(F()[std::size_t(i)]);
            EXPECT_EQ(F()[std::size_t(i)]->ilPole, pit37::PolaStron[i]) << "page " << i + 1;
        }
    }
}

TEST_F(Pit37CyklTest, OpensNothingWithoutAnInitialisedSetOrAReturn)
{
    zestaw(1);
    ASSERT_TRUE(URUCHOMPIT37(0));
    // The spouse of a one-person set has no PIT-37: the shown form is
    // closed and nothing takes its place.
    EXPECT_FALSE(URUCHOMPIT37(1));
    EXPECT_FALSE(stanFormularzy().JestFormularz);

    z->lInicjalizacja = true;
    EXPECT_FALSE(URUCHOMPIT37(0));
    EXPECT_FALSE(stanFormularzy().JestFormularz);
}

TEST_F(Pit37CyklTest, CheckListsEachMissingIdentifierOfTheReturnsFilers)
{
    struct Przypadek {
        int nSklada;
        QString nip1, pesel1, nip2;
        std::vector<WpisSprawdzenia> brak;
    };
    const WpisSprawdzenia poz1{QStringLiteral("w poz.1"), false}, poz2{QStringLiteral("w poz.2"), false};
    const Przypadek przypadki[] = {
        {2, {}, {}, {}, {poz1, poz2}},
        {1, {}, {}, {}, {poz1}},
        {2, {}, QStringLiteral("90010112345"), {}, {poz2}},
        {2, QStringLiteral("1234563218"), {}, QStringLiteral("5260250274"), {}},
    };
    for (const Przypadek &p : przypadki) {
        zestaw(p.nSklada);
        ASSERT_TRUE(URUCHOMPIT37(0));
        Formularz &s1 = *F()[0];
        // The check reads what the page shows.
        s1.pole(2)->tresc = p.nip1;
        s1.pole(3)->tresc = p.pesel1;
        s1.pole(5)->tresc = p.nip2;
        FormularzPoprawny().clear();
        SPRAWDZFORMULARZPIT37();
        std::vector<WpisSprawdzenia> oczekiwane{{QStringLiteral("PIT-37"), false}};
        oczekiwane.insert(oczekiwane.end(), p.brak.begin(), p.brak.end());
        EXPECT_EQ(FormularzPoprawny(), oczekiwane) << p.nSklada << " " << p.nip1.toStdString();
    }
}
