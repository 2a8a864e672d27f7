// The attach-form wizard: what the list offers, and attaching through it.
#include "annual/compose/tests/PrzebiegTestowy.h"
#include "SkladNaEkranie.h"

#include "annual/compose/DolaczFormularz.h"
#include "annual/compose/KrokKreatora.h"
#include "annual/engine/FormularzUruchom.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "suite/core/fields/PoleZwijane.h"
#include "suite/functions/ScriptedDialogs.h"
#include "testsupport/Snapshot.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

using Z = FormularzZestawienie;
using D = DolaczFormularz;

using Przebieg = kl::test::PrzebiegTestowy<D>;

// An entry is a pair of the shown text and the identifier. Both helpers keep the list's order, so
// the same index in their results means the same entry.
QStringList teksty(const std::vector<D::Wpis> &l)
{
    QStringList t;
    for (const auto &w : l)
        t << w.first;
    return t;
}

QStringList identyfikatory(const std::vector<D::Wpis> &l)
{
    QStringList t;
    for (const auto &w : l)
        t << w.second;
    return t;
}

// The visible label texts of the current page, from top to bottom. findChildren gives children in
// the order they were added, not as laid out, hence the sort by y. Labels nested deeper and hidden
// ones are left out, so controls with labels of their own do not disturb the comparison.
QStringList liniePokazane(const Kreator &k)
{
    QList<QLabel *> etykiety = k.drawingArea()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    std::sort(etykiety.begin(), etykiety.end(), [](QLabel *a, QLabel *b) { return a->y() < b->y(); });
    QStringList linie;
    for (QLabel *l : etykiety)
        if (l->isVisible())
            linie << l->text();
    return linie;
}

// An empty result from saveSnapshot counts as a failure, but a non-fatal one, so the walk through
// the wizard goes on.
void zdjecie(Kreator &k, const QString &nazwa)
{
    EXPECT_FALSE(saveSnapshot(k.okno(), QStringLiteral("compose/dolacz-") + nazwa).isEmpty());
}

// Fixture that walks the whole wizard in one call and returns the lines of its closing page. The
// checks common to every walk (titles, first page, focus, list contents, buttons) sit in the walk
// itself, so each test only compares the outcome.
class DolaczFormularzTest : public SkladNaEkranie {
protected:
    // The wizard run from the main window's button: the entry of that
    // identifier chosen with the keyboard, forward, then finished.
    QStringList dolaczPrzezKreator(const QString &id, bool zakoncz = true, const QString &zdjecia = {})
    {
        // Filled through the reference captured by the runner. A fatal assertion inside the lambda
        // leaves only the lambda, so the list then comes back empty and the caller's comparison
        // fails as well.
        QStringList koniec;
        Przebieg przebieg([&](D &k) {
            ASSERT_TRUE(k.okno());
            EXPECT_EQ(k.okno()->windowTitle(), QStringLiteral("Nowe zestawienie deklaracji"));
            EXPECT_EQ(k.naglowek(), QStringLiteral("Dołączanie formularza do deklaracji"));
            EXPECT_EQ(k.oKrok().id(), QStringLiteral("WyborFormularza"));
            EXPECT_EQ(liniePokazane(k), QStringList{"Wybierz formularz podatkowy, który chcesz dołączyć do "
                                                    "zeznania deklaracji podatkowych:"});
            QComboBox *c = k.lista() ? k.lista()->widget() : nullptr;
            ASSERT_TRUE(c);
            EXPECT_EQ(k.okno()->focusWidget(), c);
            EXPECT_EQ(c->currentIndex(), 0);
            QStringList pokazane;
            for (int i = 0; i < c->count(); ++i)
                pokazane << c->itemText(i);
            EXPECT_EQ(pokazane, teksty(k.aFormularze()));
            // The row in the combo box equals the index in aFormularze(), as the texts were just
            // compared in order. An identifier that is not offered gives -1 and stops here; an
            // empty one finds the placeholder entry, whose identifier is empty.
            const int cel = int(identyfikatory(k.aFormularze()).indexOf(id));
            ASSERT_GE(cel, 0) << id.toStdString();
            // The list starts at row 0, so cel key presses reach row cel; for the first entry no
            // key is sent at all.
            for (int i = 0; i < cel; ++i)
                QTest::keyClick(c, Qt::Key_Down);
            EXPECT_EQ(c->currentIndex(), cel);
            if (!zdjecia.isEmpty())
                zdjecie(k, zdjecia + QStringLiteral("-wybor"));
            // Button 2 goes forward here and finishes on the closing page, where its text is
            // "Zakończ". Button 1 is disabled there, so the choice can't be changed any more.
            QTest::mouseClick(k.aPrzycisk(2), Qt::LeftButton);
            EXPECT_EQ(k.oKrok().id(), QStringLiteral("Koniec"));
            EXPECT_FALSE(k.aPrzycisk(1)->isEnabled());
            EXPECT_EQ(k.aPrzycisk(2)->text(), QStringLiteral("Zakończ"));
            koniec = liniePokazane(k);
            if (!zdjecia.isEmpty())
                zdjecie(k, zdjecia + QStringLiteral("-koniec"));
            // With zakoncz false the runner returns while the closing page is still open, which
            // lets a test tell what forward has done from what finishing does.
            if (zakoncz) {
                QTest::mouseClick(k.aPrzycisk(2), Qt::LeftButton);
                EXPECT_FALSE(k.okno());
            }
        });
        // Opens the wizard, so the runner must already be in place; it is alive until the end of
        // this method, and koniec is complete once this call returns.
        profil().okna().DolaczFormularz();
        return koniec;
    }
};

