/*
 * Exercises the wizard that builds a new set of annual tax forms, from its question pages to the
 * forms it makes. All but the last test install a scripted run first and then create the wizard,
 * directly or through Serializator::Nowy(); the script plays while the wizard's constructor is
 * still running, in place of its modal loop. The script clicks and types through small helpers and
 * checks pages as it goes, while the code after construction checks the outcome. Both sides meet
 * in the global oAktywneZestawienie(), which the wizard fills and the fixture clears after each
 * test. The last test runs with no script, so that the real modal loop is covered too.
 */
#include "TestoweFormularze.h"
#include "annual/compose/tests/PrzebiegTestowy.h"

#include "annual/compose/KrokKreatora.h"
#include "annual/compose/OknoNowegoZestawu.h"
#include "annual/compose/PomocnikKreatoraZestawienia.h"
#include "annual/document/Serializator.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "basics/bridge/KLZestawFormularzy.h"
#include "suite/functions/ScriptedDialogs.h"
#include "testsupport/Snapshot.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// Page ids as oKrok().id() reports them. They also name the snapshots, so changing one changes the
// snapshot's name as well.
const QString pojedyncza = QStringLiteral("PojedycznejOsoby");
const QString samotnie = QStringLiteral("SamotnieDziecko");
const QString razem = QStringLiteral("Wspolnie");
const QString razemJak = QStringLiteral("WspolnieJak");
const QString wybor = QStringLiteral("zaawansowanyWyborFormularzy");

using Przebieg = kl::test::PrzebiegTestowy<OknoNowegoZestawu>;

// Buttons are numbered 1 for back, 2 for next or finish, 3 for cancel. A failed ASSERT here leaves
// only this helper; the calling script carries on with its next step.
void kliknij(OknoNowegoZestawu &k, int przycisk)
{
    QPushButton *p = k.aPrzycisk(przycisk);
    ASSERT_TRUE(p);
    QTest::mouseClick(p, Qt::LeftButton);
}

// The same button moves to the next page, makes the forms from the tree page and closes the
// refusal page, so what this does depends on the page shown.
void dalej(OknoNowegoZestawu &k)
{
    kliknij(k, 2);
}

void wstecz(OknoNowegoZestawu &k)
{
    kliknij(k, 1);
}

void wybierz(OknoNowegoZestawu &k, int odpowiedz)
{
    QRadioButton *r = k.oKrok().odpowiedz(odpowiedz);
    ASSERT_TRUE(r);
    // A radio button reacts only to clicks on its indicator or caption. Clicking 8 pixels from the
    // left edge hits it even when the widget is much wider than its text, where the default click
    // in the centre could miss.
    QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(8, r->height() / 2));
}

// A key pressed where the focus is, as the user would.
void klawisz(OknoNowegoZestawu &k, Qt::Key kod, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    // The window's own focusWidget() is asked rather than the application's, so the key finds its
    // target even if the window is not the active one. With no focused child, the key goes to the
    // drawing area.
    QWidget *cel = k.okno() ? k.okno()->focusWidget() : nullptr;
    if (!cel || cel->window() != k.okno())
        cel = k.drawingArea();
    QTest::keyClick(cel, kod, mod);
}

// Which answer is marked: 1 or 2, 0 for none.
int zaznaczona(const OknoNowegoZestawu &k)
{
    // A page without answers, such as the tree page, may give null here; such a button is skipped,
    // and the result stays 0.
    for (int i = 1; i <= 2; ++i)
        if (QRadioButton *r = k.oKrok().odpowiedz(i); r && r->isChecked())
            return i;
    return 0;
}

// A row of the tree run with Space, as the user marks it and presses the key.
void wiersz(OknoNowegoZestawu &k, const QStringList &sciezka)
{
    // The path names the rows from the top level down, for instance PODATNIK then PIT38. Space
    // acts on the current row, so the row must be made current before the key is sent.
    PomocnikKreatoraZestawienia *d = k.drzewo();
    ASSERT_TRUE(d);
    QTreeWidgetItem *w = d->element(sciezka);
    ASSERT_TRUE(w) << sciezka.join(QLatin1Char('/')).toStdString();
    d->setCurrentItem(w);
    QTest::keyClick(d, Qt::Key_Space);
}

