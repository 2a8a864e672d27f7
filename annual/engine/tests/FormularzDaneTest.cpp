/*
 * Checks the data store of a form: what it keeps of the values it is made with, how it runs the
 * hooks of its form, and how its positions are read, found, swapped and cleared. The test profile
 * has to stand before the stores are made, and its hooks log their calls in wywolania().
 * ScriptedDialogs catches the failure reports so that they can be counted. The last test fills the
 * shared page list F() and empties it again.
 */
#include "TestoweFormularze.h"

#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "suite/functions/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

QString nieobslugiwany(const QString &id)
{
    return QStringLiteral("Nieobsługiwany formularz ") + id + QStringLiteral(" dla danych formularza");
}

// The members a store should keep for one form id; an empty optional means that the store drops
// the value it was given.
struct Tozsamosc {
    const char *id;
    std::optional<int> sklada;
    std::optional<int> nr;
    std::optional<QString> rodzic;
};

} // namespace

TEST(FormularzDane, InitKeepsNumberParentAndPersonAsEachFormIdAsks)
{
    ProfilTestowy profil;
    ScriptedDialogs dialogs;
    FormularzZestawienie z;
    const QString P36 = QStringLiteral("PIT36");
    // Every store is made for person 2, copy 3, parent PIT-36.
    const std::vector<Tozsamosc> oczekiwane = {
        {"PIT37", 2, {}, {}}, {"PIT28B", 2, 3, {}}, {"PITBR", 2, 3, P36},  {"PITB", 2, 3, P36},
        {"PITZG", 2, 3, {}},  {"PITZ", 2, {}, P36}, {"ORDZU", 2, {}, P36}, {"PIT2K", {}, {}, {}},
        {"PITD", {}, {}, {}}, {"PITO", 2, 3, P36},  {"DSF1", 2, {}, {}},   {"PIT28", 2, {}, {}},
    };
    for (const Tozsamosc &t : oczekiwane) {
        SCOPED_TRACE(t.id);
        // The other arguments stay the same in each round, so differences come from the form id
        // alone: PITZ drops the number but keeps the parent, PITZG does the reverse.
        FormularzDane fd(&z, 2, QString::fromLatin1(t.id), 3, P36);
        EXPECT_EQ(fd.cFormularz, QString::fromLatin1(t.id));
        EXPECT_EQ(fd.nSklada, t.sklada);
        EXPECT_EQ(fd.nZalacznikNr, t.nr);
        EXPECT_EQ(fd.cZalacznikDo, t.rodzic);
        EXPECT_EQ(fd.cInfo, QString());
        EXPECT_EQ(fd.aPole.size(), 10u);
        EXPECT_EQ(fd.oFormularzZestawienie, &z);
    }
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST(FormularzDane, OnlyOrdZuHasItsParentWhileTheInitialiserRuns)
{
    ProfilTestowy profil;
    FormularzZestawienie z;
    // Both forms end up with their parent, but PITO gets it after its initialiser has run, so code
    // in that initialiser cannot read it.
    FormularzDane ordzu(&z, 1, QStringLiteral("ORDZU"), 1, QStringLiteral("PIT37"));
    FormularzDane pito(&z, 1, QStringLiteral("PITO"), 1, QStringLiteral("PIT37"));
    ASSERT_EQ(wywolania().size(), 2u);
    EXPECT_EQ(wywolania()[0].rodzicWInicjalizacji, QStringLiteral("PIT37"));
    EXPECT_EQ(wywolania()[1].rodzicWInicjalizacji, std::nullopt);
}

TEST(FormularzDane, UnknownIdIsReportedOnceAndTheStoreAnswersEmpty)
{
    ProfilTestowy profil;
    ScriptedDialogs dialogs;
    FormularzZestawienie z;
    // The report comes from the constructor. The store stays usable without positions, and its
    // readers give zero or empty text.
    FormularzDane fd(&z, 1, QStringLiteral("PIT99"), 1, QString());
    EXPECT_EQ(dialogs.texts(DialogKind::Failure), QStringList{nieobslugiwany("PIT99")});
    EXPECT_TRUE(fd.aPole.empty());
    EXPECT_EQ(fd.W(1), Decimal(0));
    EXPECT_EQ(fd.Pole(1), QString());
    EXPECT_EQ(fd.PoleWszystkie(1), QString());
    EXPECT_EQ(fd.PoleLiczbaSub(1), 0);
    // These calls must neither log a hook nor add a second dialog.
    fd.Oblicz().Uruchom().ZmienionoDodatkoweSumatory(true);
    EXPECT_TRUE(wywolania().empty());
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

TEST(FormularzDane, FormWhoseCodeHasNotLandedIsReportedNotCrashed)
{
    // Naming PIT36 here leaves a known id without its code, which the store has to report in the
    // same words as an unknown id.
    ProfilTestowy profil(2024, {QStringLiteral("PIT36")});
    ScriptedDialogs dialogs;
    FormularzZestawienie z;
    FormularzDane fd(&z, 1, QStringLiteral("PIT36"), 1, QString());
    EXPECT_EQ(dialogs.texts(DialogKind::Failure), QStringList{nieobslugiwany("PIT36")});
    EXPECT_TRUE(fd.aPole.empty());
    fd.Oblicz();
    fd.P(3, Decimal(5)); // ignored, no position
    EXPECT_EQ(fd.W(3), Decimal(0));
}

TEST(FormularzDane, OlderYearsKnowTheirOwnIdsAndTheOldestReportNothing)
{
    {
        ProfilTestowy profil(2021);
        ScriptedDialogs dialogs;
        FormularzZestawienie z;
        FormularzDane wz(&z, 1, QStringLiteral("PITWZ"), 2, QStringLiteral("PIT36"));
        EXPECT_EQ(wz.nZalacznikNr, 2);
        EXPECT_EQ(wz.cZalacznikDo, QStringLiteral("PIT36"));
        FormularzDane zle(&z, 1, QStringLiteral("PIT99"), 1, QString());
        EXPECT_EQ(dialogs.texts(DialogKind::Failure), QStringList{nieobslugiwany("PIT99")});
        EXPECT_TRUE(zle.aPole.empty());
    }
    {
        // For 2019 the same PITWZ is unknown, and the store comes out empty without a dialog.
        ProfilTestowy profil(2019);
        ScriptedDialogs dialogs;
        FormularzZestawienie z;
        FormularzDane zle(&z, 1, QStringLiteral("PITWZ"), 1, QString());
        EXPECT_TRUE(zle.aPole.empty());
        EXPECT_TRUE(dialogs.shown().empty());
    }
    {
        ProfilTestowy profil(2018);
        ScriptedDialogs dialogs;
        FormularzZestawienie z;
        FormularzDane a(&z, 1, QStringLiteral("PIT28A"), 2, QStringLiteral("PIT28"));
        EXPECT_EQ(a.nZalacznikNr, 2);
        EXPECT_EQ(a.cZalacznikDo, std::nullopt);
        FormularzDane dsf(&z, 1, QStringLiteral("DSF1"), 1, QString());
        EXPECT_TRUE(dsf.aPole.empty());
        EXPECT_TRUE(dialogs.shown().empty());
    }
}

TEST(FormularzDane, ObliczPassesItsValuesAndGuardsTheUpdateFlagAcrossNesting)
{
    ProfilTestowy profil;
    FormularzZestawienie z;
    FormularzDane a(&z, 1, QStringLiteral("PIT37"), 1, QString());
    FormularzDane b(&z, 1, QStringLiteral("PITD"), 1, QString());
    std::vector<bool> widzianeB;
    // a's rules recompute b, as PIT/D and PIT/O recompute their main return.
    a.KorzystajZ(
        [&](FormularzDane &d, int, int, bool) {
            widzianeB.push_back(d.lUaktualniany);
            // The nested run ends while a is still calculating, so a's flag has to remain true
            // after it; both flags are down once the outer call has returned.
            b.Oblicz();
            widzianeB.push_back(d.lUaktualniany);
        },
        {});
    a.Oblicz();
    EXPECT_EQ(widzianeB, (std::vector<bool>{true, true}));
    EXPECT_FALSE(a.lUaktualniany);
    EXPECT_FALSE(b.lUaktualniany);
    // The replaced hook of a logs nothing, so the last entry is b's, called with the defaults of
    // position 0 and sub-field 1.
    ASSERT_EQ(wywolania().back().hak, QStringLiteral("oblicz"));
    EXPECT_EQ(wywolania().back().pozycja, 0);
    EXPECT_EQ(wywolania().back().subPole, 1);
    EXPECT_TRUE(wywolania().back().automatycznie);
    EXPECT_TRUE(wywolania().back().uaktualniany);

    wywolania().clear();
    // With expert mode on and an explicit position, the automatic value and the update flag both
    // arrive false, while 5 and 2 pass through unchanged.
    z.lTrybEksperta = true;
    b.Oblicz(5, 2);
    ASSERT_EQ(wywolania().size(), 1u);
    EXPECT_EQ(wywolania()[0].pozycja, 5);
    EXPECT_EQ(wywolania()[0].subPole, 2);
    EXPECT_FALSE(wywolania()[0].automatycznie);
    EXPECT_FALSE(wywolania()[0].uaktualniany);
}

TEST(FormularzDane, HooksRunWithTheStoreAndMissingHooksDoNothing)
{
    ProfilTestowy profil;
    FormularzZestawienie z;
    FormularzDane fd(&z, 1, QStringLiteral("PIT36"), 1, QString());
    // Making the store has already logged its initialiser, so the log is cleared to leave just the
    // two calls below.
    wywolania().clear();
    fd.Uruchom().ZmienionoDodatkoweSumatory(true);
    ASSERT_EQ(wywolania().size(), 2u);
    EXPECT_EQ(wywolania()[0].hak, QStringLiteral("uruchom"));
    EXPECT_EQ(wywolania()[0].fd, &fd);
    EXPECT_EQ(wywolania()[1].hak, QStringLiteral("sumatory"));
    EXPECT_TRUE(wywolania()[1].stan);
    // Empty functions replace the form's hooks, after which the chained calls must still work and
    // simply do nothing.
    fd.KorzystajZ({}, {});
    wywolania().clear();
    fd.Oblicz().Uruchom().ZmienionoDodatkoweSumatory(false);
    EXPECT_TRUE(wywolania().empty());
}

TEST(FormularzDane, LookUpsByPageFieldTakeTheFirstMatch)
{
    ProfilTestowy profil;
    FormularzZestawienie z;
    FormularzDane fd(&z, 1, QStringLiteral("PIT37"), 1, QString());
    // Position 2's sub-fields are page 1 fields 2, 3, 4.
    EXPECT_EQ(fd.ZnajdzNrPola(1, 3), 2);
    EXPECT_EQ(fd.ZnajdzNrSubPola(1, 3), 2);
    // Position 2, sub-field 2 is element [1][1]: positions and sub-fields count from 1, the
    // vectors from 0.
    EXPECT_EQ(fd.ZnajdzPole(1, 3), &fd.aPole[1][1]);
    EXPECT_EQ(fd.ZnajdzNrPola(2, 1), 10); // a summator sub-field is found too
    EXPECT_EQ(fd.ZnajdzNrPola(1, 99), 0);
    EXPECT_EQ(fd.ZnajdzNrSubPola(1, 99), 0);
    EXPECT_EQ(fd.ZnajdzPole(3, 1), nullptr);
    // The new mapping sits in position 9, behind the one in position 2, so a search in order still
    // gives 2.
    fd.DodajPole(9, 1, 3); // a second mapping of page 1 field 3
    EXPECT_EQ(fd.ZnajdzNrPola(1, 3), 2);
    EXPECT_EQ(fd.ZnajdzNrSubPola(1, 3), 2);
}

TEST(FormularzDane, PositionReadersStayInsideTheDeclaredRange)
{
    ProfilTestowy profil;
    FormularzZestawienie z;
    FormularzDane fd(&z, 1, QStringLiteral("PIT37"), 1, QString());
    // Sub-field 2 stays empty at first: the joined text trims the outer blanks of the parts and
    // skips the empty one, so no double space appears. Blanks inside a part survive.
    fd.TSub(2, 1, QStringLiteral("12"));
    fd.TSub(2, 3, QStringLiteral(" ab "));
    EXPECT_EQ(fd.PoleWszystkie(2), QStringLiteral("12 ab"));
    fd.TSub(2, 2, QStringLiteral("x  y"));
    EXPECT_EQ(fd.PoleWszystkie(2), QStringLiteral("12 x  y ab"));
    // The store has ten positions, so 0 and 11 are the nearest numbers outside the range.
    EXPECT_EQ(fd.PoleWszystkie(0), QString());
    EXPECT_EQ(fd.PoleWszystkie(11), QString());
    EXPECT_EQ(fd.Pole(2), fd.Pole(2, 1));
    EXPECT_EQ(fd.Pole(2, 4), QString());
    EXPECT_EQ(fd.Pole(0), QString());
    EXPECT_EQ(fd.PoleLiczbaSub(2), 3);
    EXPECT_EQ(fd.PoleLiczbaSub(0), 0);
    EXPECT_EQ(fd.PoleLiczbaSub(11), 0);
}

TEST(FormularzDane, ZamienZawartoscSwapsCommonSubFieldsAndWyczyscKeepsTheShape)
{
    ProfilTestowy profil;
    FormularzZestawienie z;
    FormularzDane fd(&z, 1, QStringLiteral("PITD"), 1, QString());
    for (int s = 1; s <= 3; ++s)
        fd.TSub(2, s, QStringLiteral("a%1").arg(s));
    // Position 2 has three sub-fields and shares two with position 3, so the swap covers those two
    // and a3 stays behind.
    fd.TSub(3, 1, QStringLiteral("b1"));
    fd.TSub(3, 2, QStringLiteral("b2"));
    fd.OgrSub(2, 1, Decimal(5));
    fd.ZamienZawartosc(2, 3);
    EXPECT_EQ(fd.PoleWszystkie(2), QStringLiteral("b1 b2 a3"));
    EXPECT_EQ(fd.PoleWszystkie(3), QStringLiteral("a1 a2"));
    EXPECT_EQ(fd.aPole[1][0].cOgraniczenie, QStringLiteral("5.00")); // limits stay in place

    fd.Wyczysc();
    ASSERT_EQ(fd.aPole.size(), 10u);
    EXPECT_EQ(fd.PoleLiczbaSub(2), 3);
    for (const auto &poz : fd.aPole)
        for (const FormularzDanePole &p : poz) {
            EXPECT_EQ(p.cZawartosc, QString());
            EXPECT_EQ(p.cOgraniczenie, QString());
        }
    // The calculation hook stays too, so a cleared store can be calculated again.
    EXPECT_TRUE(static_cast<bool>(fd.bOblicz));
}

TEST(FormularzDane, KontrolkaIsThePageFieldWhileTheFormIsOpen)
{
    ProfilTestowy profil;
    FormularzZestawienie z;
    FormularzDane fd(&z, 1, QStringLiteral("PIT37"), 1, QString());
    // Kontrolka finds its field through F(), so without pages there it gives null.
    EXPECT_EQ(fd.aPole[9][0].Kontrolka(), nullptr); // no form open
    auto strona1 = std::make_shared<Formularz>(1);
    auto strona2 = std::make_shared<Formularz>(2);
    for (int i = 0; i < 13; ++i)
        strona1->Pole.push_back(std::make_shared<CPole>(QPoint(), QSize(), QPoint(), QSize(), QString(), 3));
    // Position 10 points at page 2, field 1, so the empty slot covers a page that exists without
    // that field.
    strona2->Pole.push_back(nullptr); // the page has no field 1
    F() = {strona1, strona2};
    EXPECT_EQ(fd.aPole[1][2].Kontrolka(), strona1->Pole[3].get()); // position 2, sub-field 3: page 1 field 4
    EXPECT_EQ(fd.aPole[9][0].Kontrolka(), nullptr);
    // F() outlives the test, so pages left in it would be seen by later ones.
    F().clear();
}
