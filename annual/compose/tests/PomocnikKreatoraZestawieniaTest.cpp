#include "TestoweFormularze.h"

#include "annual/compose/PomocnikKreatoraZestawienia.h"
#include "annual/edeclaration/EDeklaracja.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "suite/core/display/DPISCALE.h"
#include "testsupport/Snapshot.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

using Wiersz = WierszPomocnikaKreatoraZestawienia;

// A return's e-declaration that carries every attachment its filer has in
// the set, so that an attachment left without its return would be sent.
class EDeklaracjaOsoby : public EDeklaracja {
public:
    // Stores only the address of the form, so the form has to live until Stworz has run.
    explicit EDeklaracjaOsoby(FormularzDane &fd) : m_fd(&fd) {}
    QString className() const override { return QStringLiteral("EDeklaracjaOsoby"); }
    void Stworz() override
    {
        // Stworz clears m_fd at its end, so a second call stops here and cannot add the
        // attachments twice.
        if (!m_fd || !m_fd->oFormularzZestawienie)
            return;
        // Matches on the filer, not on the return the attachment names. For a PIT37 with a PITO of
        // the same nSklada it adds "PITO do PIT37"; a PITO left over from another return would be
        // picked up as well and show in the result.
        for (const auto &inny : m_fd->oFormularzZestawienie->aFormularzDane)
            if (inny->cZalacznikDo && inny->nSklada == m_fd->nSklada) {
                auto zal = std::make_shared<EDeklaracja>();
                zal->UstalNazwe(inny->cFormularz + QStringLiteral(" do ") + *inny->cZalacznikDo);
                aZalaczniki.items().push_back(Value(std::static_pointer_cast<Object>(zal)));
            }
        m_fd = nullptr;
    }
    void StworzXML() override {}

private:
    FormularzDane *m_fd;
};

// The year's profile with the test forms, openers that open nothing and the
// e-declaration above for every main return.
std::shared_ptr<const YearProfile> zainstalujRok(int rok)
{
    // The profile is changed first, then frozen, then installed. The returned pointer is the value
    // to give to zainstalujProfil later to undo this installation.
    auto p = YearProfile::dlaRoku(rok);
    for (const FormularzRoku &f : p->formularze()) {
        FormularzRoku &w = p->zmienFormularz(f.cFormularz);
        w.inicjalizuj = deklarujTestowyFormularz;
        w.uruchom = [](const ValueList &) { return true; };
        // The factory is registered under the e-declaration's class name, so forms that are not
        // main returns keep whatever the profile holds for them.
        if (f.glownaEDeklaracja)
            p->ustawEDeklaracje(f.klasaEDeklaracji, [](FormularzDane &fd) {
                return std::static_pointer_cast<EDeklaracja>(std::make_shared<EDeklaracjaOsoby>(fd));
            });
    }
    p->zamroz();
    return zainstalujProfil(p);
}