QStringList liniePokazane(const OknoNowegoZestawu &k)
{
    // Collects the page's text as the user reads it. Only direct children count, and a visible
    // label with empty text still gives an entry, so blank lines are part of the expected line
    // counts.
    QStringList linie;
    QList<QLabel *> etykiety = k.drawingArea()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    // findChildren() returns labels in the order of the object tree, not of the screen, so they
    // are sorted by their vertical position before the texts are compared by index.
    std::sort(etykiety.begin(), etykiety.end(), [](QLabel *a, QLabel *b) { return a->y() < b->y(); });
    for (QLabel *l : etykiety)
        if (l->isVisible())
            linie << l->text();
    return linie;
}

void zdjecie(OknoNowegoZestawu &k, const QString &nazwa)
{
    EXPECT_FALSE(saveSnapshot(k.okno(), QStringLiteral("nowy-zestaw/") + nazwa).isEmpty())
        << nazwa.toStdString();
}

// GoogleTest calls TearDown() before it destroys the fixture's members, so the active set is
// released while the test profile and the scripted dialogs still exist. Without the reset, a set
// left by one test would be visible to the next.
class NowyZestaw : public ::testing::Test {
protected:
    void TearDown() override { oAktywneZestawienie().reset(); }
    ProfilTestowy profil;
    // The test forms' openers are no real forms: what they report is kept.
    ScriptedDialogs dialogi;
};

} // namespace

TEST_F(NowyZestaw, OnePersonWalksThePagesAndGetsTheFormsChosen)
{
    // The script must be installed before anything starts the wizard. An ASSERT that fails inside
    // it ends the script only; the test body then goes on with whatever state the wizard was left
    // in.
    Przebieg przebieg([](OknoNowegoZestawu &k) {
        ASSERT_TRUE(k.okno());
        EXPECT_TRUE(k.okno()->isVisible());
        EXPECT_EQ(k.okno()->windowTitle(), QStringLiteral("Nowe zestawienie deklaracji"));
        EXPECT_EQ(k.oKrok().id(), pojedyncza);
        EXPECT_EQ(
            liniePokazane(k),
            QStringList({QStringLiteral("Czy zeznanie roczne będzie przeznaczone dla małżeństwa (które złoży "
                                        "je wspólnie bądź indywidualnie)"),
                         QStringLiteral("czy dla jednej osoby?")}));
        EXPECT_EQ(k.oKrok().odpowiedz(1)->text(), QStringLiteral("Zeznanie &pojedynczej osoby"));
        EXPECT_EQ(k.oKrok().odpowiedz(2)->text(), QStringLiteral("Zeznanie &małżeństwa"));
        // A new set starts with the first answer marked, so pressing next without choosing takes
        // the one-person path.
        EXPECT_EQ(zaznaczona(k), 1);
        EXPECT_FALSE(k.aPrzycisk(1)->isEnabled()) << "nothing to go back to";
        zdjecie(k, pojedyncza);

        dalej(k);
        EXPECT_EQ(k.oKrok().id(), samotnie);
        EXPECT_EQ(k.oKrok().IleLinii(), 4);
        EXPECT_EQ(k.oKrok().odpowiedz(1)->text(), QStringLiteral("&Tak"));
        EXPECT_EQ(zaznaczona(k), 2) << "no is preselected";
        EXPECT_TRUE(k.aPrzycisk(1)->isEnabled());
        zdjecie(k, samotnie);

        dalej(k);
        ASSERT_EQ(k.oKrok().id(), wybor);
        EXPECT_EQ(liniePokazane(k), QStringList({QStringLiteral("Wybierz formularze")}));
        // nSklada holds 1 for one person, 2 for spouses filing jointly and 3 for spouses filing
        // separately. Here the two preselected answers, one person and not a single parent, give 1
        // and a false flag.
        const FormularzZestawienie &z = *oAktywneZestawienie();
        EXPECT_EQ(z.nSklada, 1);
        EXPECT_FALSE(z.lWychowujeSamotnieDzieci);
        ASSERT_TRUE(k.drzewo());
        EXPECT_EQ(k.drzewo()->size(), QSize(520, 353));
        EXPECT_EQ(k.drzewo()->x(), 10);
        EXPECT_EQ(k.okno()->focusWidget(), k.drzewo());
        wiersz(k, {QStringLiteral("DSF1")});
        wiersz(k, {QStringLiteral("PIT37")});
        // Space on a row changes the set at once, before the page is left. Index 1 in these pairs
        // is the taxpayer and index 2 the spouse.
        EXPECT_TRUE(z.lDsf1[1]);
        zdjecie(k, wybor + QStringLiteral("-jedna-osoba"));
        dalej(k);
        EXPECT_FALSE(k.okno()) << "the wizard closes once the forms are made";
    });
    Serializator &s = oSerializator();
    // The old name is planted so that the empty name checked below proves that Nowy() cleared the
    // document data, and did not merely find it empty.
    s.Dane()->Nazwa = QStringLiteral("Stara nazwa");
    s.Nowy();
    const auto &z = oAktywneZestawienie();
    ASSERT_TRUE(z);
    EXPECT_TRUE(z->Zainicjalizowany());
    EXPECT_TRUE(z->ZnajdzFormularz(1, QStringLiteral("DSF1")));
    EXPECT_TRUE(z->ZnajdzFormularz(1, QStringLiteral("PIT37")));
    // With no form name given, this asks for any form of the second person; a set for one person
    // must have none.
    EXPECT_FALSE(z->ZnajdzFormularz(2));
    EXPECT_TRUE(s.Dane()->Nazwa.isEmpty());
    // The creation time carries date and time with separators, as in 2024.03.07 09:05:00. Only the
    // shape is checked, since the value depends on the clock.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                    .match(s.Dane()->dataUtworzenia)
                    .hasMatch())
        << s.Dane()->dataUtworzenia.toStdString();
    EXPECT_TRUE(s.AktywneMenu());
}