// A single filer who holds a PIT-37 is offered neither another PIT-37 nor a PIT-36, and no text
// carries a "(podatnik)" suffix, as there is no spouse to tell apart.
TEST_F(DolaczFormularzTest, OnePersonWithOnlyPit37)
{
    Z &z = zestaw(1);
    z.lPit37[1] = true;
    EXPECT_EQ(teksty(D::formularzeDoDodania(z)),
              QStringList({"Deklaracja PIT-28", "Deklaracja PIT-36L", "Deklaracja PIT-38", "Deklaracja PIT-39",
                           "Deklaracja DSF-1", "Deklaracja PIT/D (dołączana do PIT-37)",
                           "Deklaracja PIT/O (dołączana do PIT-37)"}));
    // The identifier is the form's tag, the person and, for PIT/D and PIT/O, the return it goes
    // with: "PITO137" is the PIT/O of person 1 for the PIT-37, "PIT281" the PIT-28 of person 1.
    EXPECT_EQ(identyfikatory(D::formularzeDoDodania(z)),
              QStringList({"PIT281", "PIT36L1", "PIT381", "PIT391", "DSF11", "PITD137", "PITO137"}));
}

// Filing jointly, the PIT-36 is held under index 1 and serves both spouses: PIT/D and PIT/O come
// once, while attachments such as PIT/B come once for each person.
TEST_F(DolaczFormularzTest, JointlyWithTheJointPit36)
{
    Z &z = zestaw(2);
    z.lPit36[1] = true;
    const auto l = D::formularzeDoDodania(z);
    EXPECT_EQ(identyfikatory(l),
              QStringList({"PIT36L1", "PIT381", "PIT382", "PIT391", "PIT392", "DSF11", "DSF12", "PITD136",
                           "PITO136", "PITM1", "PITM2", "PITB1", "PITB2", "PITBR1", "PITBR2", "PITIP1", "PITIP2",
                           "PITMIT1", "PITMIT2", "PITDS1", "PITDS2", "PITZ1", "PITZ2", "PITZG1", "PITZG2"}));
    const QStringList t = teksty(l);
    for (const char *tekst : {"Deklaracja PIT-36L", "Deklaracja PIT-38 (podatnik)", "Deklaracja PIT-38 (małżonek)",
                              "Deklaracja PIT/D (dołączana do PIT-36)", "Deklaracja PIT/O (dołączana do PIT-36)",
                              "Deklaracja PIT/M (podatnik)", "Deklaracja PIT/B (podatnik) (dołączana do PIT-36)",
                              "Deklaracja PIT/B (małżonek) (dołączana do PIT-36)", "Deklaracja PIT/ZG (małżonek)"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(tekst))) << tekst;
    // removeDuplicates() answers how many entries it took out, so 0 proves that no two entries
    // read the same to the user.
    QStringList bezPowtorzen = t;
    EXPECT_EQ(bezPowtorzen.removeDuplicates(), 0);

    // No PIT-28 jointly, and a PIT-36 without the suffix once none is held.
    z.lPit36[1] = false;
    // The same set with its only return taken away, so the list must now offer the PIT-36 itself.
    const QStringList bez = teksty(D::formularzeDoDodania(z));
    EXPECT_TRUE(bez.contains("Deklaracja PIT-36"));
    EXPECT_FALSE(bez.filter("PIT-28").size());
    // The spouse's attachments follow the taxpayer's returns, each its own count.
    z.lPit36[1] = true;
    // Index 2 is the spouse. Her PIT/B and the taxpayer's PIT/M are marked as held, one by a count
    // and one by a flag, and each removes just its own entry: PITB2 goes and PITB1 stays, PITM1
    // goes and PITM2 stays.
    z.nPit36PitB[2] = 1;
    z.lPitM[1] = true;
    const QStringList ids = identyfikatory(D::formularzeDoDodania(z));
    EXPECT_TRUE(ids.contains("PITB1"));
    EXPECT_FALSE(ids.contains("PITB2"));
    EXPECT_FALSE(ids.contains("PITM1"));
    EXPECT_TRUE(ids.contains("PITM2"));
}