// Fixture that owns the set, the window and the tree for one test. The tree is given the addresses
// of z and okno, so it is deleted in TearDown, before those members are destroyed.
class DrzewoZestawienia : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The scale is fixed before the tree is built, because kliknij works with pixel offsets
        // that must not depend on the display.
        DPISCALE::ustawNScale(1.0);
        m_poprzedni = zainstalujRok(2024);
        okno.resize(545, 500);
        drzewo = new PomocnikKreatoraZestawienia(&z, &okno, nullptr, QPoint(10, 30), QSize(520, 353), Value(),
                                                 true);
        drzewo->create();
        okno.show();
        // Clicks are aimed at row rectangles, which need a window that is really on screen;
        // without it there is no point in going on, hence the assert.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&okno));
        drzewo->Uaktualnij();
        drzewo->setFocus();
    }
    void TearDown() override
    {
        // The tree goes before its profile does, so it never exists under a profile that it was
        // not refreshed for.
        delete drzewo;
        zainstalujProfil(m_poprzedni);
    }

    // Switches the year in the middle of a test while keeping the contents of z.
    void zmienRok(int rok)
    {
        // Puts the original profile back before installing the next one. Otherwise zainstalujRok
        // would return the first test profile, and TearDown would restore that one instead of the
        // original.
        zainstalujProfil(m_poprzedni);
        m_poprzedni = zainstalujRok(rok);
        drzewo->Uaktualnij();
    }

    // The view as text: one line per item, two blanks per level, the
    // caption and the icon number.
    QStringList widok() const { return widok(drzewo->invisibleRootItem(), 0); }
    // Walks the items depth first, a parent before its children, whether or not they are expanded
    // on screen. A row at level 2, such as PIT/B under a person under PIT-36, gets four blanks.
    static QStringList widok(QTreeWidgetItem *element, int poziom)
    {
        QStringList linie;
        for (int i = 0; i < element->childCount(); ++i) {
            const auto *w = dynamic_cast<Wiersz *>(element->child(i));
            linie << QString(poziom * 2, QLatin1Char(' ')) + w->caption() + QStringLiteral(" #") +
                         QString::number(w->nIkona);
            linie += widok(element->child(i), poziom + 1);
        }
        return linie;
    }
    // The captions of the children of one item (the top level when empty).
    QStringList pod(const QStringList &sciezka) const
    {
        QTreeWidgetItem *e = sciezka.isEmpty() ? drzewo->invisibleRootItem() : drzewo->element(sciezka);
        QStringList wynik;
        // A path that leads to no row gives "<brak>", so a missing row cannot be mistaken for a
        // row without children, which gives an empty list.
        if (!e)
            return {QStringLiteral("<brak>")};
        for (int i = 0; i < e->childCount(); ++i)
            wynik << e->child(i)->text(0);
        return wynik;
    }

    // Looks a row up by the cID values on its path, not by captions. A missing row is recorded as
    // a test failure and null is returned, so tests that expect a row to be absent call
    // drzewo->element directly.
    Wiersz *element(const QStringList &sciezka) const
    {
        Wiersz *e = drzewo->element(sciezka);
        if (!e)
            ADD_FAILURE() << "no row " << sciezka.join(QLatin1Char('/')).toStdString();
        return e;
    }

    // A left click on the row's label, as the user makes it.
    void kliknij(const QStringList &sciezka, int odLewej = 12)
    {
        Wiersz *e = element(sciezka);
        if (!e)
            return;
        // Scrolling has to come before the rectangle is read, since visualItemRect gives viewport
        // coordinates that change with the scroll position.
        drzewo->scrollToItem(e);
        const QRect r = drzewo->visualItemRect(e);
        // The offset counts from the left edge of the item's rectangle: the default 12 falls on
        // the label, while a negative one falls left of it.
        QTest::mouseClick(drzewo->viewport(), Qt::LeftButton, {}, QPoint(r.left() + odLewej, r.center().y()));
    }

    // Clicks every add row under the row, again while new ones show.
    void dodajWszystkoPod(const QStringList &sciezka)
    {
        // One pass is not enough, as a click can bring up new rows. Under PIT36 the first pass
        // clicks PITB, which makes PITBR appear; the second clicks PITBR; the third finds nothing
        // and ends the loop. This relies on a clicked row losing its "dodaj" tooltip.
        for (bool dalej = true; dalej;) {
            dalej = false;
            Wiersz *e = element(sciezka);
            if (!e)
                return;
            // Paths are collected first and clicked afterwards, because a click may replace items
            // while the walk still holds pointers to them. Each path is looked up afresh in
            // kliknij.
            QList<QStringList> doDodania;
            const std::function<void(QTreeWidgetItem *, QStringList)> zbierz = [&](QTreeWidgetItem *x,
                                                                                   QStringList s) {
                for (int i = 0; i < x->childCount(); ++i) {
                    auto *w = dynamic_cast<Wiersz *>(x->child(i));
                    if (w->cTooltip == QStringLiteral("dodaj"))
                        doDodania << s + QStringList{w->cID};
                    zbierz(w, s + QStringList{w->cID});
                }
            };
            zbierz(e, sciezka);
            for (const QStringList &s : doDodania) {
                kliknij(s);
                dalej = true;
            }
        }
    }

    // Names of the forms created in the set, in the set's order; empty until StworzFormularze has
    // made some.
    QStringList formularze() const
    {
        QStringList wynik;
        for (const auto &fd : z.aFormularzDane)
            wynik << fd->PobierzNazweIDEDeklaracji();
        return wynik;
    }

    // The set behind the tree. In its per-person fields index 1 is the single filer or the
    // taxpayer and index 2 the spouse: clicking PIT38 under MALZONEK sets lPit38[2].
    FormularzZestawienie z;
    QWidget okno;
    PomocnikKreatoraZestawienia *drzewo = nullptr;
    // The profile that was installed before the test's own, kept for TearDown and zmienRok.
    std::shared_ptr<const YearProfile> m_poprzedni;
};

