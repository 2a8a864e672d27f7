// Detaching the shown form: the question or the refusal, the return shown in
// its place, the set, the forms tree; and that nothing of a detached form is
// left for the set to create, count, send or save.
#include "SkladNaEkranie.h"

#include "annual/compose/OdlaczFormularz.h"
#include "annual/document/Serializator.h"
#include "annual/edeclaration/EDeklaracja.h"
#include "annual/edeclaration/EDeklaracjaWysylka.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzOtwieranie.h"
#include "annual/engine/FormularzUruchom.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "suite/functions/ScriptedDialogs.h"
#include "testsupport/Snapshot.h"

#include <gtest/gtest.h>

#include <map>

using namespace kl;
using namespace kl::test;

namespace {

using Z = FormularzZestawienie;

// Fixture for detaching the form on screen. A typical test fills a set, shows a form with pokaz(),
// scripts the answer to the question, calls odlacz(), and then compares the dialogs, the log of
// openings and the set.
class OdlaczFormularzTest : public SkladNaEkranie {
protected:
    // Builds the expected question from the form's printed name, such as PIT-36, which differs
    // from the tag PIT36 used for look-ups.
    static QString pytanie(const char *nazwa)
    {
        return QStringLiteral("Czy jesteś pewien, że chcesz odłączyć ") + QString::fromUtf8(nazwa) + '?';
    }
};

TEST_F(OdlaczFormularzTest, NoFormShownDoesNothing)
{
    Z &z = zestaw();
    // Two main returns are in the set, so a refusal to detach the only return cannot be what keeps
    // it unchanged.
    z.lPit36[1] = z.lPit37[1] = true;
    z.StworzFormularze();
    oSerializator().stworzMenu();
    // Added after the tree was built. The tree lacks this form until it is built again, so finding
    // it there would show that a rebuild took place.
    z.DodajFormularz(1, QStringLiteral("PIT38"));
    ScriptedDialogs dialogi;
    odlacz();
    EXPECT_TRUE(dialogi.shown().empty());
    EXPECT_TRUE(z.lPit36[1] && z.lPit37[1]);
    EXPECT_FALSE(wDrzewie(QStringLiteral("Pit-38"))) << "the tree was rebuilt";
}

// Each main return of a single taxpayer who has one other: the question, the
// other return shown in its place, the return gone from the set and the tree.
TEST_F(OdlaczFormularzTest, MainReturnGivesWayToTheNextOfItsOrder)
{
    struct Przypadek {
        const char *tag;
        const char *nazwa;
        const char *inny;     // the other return the person has
        const char *pokazany; // the opener call that shows it
        const char *wDrzewie; // the detached return's caption
    };
    const Przypadek przypadki[] = {
        {"PIT36", "PIT-36", "PIT37", "PIT37(0)", "Pit-36"},
        {"PIT37", "PIT-37", "PIT28", "PIT28(0)", "Pit-37"},
        {"PIT28", "PIT-28", "PIT37", "PIT37(0)", "Pit-28"},
        {"PIT36L", "PIT-36L", "PIT38", "PIT38(0)", "Pit-36L"},
        {"PIT38", "PIT-38", "PIT39", "PIT39(0)", "Pit-38"},
        {"PIT39", "PIT-39", "PIT38", "PIT38(0)", "Pit-39"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.tag);
        Z &z = zestaw();
        (z.*(std::map<QString, Para<bool> Z::*>{{"PIT36", &Z::lPit36},
                                                {"PIT37", &Z::lPit37},
                                                {"PIT28", &Z::lPit28},
                                                {"PIT36L", &Z::lPit36L},
                                                {"PIT38", &Z::lPit38},
                                                {"PIT39", &Z::lPit39}}
                 .at(p.tag)))[1] = true;
        (z.*(std::map<QString, Para<bool> Z::*>{{"PIT36", &Z::lPit36},
                                                {"PIT37", &Z::lPit37},
                                                {"PIT28", &Z::lPit28},
                                                {"PIT36L", &Z::lPit36L},
                                                {"PIT38", &Z::lPit38},
                                                {"PIT39", &Z::lPit39}}
                 .at(p.inny)))[1] = true;
        // Openers count persons from 0, while the set's flags and look-ups count them from 1. The
        // 0 here is the person with index 1 in the set.
        pokaz([&] { return uruchomZProfilu(QString::fromLatin1(p.tag), {Value(0)}); });
        ASSERT_TRUE(wDrzewie(QString::fromLatin1(p.wDrzewie)));

        {
            // First the answer is no, and nothing may change. The block ends the first script, so
            // the second one starts with an empty record and holds one question again.
            ScriptedDialogs dialogi;
            dialogi.answer(false);
            odlacz();
            EXPECT_EQ(dialogi.texts(DialogKind::Question), QStringList{pytanie(p.nazwa)});
            EXPECT_TRUE(otwarcia().isEmpty());
            EXPECT_TRUE(z.ZnajdzFormularz(1, QString::fromLatin1(p.tag)));
        }
        ScriptedDialogs dialogi;
        dialogi.answer(true);
        odlacz();
        EXPECT_EQ(dialogi.texts(DialogKind::Question), QStringList{pytanie(p.nazwa)});
        EXPECT_EQ(otwarcia(), QStringList{QString::fromLatin1(p.pokazany)});
        EXPECT_FALSE(z.ZnajdzFormularz(1, QString::fromLatin1(p.tag)));
        // The form on screen must be the very object kept in the set, not another one with the
        // same name.
        EXPECT_EQ(oAktywnyFormularzDane(), z.ZnajdzFormularz(1, QString::fromLatin1(p.inny)));
        EXPECT_FALSE(uzupelniony(oAktywnyFormularzDane())) << "the return shown is not refilled";
        EXPECT_FALSE(wDrzewie(QString::fromLatin1(p.wDrzewie)));
        // The set had two returns, so one is left after the detaching.
        EXPECT_EQ(z.aFormularzDane.size(), 1u);
        // The log is shared by all rows and would otherwise carry this opening into the next one.
        otwarcia().clear();
    }
}

// With both PIT-38 and PIT-39 present, PIT-38 is shown in place of PIT-36. PIT-39 gets its turn
// only when it is the last one left.
TEST_F(OdlaczFormularzTest, OrderAndLastReturnOfTheOrder)
{
    Z &z = zestaw();
    z.lPit36[1] = z.lPit38[1] = z.lPit39[1] = true;
    pokaz([] { return URUCHOMPIT36(0); });
    ScriptedDialogs dialogi;
    dialogi.answer(true);
    odlacz();
    EXPECT_EQ(otwarcia(), QStringList{"PIT38(0)"});

    Z &y = zestaw();
    y.lPit36[1] = y.lPit39[1] = true;
    pokaz([] { return URUCHOMPIT36(0); });
    dialogi.answer(true);
    odlacz();
    EXPECT_EQ(otwarcia(), QStringList{"PIT39(0)"});
}

// A DSF-1 does not count as another main return, so PIT-36 is still the only one and must stay.
TEST_F(OdlaczFormularzTest, OnlyMainReturnIsRefusedEvenBesideADsf1)
{
    Z &z = zestaw();
    z.lPit36[1] = z.lDsf1[1] = true;
    pokaz([] { return URUCHOMPIT36(0); });
    const QStringList przed = drzewo();
    // PIT38 is added and taken out again, while PITM stays in the list without being in the tree
    // recorded above. A rebuild after the refusal would therefore change the tree.
    z.DodajFormularz(1, QStringLiteral("PIT38"));
    z.OdlaczFormularz(1, QStringLiteral("PIT38"));
    z.DodajFormularz(1, QStringLiteral("PITM"));
    ScriptedDialogs dialogi;
    odlacz();
    // Exactly one dialog means that the refusal comes without a question before it.
    ASSERT_EQ(dialogi.shown().size(), 1u);
    EXPECT_EQ(dialogi.shown()[0].kind, DialogKind::Failure);
    EXPECT_EQ(dialogi.shown()[0].text, QStringLiteral("Nie można odłączyć formularza PIT-36"));
    EXPECT_TRUE(z.lPit36[1]);
    EXPECT_TRUE(z.ZnajdzFormularz(1, QStringLiteral("PIT36")));
    EXPECT_EQ(drzewo(), przed) << "the tree is not rebuilt after a refusal";
    EXPECT_TRUE(otwarcia().isEmpty());
}

// The spouse's return may go only if the taxpayer has some other main return to show. What the
// spouse has besides does not decide it.
TEST_F(OdlaczFormularzTest, JointSpousesReturnIsJudgedOnTheTaxpayers)
{
    Z &z = zestaw(2);
    z.lPit37[1] = true;
    z.lPit38[2] = true;
    pokaz([] { return URUCHOMPIT38(1); });
    // KtoSklada counts from 0, so 1 is the spouse, whose flags are at index 2 in the set.
    ASSERT_EQ(stanFormularzy().KtoSklada, 1);
    ScriptedDialogs dialogi;
    dialogi.answer(true);
    odlacz();
    EXPECT_EQ(otwarcia(), QStringList{"PIT37(0)"});
    // The screen has passed from the spouse to the taxpayer, whose PIT-37 is now shown.
    EXPECT_EQ(stanFormularzy().KtoSklada, 0);
    EXPECT_FALSE(z.lPit38[2]);

    // The taxpayer has no return but the spouse's PIT-38: refused.
    Z &y = zestaw(2);
    y.lPit38[1] = y.lPit38[2] = true;
    pokaz([] { return URUCHOMPIT38(1); });
    // No answer is scripted, as a refusal asks nothing.
    odlacz();
    EXPECT_EQ(dialogi.texts(DialogKind::Failure), QStringList{"Nie można odłączyć formularza PIT-38"});
    EXPECT_TRUE(y.lPit38[2]);
}

TEST_F(OdlaczFormularzTest, OrdZuIsAlwaysRefused)
{
    Z &z = zestaw();
    // Two main returns are present, so the refusal comes from the kind of form and not from a lack
    // of other returns.
    z.lPit36[1] = z.lPit37[1] = z.lPit36OrdZU[1] = true;
    pokaz([] { return URUCHOMORDZU(0, 2); });
    ASSERT_EQ(stanFormularzy().TypFormularza, 19);
    ScriptedDialogs dialogi;
    odlacz();
    EXPECT_EQ(dialogi.texts(DialogKind::Failure),
              QStringList{"Nie można odłączyć formularza ORD-ZU. Określ cel złożenia zeznania na pierwszej "
                          "stronie formularza."});
    EXPECT_TRUE(dialogi.texts(DialogKind::Question).isEmpty());
    EXPECT_TRUE(z.lPit36OrdZU[1]);
}

// Each attachment: its question, the return opened before it goes, the set
// after it, and whether that return is refilled.
TEST_F(OdlaczFormularzTest, AttachmentShowsItsReturnAndRefillsWhereItFedIntoIt)
{
    // One row describes an attachment: how to fill the set, how to show the form, and what must
    // hold once it is detached.
    struct Przypadek {
        const char *opis;
        std::function<void(Z &)> sklad;
        std::function<bool()> uruchom;
        const char *nazwa;
        // The expected log in full, so an additional opening also fails the row.
        QStringList otwarcia;
        // Null means that the return must be shown without being refilled.
        const char *uzupelniony; // the return refilled, or none
        std::function<bool(const Z &)> poOdlaczeniu;
    };
    // Three rows stand out. Detaching PIT/D takes PIT-2K with it, but PIT-2K goes alone. One of
    // two PIT-28/B copies leaves a count of 1, and the return is shown, not the other copy. PIT/BR
    // goes while the PIT/B beside it stays. In the PIT/O calls the second argument names the
    // return: 2 is PIT-37, 3 is PIT-28 and 4 is PIT-36L.
    const std::vector<Przypadek> przypadki{
        {"PIT/D",
         [](Z &z) { z.lPit37[1] = z.lPitD = z.lPit2K = true; },
         [] { return URUCHOMPITD(); },
         "PIT/D",
         {"PIT37(0)"},
         "PIT37",
         [](const Z &z) { return !z.lPitD && !z.lPit2K && z.aFormularzDane.size() == 1; }},
        {"PIT-2K",
         [](Z &z) { z.lPit28[1] = z.lPitD = z.lPit2K = true; },
         [] { return URUCHOMPIT2K(); },
         "PIT-2K",
         {"PIT28(0)"},
         nullptr,
         [](const Z &z) { return z.lPitD && !z.lPit2K; }},
        {"PIT/O of PIT-37",
         [](Z &z) { z.lPit37[1] = true, z.nPit37PitO[1] = 1; },
         [] { return URUCHOMPITO(0, 2, 0); },
         "PIT/O",
         {"PIT37(0)"},
         "PIT37",
         [](const Z &z) { return z.nPit37PitO[1] == 0; }},
        {"PIT/O of PIT-28",
         [](Z &z) { z.lPit28[1] = true, z.nPit28PitO[1] = 1; },
         [] { return URUCHOMPITO(0, 3, 0); },
         "PIT/O",
         {"PIT28(0)"},
         "PIT28",
         [](const Z &z) { return z.nPit28PitO[1] == 0; }},
        {"PIT/O of PIT-36L",
         [](Z &z) { z.lPit36L[1] = true, z.nPit36LPitO[1] = 1; },
         [] { return URUCHOMPITO(0, 4, 0); },
         "PIT/O",
         {"PIT36L(0)"},
         "PIT36L",
         [](const Z &z) { return z.nPit36LPitO[1] == 0; }},
        {"PIT/IP of PIT-36L",
         [](Z &z) { z.lPit36L[1] = z.lPit36LPitIP[1] = true; },
         [] { return URUCHOMPITIP(0, 4); },
         "PIT/IP",
         {"PIT36L(0)"},
         "PIT36L",
         [](const Z &z) { return !z.lPit36LPitIP[1]; }},
        {"PIT/M",
         [](Z &z) { z.lPit36[1] = z.lPitM[1] = true; },
         [] { return URUCHOMPITM(0); },
         "PIT/M",
         {"PIT36(0)"},
         "PIT36",
         [](const Z &z) { return !z.lPitM[1]; }},
        {"PIT-28/B",
         [](Z &z) { z.lPit28[1] = true, z.nPit28Pit28B[1] = 2; },
         [] { return URUCHOMPIT28B(0, 1); },
         "PIT-28/B",
         {"PIT28(0)"},
         "PIT28",
         [](const Z &z) { return z.nPit28Pit28B[1] == 1; }},
        {"PIT/Z of PIT-36L",
         [](Z &z) { z.lPit36L[1] = z.lPit36LPitZ[1] = true; },
         [] { return URUCHOMPITZ(0, 1); },
         "PIT/Z",
         {"PIT36L(0)"},
         "PIT36L",
         [](const Z &z) { return !z.lPit36LPitZ[1]; }},
        {"PIT/ZG",
         [](Z &z) { z.lPit36L[1] = true, z.lPit28[1] = true, z.nPitZG[1] = 1; },
         [] { return URUCHOMPITZG(0, 0); },
         "PIT/ZG",
         {"PIT36L(0)"},
         "PIT36L",
         [](const Z &z) { return z.nPitZG[1] == 0; }},
        {"PIT/BR",
         [](Z &z) { z.lPit36[1] = true, z.nPit36PitB[1] = 1, z.nPit36PitBR[1] = 1; },
         [] { return URUCHOMPITBR(0, 0, 0); },
         "PIT/BR",
         {"PIT36(0)"},
         nullptr,
         [](const Z &z) { return z.nPit36PitBR[1] == 0 && z.nPit36PitB[1] == 1; }},
        {"PIT/DS",
         [](Z &z) { z.lPit36L[1] = true, z.nPit36LPitDS[1] = 1; },
         [] { return URUCHOMPITDS(0, 1, 0); },
         "PIT/DS",
         {"PIT36L(0)"},
         nullptr,
         [](const Z &z) { return z.nPit36LPitDS[1] == 0; }},
        {"PIT/MIT",
         [](Z &z) { z.lPit36[1] = true, z.nPit36PitMIT[1] = 1; },
         [] { return URUCHOMPITMIT(0, 0, 0); },
         "PIT/MIT",
         {"PIT36(0)"},
         nullptr,
         [](const Z &z) { return z.nPit36PitMIT[1] == 0; }},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        Z &z = zestaw();
        p.sklad(z);
        pokaz(p.uruchom);
        // Taken after the form is shown and before the question, so that answering no can be
        // checked against it.
        const size_t przed = z.aFormularzDane.size();
        {
            ScriptedDialogs dialogi;
            dialogi.answer(false);
            odlacz();
            EXPECT_EQ(dialogi.texts(DialogKind::Question), QStringList{pytanie(p.nazwa)});
            EXPECT_EQ(z.aFormularzDane.size(), przed);
            EXPECT_TRUE(otwarcia().isEmpty());
        }
        ScriptedDialogs dialogi;
        dialogi.answer(true);
        odlacz();
        EXPECT_EQ(otwarcia(), p.otwarcia);
        EXPECT_TRUE(p.poOdlaczeniu(z));
        // With no return named, the form now on screen is checked instead; the log above has shown
        // that it is the attachment's return.
        if (p.uzupelniony)
            EXPECT_TRUE(uzupelniony(z.ZnajdzFormularz(1, QString::fromLatin1(p.uzupelniony))));
        else
            EXPECT_FALSE(uzupelniony(oAktywnyFormularzDane()));
        otwarcia().clear();
        // This log is cleared as well, so that calls made for one row cannot count for the next.
        wywolania().clear();
    }
}

// Copies are numbered without gaps. When one goes, those behind it move up, and the copy that
// takes its number is shown. If there is none behind, the last remaining copy is shown.
TEST_F(OdlaczFormularzTest, PitBShowsTheCopyThatTakesItsNumber)
{
    Z &z = zestaw();
    z.lPit36[1] = true;
    z.nPit36PitB[1] = 3;
    z.StworzFormularze();
    // The copies are held by pointer because their numbers are about to change, and only their
    // identity tells which one is shown.
    const auto drugi = z.ZnajdzFormularz(1, QStringLiteral("PITB"), 2, QStringLiteral("PIT36"));
    const auto trzeci = z.ZnajdzFormularz(1, QStringLiteral("PITB"), 3, QStringLiteral("PIT36"));
    pokaz([] { return URUCHOMPITB(0, 0, 0); });
    ScriptedDialogs dialogi;
    dialogi.answer(true);
    odlacz();
    // The return is opened first and the attachment after it. The copy number in an opener counts
    // from 0, so PITB(0,0,0) is the copy with number 1.
    EXPECT_EQ(otwarcia(), (QStringList{"PIT36(0)", "PITB(0,0,0)"}));
    EXPECT_EQ(oAktywnyFormularzDane(), drugi);
    EXPECT_EQ(drugi->nZalacznikNr, 1);
    EXPECT_EQ(z.nPit36PitB[1], 2);

    // The last-numbered copy: the last one left is shown, none is added.
    otwarcia().clear();
    // The former third copy has number 2 by now, which the opener counts as 1.
    pokaz([] { return URUCHOMPITB(0, 0, 1); });
    ASSERT_EQ(oAktywnyFormularzDane(), trzeci);
    dialogi.answer(true);
    odlacz();
    EXPECT_EQ(otwarcia(), (QStringList{"PIT36(0)", "PITB(0,0,0)"}));
    // The count has gone from 3 to 2 to 1, and the second of the original copies is the one left.
    EXPECT_EQ(z.nPit36PitB[1], 1);
    EXPECT_EQ(oAktywnyFormularzDane(), drugi);

    // The only copy: PIT-36 stays shown, not refilled.
    otwarcia().clear();
    pokaz([] { return URUCHOMPITB(0, 0, 0); });
    dialogi.answer(true);
    odlacz();
    EXPECT_EQ(otwarcia(), QStringList{"PIT36(0)"});
    EXPECT_EQ(z.nPit36PitB[1], 0);
    EXPECT_EQ(oAktywnyFormularzDane(), z.ZnajdzFormularz(1, QStringLiteral("PIT36")));
    EXPECT_FALSE(uzupelniony(oAktywnyFormularzDane()));
}

// PIT/WZ must follow the same rules of renumbering as PIT/B, here for the spouse's PIT-36L, and
// must open again by its own type code.
TEST_F(OdlaczFormularzTest, PitWzOfTheOlderProgramsGoesAsAPitB)
{
    // The year is changed before the set is made, so that the set and its forms belong to the 2022
    // profile.
    ustawRok(2022);
    Z &z = zestaw(2);
    z.lPit36[1] = z.lPit36L[2] = true;
    z.nPit36LPitWZ[2] = 2;
    z.StworzFormularze();
    const auto drugi = z.ZnajdzFormularz(2, QStringLiteral("PITWZ"), 2, QStringLiteral("PIT36L"));
    ASSERT_TRUE(drugi);
    // The arguments are the spouse, the PIT-36L and the first copy, the first two counted from 0
    // and 1 standing for the PIT-36L.
    pokaz([] { return URUCHOMPITWZ(1, 1, 0); });
    ASSERT_EQ(stanFormularzy().TypFormularza, 26);
    EXPECT_EQ(stanFormularzy().DoKtoregoSkladaWZ, 1);
    ScriptedDialogs dialogi;
    dialogi.answer(false);
    odlacz();
    EXPECT_EQ(dialogi.texts(DialogKind::Question), QStringList{pytanie("PIT/WZ")});
    EXPECT_EQ(z.nPit36LPitWZ[2], 2);

    // The spouse's PIT-36L is shown, then the copy that took number 1.
    dialogi.answer(true);
    // One of two copies goes. The former second copy takes number 1 and is on screen afterwards.
    odlacz();
    EXPECT_EQ(otwarcia(), (QStringList{"PIT36L(1)", "PITWZ(1,1,0)"}));
    EXPECT_EQ(z.nPit36LPitWZ[2], 1);
    EXPECT_EQ(oAktywnyFormularzDane(), drugi);
    EXPECT_EQ(drugi->nZalacznikNr, 1);

    // Reopening the shown form by its type code gives the same copy.
    otwarcia().clear();
    URUCHOMFORMULARZAKTUALNY();
    EXPECT_EQ(otwarcia(), QStringList{"PITWZ(1,1,0)"});

    // The last copy: the return stays shown.
    otwarcia().clear();
    dialogi.answer(true);
    odlacz();
    EXPECT_EQ(otwarcia(), QStringList{"PIT36L(1)"});
    EXPECT_EQ(z.nPit36LPitWZ[2], 0);
}

// Unlike a main return, a detached DSF-1 is not replaced on screen. It leaves the set and the
// tree, but its data stay the active form.
TEST_F(OdlaczFormularzTest, Dsf1OnScreenStaysAndLeavesTheTree)
{
    Z &z = zestaw();
    z.lPit37[1] = z.lDsf1[1] = true;
    z.lDsf1OrdZU[1] = true;
    pokaz([] { return URUCHOMDSF1(0); });
    ASSERT_EQ(stanFormularzy().TypFormularza, 23);
    ASSERT_TRUE(wDrzewie(QStringLiteral("Dsf-1")));
    // Keeps a pointer to the form, as it can no longer be found in the set after the detaching.
    const auto dsf1 = oAktywnyFormularzDane();
    ScriptedDialogs dialogi;
    dialogi.answer(true);
    odlacz();
    EXPECT_EQ(dialogi.texts(DialogKind::Question), QStringList{pytanie("DSF-1")});
    EXPECT_TRUE(otwarcia().isEmpty());
    EXPECT_FALSE(z.lDsf1[1]);
    EXPECT_FALSE(z.lDsf1OrdZU[1]) << "its correction justification goes with it";
    // Only the PIT-37 is left in the list, since the DSF-1 and its ORD-ZU have both gone.
    EXPECT_EQ(z.aFormularzDane.size(), 1u);
    EXPECT_TRUE(stanFormularzy().JestFormularz);
    EXPECT_EQ(oAktywnyFormularzDane(), dsf1);
    EXPECT_FALSE(wDrzewie(QStringLiteral("Dsf-1")));
    saveSnapshot(&okno, QStringLiteral("odlacz_dsf1"));
}

// Everything a single taxpayer can file, and a joint couple's set whose
// spouse has attachments on the joint PIT-36.
void wszystko(Z &z)
{
    // The loop goes through pointers to members, so one statement sets every flag listed for the
    // first person. The attachments that can occur several times have counts instead and follow
    // below.
    for (Para<bool> Z::*f : {&Z::lPit28, &Z::lPit36, &Z::lPit36L, &Z::lPit37, &Z::lPit38, &Z::lPit39,
                             &Z::lDsf1, &Z::lPit36PitIP, &Z::lPit36PitZ, &Z::lPit36LPitIP, &Z::lPit36LPitZ,
                             &Z::lPitM, &Z::lPit36OrdZU, &Z::lPit38OrdZU, &Z::lDsf1OrdZU})
        (z.*f)[1] = true;
    z.nPit28Pit28B[1] = 2;
    z.nPit28PitO[1] = 1;
    z.nPit36PitO[1] = 2;
    z.nPit36LPitO[1] = 1;
    z.nPit37PitO[1] = 1;
    z.nPit36PitB[1] = 2;
    // These hang on the PIT-36, while the next line gives the PIT-36L its own set. Detaching one
    // return must leave the other's attachments alone.
    z.nPit36PitBR[1] = z.nPit36PitMIT[1] = z.nPit36PitDS[1] = 1;
    z.nPit36LPitB[1] = z.nPit36LPitBR[1] = z.nPit36LPitMIT[1] = z.nPit36LPitDS[1] = 1;
    z.nPitZG[1] = 1; // with the PIT-36L
    z.lPitD = z.lPit2K = true;
    // PIT/D is placed by two numbers: the person, and the return as 1 for PIT-28, 2 for PIT-36 or
    // 3 for PIT-37. sieroty() reads them the same way.
    z.nPitDKogo = 1;
    z.nPitDGdzie = 2; // with the PIT-36
}

// Marks what the couple shares under person 1. The spouse's own returns and attachments are under
// person 2.
void wspolnie(Z &z)
{
    z.nSklada = 2;
    z.lPit36[1] = z.lPit37[1] = z.lPit36L[1] = true;
    z.nPit36PitO[1] = 1;
    z.lPit28[2] = z.lPit38[2] = z.lDsf1[2] = true;
    z.nPit28Pit28B[2] = 1;
    // The spouse has no PIT-36 flag here: this and the attachments below hang on the joint return
    // kept under person 1.
    z.nPit36PitB[2] = 1;
    z.nPit36PitBR[2] = 1;
    z.lPit36PitIP[2] = z.lPitM[2] = true;
    z.nPitZG[2] = 1;
    z.nPitZGGdzie[2] = 1; // with the spouse's PIT-38
    z.lPitD = true;
    z.nPitDKogo = 2;
    z.nPitDGdzie = 3; // with the couple's PIT-37
}

// Opens that form of the set as the forms tree would.
bool pokazFormularz(const FormularzDane &fd)
{
    // Translates a form's stored identity into the arguments of its opener, which differ from one
    // kind of form to another.
    const QString id = fd.cFormularz;
    // A form without a person or a copy number is treated as number 1. Both become 0 here, as
    // openers count from 0.
    const int k = fd.nSklada.value_or(1) - 1;
    const int nr = fd.nZalacznikNr.value_or(1) - 1;
    const QString r = fd.cZalacznikDo.value_or(QString());
    // These openers take the person, the return as 0 for PIT-36 or 1 for PIT-36L, and the copy.
    if (id == "PITB" || id == "PITBR" || id == "PITMIT" || id == "PITDS")
        return uruchomZProfilu(id, {Value(k), Value(r == "PIT36L" ? 1 : 0), Value(nr)});
    if (id == "PITZ")
        return URUCHOMPITZ(k, r == "PIT36L" ? 1 : 0);
    if (id == "PITIP")
        return URUCHOMPITIP(k, r == "PIT36L" ? 4 : 1);
    if (id == "PITO") {
        // PIT/O has its own numbering of returns. at() throws for a return outside these four, so
        // an unexpected form stops the test and does not open the wrong page.
        const std::map<QString, int> zeznanie{{"PIT36", 1}, {"PIT37", 2}, {"PIT28", 3}, {"PIT36L", 4}};
        return URUCHOMPITO(k, zeznanie.at(r), nr);
    }
    if (id == "PIT28B" || id == "PITZG")
        return uruchomZProfilu(id, {Value(k), Value(nr)});
    if (id == "PITD" || id == "PIT2K")
        return uruchomZProfilu(id, {});
    // What remains needs only the person: the main returns, DSF-1 and PIT/M.
    return uruchomZProfilu(id, {Value(k)});
}

// Forms of the set whose return is not in it.
QStringList sieroty(const Z &z)
{
    // A couple's joint return is the taxpayer's; every other is the person's own.
    const auto jest = [&z](std::optional<int> osoba, const QString &zwrot) {
        // If the couple files this return jointly, it is looked up under person 1 even for the
        // spouse's attachment.
        const std::optional<int> kto = z.CzySkladanyWspolnie(zwrot) ? 1 : osoba;
        // Forms that carry an attachment link are passed over, so that only a return itself can
        // satisfy the search.
        for (const auto &fd : z.aFormularzDane)
            if (fd->cFormularz == zwrot && fd->nSklada == kto && !fd->cZalacznikDo)
                return true;
        return false;
    };
    QStringList s;
    for (const auto &fd : z.aFormularzDane) {
        const QString id = fd->cFormularz;
        const int o = fd->nSklada.value_or(1);
        // A form that none of the branches below names, such as a main return, depends on nothing
        // and counts as good.
        bool dobry = true;
        // The link stored in the form decides first. The branches by name are for kinds without
        // one, whose return is fixed or is told by the set's own fields.
        if (fd->cZalacznikDo)
            dobry = jest(o, *fd->cZalacznikDo);
        else if (id == "PIT28B")
            dobry = jest(o, QStringLiteral("PIT28"));
        else if (id == "PITM")
            dobry = jest(o, QStringLiteral("PIT36"));
        else if (id == "PITZG")
            dobry = jest(o, z.nPitZGGdzie[o] == 0 ? QStringLiteral("PIT36L") : QStringLiteral("PIT38"));
        else if (id == "PITD")
            dobry = jest(z.nPitDKogo, QStringList{"PIT28", "PIT36", "PIT37"}.at(z.nPitDGdzie - 1));
        else if (id == "PIT2K")
            dobry = z.lPitD;
        if (!dobry)
            s << tozsamosc(*fd);
    }
    return s;
}

// Takes the two large sets in turn and detaches each of their forms once, always from a freshly
// built set. After each detaching it compares the list of forms, the flags and counts, the
// declaration entries and the saved file with one another.
TEST_F(OdlaczFormularzTest, NothingOfADetachedFormIsLeftToCreateCountSendOrSave)
{
    for (const auto &sklad : {std::function<void(Z &)>(wszystko), std::function<void(Z &)>(wspolnie)}) {
        QStringList wzor;
        {
            Z &z = zestaw();
            sklad(z);
            z.StworzFormularze();
            // Only the identities are kept from this first set. They serve as the work list,
            // because every round builds new form objects.
            wzor = tozsamosci(z);
            ASSERT_TRUE(sieroty(z).isEmpty()) << sieroty(z).join(' ').toStdString();
        }
        for (const QString &ktory : wzor) {
            if (ktory.startsWith(QLatin1String("ORDZU/")))
                continue; // always refused
            SCOPED_TRACE(ktory.toStdString());
            // Holds the set by shared pointer, because opening the saved file below replaces the
            // active one while this set is still needed for comparison.
            const std::shared_ptr<Z> z = [&] {
                Z &nowy = zestaw();
                sklad(nowy);
                nowy.StworzFormularze();
                return oAktywneZestawienie();
            }();
            ScriptedDialogs dialogi;
            // The declaration entries are made before the detaching. Otherwise there would be none
            // that could wrongly be left behind.
            z->StworzEDeklaracjeWszystkie();
            ASSERT_FALSE(z->aEDeklaracje.empty());
            std::shared_ptr<FormularzDane> fd;
            for (const auto &f : z->aFormularzDane)
                if (tozsamosc(*f) == ktory)
                    fd = f;
            ASSERT_TRUE(fd);
            pokaz([&] { return pokazFormularz(*fd); });
            ASSERT_EQ(oAktywnyFormularzDane(), fd);
            dialogi.answer(true);
            odlacz();
            ASSERT_EQ(dialogi.texts(DialogKind::Failure), QStringList());
            // The scripted yes must have been used up, which shows that the question was really
            // asked.
            ASSERT_EQ(dialogi.pendingAnswers(), 0u);
            EXPECT_TRUE(std::find(z->aFormularzDane.begin(), z->aFormularzDane.end(), fd) ==
                        z->aFormularzDane.end());

            // Nothing hangs on a return that is gone.
            EXPECT_EQ(sieroty(*z), QStringList());
            // Flags and counts say what the list holds: creating the forms
            // from them gives the same list.
            Z zFlag;
            // The copy receives only what the set exports, so a flag or count left over from the
            // detached form would show up as an extra form.
            ASSERT_TRUE(zFlag.Importuj(Value(z->Eksportuj()), QString()));
            EXPECT_EQ(tozsamosci(zFlag), tozsamosci(*z));
            // No entry of a form that left the set is left to send.
            for (const auto &ed : z->aEDeklaracje) {
                EXPECT_TRUE(z->ZnajdzFormularzEDeklaracji(ed->cNazwaID)) << ed->cNazwaID.toStdString();
            }
            // The opposite check to the one above: each main return still in the set has kept its
            // declaration entry.
            for (const auto &f : z->aFormularzDane) {
                if (profil().formularz(f->cFormularz)->glownaEDeklaracja) {
                    EXPECT_TRUE(z->ZnajdzEDeklaracje(f)) << tozsamosc(*f).toStdString();
                }
            }

            // Saved and opened again, the set is the same.
            const QString plik = katalog.filePath(QStringLiteral("zestaw.pit"));
            const QStringList przedZapisem = tozsamosci(*z);
            ASSERT_TRUE(oSerializator().Zapisz(plik, false));
            ASSERT_TRUE(oSerializator().Otworz(plik));
            ASSERT_TRUE(oAktywneZestawienie());
            // A different object shows that the comparison below is made with what was read from
            // the file, not with the set still in memory.
            EXPECT_NE(oAktywneZestawienie(), z);
            EXPECT_EQ(tozsamosci(*oAktywneZestawienie()), przedZapisem);
            EXPECT_EQ(sieroty(*oAktywneZestawienie()), QStringList());
        }
    }
}

// An entry whose status is 2 must outlast its return. The set loses the PIT-37, but both entries
// remain, the PIT-37 one included.
TEST_F(OdlaczFormularzTest, SentEntryOfADetachedReturnStaysWithItsReceipt)
{
    Z &z = zestaw();
    z.lPit36[1] = z.lPit37[1] = true;
    z.StworzFormularze();
    {
        // Catches any dialog raised while the entries are made, apart from the script for the
        // detaching.
        ScriptedDialogs dialogi;
        z.StworzEDeklaracjeWszystkie();
    }
    // The entry is found through its form, so this has to happen while the PIT-37 is still in the
    // set.
    const auto pit37 = z.ZnajdzEDeklaracje(z.ZnajdzFormularz(1, QStringLiteral("PIT37")));
    ASSERT_TRUE(pit37);
    pit37->Wysylka()->nStatus = 2;
    pokaz([] { return URUCHOMPIT37(0); });
    ScriptedDialogs dialogi;
    dialogi.answer(true);
    odlacz();
    EXPECT_FALSE(z.lPit37[1]);
    EXPECT_EQ(z.aEDeklaracje.size(), 2u);
    EXPECT_TRUE(std::find(z.aEDeklaracje.begin(), z.aEDeklaracje.end(), pit37) != z.aEDeklaracje.end());
}

// Which forms may be detached depends on the profile of the year in force at the moment of
// detaching.
TEST_F(OdlaczFormularzTest, OlderYearsRows)
{
    // The 2018 program keeps every PIT-28, with no question.
    {
        Z &z = zestaw();
        z.lPit28[1] = z.lPit37[1] = true;
        pokaz([] { return URUCHOMPIT28(0); });
        // The older profile comes into force only after the form is shown, and the refusal follows
        // it, although the set also has a PIT-37.
        ProfilTestowy rok(2018);
        ScriptedDialogs dialogi;
        OdlaczFormularz();
        EXPECT_EQ(dialogi.shown().size(), 1u);
        EXPECT_EQ(dialogi.texts(DialogKind::Failure), QStringList{"Nie można odłączyć formularza PIT-28"});
        EXPECT_TRUE(z.lPit28[1]);
    }
    // A PIT/WZR of the 2022 program, whose PIT-28 opener has not landed:
    // reported, and the attachment goes all the same.
    {
        ProfilTestowy rok(2022);
        Z &z = zestaw();
        z.lPit28[1] = true;
        z.nPit28PitWZR[1] = 1;
        z.StworzFormularze();
        // The form is made active directly and the screen state is written by hand, with 25 as the
        // type code of PIT/WZR, so no opener is needed to get here.
        z.AktywizujFormularz(1, QStringLiteral("PITWZR"), 1, QStringLiteral("PIT28"));
        ASSERT_TRUE(oAktywnyFormularzDane());
        stanFormularzy().KtoSklada = 0;
        stanFormularzy().TypFormularza = 25;
        ScriptedDialogs dialogi;
        dialogi.answer(true);
        OdlaczFormularz();
        EXPECT_EQ(dialogi.texts(DialogKind::Question), QStringList{pytanie("PIT/WZR")});
        // The failure to show the return does not undo the detaching: the count drops to 0 and the
        // PIT-28 stays in the set.
        EXPECT_EQ(dialogi.texts(DialogKind::Failure), QStringList{"Nieobsługiwany formularz PIT28"});
        EXPECT_EQ(z.nPit28PitWZR[1], 0);
        EXPECT_TRUE(z.lPit28[1]);
    }
}

} // namespace