// Filing separately, each spouse's own return decides the attachments: the PIT-36 brings PITM1,
// PITB1 and the like for the taxpayer, while the spouse's PIT-37 brings only PITD237 and PITO237.
// Returns such as PIT-28 or PIT-38 are offered to both.
TEST_F(DolaczFormularzTest, SeparatelyTaxpayerPit36SpousePit37)
{
    Z &z = zestaw(3);
    z.lPit36[1] = true;
    z.lPit37[2] = true;
    const auto l = D::formularzeDoDodania(z);
    EXPECT_EQ(identyfikatory(l),
              QStringList({"PIT281", "PIT282", "PIT36L1", "PIT36L2", "PIT381", "PIT382", "PIT391", "PIT392",
                           "DSF11", "DSF12", "PITD136", "PITD237", "PITO136", "PITO237", "PITM1", "PITB1", "PITBR1",
                           "PITIP1", "PITMIT1", "PITDS1", "PITZ1", "PITZG1"}));
    const QStringList t = teksty(l);
    // PIT/D names the person within the return it is attached to, whereas PIT/O puts the person
    // before it.
    EXPECT_TRUE(t.contains("Deklaracja PIT/D (dołączana do PIT-36 podatnika)"));
    EXPECT_TRUE(t.contains("Deklaracja PIT/D (dołączana do PIT-37 małżonka)"));
    EXPECT_TRUE(t.contains("Deklaracja PIT-28 (podatnik)"));
    EXPECT_TRUE(t.contains("Deklaracja PIT/O (podatnik) (dołączana do PIT-36)"));
    EXPECT_TRUE(t.contains("Deklaracja PIT/O (małżonek) (dołączana do PIT-37)"));
}