// Expected view with no return held, so no attachments are listed. Icon 3 marks the filing mode,
// 10 an option and 8 a return that can be added; elsewhere in these tests 4 is a held return, 5 a
// held attachment, 9 an attachment that can be added, and 6 and 7 are the two persons.
const QStringList jednaOsobaPusta = {
    "Zestawienie składane przez jedną osobę [zmień] #3",
    "  Osoba nie wychowująca samotnie dzieci [zmień] #10",
    "PIT-28 [dodaj] #8",
    "PIT-36 [dodaj] #8",
    "PIT-37 [dodaj] #8",
    "PIT-36L [dodaj] #8",
    "PIT-38 [dodaj] #8",
    "PIT-39 [dodaj] #8",
    "DSF-1 [dodaj] #8",
};

} // namespace

TEST_F(DrzewoZestawienia, AnEmptySetOfOnePersonOffersEveryReturn)
{
    EXPECT_EQ(widok(), jednaOsobaPusta);
    EXPECT_TRUE(element({"SKLADA"})->isExpanded());
    EXPECT_TRUE(drzewo->getData().isUndefined());
    // The tree carries no value of its own: setting 7 must neither disturb the rows nor be
    // readable afterwards.
    drzewo->setData(Value(7));
    EXPECT_EQ(widok(), jednaOsobaPusta);
    EXPECT_TRUE(drzewo->getData().isUndefined());
}

TEST_F(DrzewoZestawienia, OptionRowsSwitchTheSetAndKeepTheirItems)
{
    // The item pointers are kept so that the later comparisons prove that the same items are
    // reused, not merely that equal ones were built.
    Wiersz *tryb = element({"SKLADA"});
    Wiersz *opcja = element({"SKLADA", "SAMOTNIEDZIECI"});
    kliknij({"SKLADA", "SAMOTNIEDZIECI"});
    EXPECT_TRUE(z.lWychowujeSamotnieDzieci);
    EXPECT_EQ(element({"SKLADA", "SAMOTNIEDZIECI"}), opcja);
    EXPECT_EQ(opcja->caption(), QStringLiteral("Osoba wychowująca samotnie dzieci [zmień]"));

    // The filing mode goes round 1, 2, 3, 1; its item stays first and its
    // option child is replaced, the item expanded whenever it gets one.
    const QStringList opcje = {"WSPOLNIEJAK", "", "SAMOTNIEDZIECI"};
    // From mode 1, step 0 gives mode 2 with WSPOLNIEJAK, step 1 gives mode 3 with no option, and
    // step 2 wraps to mode 1 with SAMOTNIEDZIECI.
    for (int i = 0; i < 3; ++i) {
        kliknij({"SKLADA"});
        EXPECT_EQ(z.nSklada, i == 2 ? 1 : i + 2);
        EXPECT_EQ(drzewo->topLevelItem(0), tryb);
        // An assert, because child(0) is read next and exists only if the count is right.
        ASSERT_EQ(tryb->childCount(), opcje[i].isEmpty() ? 0 : 1);
        if (!opcje[i].isEmpty()) {
            EXPECT_EQ(dynamic_cast<Wiersz *>(tryb->child(0))->cID, opcje[i]);
            EXPECT_TRUE(tryb->isExpanded());
        }
    }

    // A joint option the writers never store reads as the widow's way.
    z.nSklada = 2;
    z.nOpcjaWspolnegoRozliczania = 5;
    drzewo->Uaktualnij();
    EXPECT_EQ(element({"SKLADA", "WSPOLNIEJAK"})->caption(),
              QStringLiteral("W sposób przewidziany dla wdów i wdowców. [zmień]"));
    // The stray value counts as the last option in the cycle, so the click goes on to 1 and not to
    // 6.
    kliknij({"SKLADA", "WSPOLNIEJAK"});
    EXPECT_EQ(z.nOpcjaWspolnegoRozliczania, 1);
    EXPECT_EQ(element({"SKLADA", "WSPOLNIEJAK"})->caption(),
              QStringLiteral("Zgodnie z wnioskiem, o którym mowa w art. 6 ust. 2 ustawy. [zmień]"));
}