TEST_F(NowyZestaw, ASingleParentAnswersByKeys)
{
    Przebieg przebieg([](OknoNowegoZestawu &k) {
        // The letters are those marked with an ampersand in the captions, and they work without
        // Alt. M is pressed before P because the first answer is already marked, and P alone would
        // show no change.
        klawisz(k, Qt::Key_M);
        EXPECT_EQ(zaznaczona(k), 2);
        klawisz(k, Qt::Key_P);
        EXPECT_EQ(zaznaczona(k), 1);
        klawisz(k, Qt::Key_Return);
        ASSERT_EQ(k.oKrok().id(), samotnie);
        klawisz(k, Qt::Key_T);
        EXPECT_EQ(zaznaczona(k), 1);
        klawisz(k, Qt::Key_Return);
        ASSERT_EQ(k.oKrok().id(), wybor);
        const FormularzZestawienie &z = *oAktywneZestawienie();
        EXPECT_EQ(z.nSklada, 1);
        EXPECT_TRUE(z.lWychowujeSamotnieDzieci);
        zdjecie(k, wybor + QStringLiteral("-samotny-rodzic"));
        wiersz(k, {QStringLiteral("PIT36")});
        // Return does the work of the next button on the tree page as well, so this makes the
        // forms and ends the run.
        klawisz(k, Qt::Key_Return);
    });
    // The constructor returns only after the script has played, so the result can be asked for
    // straight away.
    OknoNowegoZestawu kreator;
    EXPECT_TRUE(kreator.lStworzonoFormularze());
    const FormularzZestawienie &z = *oAktywneZestawienie();
    EXPECT_EQ(z.nSklada, 1);
    EXPECT_TRUE(z.lWychowujeSamotnieDzieci);
    EXPECT_TRUE(z.lPit36[1]);
    EXPECT_TRUE(z.ZnajdzFormularz(1, QStringLiteral("PIT36")));
}

