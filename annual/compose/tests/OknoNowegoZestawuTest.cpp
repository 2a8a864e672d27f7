#include "TestoweFormularze.h"

#include "annual/compose/OknoNowegoZestawu.h"
#include "annual/document/Serializator.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "basics/bridge/KLZestawFormularzy.h"
#include "suite/functions/ScriptedDialogs.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

using Odpowiedzi = OknoNowegoZestawu::Odpowiedzi;

// Runs the wizard with these answers given on its pages.
struct Przebieg {
    explicit Przebieg(std::function<void(OknoNowegoZestawu &)> p)
        : poprzedni(OknoNowegoZestawu::ustawPrzebieg(std::move(p)))
    {
    }
    ~Przebieg() { OknoNowegoZestawu::ustawPrzebieg(std::move(poprzedni)); }
    OknoNowegoZestawu::Przebieg poprzedni;
};

enum Z { P28, P36, P36L, P37, P38, P39, DSF1 };

Odpowiedzi odpowiedzi(std::optional<bool> pojedyncza, std::optional<bool> wspolnie,
                      std::initializer_list<Z> podatnik, std::initializer_list<Z> malzonek = {})
{
    Odpowiedzi o;
    o.pojedynczejOsoby = pojedyncza;
    o.samotnieDziecko = false;
    o.wspolnie = wspolnie;
    o.wspolnieJak = true;
    for (Z z : podatnik)
        o.zeznaniaOsob[0][z] = true;
    for (Z z : malzonek)
        o.zeznaniaOsob[1][z] = true;
    return o;
}

class NowyZestaw : public ::testing::Test {
protected:
    void TearDown() override { oAktywneZestawienie().reset(); }
    ProfilTestowy profil;
    // The test forms have no opener: opening one reports it.
    ScriptedDialogs dialogi;
};

} // namespace

TEST_F(NowyZestaw, AnEmptyChoiceIsRefusedByTheSettlementType)
{
    struct Przypadek {
        const char *opis;
        Odpowiedzi o;
        bool odmowa;
    };
    const Przypadek przypadki[] = {
        {"one person, nothing", odpowiedzi(true, {}, {}), true},
        {"one person, DSF-1", odpowiedzi(true, {}, {DSF1}), false},
        {"joint, taxpayer's PIT-38 only", odpowiedzi(false, true, {P38}), true},
        {"joint, PIT-38 for both", odpowiedzi(false, true, {P38}, {P38}), false},
        {"joint, PIT-38 and the spouse's PIT-39", odpowiedzi(false, true, {P38}, {P39}), false},
        {"joint, DSF-1 only", odpowiedzi(false, true, {DSF1}, {DSF1}), true},
        {"joint, PIT-37", odpowiedzi(false, true, {P37}), false},
        {"separately, taxpayer only", odpowiedzi(false, false, {P36, P37}), true},
        {"separately, spouse's DSF-1", odpowiedzi(false, false, {}, {DSF1}), false},
    };
    for (const Przypadek &p : przypadki) {
        bool odmowa = false;
        Przebieg przebieg([&](OknoNowegoZestawu &k) {
            k.zapiszOdpowiedzi(p.o);
            k.zapiszZeznania(p.o);
            odmowa = !k.koniec();
        });
        OknoNowegoZestawu kreator;
        EXPECT_EQ(odmowa, p.odmowa) << p.opis;
        EXPECT_EQ(kreator.lStworzonoFormularze(), !p.odmowa) << p.opis;
        EXPECT_EQ(oAktywneZestawienie()->Zainicjalizowany(), !p.odmowa) << p.opis;
    }
}

TEST_F(NowyZestaw, AnswersAreWrittenOnlyWhereTheirPageWasAnswered)
{
    Przebieg przebieg([](OknoNowegoZestawu &k) {
        FormularzZestawienie &z = *oAktywneZestawienie();
        Odpowiedzi o = odpowiedzi(true, {}, {});
        o.samotnieDziecko = true;
        k.zapiszOdpowiedzi(o);
        EXPECT_EQ(z.nSklada, 1);
        EXPECT_TRUE(z.lWychowujeSamotnieDzieci);
        // Back to the first page, a couple filing jointly the widow's way.
        o = odpowiedzi(false, true, {});
        o.wspolnieJak = false;
        k.zapiszOdpowiedzi(o);
        EXPECT_EQ(z.nSklada, 2);
        EXPECT_EQ(z.nOpcjaWspolnegoRozliczania, 2);
        EXPECT_TRUE(z.lWychowujeSamotnieDzieci) << "a couple's path leaves it";
        // A couple that has not said how: nothing changes.
        o.wspolnie.reset();
        z.nSklada = 3;
        k.zapiszOdpowiedzi(o);
        EXPECT_EQ(z.nSklada, 3);
        // The spouse's returns of a one-person set are never ticked.
        z.nSklada = 1;
        k.zapiszZeznania(odpowiedzi(true, {}, {P37}, {P36}));
        EXPECT_TRUE(z.lPit37[1]);
        EXPECT_FALSE(z.lPit36[2]);
    });
    OknoNowegoZestawu kreator;
    EXPECT_FALSE(kreator.lStworzonoFormularze());
}

TEST_F(NowyZestaw, ConfiguringPreselectsTheSetsOwnAnswers)
{
    auto z = std::make_shared<FormularzZestawienie>();
    z->nSklada = 2;
    z->nOpcjaWspolnegoRozliczania = 1;
    z->lPit36[1] = true;
    oAktywneZestawienie() = z;
    Odpowiedzi d;
    Przebieg przebieg([&](OknoNowegoZestawu &k) { d = k.domyslne(); });
    OknoNowegoZestawu kreator(true, false);
    EXPECT_EQ(oAktywneZestawienie(), z) << "the open set is configured, not replaced";
    EXPECT_EQ(d.pojedynczejOsoby, false);
    EXPECT_EQ(d.wspolnie, true);
    EXPECT_EQ(d.wspolnieJak, true);
    EXPECT_TRUE(d.zeznaniaOsob[0][P36]);

    OknoNowegoZestawu nowy;
    EXPECT_NE(oAktywneZestawienie(), z);
    EXPECT_EQ(d.pojedynczejOsoby, true);
    EXPECT_EQ(d.samotnieDziecko, false);
}

TEST_F(NowyZestaw, NewSetCreatesTheFormsNamesNothingAndStampsTheCreationTime)
{
    Przebieg przebieg([](OknoNowegoZestawu &k) {
        const Odpowiedzi o = odpowiedzi(true, {}, {DSF1});
        k.zapiszOdpowiedzi(o);
        k.zapiszZeznania(o);
        k.koniec();
    });
    Serializator &s = oSerializator();
    s.Dane()->Nazwa = QStringLiteral("Stara nazwa");
    s.Nowy();
    ASSERT_TRUE(oAktywneZestawienie());
    EXPECT_TRUE(oAktywneZestawienie()->Zainicjalizowany());
    EXPECT_TRUE(oAktywneZestawienie()->lDsf1[1]);
    EXPECT_TRUE(s.Dane()->Nazwa.isEmpty());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                    .match(s.Dane()->dataUtworzenia)
                    .hasMatch())
        << s.Dane()->dataUtworzenia.toStdString();
    EXPECT_TRUE(s.AktywneMenu());
}