TEST_F(DrzewoZestawienia, OnlyALabelClickOrSpaceRunsARow)
{
    // Arrow keys move the mark and run nothing; Space runs the marked row.
    drzewo->setCurrentItem(element({"SKLADA"}));
    // The filing mode is expanded, so the first Down lands on its option child and the second on
    // PIT28.
    QTest::keyClick(drzewo, Qt::Key_Down);
    QTest::keyClick(drzewo, Qt::Key_Down);
    EXPECT_EQ(drzewo->oSelectedItem, element({"PIT28"}));
    EXPECT_EQ(widok(), jednaOsobaPusta);
    QTest::keyClick(drzewo, Qt::Key_Space);
    EXPECT_TRUE(z.lPit28[1]);
    // A run started from the keyboard leaves no click position behind.
    EXPECT_FALSE(drzewo->aLastClickPos.has_value());
    QTest::keyClick(drzewo, Qt::Key_Space);
    EXPECT_FALSE(z.lPit28[1]);
    EXPECT_EQ(widok(), jednaOsobaPusta);

    // Left of the marked row's label (its expand box) runs nothing.
    drzewo->setCurrentItem(element({"SKLADA"}));
    kliknij({"SKLADA"}, -8);
    EXPECT_EQ(z.nSklada, 1);
    // A click on the marked row runs it at once, once.
    drzewo->setCurrentItem(element({"PIT38"}));
    kliknij({"PIT38"});
    // Each run flips the flag, so true also shows that the click did not run the row twice.
    EXPECT_TRUE(z.lPit38[1]);

    // Switched off, the handlers do nothing.
    drzewo->wlacz(false);
    kliknij({"PIT39"});
    QTest::keyClick(drzewo, Qt::Key_Space);
    EXPECT_FALSE(z.lPit39[1]);
    drzewo->wlacz(true);

    // The person nodes carry no action: Space on one refreshes nothing.
    z.nSklada = 3;
    drzewo->Uaktualnij();
    drzewo->setCurrentItem(element({"PODATNIK"}));
    z.lPit37[1] = true; // seen only if a refresh followed
    QTest::keyClick(drzewo, Qt::Key_Space);
    // A refresh would have dropped PIT-36, which is not offered while PIT-37 is held, so its
    // presence at index 1 shows that none took place.
    EXPECT_EQ(pod({"PODATNIK"}).at(1), QStringLiteral("PIT-36 [dodaj]"));
}

TEST_F(DrzewoZestawienia, AReturnHeldShowsItsAttachments)
{
    kliknij({"PIT36"});
    EXPECT_TRUE(z.lPit36[1]);
    // Holding PIT-36 takes PIT-37 off the list and brings in PIT/D and PIT/ZG, which sit at the
    // top level and not under the return.
    EXPECT_EQ(pod({}), (QStringList{"Zestawienie składane przez jedną osobę [zmień]", "PIT-28 [dodaj]",
                                    "PIT-36 [usuń]", "PIT-36L [dodaj]", "PIT-38 [dodaj]", "PIT-39 [dodaj]",
                                    "DSF-1 [dodaj]", "PIT/D [dodaj]", "PIT/ZG [dodaj]"}));
    EXPECT_EQ(pod({"PIT36"}),
              (QStringList{"PIT/B [dodaj]", "PIT/IP [dodaj]", "PIT/MIT [dodaj]", "PIT/DS [dodaj]",
                           "PIT/Z [dodaj]", "PIT/M [dodaj]", "PIT/O [dodaj]"}));
    EXPECT_TRUE(element({"PIT36"})->isExpanded());

    // PIT/BR only while PIT/B is held; removing PIT/B empties both.
    kliknij({"PIT36", "PITB"});
    EXPECT_EQ(z.nPit36PitB[1], 1);
    EXPECT_EQ(pod({"PIT36"}).mid(0, 2), (QStringList{"PIT/B [usuń]", "PIT/BR [dodaj]"}));
    kliknij({"PIT36", "PITBR"});
    EXPECT_EQ(z.nPit36PitBR[1], 1);
    kliknij({"PIT36", "PITB"});
    EXPECT_EQ(z.nPit36PitB[1], 0);
    EXPECT_EQ(z.nPit36PitBR[1], 0);
    EXPECT_FALSE(drzewo->element({"PIT36", "PITBR"}));

    // Several copies show one remove row, which empties the count.
    z.nPit36PitDS[1] = 3;
    drzewo->Uaktualnij();
    EXPECT_EQ(element({"PIT36", "PITDS"})->caption(), QStringLiteral("PIT/DS [usuń]"));
    EXPECT_EQ(element({"PIT36", "PITDS"})->nIkona, 5);
    kliknij({"PIT36", "PITDS"});
    EXPECT_EQ(z.nPit36PitDS[1], 0);

    // PIT-37 is offered again only once PIT-36 is gone; PIT/M goes with PIT-36.
    kliknij({"PIT36", "PITM"});
    EXPECT_TRUE(z.lPitM[1]);
    kliknij({"PIT36"});
    EXPECT_FALSE(z.lPitM[1]);
    // Skips the filing mode and PIT-28 to reach the two returns that exclude each other.
    EXPECT_EQ(pod({}).mid(2, 2), (QStringList{"PIT-36 [dodaj]", "PIT-37 [dodaj]"}));
    kliknij({"PIT37"});
    EXPECT_EQ(pod({"PIT37"}), QStringList{"PIT/O [dodaj]"});
    EXPECT_FALSE(drzewo->element({"PIT36"}));
}

