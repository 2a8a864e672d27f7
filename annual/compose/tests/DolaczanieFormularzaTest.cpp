// Attaching a form by the attach wizard's identifier and opening it.
#include "SkladNaEkranie.h"

#include "annual/compose/DolaczanieFormularza.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzUruchom.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "suite/functions/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

using Z = FormularzZestawienie;
using D = DolaczanieFormularza;

// Tests the two steps below the wizard's pages: dolacz() changes the set and closes the shown
// form, and uruchomFormularz() then opens the form of the same identifier. Both answer an empty
// string on success and the error text for an unknown identifier.
class DolaczanieFormularzaTest : public SkladNaEkranie {
protected:
    // Spouses filing separately, each with a PIT-37, its form shown.
    Z &osobnoZPokazanym()
    {
        Z &z = zestaw(3);
        z.lPit37[1] = z.lPit37[2] = true;
        pokaz([] { return URUCHOMPIT37(0); });
        return z;
    }
    // The forms added since the snapshot given: "tag/person/number/parent".
    static QStringList dodane(const Z &z, const QStringList &przed)
    {
        // Works on a copy and removes one match for each earlier entry, so a second form with an
        // equal description would still show up as added.
        QStringList d = tozsamosci(z);
        for (const QString &t : przed)
            d.removeOne(t);
        return d;
    }
};

// Goes through the identifiers one at a time on a newly prepared set and checks the two steps
// apart: after dolacz() the form is in the set but nothing has been opened, and only
// uruchomFormularz() opens it.
TEST_F(DolaczanieFormularzaTest, EachIdentifierAddsItsFormAndOpensIt)
{
    struct Przypadek {
        const char *id;
        const char *dodany; // what is added, the number left out: "tag/person/parent"
        const char *otwarcie;
    };
    // The opening calls count persons from 0, so person 2 gives 1. For PIT/O the second argument
    // tells the return: 1 for PIT-36, 2 for PIT-37, 3 for PIT-28, 4 for PIT-36L. PIT/B uses 0 for
    // PIT-36 and 1 for PIT-36L, while PIT/IP uses 1 and 4.
    const Przypadek przypadki[] = {
        {"PIT281", "PIT28/1/", "PIT28(0)"},
        {"PIT28B2", "PIT28B/2/", "PIT28B(1,0)"},
        {"PIT361", "PIT36/1/", "PIT36(0)"},
        {"PIT36L2", "PIT36L/2/", "PIT36L(1)"},
        {"PIT381", "PIT38/1/", "PIT38(0)"},
        {"PIT392", "PIT39/2/", "PIT39(1)"},
        {"DSF12", "DSF1/2/", "DSF1(1)"},
        {"PITD137", "PITD/0/", "PITD()"},
        {"PITO128", "PITO/1/PIT28", "PITO(0,3,0)"},
        {"PITO236", "PITO/2/PIT36", "PITO(1,1,0)"},
        {"PITO136L", "PITO/1/PIT36L", "PITO(0,4,0)"},
        {"PITO237", "PITO/2/PIT37", "PITO(1,2,0)"},
        {"PITM2", "PITM/2/", "PITM(1)"},
        {"PITB1", "PITB/1/PIT36", "PITB(0,0,0)"},
        {"PITBR2", "PITBR/2/PIT36", "PITBR(1,0,0)"},
        {"PITIP1", "PITIP/1/PIT36", "PITIP(0,1)"},
        {"PITMIT2", "PITMIT/2/PIT36", "PITMIT(1,0,0)"},
        {"PITDS1", "PITDS/1/PIT36", "PITDS(0,0,0)"},
        {"PITZ2", "PITZ/2/PIT36", "PITZ(1,0)"},
        {"PITBL1", "PITB/1/PIT36L", "PITB(0,1,0)"},
        {"PITBRL2", "PITBR/2/PIT36L", "PITBR(1,1,0)"},
        {"PITIPL2", "PITIP/2/PIT36L", "PITIP(1,4)"},
        {"PITMITL1", "PITMIT/1/PIT36L", "PITMIT(0,1,0)"},
        {"PITDSL2", "PITDS/2/PIT36L", "PITDS(1,1,0)"},
        {"PITZL1", "PITZ/1/PIT36L", "PITZ(0,1)"},
        {"PITZG2", "PITZG/2/", "PITZG(1,0)"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.id);
        Z &z = osobnoZPokazanym();
        const QStringList przed = tozsamosci(z);
        ScriptedDialogs dialogi;
        EXPECT_EQ(D::dolacz(QString::fromLatin1(p.id)), QString());
        EXPECT_FALSE(stanFormularzy().JestFormularz) << "the shown form is closed";
        const QStringList d = dodane(z, przed);
        ASSERT_EQ(d.size(), 1);
        // split() keeps empty parts, so a form without a parent still has a fourth one and
        // czesci[3] exists. The number, czesci[2], is left out of the comparison.
        const QStringList czesci = d[0].split('/');
        EXPECT_EQ(czesci[0] + '/' + czesci[1] + '/' + czesci[3], QString::fromLatin1(p.dodany));
        EXPECT_TRUE(otwarcia().isEmpty()) << "nothing is opened yet";

        EXPECT_EQ(D::uruchomFormularz(QString::fromLatin1(p.id)), QString());
        EXPECT_EQ(otwarcia(), QStringList{QString::fromLatin1(p.otwarcie)});
        otwarcia().clear();
    }
}

