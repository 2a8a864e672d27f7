// The controller's gate with the window's two buttons, emptying the tree,
// and the options menu's switches and address copy.
#include "SrodowiskoMenu.h"

#include "annual/document/Serializator.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "annual/shell/widgets/PrzyciskGrafika.h"
#include "suite/functions/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// The three question tests compare the dialog text as a whole string, line breaks included, so a
// change of wording in the program needs the same change here.
const QString PYTANIE_EKSPERT_WLACZ =
    "Uwaga! Zamierzasz właśnie włączyć tryb eksperta!\r\n"
    "Włącznie trybu eksperta jest opcją przeznaczoną dla zaawansowanych użytkowników.\r\n"
    "Włączenie tej opcji umożliwi wprowadzanie wartości do pól automatycznie wyliczanych przez program.\r\n"
    "Należy przy tym pamiętać, że po wejściu w tryb eksperta żadne pole nie zostanie wypełnione "
    "automatycznie. "
    "Wszystkich obliczeń należy dokonywać ręcznie. Powrót z trybu eksperta do trybu normalnego nie spowoduje "
    "automatycznego przeliczenia wszystkich wartości.\r\n"
    "\r\n"
    "Czy jesteś pewien, że chcesz kontynuować?";
const QString PYTANIE_EKSPERT_WYLACZ = "Uwaga! Zamierzasz właśnie wyłączyć tryb eksperta.\r\n"
                                       "Powrót z trybu eksperta do trybu normalnego nie spowoduje "
                                       "automatycznego przeliczenia wszystkich wartości.\r\n"
                                       "\r\n"
                                       "Czy jesteś pewien, że chcesz kontynuować?";
const QString PYTANIE_SUMATORY_WLACZ =
    "Uwaga! Zamierzasz właśnie włączyć dodatkowe sumatory.\r\n"
    "Włącznie dodatkowych sumatorów spowodować może zmianę wartości obecnie "
    "wpisanych.\r\n"
    "Czy jesteś pewien, że chcesz kontynuować?";
const QString PYTANIE_SUMATORY_WYLACZ = "Uwaga! Zamierzasz właśnie wyłączyć dodatkowe sumatory.\r\n"
                                        "Dane w polach pozostaną, jednakże po ponownym włączeniu sumatorów, "
                                        "konieczne będzie wypełnienie ich od nowa.\r\n"
                                        "\r\n"
                                        "Czy jesteś pewien, że chcesz kontynuować?";

// The set, the tree and the profile are put back by s when it is destroyed. The dialogs are
// scripted, so a question is answered from what the test queued beforehand and its text is kept
// for checking.
class OpcjeSerializatoraTest : public ::testing::Test {
protected:
    SrodowiskoMenu s;
    ScriptedDialogs dialogi;

    void TearDown() override
    {
        // This state is global and the destructor of SrodowiskoMenu does not touch it. Without the
        // reset, a form left on screen by one test would still be there in the next.
        stanFormularzy().TypFormularza.reset();
        stanFormularzy().KtoSklada = 0;
    }

    // A form on screen for URUCHOMFORMULARZAKTUALNY to open again.
    void formularzNaEkranie()
    {
        // With these two values the reopened form shows up in the record as "PIT37(0)", which the
        // tests below wait for.
        stanFormularzy().TypFormularza = 2;
        stanFormularzy().KtoSklada = 0;
    }
};

TEST_F(OpcjeSerializatoraTest, WlaczPrzelaczaObaPrzyciskiIBramke)
{
    // A new controller is used because SrodowiskoMenu has already opened the gate of the shared
    // one, so that one could not show the closed starting state.
    Serializator swiezy;
    EXPECT_FALSE(swiezy.AktywneMenu());

    QWidget panel;
    PrzyciskGrafika dolacz(&panel, {0, 0}, {40, 40}, {12, 13});
    PrzyciskGrafika odlacz(&panel, {0, 40}, {40, 40}, {12, 13});
    // Both buttons start disabled, so finding them enabled later proves that wlacz() did it.
    dolacz.disable();
    odlacz.disable();
    GOkno().aPrzycisk = {&dolacz, &odlacz};
    swiezy.wlacz();
    EXPECT_TRUE(swiezy.AktywneMenu());
    EXPECT_TRUE(dolacz.isEnabled());
    EXPECT_TRUE(odlacz.isEnabled());
    swiezy.wlacz(false);
    EXPECT_FALSE(swiezy.AktywneMenu());
    EXPECT_FALSE(dolacz.isEnabled());
    EXPECT_FALSE(odlacz.isEnabled());
    // The buttons' windows stay enabled: only their pictures and clicks change.
    EXPECT_TRUE(dolacz.QWidget::isEnabled());
    // The window holds pointers to buttons that live on this test's stack, so they are taken out
    // before the buttons are destroyed.
    GOkno().aPrzycisk = {};
}

TEST_F(OpcjeSerializatoraTest, UsunMenuOprozniaDrzewoIZostawiaJeZywe)
{
    FormularzZestawienie &z = s.zestaw(1);
    z.lPit37[1] = z.lPit38[1] = true;
    s.stworz();
    ASSERT_EQ(s.menu->topLevelItemCount(), 2);
    oSerializator().usunMenu();
    EXPECT_EQ(s.menu->topLevelItemCount(), 0);
    // Emptying the tree must not close its own gate, or the click after the rebuild below would
    // open nothing.
    EXPECT_TRUE(s.menu->wlaczony());
    s.stworz();
    s.kliknij(s.element("Pit-38"));
    // The whole list is compared, so a second, unwanted call would fail the test as well.
    EXPECT_EQ(s.wywolania(), QStringList{"PIT38(0)"});
}