// A return that leaves the set takes its attachments: the set then creates
// and sends none of them.
TEST_F(DrzewoZestawienia, UntickingAReturnUnticksItsAttachments)
{
    struct Przypadek {
        QString zeznanie;
        int ileZalacznikow; // every attachment the tree offers under it
        bool pitD;          // the return can carry the PIT/D
    };
    // The counts include PIT/BR, which shows up only after PIT/B is added. For PIT36 that is the
    // seven attachments offered at first plus PIT/BR, so 8; PIT/D is left out, as it has its own
    // top-level row.
    const Przypadek przypadki[] = {{"PIT28", 2, true}, {"PIT36", 8, true}, {"PIT36L", 7, false}};
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.zeznanie.toStdString());
        z.Wyczysc();
        drzewo->Uaktualnij();
        kliknij({p.zeznanie});
        dodajWszystkoPod({p.zeznanie});
        if (p.pitD) {
            // PITD lies outside the return's branch, so dodajWszystkoPod does not reach it. PIT2K
            // is clicked second because its row is a child of a held PIT/D.
            kliknij({"PITD"});
            kliknij({"PITD", "PIT2K"});
            EXPECT_TRUE(z.lPit2K);
        }
        // A second set receives the ticks, so the forms are created there and z stays without any
        // until the return is removed. PIT/D and PIT-2K are not copied, to keep the count at the
        // return plus its own attachments. An attachment newly offered by the tree must be added
        // to this list as well as to the expected count.
        FormularzZestawienie wszystko;
        wszystko.nSklada = z.nSklada;
        wszystko.lPit28 = z.lPit28;
        wszystko.lPit36 = z.lPit36;
        wszystko.lPit36L = z.lPit36L;
        wszystko.nPit28Pit28B = z.nPit28Pit28B;
        wszystko.nPit28PitO = z.nPit28PitO;
        wszystko.nPit36PitB = z.nPit36PitB;
        wszystko.nPit36PitBR = z.nPit36PitBR;
        wszystko.lPit36PitIP = z.lPit36PitIP;
        wszystko.nPit36PitMIT = z.nPit36PitMIT;
        wszystko.nPit36PitDS = z.nPit36PitDS;
        wszystko.lPit36PitZ = z.lPit36PitZ;
        wszystko.lPitM = z.lPitM;
        wszystko.nPit36PitO = z.nPit36PitO;
        wszystko.nPit36LPitB = z.nPit36LPitB;
        wszystko.nPit36LPitBR = z.nPit36LPitBR;
        wszystko.lPit36LPitIP = z.lPit36LPitIP;
        wszystko.nPit36LPitMIT = z.nPit36LPitMIT;
        wszystko.nPit36LPitO = z.nPit36LPitO;
        wszystko.nPit36LPitDS = z.nPit36LPitDS;
        wszystko.lPit36LPitZ = z.lPit36LPitZ;
        wszystko.StworzFormularze();
        // The tree really ticked everything: return and attachments are made.
        EXPECT_EQ(static_cast<int>(wszystko.aFormularzDane.size()), 1 + p.ileZalacznikow);

        kliknij({p.zeznanie});
        EXPECT_FALSE(z.lPitD);
        EXPECT_FALSE(z.lPit2K);
        z.StworzFormularze();
        EXPECT_EQ(formularze(), QStringList());
    }

    // The one that stays is sent with its own attachments only.
    z.Wyczysc();
    drzewo->Uaktualnij();
    kliknij({"PIT36"});
    dodajWszystkoPod({"PIT36"});
    // Set by hand because the tree has no row for it; removing the return must clear it all the
    // same.
    z.lPit36OrdZU[1] = true; // a justification the attach wizard added
    kliknij({"PIT36"});
    EXPECT_FALSE(z.lPit36OrdZU[1]);
    kliknij({"PIT37"});
    kliknij({"PIT37", "PITO"});
    z.StworzFormularze();
    EXPECT_EQ(formularze(), (QStringList{"PIT37 1", "PITO 1 zal.1 do PIT37"}));
    ASSERT_TRUE(z.StworzEDeklaracjeWszystkie());
    // An assert, because element 0 is read next. One e-declaration is expected, as the attachment
    // travels inside that of its return.
    ASSERT_EQ(z.aEDeklaracje.size(), 1u);
    EXPECT_EQ(z.aEDeklaracje[0]->cNazwaID, QStringLiteral("PIT37 1"));
    // The ending is built from the name EDeklaracjaOsoby::Stworz gives the attachment, so it also
    // shows which return the PITO belongs to.
    EXPECT_TRUE(z.aEDeklaracje[0]->cNazwaPelna.endsWith(QStringLiteral(" + PITO do PIT37")))
        << z.aEDeklaracje[0]->cNazwaPelna.toStdString();
}