TEST_F(NowyZestaw, SpousesJointlyTheWidowsWay)
{
    Przebieg przebieg([](OknoNowegoZestawu &k) {
        wybierz(k, 2);
        dalej(k);
        ASSERT_EQ(k.oKrok().id(), razem);
        EXPECT_EQ(k.oKrok().odpowiedz(1)->text(), QStringLiteral("&Wspólnie"));
        EXPECT_EQ(k.oKrok().odpowiedz(2)->text(), QStringLiteral("&Indywidualnie"));
        EXPECT_EQ(zaznaczona(k), 1);
        zdjecie(k, razem);
        dalej(k);
        ASSERT_EQ(k.oKrok().id(), razemJak);
        const QStringList linie = liniePokazane(k);
        // The count includes the empty last line, which is checked at index 16. The indexes below
        // depend on the vertical order and on blank lines being kept.
        ASSERT_EQ(linie.size(), 17);
        EXPECT_EQ(linie[1], QStringLiteral(" ustawy czy też w sposób przewidziany dla wdów i wdowców."));
        EXPECT_EQ(linie[8], QStringLiteral("      w trakcie roku podatkowego"));
        EXPECT_EQ(linie[16], QString());
        EXPECT_EQ(zaznaczona(k), 1);
        zdjecie(k, razemJak);
        // The second caption marks no key; A still chooses it, 6 the first.
        klawisz(k, Qt::Key_A);
        EXPECT_EQ(zaznaczona(k), 2);
        klawisz(k, Qt::Key_6);
        EXPECT_EQ(zaznaczona(k), 1);
        // The 6 pressed just before moved the mark back to the first answer, so this shows that A
        // with Alt chooses the second answer just as A alone does.
        klawisz(k, Qt::Key_A, Qt::AltModifier);
        EXPECT_EQ(zaznaczona(k), 2);
        dalej(k);
        ASSERT_EQ(k.oKrok().id(), wybor);
        const FormularzZestawienie &z = *oAktywneZestawienie();
        EXPECT_EQ(z.nSklada, 2);
        // The second answer on the page before is stored as 2, and the answer "jointly" as nSklada
        // 2; both are in the set by the time the tree page is shown.
        EXPECT_EQ(z.nOpcjaWspolnegoRozliczania, 2);
        // The joint return alone is no set yet without a joint main return.
        wiersz(k, {QStringLiteral("PODATNIK"), QStringLiteral("PIT38")});
        dalej(k);
        ASSERT_EQ(k.oKrok().id(), QStringLiteral("Koniec"));
        // Going back from the refusal page returns to the tree with its marks kept. The taxpayer's
        // PIT38 is not marked again, yet it is expected among the forms at the end.
        wstecz(k);
        ASSERT_EQ(k.oKrok().id(), wybor);
        wiersz(k, {QStringLiteral("MALZONEK"), QStringLiteral("PIT38")});
        wiersz(k, {QStringLiteral("PIT37")});
        zdjecie(k, wybor + QStringLiteral("-wspolnie"));
        dalej(k);
    });
    OknoNowegoZestawu kreator;
    ASSERT_TRUE(kreator.lStworzonoFormularze());
    const FormularzZestawienie &z = *oAktywneZestawienie();
    EXPECT_EQ(z.nSklada, 2);
    EXPECT_EQ(z.nOpcjaWspolnegoRozliczania, 2);
    EXPECT_TRUE(z.ZnajdzFormularz(1, QStringLiteral("PIT37")));
    EXPECT_TRUE(z.ZnajdzFormularz(1, QStringLiteral("PIT38")));
    EXPECT_TRUE(z.ZnajdzFormularz(2, QStringLiteral("PIT38")));
    // A joint PIT37 is a single form held under person 1. PIT38 is made separately for each
    // spouse, which is why it is found under both numbers.
    EXPECT_FALSE(z.ZnajdzFormularz(2, QStringLiteral("PIT37")));
}