// "PITD236" binds the one PIT/D of the set to person 2 and, as value 2, to the PIT-36, though in
// this set the spouse holds a PIT-37: the binding follows the identifier, not the returns held.
TEST_F(DolaczanieFormularzaTest, PitDIsBoundToTheReturnItsIdentifierNames)
{
    Z &z = osobnoZPokazanym();
    EXPECT_EQ(D::dolacz(QStringLiteral("PITD236")), QString());
    EXPECT_TRUE(z.lPitD);
    EXPECT_EQ(z.nPitDKogo, 2);
    EXPECT_EQ(z.nPitDGdzie, 2);
    EXPECT_TRUE(wDrzewie(QStringLiteral("Pit/D")));
    D::uruchomFormularz(QStringLiteral("PITD236"));
    EXPECT_EQ(otwarcia(), QStringList{"PITD()"});
    EXPECT_EQ(oAktywnyFormularzDane(), z.ZnajdzFormularz(std::nullopt, QStringLiteral("PITD")));

    // Without binding: the binding stays as it was.
    Z &y = osobnoZPokazanym();
    // Set beforehand to values that can be recognised, as "PITD1" names no return; they must still
    // be there after the PIT/D is added.
    y.nPitDKogo = 2;
    y.nPitDGdzie = 3;
    EXPECT_EQ(D::dolacz(QStringLiteral("PITD1")), QString());
    EXPECT_TRUE(y.lPitD);
    EXPECT_EQ(y.nPitDKogo, 2);
    EXPECT_EQ(y.nPitDGdzie, 3);
}

// An empty answer does not prove that a form was added: without a PIT/D the set stays as it was,
// yet the opening step still makes its call.
TEST_F(DolaczanieFormularzaTest, Pit2KWithoutPitDAddsNothingYetOpens)
{
    Z &z = osobnoZPokazanym();
    const QStringList przed = tozsamosci(z);
    EXPECT_EQ(D::dolacz(QStringLiteral("PIT2K")), QString());
    EXPECT_EQ(tozsamosci(z), przed);
    EXPECT_FALSE(z.lPit2K);
    D::uruchomFormularz(QStringLiteral("PIT2K"));
    EXPECT_EQ(otwarcia(), QStringList{"PIT2K()"});
}