TEST_F(DrzewoZestawienia, AJointSetGroupsThePersons)
{
    z.nSklada = 2;
    drzewo->Uaktualnij();
    kliknij({"PIT36"});
    // The couple share one PIT-36: PIT/O hangs directly under it, while the other attachments are
    // listed per person. PIT-38, PIT-39, DSF-1 and PIT/ZG belong to one person each and so stand
    // under the person nodes at the top level.
    EXPECT_EQ(widok(), (QStringList{
                           "Zestawienie składane przez małżeństwo wspólnie [zmień] #3",
                           "  Zgodnie z wnioskiem, o którym mowa w art. 6 ust. 2 ustawy. [zmień] #10",
                           "PIT-28 [dodaj] #8",
                           "PIT-36 [usuń] #4",
                           "  PIT/O [dodaj] #9",
                           "  Podatnik #6",
                           "    PIT/B [dodaj] #9",
                           "    PIT/IP [dodaj] #9",
                           "    PIT/MIT [dodaj] #9",
                           "    PIT/DS [dodaj] #9",
                           "    PIT/Z [dodaj] #9",
                           "    PIT/M [dodaj] #9",
                           "  Małżonek #7",
                           "    PIT/B [dodaj] #9",
                           "    PIT/IP [dodaj] #9",
                           "    PIT/MIT [dodaj] #9",
                           "    PIT/DS [dodaj] #9",
                           "    PIT/Z [dodaj] #9",
                           "    PIT/M [dodaj] #9",
                           "Podatnik #6",
                           "  PIT-38 [dodaj] #8",
                           "  PIT-39 [dodaj] #8",
                           "  DSF-1 [dodaj] #8",
                           "  PIT/ZG [dodaj] #9",
                           "Małżonek #7",
                           "  PIT-38 [dodaj] #8",
                           "  PIT-39 [dodaj] #8",
                           "  DSF-1 [dodaj] #8",
                           "  PIT/ZG [dodaj] #9",
                           "PIT/D [dodaj] #9",
                       }));
    kliknij({"PIT36", "PITO"});
    kliknij({"PIT36", "MALZONEK", "PITB"});
    kliknij({"PIT36", "PODATNIK", "PITM"});
    kliknij({"MALZONEK", "PIT38"});
    kliknij({"MALZONEK", "PITZG"});
    EXPECT_EQ(z.nPit36PitB[2], 1);
    EXPECT_TRUE(z.lPit38[2]);
    // Two snapshots are taken, one from each end, since the tree with these rows is taller than
    // its view.
    drzewo->scrollToTop();
    saveSnapshot(&okno, QStringLiteral("compose/drzewo-zestawienia-wspolnie"));
    drzewo->scrollToBottom();
    saveSnapshot(&okno, QStringLiteral("compose/drzewo-zestawienia-wspolnie-dol"));

    // The couple's PIT-36 goes with the spouse's attachments under it.
    kliknij({"PIT36"});
    EXPECT_EQ(z.nPit36PitO[1], 0);
    EXPECT_EQ(z.nPit36PitB[2], 0);
    EXPECT_FALSE(z.lPitM[1]);
    z.StworzFormularze();
    // The spouse's own PIT38 and its PIT/ZG do not depend on the PIT-36 and have to survive its
    // removal.
    EXPECT_EQ(formularze(), (QStringList{"PIT38 2", "PITZG 2 zal.1"}));
}