TEST_F(NowyZestaw, AnEmptyChoiceEndsOnTheRefusalPage)
{
    // Accepts every preselected answer and marks nothing in the tree, the shortest way to a set
    // with no forms.
    Przebieg przebieg([](OknoNowegoZestawu &k) {
        dalej(k);
        dalej(k);
        ASSERT_EQ(k.oKrok().id(), wybor);
        dalej(k);
        ASSERT_EQ(k.oKrok().id(), QStringLiteral("Koniec"));
        EXPECT_EQ(liniePokazane(k), OknoNowegoZestawu::linieKonca());
        EXPECT_EQ(k.aPrzycisk(2)->text(), QStringLiteral("Zakończ"));
        EXPECT_TRUE(k.aPrzycisk(1)->isEnabled());
        zdjecie(k, QStringLiteral("Koniec"));
        // The button now reads as finish, but it is still number 2, so the same helper closes the
        // window.
        dalej(k);
        EXPECT_FALSE(k.okno());
    });
    OknoNowegoZestawu kreator;
    EXPECT_FALSE(kreator.lStworzonoFormularze());
    ASSERT_TRUE(oAktywneZestawienie());
    // A refused run still leaves a new active set behind, but one that is not initialised and
    // holds no forms. Callers therefore have to ask lStworzonoFormularze() and not just whether a
    // set exists.
    EXPECT_FALSE(oAktywneZestawienie()->Zainicjalizowany());
    EXPECT_FALSE(oAktywneZestawienie()->ZnajdzFormularz());
}

TEST_F(NowyZestaw, TheRefusalFollowsTheSettlementType)
{
    enum Z { P28, P36, P36L, P37, P38, P39, DSF1 };
    // Pointers to the set's flag pairs, indexed by Z. The order must match the enum exactly:
    // flaga[P38] is entry 4, lPit38. A new form has to be added at the same place in both.
    Para<bool> FormularzZestawienie::*const flaga[] = {
        &FormularzZestawienie::lPit28, &FormularzZestawienie::lPit36, &FormularzZestawienie::lPit36L,
        &FormularzZestawienie::lPit37, &FormularzZestawienie::lPit38, &FormularzZestawienie::lPit39,
        &FormularzZestawienie::lDsf1};
    // One case: the filing type, the forms marked for the taxpayer and for the spouse, and whether
    // the wizard is expected to refuse the set.
    struct Przypadek {
        const char *opis;
        int sklada;
        std::vector<Z> podatnik;
        std::vector<Z> malzonek;
        bool odmowa;
    };
    // The same marks can pass or fail depending on the filing type. A DSF-1 is enough for one
    // person, or for the spouse when filing separately, but not for a joint set. A joint PIT-38
    // needs a form on the spouse's side too, while PIT-28 for the taxpayer passes alone. When
    // filing separately, the taxpayer's forms alone are refused.
    const Przypadek przypadki[] = {
        {"one person, nothing", 1, {}, {}, true},
        {"one person, DSF-1", 1, {DSF1}, {}, false},
        {"one person, the spouse's PIT-37 does not count", 1, {}, {P37}, true},
        {"joint, taxpayer's PIT-38 only", 2, {P38}, {}, true},
        {"joint, PIT-38 for both", 2, {P38}, {P38}, false},
        {"joint, PIT-38 and the spouse's PIT-39", 2, {P38}, {P39}, false},
        {"joint, DSF-1 only", 2, {DSF1}, {DSF1}, true},
        {"joint, PIT-28", 2, {P28}, {}, false},
        {"separately, taxpayer only", 3, {P36, P37}, {}, true},
        {"separately, spouse's DSF-1", 3, {}, {DSF1}, false},
        {"separately, spouse's PIT-36L", 3, {}, {P36L}, false},
    };
    for (const Przypadek &p : przypadki) {
        bool odmowa = false;
        Przebieg przebieg([&](OknoNowegoZestawu &k) {
            // Each pass creates a wizard with a new set, so flags do not carry over. The third
            // case relies on this: it expects a refusal although the second one marked the
            // taxpayer's DSF-1.
            FormularzZestawienie &z = *oAktywneZestawienie();
            z.nSklada = p.sklada;
            for (Z f : p.podatnik)
                (z.*flaga[f])[1] = true;
            for (Z f : p.malzonek)
                (z.*flaga[f])[2] = true;
            odmowa = k.odmowa();
            // The pages are skipped: the set is filled directly and the closing step called by
            // hand. A refusal leads to the page Koniec; otherwise no page is left and the id is
            // empty.
            k.koniec();
            EXPECT_EQ(k.oKrok().id(), odmowa ? QStringLiteral("Koniec") : QString()) << p.opis;
        });
        OknoNowegoZestawu kreator;
        EXPECT_EQ(odmowa, p.odmowa) << p.opis;
        EXPECT_EQ(kreator.lStworzonoFormularze(), !p.odmowa) << p.opis;
        EXPECT_EQ(oAktywneZestawienie()->Zainicjalizowany(), !p.odmowa) << p.opis;
    }
}