TEST_F(DolaczFormularzTest, RulesOfSingleGroups)
{
    // Both PIT-36 and PIT-36L: no PIT-36 attachments, the PIT-36L ones;
    // the taxpayer's PIT/IP of the PIT-36L has no suffix.
    {
        Z &z = zestaw(3);
        z.lPit36[1] = z.lPit36L[1] = true;
        const auto l = D::formularzeDoDodania(z);
        const QStringList ids = identyfikatory(l);
        for (const char *id : {"PITB1", "PITBR1", "PITIP1", "PITMIT1", "PITDS1"})
            EXPECT_FALSE(ids.contains(id)) << id;
        // The attachments of a PIT-36L have an L before the person's digit: PITB1 belongs to the
        // PIT-36, PITBL1 to the PIT-36L.
        for (const char *id : {"PITBL1", "PITBRL1", "PITIPL1", "PITMITL1", "PITDSL1", "PITZL1"})
            EXPECT_TRUE(ids.contains(id)) << id;
        EXPECT_TRUE(teksty(l).contains("Deklaracja PIT/IP (dołączana do PIT-36L)"));
        EXPECT_TRUE(teksty(l).contains("Deklaracja PIT/B (podatnik) (dołączana do PIT-36L)"));
        // Once the spouse holds a PIT-36L too, her PIT/IP is offered, and its text names her
        // although the taxpayer's names nobody.
        z.lPit36L[2] = true;
        EXPECT_TRUE(teksty(D::formularzeDoDodania(z)).contains("Deklaracja PIT/IP (małżonek) (dołączana do PIT-36L)"));
    }
    // A single parent gets no PIT-28/B.
    {
        Z &z = zestaw(1);
        z.lPit28[1] = true;
        EXPECT_TRUE(identyfikatory(D::formularzeDoDodania(z)).contains("PIT28B1"));
        // Only this flag changes between the two checks, so the disappearance of PIT28B1 is due to
        // it alone.
        z.lWychowujeSamotnieDzieci = true;
        EXPECT_FALSE(identyfikatory(D::formularzeDoDodania(z)).contains("PIT28B1"));
    }
    // PIT-2K only with the PIT/D; PIT/D never twice.
    {
        Z &z = zestaw(1);
        z.lPit37[1] = true;
        // Three states in turn: without PIT/D there is no PIT-2K; with it PIT-2K appears and every
        // PITD entry goes; with PIT-2K held that entry goes too.
        EXPECT_FALSE(identyfikatory(D::formularzeDoDodania(z)).contains("PIT2K"));
        z.lPitD = true;
        const QStringList ids = identyfikatory(D::formularzeDoDodania(z));
        EXPECT_TRUE(ids.contains("PIT2K"));
        EXPECT_TRUE(ids.filter("PITD").isEmpty());
        z.lPit2K = true;
        EXPECT_FALSE(identyfikatory(D::formularzeDoDodania(z)).contains("PIT2K"));
    }
    // Separately: the spouse's PIT-39 counts for her PIT/ZG, the taxpayer's PIT-37 not.
    {
        Z &z = zestaw(3);
        z.lPit37[1] = true;
        z.lPit39[2] = true;
        const auto l = D::formularzeDoDodania(z);
        EXPECT_TRUE(teksty(l).contains("Deklaracja PIT/ZG (małżonek)"));
        EXPECT_FALSE(identyfikatory(l).contains("PITZG1"));
    }
}

// With everything marked as held the list is not empty but has one placeholder entry with an empty
// identifier. The wizard can still be walked through with it, and the set must come out unchanged.
TEST_F(DolaczFormularzTest, NothingToAddGivesThePlaceholderAndChangesNothing)
{
    Z &z = zestaw(1);
    z.lPit28[1] = z.lPit36[1] = z.lPit36L[1] = z.lPit38[1] = z.lPit39[1] = z.lDsf1[1] = true;
    z.lPitD = z.lPit2K = z.lPitM[1] = z.lPit36PitZ[1] = z.lPit36LPitZ[1] = z.lPit36LPitIP[1] = true;
    // Walks over pointers to members, so that each per-person count is set to 1 for person 1 in
    // one loop.
    for (Para<int> Z::*m : {&Z::nPit28Pit28B, &Z::nPit28PitO, &Z::nPit36PitO, &Z::nPit36LPitO, &Z::nPitZG,
                            &Z::nPit36LPitB, &Z::nPit36LPitBR, &Z::nPit36LPitMIT, &Z::nPit36LPitDS})
        (z.*m)[1] = 1;
    const auto l = D::formularzeDoDodania(z);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0], D::Wpis("Brak możliwości dodania formularza", ""));

    // A form is shown first, so that the check after the walk can see that finishing closes it.
    pokaz([] { return URUCHOMPIT36(0); });
    ASSERT_TRUE(stanFormularzy().JestFormularz);
    const QStringList przed = tozsamosci(z);
    ScriptedDialogs dialogi;
    EXPECT_EQ(dolaczPrzezKreator(QString(), true, QStringLiteral("brak")),
              QStringList({"Kreator zakończył swoje działanie nie wnosząc żadnych zmian.",
                           "Brak formularza podatkowego do dodania."}));
    EXPECT_EQ(tozsamosci(z), przed);
    // Finishing closes the form that was shown and opens none.
    EXPECT_FALSE(stanFormularzy().JestFormularz);
    EXPECT_TRUE(otwarcia().isEmpty());
}