TEST_F(DrzewoZestawienia, PitDIsBoundToOneReturnOfOnePerson)
{
    // Separately, both with PIT-37: whose return is the choice.
    z.nSklada = 3;
    z.lPit37[1] = z.lPit37[2] = true;
    z.lPitD = true;
    drzewo->Uaktualnij();
    EXPECT_EQ(pod({"PITD"}), (QStringList{"Dołącz do zeznania podatnika [zmień]", "PIT/2K [dodaj]"}));
    kliknij({"PITD", "PITDKOGO"});
    EXPECT_EQ(z.nPitDKogo, 2);
    EXPECT_EQ(element({"PITD", "PITDKOGO"})->caption(),
              QStringLiteral("Dołącz do zeznania małżonka [zmień]"));

    // Only the spouse can carry it: bound there with no row.
    z.lPit37[1] = false;
    z.nPitDKogo = 1;
    // Refreshing also corrects the set: the stale choice of person 1, who no longer has a return,
    // is written back as 2, and nPitDGdzie becomes 3, the value for PIT-37.
    drzewo->Uaktualnij();
    EXPECT_EQ(z.nPitDKogo, 2);
    EXPECT_EQ(z.nPitDGdzie, 3);
    EXPECT_EQ(pod({"PITD"}), QStringList{"PIT/2K [dodaj]"});

    // One person with PIT-28 and PIT-37, bound to a PIT-36 it lacks.
    z.Wyczysc();
    z.lPit28[1] = z.lPit37[1] = true;
    z.lPitD = z.lPit2K = true;
    z.nPitDGdzie = 2;
    drzewo->Uaktualnij();
    EXPECT_EQ(z.nPitDGdzie, 3);
    EXPECT_EQ(pod({"PITD"}), (QStringList{"Dołączony do PIT-37 [zmień]", "PIT/2K [usuń]"}));
    // The choice moves between the returns actually held, so it goes from PIT-37 to PIT-28 and
    // back and passes over PIT-36.
    kliknij({"PITD", "PITDGDZIE"});
    EXPECT_EQ(element({"PITD", "PITDGDZIE"})->caption(), QStringLiteral("Dołączony do PIT-28 [zmień]"));
    kliknij({"PITD", "PITDGDZIE"});
    EXPECT_EQ(z.nPitDGdzie, 3);
    EXPECT_EQ(element({"PITD", "PITDGDZIE"})->caption(), QStringLiteral("Dołączony do PIT-37 [zmień]"));

    // Its PIT-2K goes with the PIT/D, and is not made without it.
    kliknij({"PITD"});
    EXPECT_FALSE(z.lPitD);
    EXPECT_FALSE(z.lPit2K);
    kliknij({"PITD"});
    EXPECT_EQ(pod({"PITD"}).last(), QStringLiteral("PIT/2K [dodaj]"));
    kliknij({"PITD", "PIT2K"});

    // Without a carrier the PIT/D and its PIT-2K go.
    kliknij({"PIT28"});
    // Both carriers have to go: after PIT28 alone is removed, PIT37 could still take the PIT/D.
    kliknij({"PIT37"});
    EXPECT_FALSE(z.lPitD);
    EXPECT_FALSE(z.lPit2K);
    EXPECT_FALSE(drzewo->element({"PITD"}));
    kliknij({"PIT37"});
    // The row comes back as an offer to add, so the earlier PIT/D is not revived by a new carrier.
    EXPECT_EQ(element({"PITD"})->caption(), QStringLiteral("PIT/D [dodaj]"));
}

TEST_F(DrzewoZestawienia, PitZGFollowsItsCarriers)
{
    z.lPit36L[1] = z.lPit38[1] = true;
    z.nPitZG[1] = 1;
    // 7 matches no carrier; the refresh replaces it with 0, which here stands for PIT-36L, while 1
    // stands for PIT-38.
    z.nPitZGGdzie[1] = 7;
    drzewo->Uaktualnij();
    EXPECT_EQ(z.nPitZGGdzie[1], 0);
    EXPECT_EQ(pod({"PITZG"}), QStringList{"Preferuj dołączanie do PIT-36L [zmień]"});
    kliknij({"PITZG", "PITZGGDZIE"});
    EXPECT_EQ(z.nPitZGGdzie[1], 1);
    EXPECT_EQ(pod({"PITZG"}), QStringList{"Preferuj dołączanie do PIT-38 [zmień]"});

    // One carrier settles the preference; none takes the PIT/ZG away.
    kliknij({"PIT36L"});
    EXPECT_EQ(z.nPitZGGdzie[1], 1);
    // With a single carrier left there is nothing to choose, so the option row disappears though
    // the PIT/ZG stays.
    EXPECT_EQ(pod({"PITZG"}), QStringList());
    kliknij({"PIT38"});
    EXPECT_EQ(z.nPitZG[1], 0);
    EXPECT_FALSE(drzewo->element({"PITZG"}));
}