TEST_F(NowyZestaw, SteppingBackKeepsAnswersAndACoupleLosesTheSingleParentFlag)
{
    Przebieg przebieg([](OknoNowegoZestawu &k) {
        // The reference stays good for the whole script because moving between pages changes this
        // set in place and does not replace it.
        const FormularzZestawienie &z = *oAktywneZestawienie();
        dalej(k);
        wybierz(k, 1);
        dalej(k);
        ASSERT_EQ(k.oKrok().id(), wybor);
        EXPECT_TRUE(z.lWychowujeSamotnieDzieci);
        wstecz(k);
        ASSERT_EQ(k.oKrok().id(), samotnie);
        EXPECT_EQ(zaznaczona(k), 1) << "the answer given is shown again";
        wstecz(k);
        ASSERT_EQ(k.oKrok().id(), pojedyncza);
        EXPECT_FALSE(k.aPrzycisk(1)->isEnabled());
        // Switches to a couple after the single-parent flag has been set to true, so the false
        // value expected further on shows that the flag is really cleared and not just never set.
        wybierz(k, 2);
        dalej(k);
        ASSERT_EQ(k.oKrok().id(), razem);
        wybierz(k, 2);
        dalej(k);
        ASSERT_EQ(k.oKrok().id(), wybor);
        EXPECT_EQ(z.nSklada, 3);
        EXPECT_FALSE(z.lWychowujeSamotnieDzieci) << "a spouse filing separately is no single parent";
        EXPECT_EQ(z.nOpcjaWspolnegoRozliczania, 1);
        // The tree changes the set; entering the page again writes the answers over it.
        wiersz(k, {QStringLiteral("SKLADA")});
        // Running this row took the filing type from 3, separately, to 1, one person, without
        // touching the answers kept by the pages.
        EXPECT_EQ(z.nSklada, 1);
        // Back and next again pass through the page where "individually" is still marked, so 3 is
        // written over the 1 chosen in the tree.
        wstecz(k);
        dalej(k);
        EXPECT_EQ(z.nSklada, 3);
        kliknij(k, 3);
        EXPECT_FALSE(k.okno());
    });
    OknoNowegoZestawu kreator;
    EXPECT_FALSE(kreator.lStworzonoFormularze());
    EXPECT_EQ(oAktywneZestawienie()->nSklada, 3) << "a cancelled run leaves the set as the tree page left it";
}