TEST_F(DolaczanieFormularzaTest, FormAskedForAgainIsKeptOnceOrCountedOnce)
{
    Z &z = osobnoZPokazanym();
    const QStringList przed = tozsamosci(z);
    // The taxpayer already has the PIT-37, which is held as a flag, so asking again changes
    // nothing. PIT/O is held as a count, so two requests give 2, and the form numbered 2 can be
    // found under PIT-37.
    EXPECT_EQ(D::dolacz(QStringLiteral("PIT371")), QString());
    EXPECT_EQ(tozsamosci(z), przed);
    EXPECT_EQ(D::dolacz(QStringLiteral("PITO137")), QString());
    EXPECT_EQ(D::dolacz(QStringLiteral("PITO137")), QString());
    EXPECT_EQ(z.nPit37PitO[1], 2);
    EXPECT_TRUE(z.ZnajdzFormularz(1, QStringLiteral("PITO"), 2, QStringLiteral("PIT37")));
}

TEST_F(DolaczanieFormularzaTest, UnknownIdentifierAddsNothingButClosesAndRebuilds)
{
    Z &z = osobnoZPokazanym();
    // Puts a form into the set without touching the tree; the assertion after it makes sure the
    // tree lags behind, so that its later appearance proves a rebuild.
    z.DodajFormularz(1, QStringLiteral("PIT38"));
    ASSERT_FALSE(wDrzewie(QStringLiteral("Pit-38")));
    const QStringList przed = tozsamosci(z);
    const QString tekst = QStringLiteral("Nieprawidłowy identyfikator formularza podatkowego (pit361).");
    ScriptedDialogs dialogi;
    // Identifiers are matched with regard to case: "pit361" is unknown while "PIT361" adds a
    // PIT-36.
    EXPECT_EQ(D::dolacz(QStringLiteral("pit361")), tekst);
    EXPECT_EQ(tozsamosci(z), przed);
    EXPECT_FALSE(stanFormularzy().JestFormularz);
    EXPECT_TRUE(wDrzewie(QStringLiteral("Pit-38"))) << "the tree is rebuilt";
    EXPECT_TRUE(dialogi.shown().empty());

    // A form is shown again, as dolacz() closed the last one, and the record is emptied, so the
    // checks below speak only of uruchomFormularz().
    URUCHOMPIT37(0);
    otwarcia().clear();
    EXPECT_EQ(D::uruchomFormularz(QString()),
              QStringLiteral("Nieprawidłowy identyfikator formularza podatkowego ()."));
    EXPECT_FALSE(stanFormularzy().JestFormularz);
    EXPECT_TRUE(otwarcia().isEmpty());
}

// The identifiers known depend on the year: the PIT/WZ and PIT/WZR rows are tried in 2022,
// PIT-28/A in 2018. The count rises even without the return it belongs to, as PITWZL1 is accepted
// in a set with only a PIT-36.
TEST_F(DolaczanieFormularzaTest, OlderYearsRows)
{
    {
        ProfilTestowy rok(2022);
        Z &z = zestaw(1);
        z.lPit36[1] = true;
        z.StworzFormularze();
        EXPECT_EQ(D::dolacz(QStringLiteral("PITWZL1")), QString());
        EXPECT_EQ(z.nPit36LPitWZ[1], 1);
        EXPECT_EQ(D::dolacz(QStringLiteral("PITWZR1")), QString());
        EXPECT_EQ(z.nPit28PitWZR[1], 1);
    }
    {
        ProfilTestowy rok(2019);
        zestaw(1).StworzFormularze();
        // In 2019 and 2018 the message does not repeat the identifier in brackets.
        EXPECT_EQ(D::dolacz(QStringLiteral("X")),
                  QStringLiteral("Nieprawidłowy identyfikator formularza podatkowego."));
    }
    {
        ProfilTestowy rok(2018);
        Z &z = zestaw(1);
        z.lPit28[1] = true;
        z.StworzFormularze();
        // Forms that other years accept are unknown in 2018 and get the same answer as a
        // meaningless identifier.
        for (const char *bez : {"DSF11", "PITIP1", "PITIPL2", "PITO136L"})
            EXPECT_EQ(D::dolacz(QString::fromLatin1(bez)),
                      QStringLiteral("Nieprawidłowy identyfikator formularza podatkowego."))
                << bez;
        EXPECT_EQ(D::dolacz(QStringLiteral("PIT28A1")), QString());
        EXPECT_EQ(z.nPit28Pit28A[1], 1);
    }
}

} // namespace