TEST_F(DrzewoZestawienia, OlderProgramsBuildTheirOwnRows)
{
    // The returns are ticked before the year changes, so this also shows that the set's contents
    // survive the change of profile.
    z.lPit28[1] = z.lPit36[1] = z.lPit36L[1] = true;
    zmienRok(2021);
    // No add and remove hints; the option hint stays.
    EXPECT_EQ(pod({}).mid(0, 2), (QStringList{"Zestawienie składane przez jedną osobę [zmień]", "PIT-28"}));
    EXPECT_EQ(pod({"PIT28"}), (QStringList{"PIT-28/B", "PIT/O", "PIT/WZR"}));
    EXPECT_EQ(pod({"PIT36"}),
              (QStringList{"PIT/B", "PIT/IP", "PIT/MIT", "PIT/DS", "PIT/WZ", "PIT/Z", "PIT/M", "PIT/O"}));
    EXPECT_EQ(pod({"PIT36L"}),
              (QStringList{"PIT/B", "PIT/IP", "PIT/MIT", "PIT/O", "PIT/DS", "PIT/WZ", "PIT/Z"}));
    kliknij({"PIT28", "PITWZR"});
    EXPECT_EQ(z.nPit28PitWZR[1], 1);
    kliknij({"PIT28"});
    EXPECT_EQ(z.nPit28PitWZR[1], 0);

    zmienRok(2018);
    // PIT-28 was removed by the click above and has to be set again; PIT-36 and PIT-36L are still
    // held from the start of the test.
    z.lPit28[1] = true;
    z.nSklada = 2;
    z.nOpcjaWspolnegoRozliczania = 2;
    drzewo->Uaktualnij();
    EXPECT_EQ(pod({"SKLADA"}),
              QStringList{"Zgodnie z wnioskiem, o którym mowa w art. 6a ust. 1 ustawy. [zmień]"});
    EXPECT_EQ(pod({"PIT28"}), (QStringList{"PIT-28/A [dodaj]", "PIT-28/B [dodaj]", "PIT/O [dodaj]"}));
    EXPECT_EQ(pod({"PIT36", "PODATNIK"}), (QStringList{"PIT/B [dodaj]", "PIT/MIT [dodaj]", "PIT/DS [dodaj]",
                                                       "PIT/Z [dodaj]", "PIT/M [dodaj]"}));
    EXPECT_EQ(pod({"PODATNIK"}), (QStringList{"PIT-38 [dodaj]", "PIT-39 [dodaj]", "PIT/ZG [dodaj]"}));
    // Back to one person to read the PIT-36L rows, which the joint view does not list.
    z.nSklada = 1;
    drzewo->Uaktualnij();
    EXPECT_EQ(pod({"PIT36L"}),
              (QStringList{"PIT/B [dodaj]", "PIT/MIT [dodaj]", "PIT/DS [dodaj]", "PIT/Z [dodaj]"}));
}

TEST_F(DrzewoZestawienia, UnknownFilingModeShowsNothing)
{
    drzewo->setCurrentItem(element({"PIT28"}));
    // Confirms that a row is marked beforehand, so the null found later can be put down to the
    // refresh.
    ASSERT_EQ(drzewo->oSelectedItem, element({"PIT28"}));
    z.nSklada = 4;
    drzewo->Uaktualnij();
    EXPECT_EQ(drzewo->topLevelItemCount(), 0);
    // The mark went with its item: Space finds nothing to run.
    EXPECT_EQ(drzewo->oSelectedItem, nullptr);
    QTest::keyClick(drzewo, Qt::Key_Space);
    EXPECT_FALSE(z.lPit28[1]);
    EXPECT_TRUE(drzewo->wiersze().empty());
    // A known mode brings the rows back, which gives usun something to clear.
    z.nSklada = 1;
    drzewo->Uaktualnij();
    drzewo->usun();
    EXPECT_EQ(drzewo->topLevelItemCount(), 0);
}