TEST_F(NowyZestaw, ConfiguringPreselectsTheSetsOwnAnswers)
{
    auto z = std::make_shared<FormularzZestawienie>();
    z->nSklada = 2;
    z->nOpcjaWspolnegoRozliczania = 1;
    // Already marked in the set, so the script can finish from the tree page without running any
    // row and still get a PIT36.
    z->lPit36[1] = true;
    oAktywneZestawienie() = z;
    // Declared before the run that captures it by reference, so it outlives the script. It
    // collects the answer found marked on each page, before the script changes it.
    std::vector<int> zaznaczone;
    Przebieg przebieg([&](OknoNowegoZestawu &k) {
        EXPECT_TRUE(k.lSkonfigurujIstniejaceZestawienie());
        EXPECT_FALSE(k.lOtworzFormularze());
        zaznaczone.push_back(zaznaczona(k));
        dalej(k);
        zaznaczone.push_back(zaznaczona(k));
        dalej(k);
        zaznaczone.push_back(zaznaczona(k));
        dalej(k);
        ASSERT_EQ(k.oKrok().id(), wybor);
        dalej(k);
    });
    // The first argument asks to configure the active set and the second whether to open the forms
    // afterwards. The marks follow the set: 2 for a couple, 1 for jointly, 1 for the first joint
    // way.
    OknoNowegoZestawu kreator(true, false);
    EXPECT_EQ(oAktywneZestawienie(), z) << "the open set is configured, not replaced";
    EXPECT_EQ(zaznaczone, std::vector<int>({2, 1, 1}));
    EXPECT_TRUE(kreator.lStworzonoFormularze());
    EXPECT_TRUE(z->ZnajdzFormularz(1, QStringLiteral("PIT36")));

    // A single parent's set preselects yes; a new set the defaults.
    auto samotny = std::make_shared<FormularzZestawienie>();
    samotny->lWychowujeSamotnieDzieci = true;
    samotny->nOpcjaWspolnegoRozliczania = 2;
    oAktywneZestawienie() = samotny;
    zaznaczone.clear();
    // Looks at four pages in one run: the first question and the single-parent question, then,
    // after stepping back and choosing a couple, the joint question and the way of filing jointly.
    // The same script serves both wizards below.
    Przebieg drugi([&](OknoNowegoZestawu &k) {
        zaznaczone.push_back(zaznaczona(k));
        dalej(k);
        zaznaczone.push_back(zaznaczona(k));
        wstecz(k);
        wybierz(k, 2);
        dalej(k);
        zaznaczone.push_back(zaznaczona(k));
        wybierz(k, 1);
        dalej(k);
        zaznaczone.push_back(zaznaczona(k));
    });
    OknoNowegoZestawu(true);
    // The first page marks one person and the second yes, from the single-parent flag. For a
    // couple, "individually" is marked, as this is no joint set, and then the second joint way,
    // from the stored option 2.
    EXPECT_EQ(zaznaczone, std::vector<int>({1, 1, 2, 2}));

    zaznaczone.clear();
    OknoNowegoZestawu nowy;
    EXPECT_NE(oAktywneZestawienie(), samotny);
    // The same pages for a new set show the defaults: one person, no, jointly and the first joint
    // way. Nothing of the single parent's set is carried over.
    EXPECT_EQ(zaznaczone, std::vector<int>({1, 2, 1, 1}));
}

TEST_F(NowyZestaw, OlderProgramsPreselectNothingAndOpenTheForms)
{
    // 2022: a set to configure is kept but its answers are not preselected;
    // the forms are opened although the caller asked not to, and the
    // creation time is the date alone.
    {
        // Puts another program year in force for this block only; the fixture's own profile is
        // still there around it.
        ProfilTestowy rok(2022);
        auto z = std::make_shared<FormularzZestawienie>();
        z->nSklada = 2;
        z->nOpcjaWspolnegoRozliczania = 2;
        z->lPit36[1] = true;
        oAktywneZestawienie() = z;
        std::vector<int> zaznaczone;
        Przebieg przebieg([&](OknoNowegoZestawu &k) {
            zaznaczone.push_back(zaznaczona(k));
            // Needed because the page marks one person although the set says jointly; without this
            // click the script would take the one-person path.
            wybierz(k, 2);
            dalej(k);
            zaznaczone.push_back(zaznaczona(k));
            dalej(k);
            zaznaczone.push_back(zaznaczona(k));
            dalej(k);
            ASSERT_EQ(k.oKrok().id(), wybor);
            dalej(k);
        });
        OknoNowegoZestawu kreator(true, false);
        EXPECT_EQ(oAktywneZestawienie(), z);
        // The set's own answers, nSklada 2 and option 2, would be preselected as 2, 1, 2 by the
        // newer program. Here each page starts at its first answer, and accepting the last one
        // overwrites the stored option with 1.
        EXPECT_EQ(zaznaczone, std::vector<int>({1, 1, 1}));
        EXPECT_EQ(z->nOpcjaWspolnegoRozliczania, 1);
        // PIT-36 has no opener in that program: the attempt shows.
        EXPECT_TRUE(
            dialogi.texts(DialogKind::Failure).contains(QStringLiteral("Nieobsługiwany formularz PIT36")));
        // Eight digits and nothing else, unlike the dotted date with a time that the first test
        // expects.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{8}$"))
                        .match(oSerializator().Dane()->dataUtworzenia)
                        .hasMatch())
            << oSerializator().Dane()->dataUtworzenia.toStdString();
    }
    // 2018: the second joint way is the art. 6a request.
    {
        ProfilTestowy rok(2018);
        QStringList linie;
        QString druga;
        Przebieg przebieg([&](OknoNowegoZestawu &k) {
            wybierz(k, 2);
            dalej(k);
            dalej(k);
            ASSERT_EQ(k.oKrok().id(), razemJak);
            // Texts are copied out of the widgets during the run, because the window is gone by
            // the time they are compared.
            linie = liniePokazane(k);
            druga = k.oKrok().odpowiedz(2)->text();
            klawisz(k, Qt::Key_A);
            EXPECT_EQ(zaznaczona(k), 2);
            // Ends the run on this page; the block only needs its texts and key, so no forms are
            // chosen.
            k.destroy();
        });
        OknoNowegoZestawu kreator;
        ASSERT_EQ(linie.size(), 17);
        EXPECT_EQ(
            linie[1],
            QStringLiteral(" ustawy czy też zgodnie z wnioskiem, o którym mowa w art. 6a ust. 1 ustawy."));
        // In this caption the ampersand stands before the a of 6a, so here A is a marked key,
        // unlike in the newer caption.
        EXPECT_EQ(druga, QStringLiteral("zgodnie z wnioskiem, o którym mowa w art. 6&a ust. 1 ustawy"));
    }
}