// For several kinds of form the whole path is compared: the text on the closing page, the form
// added to the set and the call that opens it. The calls count from 0 where the set counts from 1:
// "PITMITL2" adds number 1 for person 2 under PIT-36L and opens PITMIT(1,1,0).
TEST_F(DolaczFormularzTest, AttachesOneOfEachKindAndOpensIt)
{
    struct Przypadek {
        int nSklada;
        const char *id;
        const char *dodany; // "tag/person/number/parent"
        const char *otwarcie;
        const char *tekst;
    };
    const Przypadek przypadki[] = {
        {3, "PIT382", "PIT38/2/0/", "PIT38(1)", "Deklaracja PIT-38 (małżonek)"},
        {3, "PITB1", "PITB/1/1/PIT36", "PITB(0,0,0)", "Deklaracja PIT/B (podatnik) (dołączana do PIT-36)"},
        {3, "PITMITL2", "PITMIT/2/1/PIT36L", "PITMIT(1,1,0)", "Deklaracja PIT/MIT (małżonek) (dołączana do PIT-36L)"},
        {2, "PITZG2", "PITZG/2/1/", "PITZG(1,0)", "Deklaracja PIT/ZG (małżonek)"},
        {1, "PITO136", "PITO/1/1/PIT36", "PITO(0,1,0)", "Deklaracja PIT/O (dołączana do PIT-36)"},
        {1, "PITD136", "PITD/0/0/", "PITD()", "Deklaracja PIT/D (dołączana do PIT-36)"},
        {1, "PIT2K", "PIT2K/0/0/", "PIT2K()", "Deklaracja PIT-2K"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.id);
        Z &z = zestaw(p.nSklada);
        z.lPit36[1] = true;
        // Only the sets of spouses filing separately get a PIT-36L for the spouse; PITMITL2 needs
        // it to be offered.
        z.lPit36L[2] = p.nSklada == 3;
        // PIT-2K is offered only when the set has a PIT/D, so this case gets one, bound to the
        // PIT-36 (2).
        if (QLatin1String(p.id) == QLatin1String("PIT2K")) {
            z.lPitD = true;
            z.nPitDGdzie = 2;
        }
        pokaz([] { return URUCHOMPIT36(0); });
        const QStringList przed = tozsamosci(z);
        ScriptedDialogs dialogi;
        const QString zdjecia = QString::fromLatin1(p.id).toLower();
        EXPECT_EQ(dolaczPrzezKreator(QString::fromLatin1(p.id), true, zdjecia),
                  QStringList{QString::fromUtf8(p.tekst) + QStringLiteral(" została pomyślnie dodana.")});
        // Takes one occurrence away for each form there was before, so what is left is exactly
        // what was added, even if two forms had the same description.
        QStringList dodane = tozsamosci(z);
        for (const QString &t : przed)
            dodane.removeOne(t);
        EXPECT_EQ(dodane, QStringList{QString::fromLatin1(p.dodany)});
        EXPECT_EQ(otwarcia(), QStringList{QString::fromLatin1(p.otwarcie)});
        EXPECT_EQ(dialogi.shown().size(), 0u);
        // The openings are collected across the loop, so without this the next case would also see
        // the form opened here.
        otwarcia().clear();
    }
    // PIT/D binds to the return it was chosen for.
    {
        Z &z = zestaw(3);
        z.lPit36[1] = z.lPit37[2] = true;
        pokaz([] { return URUCHOMPIT36(0); });
        // The closing lines don't matter here, only the binding: in "PITD237" the 2 is the spouse,
        // stored in nPitDKogo, and the 37 is stored in nPitDGdzie as 3.
        dolaczPrzezKreator(QStringLiteral("PITD237"));
        EXPECT_TRUE(z.lPitD);
        EXPECT_EQ(z.nPitDKogo, 2);
        EXPECT_EQ(z.nPitDGdzie, 3);
    }
}