TEST_F(OpcjeSerializatoraTest, PokazujInformacjePrzelaczaBezPytania)
{
    // The flag outlives the test, so it is compared with the value found here and switched twice,
    // which leaves it as it was. The first switch runs with no open set and the second with one.
    const bool przed = POKAZUJ_INFORMACJE();
    oSerializator().przelaczPokazujInformacje();
    EXPECT_EQ(POKAZUJ_INFORMACJE(), !przed);
    s.zestaw(1);
    oSerializator().przelaczPokazujInformacje();
    EXPECT_EQ(POKAZUJ_INFORMACJE(), przed);
    EXPECT_TRUE(dialogi.shown().empty());
}

TEST_F(OpcjeSerializatoraTest, PrzelacznikiBezZestawuNicNieRobia)
{
    // zestaw() has not been called, so there is no open set, and the three calls must return
    // before they ask anything.
    oSerializator().przelaczTrybEksperta();
    oSerializator().przelaczDodatkoweSumatory();
    oSerializator().kopiujDaneAdresowe();
    EXPECT_TRUE(dialogi.shown().empty());
}

TEST_F(OpcjeSerializatoraTest, TrybEksperta)
{
    FormularzZestawienie &z = s.zestaw(1);
    z.lPit37[1] = true;
    z.StworzFormularze();
    formularzNaEkranie();

    // A refused question leaves the flag alone and does not reopen the form.
    dialogi.answer(false);
    oSerializator().przelaczTrybEksperta();
    EXPECT_FALSE(z.lTrybEksperta);
    EXPECT_TRUE(s.wywolania().isEmpty());

    dialogi.answer(true);
    oSerializator().przelaczTrybEksperta();
    EXPECT_TRUE(z.lTrybEksperta);
    // Accepting opens the form on screen again, once. The record was emptied by the check after
    // the refusal, so this call comes from the accepted switch.
    EXPECT_EQ(s.wywolania(), QStringList{"PIT37(0)"});

    // With no form on screen the flag still changes; nothing is reopened.
    stanFormularzy().TypFormularza.reset();
    dialogi.answer(true);
    oSerializator().przelaczTrybEksperta();
    EXPECT_FALSE(z.lTrybEksperta);
    EXPECT_TRUE(s.wywolania().isEmpty());

    // The wording follows the state before the switch. The flag was off, off and then on, which
    // gives two questions about switching on and one about switching off; the refused one counts
    // too.
    EXPECT_EQ(dialogi.texts(DialogKind::Question),
              (QStringList{PYTANIE_EKSPERT_WLACZ, PYTANIE_EKSPERT_WLACZ, PYTANIE_EKSPERT_WYLACZ}));
}

TEST_F(OpcjeSerializatoraTest, DodatkoweSumatory)
{
    FormularzZestawienie &z = s.zestaw(1);
    z.lPit37[1] = true;
    z.StworzFormularze();
    formularzNaEkranie();

    dialogi.answer(false);
    oSerializator().przelaczDodatkoweSumatory();
    EXPECT_FALSE(z.lDodatkoweSumatory);
    EXPECT_TRUE(s.wywolania().isEmpty());

    // Two answers are queued together, one for each of the two switches that follow.
    dialogi.answer({true, true});
    oSerializator().przelaczDodatkoweSumatory();
    EXPECT_TRUE(z.lDodatkoweSumatory);
    EXPECT_EQ(s.wywolania(), QStringList{"PIT37(0)"});
    oSerializator().przelaczDodatkoweSumatory();
    EXPECT_FALSE(z.lDodatkoweSumatory);

    EXPECT_EQ(dialogi.texts(DialogKind::Question),
              (QStringList{PYTANIE_SUMATORY_WLACZ, PYTANIE_SUMATORY_WLACZ, PYTANIE_SUMATORY_WYLACZ}));
}

TEST_F(OpcjeSerializatoraTest, KopiowanieAdresuTylkoGdySaMalzonkowie)
{
    const QString pytanie =
        "Czy jesteś pewien, że chcesz skopiować dane adresowe podatnika do danych małżonka?";
    FormularzZestawienie &jeden = s.zestaw(1);
    // The set is initialised, so its settlement type 1, which has no spouse, is what keeps the
    // question from being asked.
    jeden.StworzFormularze();
    oSerializator().kopiujDaneAdresowe();
    EXPECT_TRUE(dialogi.shown().empty());

    // A set still being set up asks nothing either.
    s.zestaw(2);
    oSerializator().kopiujDaneAdresowe();
    EXPECT_TRUE(dialogi.shown().empty());

    // Types 2 (joint) and 3 (separate) both have a spouse to copy to.
    for (int nSklada : {2, 3}) {
        FormularzZestawienie &z = s.zestaw(nSklada);
        z.lPit37[1] = true;
        z.StworzFormularze();
        // The first index is the person: 1 is the taxpayer, 2 the spouse. One filled field stands
        // for the address.
        z.aDaneOsobowe[1][17] = "Warszawa";
        formularzNaEkranie();
        dialogi.answer(false);
        oSerializator().kopiujDaneAdresowe();
        EXPECT_TRUE(z.aDaneOsobowe[2][17].isEmpty());
        dialogi.answer(true);
        oSerializator().kopiujDaneAdresowe();
        EXPECT_EQ(z.aDaneOsobowe[2][17], "Warszawa");
        // The record was not read after the refusal, so a single entry here also proves that the
        // refused copy reopened nothing.
        EXPECT_EQ(s.wywolania(), QStringList{"PIT37(0)"});
    }
    // Two settlement types with a refused and an accepted call each make four questions; the two
    // calls before the loop add none.
    EXPECT_EQ(dialogi.texts(DialogKind::Question), (QStringList{pytanie, pytanie, pytanie, pytanie}));
}

} // namespace
} // namespace kl::test