TEST_F(NowyZestaw, TheFormOnScreenIsClosedFirst)
{
    StanFormularzy &stan = stanFormularzy();
    int zamkniete = 0;
    stan.JestFormularz = true;
    // Stands in for the step that saves and closes the open form, and counts its calls. It
    // captures a local variable by reference in a hook shared by the whole program, so it has to
    // be taken out again before the test returns.
    stan.ZakonczIZapiszForm = [&] {
        ++zamkniete;
        return Value();
    };
    auto stare = std::make_shared<FormularzZestawienie>();
    oAktywneZestawienie() = stare;
    // Starts as true so that false afterwards proves two things: that the script ran, and that the
    // form was already off the screen by then.
    bool naEkranie = true;
    Przebieg przebieg([&](OknoNowegoZestawu &) { naEkranie = stan.JestFormularz; });
    OknoNowegoZestawu kreator;
    stan.ZakonczIZapiszForm = {};
    EXPECT_EQ(zamkniete, 1) << "its page values were kept before the wizard started";
    EXPECT_FALSE(naEkranie);
    EXPECT_NE(oAktywneZestawienie(), stare);
    EXPECT_FALSE(oAktywneZestawienie()->Zainicjalizowany());
}

TEST_F(NowyZestaw, TheRealModalLoopEndsWithTheWindow)
{
    // Confirms that no scripted run is installed; with one in place the wizard would play it and
    // never enter its own event loop.
    ASSERT_FALSE(OknoNowegoZestawu::ustawPrzebieg(nullptr));
    bool pokazane = false;
    // Whatever happens in the test, the window goes: no loop waits for ever.
    auto zamknij = [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QStringLiteral("Nowe zestawienie deklaracji"))
                if (auto *anuluj = w->findChild<QPushButton *>(QStringLiteral("anuluj")))
                    QTest::mouseClick(anuluj, Qt::LeftButton);
    };
    // A zero timer fires only once an event loop turns. The first loop to do so is the wizard's,
    // so the check for a modal window happens while the constructor is blocked in it.
    QTimer::singleShot(0, [&] {
        pokazane = QApplication::activeModalWidget() != nullptr;
        zamknij();
    });
    // A repeating guard: should the first attempt find no visible window, cancel is tried again
    // every five seconds until the loop ends.
    QTimer straz;
    straz.setInterval(5000);
    QObject::connect(&straz, &QTimer::timeout, zamknij);
    straz.start();
    OknoNowegoZestawu kreator;
    EXPECT_TRUE(pokazane);
    EXPECT_FALSE(kreator.lStworzonoFormularze());
    EXPECT_FALSE(kreator.okno());
}