// Shows which page does what: nothing changes the set before forward is pressed, forward attaches
// the form, and opening it is left to finishing.
TEST_F(DolaczFormularzTest, ClosingTheWindowOnEitherPage)
{
    Z &z = zestaw(1);
    z.lPit37[1] = true;
    pokaz([] { return URUCHOMPIT37(0); });
    const QStringList przed = tozsamosci(z);
    // Closed on the choice page: the set stays as it was.
    {
        // Button 3 closes the wizard while the choice page is shown.
        Przebieg przebieg([](D &k) { QTest::mouseClick(k.aPrzycisk(3), Qt::LeftButton); });
        profil().okna().DolaczFormularz();
        EXPECT_EQ(tozsamosci(z), przed);
        EXPECT_TRUE(otwarcia().isEmpty());
    }
    // Closed on the closing page: the first entry is attached, not opened.
    dolaczPrzezKreator(QStringLiteral("PIT281"), false);
    // The form was attached on the way to the closing page, so leaving from there keeps it, and
    // the set has exactly one form more.
    EXPECT_TRUE(z.lPit28[1]);
    EXPECT_EQ(tozsamosci(z).size(), przed.size() + 1);
    EXPECT_TRUE(otwarcia().isEmpty());
}

TEST_F(DolaczFormularzTest, OlderYearsGroups)
{
    // 2020 to 2022: PIT/WZR after the PIT/O, PIT/WZ after the PIT/DS.
    {
        // The year is switched before the set is made, so both the set and the offered list belong
        // to it; the object goes at the end of the block.
        ProfilTestowy rok(2022);
        Z &z = zestaw(1);
        z.lPit28[1] = z.lPit36[1] = true;
        const QStringList ids = identyfikatory(D::formularzeDoDodania(z));
        ASSERT_TRUE(ids.contains("PITWZR1"));
        EXPECT_EQ(ids.indexOf("PITWZR1"), ids.indexOf("PITO136") + 1);
        // indexOf gives -1 for a missing entry while the right side is at least 0, so this also
        // fails if PITWZ1 is not offered.
        EXPECT_EQ(ids.indexOf("PITWZ1"), ids.indexOf("PITDS1") + 1);
        EXPECT_TRUE(teksty(D::formularzeDoDodania(z)).contains("Deklaracja PIT/WZ (dołączana do PIT-36)"));
    }
    // 2018: PIT-28/A before PIT-28/B, no DSF-1, no PIT/IP, no PIT/O of PIT-36L.
    {
        ProfilTestowy rok(2018);
        Z &z = zestaw(3);
        z.lPit28[1] = z.lPit36L[1] = true;
        const QStringList ids = identyfikatory(D::formularzeDoDodania(z));
        EXPECT_EQ(ids.indexOf("PIT28A1") + 1, ids.indexOf("PIT28B1"));
        EXPECT_TRUE(teksty(D::formularzeDoDodania(z)).contains("Deklaracja PIT-28/A (podatnik)"));
        // filter() matches parts of a string, so one check covers the entries of both persons.
        EXPECT_TRUE(ids.filter("DSF1").isEmpty());
        EXPECT_TRUE(ids.filter("PITIP").isEmpty());
        EXPECT_FALSE(ids.contains("PITO136L"));
    }
}

} // namespace
