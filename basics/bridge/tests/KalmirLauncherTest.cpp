/*
 * Drives a live launcher window with simulated clicks and keys, then checks its tree, its buttons,
 * its status, the saves on disk and the program starts it asked for. Before a test runs, the
 * fixture builds a firm on disk, points the program folder below it and swaps the process starter
 * for one that appends to m_starty. otworz() then opens the window and expects status 1, which
 * turns to 0 once the window closes. The tests reach the inner widgets through the access struct
 * and address entries by their visible captions. Teardown puts the starter and the program folder
 * back before the firm is released.
 */
#include "basics/bridge/KalmirLauncher.h"

#include "FirmaZZestawami.h"
#include "basics/bridge/KatalogProgramu.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/widgets/PoleRozgalezione.h"
#include "suite/core/widgets/PrzyciskZIkona.h"
#include "suite/functions/Processes.h"
#include "suite/functions/ScriptedDialogs.h"
#include "testsupport/Snapshot.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace kl {

// The vector is handed out by reference, so a test can add a button to the launcher's own set and
// then rerun the layout.
struct KalmirLauncherTestAccess {
    static PoleRozgalezione &lista(KalmirLauncher &l) { return *l.oLista; }
    static std::vector<std::unique_ptr<PrzyciskZIkona>> &przyciski(KalmirLauncher &l) { return l.aPrzyciski; }
    static void organizujPrzyciski(KalmirLauncher &l) { l.organizujPrzyciski(); }
};

} // namespace kl

using namespace kl;
using namespace kl::test;
using A = KalmirLauncherTestAccess;

namespace {

// One recorded call of the starter; nothing is really launched.
struct Start {
    QString program;
    QStringList argumenty;
};

// Compared character by character with the shown dialog, so a change of wording or of the \r\n
// breaks must be made here too.
const QString kPytanie =
    QStringLiteral("Czy jesteś pewien że chcesz usunąć wybrane zestawienie?\r\nUwaga!\r\n"
                   "Usunięcie zestawienia jest nieodwracalne.");

// Flattens the tree depth first, with two blanks per level, so that one list comparison checks
// captions, order and nesting together. A child of a top-level entry comes out as "  Opis A
// (...)".
QStringList linie(QTreeWidget *drzewo)
{
    QStringList l;
    // A named std::function, because the lambda has to call itself for the children.
    std::function<void(QTreeWidgetItem *, int)> dodaj = [&](QTreeWidgetItem *w, int poziom) {
        l << QString(poziom * 2, QLatin1Char(' ')) + w->text(0);
        for (int i = 0; i < w->childCount(); ++i)
            dodaj(w->child(i), poziom + 1);
    };
    for (int i = 0; i < drzewo->topLevelItemCount(); ++i)
        dodaj(drzewo->topLevelItem(i), 0);
    return l;
}

// A firm with two owners, one of whom has two saves of one set, the
// program folder and a starter that records instead of starting.
class KalmirLauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_firma = std::make_unique<FirmaZZestawami>();
        // These two numbers come back after -wlwnip and -wlwpesel in the opening test. Jan is
        // created without them, so his arguments there are empty strings.
        m_firma->wspolnik("Łukasz", "Żółć", "1234563218", "44051401359");
        m_firma->wspolnik("Jan", "Kowalski");
        // The two saves differ only in file and time stamp. The list shows just the later one
        // until it is deleted.
        m_starszy = m_firma->zestaw("k1.pit", {"A", "Opis A", "Jan", "Kowalski", "2025.03.01 10:00:00"});
        m_nowszy = m_firma->zestaw("k2.pit", {"A", "Opis A", "Jan", "Kowalski", "2025.04.01 09:00:00"});
        // KatalogProgramu() gives access to a shared setting, so its old value is copied before
        // the next line overwrites it.
        m_katalog = wertola::KatalogProgramu();
        wertola::KatalogProgramu() = m_firma->root() + QStringLiteral("/program");
        // The previous starter is returned and kept for teardown. The lambda captures this, so it
        // must not stay installed after the fixture is gone.
        m_uruchamiacz = ustawUruchamiacz([this](const QString &program, const QStringList &argumenty) {
            m_starty.push_back({program, argumenty});
            return true;
        });
        DIAGNOSTYKA().wlacz(false);
    }
    void TearDown() override
    {
        // No event loop runs between tests, so widgets waiting for deferred deletion are destroyed
        // here, while the firm and the recording starter still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ustawUruchamiacz(m_uruchamiacz);
        wertola::KatalogProgramu() = m_katalog;
        m_firma.reset();
    }

    // Uses EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value. Waiting for activation means that the later clicks and keys reach an active
    // window.
    std::unique_ptr<KalmirLauncher> otworz()
    {
        auto l = std::make_unique<KalmirLauncher>(2024);
        EXPECT_EQ(l->status(), 1);
        if (l->okno()) {
            l->okno()->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(l->okno()));
        }
        return l;
    }
    static QTreeWidget *drzewo(KalmirLauncher &l) { return A::lista(l).widget(); }
    // Index 0 is Otwórz, 1 is Usuń and 2 is Anuluj.
    static QPushButton *przycisk(KalmirLauncher &l, int i) { return A::przyciski(l)[size_t(i)]->widget(); }
    // The caption must match exactly one entry at any depth, without the indentation that linie()
    // adds. A failed ASSERT leaves only this helper, and the calling test goes on.
    static void kliknij(KalmirLauncher &l, const QString &podpis, bool podwojnie = false)
    {
        QTreeWidget *d = drzewo(l);
        const auto znalezione = d->findItems(podpis, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(znalezione.size(), 1) << podpis.toStdString();
        // The rectangle is in viewport coordinates, which is why the clicks go to viewport() and
        // not to the tree itself. An entry in a collapsed branch has no visible rectangle, so the
        // groups must be expanded.
        const QPoint punkt = d->visualItemRect(znalezione.front()).center();
        if (podwojnie)
            QTest::mouseDClick(d->viewport(), Qt::LeftButton, {}, punkt);
        else
            QTest::mouseClick(d->viewport(), Qt::LeftButton, {}, punkt);
    }
    QString korzen() const { return m_firma->root(); }

    std::unique_ptr<FirmaZZestawami> m_firma;
    QString m_starszy;
    QString m_nowszy;
    std::vector<Start> m_starty;

private:
    QString m_katalog;
    Uruchamiacz m_uruchamiacz;
};

TEST_F(KalmirLauncherTest, OpensWithTheListAndTheButtonsInPlace)
{
    auto l = otworz();
    EXPECT_EQ(l->okno()->windowTitle(), "Kalmir 2024");
    EXPECT_TRUE(l->okno()->isVisible());
    EXPECT_EQ(l->okno()->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(l->drawingAreaCurrentSize(), QSize(600, 400));
    EXPECT_EQ(l->minSize(), QSize(600, 400));
    // 10 from the edges, 45 above the bottom; the buttons 10 above it, centred.
    EXPECT_EQ(drzewo(*l)->geometry(), QRect(10, 10, 580, 345));
    // Three buttons of 100 with gaps of 10 take 320, so the first starts at (600 - 320) / 2 = 140
    // and the others follow in steps of 110. Their top is 400 - 10 - 25 = 365.
    const struct {
        const char *podpis;
        const char *pomoc;
        int x;
    } przyciski[] = {{"Otwórz", "Naciśnij jeśli chcesz otworzyć wybraną opcję.", 140},
                     {"Usuń", "Naciśnij jeśli chcesz usunąć wybrane zeznanie.", 250},
                     {"Anuluj", "Naciśnij jeśli chcesz zamknąć i wrócić.", 360}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(przycisk(*l, i)->text(), QString::fromUtf8(przyciski[i].podpis));
        EXPECT_EQ(przycisk(*l, i)->toolTip(), QString::fromUtf8(przyciski[i].pomoc));
        EXPECT_EQ(przycisk(*l, i)->geometry(), QRect(przyciski[i].x, 365, 100, 25)) << i;
    }
    // Jan has a set and becomes a group with an entry for a new return below it. Łukasz has none
    // and gets a single top-level entry. The save of 2025.03.01 must not appear.
    EXPECT_EQ(linie(drzewo(*l)), (QStringList{"Uruchom program Kalmir 2024", "Dla Jan Kowalski",
                                              "  Opis A (2025.04.01 09:00:00)", "  Dodaj nowe zeznanie",
                                              "Utwórz nowe zeznanie dla Łukasz Żółć"}));
    EXPECT_TRUE(drzewo(*l)->topLevelItem(1)->isExpanded());
    // The start entry is marked, so there is nothing to delete yet.
    EXPECT_EQ(drzewo(*l)->currentItem(), drzewo(*l)->topLevelItem(0));
    EXPECT_FALSE(przycisk(*l, 1)->isEnabled());
    EXPECT_FALSE(saveSnapshot(l->okno(), "bridge/kalmir-launcher").isEmpty());

    // Grown by the user, the controls keep their distance from the bottom.
    l->okno()->resize(700, 500);
    // The window grew by 100 in both directions, but only the vertical positions move: 365 becomes
    // 465 and 10 becomes 110. Sizes and horizontal positions stay as they were.
    EXPECT_EQ(przycisk(*l, 0)->geometry(), QRect(140, 465, 100, 25));
    EXPECT_EQ(drzewo(*l)->geometry(), QRect(10, 110, 580, 345));
}

TEST_F(KalmirLauncherTest, OnlyAMarkedSetCanBeDeleted)
{
    ScriptedDialogs dialogi;
    auto l = otworz();
    // One window serves all the cases in turn, so the set recurs between the other entries to
    // prove that the button switches back on as well as off.
    const struct {
        const char *podpis;
        bool usun;
    } przypadki[] = {
        {"  Opis A (2025.04.01 09:00:00)", true},        {"Dla Jan Kowalski", false},
        {"  Opis A (2025.04.01 09:00:00)", true},        {"  Dodaj nowe zeznanie", false},
        {"Utwórz nowe zeznanie dla Łukasz Żółć", false}, {"  Opis A (2025.04.01 09:00:00)", true},
        {"Uruchom program Kalmir 2024", false}};
    for (const auto &p : przypadki) {
        // The captions are written with the indentation of linie(), which the tree items
        // themselves don't have.
        kliknij(*l, QString::fromUtf8(p.podpis).trimmed());
        EXPECT_EQ(przycisk(*l, 1)->isEnabled(), p.usun) << p.podpis;
    }
    // With an owner marked neither the key nor the call itself asks anything.
    kliknij(*l, "Dodaj nowe zeznanie");
    // A disabled button blocks neither the F8 key nor a direct call of usun(), so both paths are
    // tried separately.
    QTest::keyClick(drzewo(*l), Qt::Key_F8);
    l->usun();
    EXPECT_TRUE(dialogi.shown().empty());
    EXPECT_TRUE(QFile::exists(m_nowszy));
    EXPECT_EQ(l->status(), 1);
}

TEST_F(KalmirLauncherTest, DeletingAsksFirstAndBringsUpTheOlderSave)
{
    ScriptedDialogs dialogi;
    auto l = otworz();
    kliknij(*l, "Opis A (2025.04.01 09:00:00)");

    // The answer has to be set beforehand, because the question is asked and answered inside the
    // click.
    dialogi.answer(false);
    QTest::mouseClick(przycisk(*l, 1), Qt::LeftButton);
    ASSERT_EQ(dialogi.shown().size(), 1u);
    EXPECT_EQ(dialogi.shown()[0], (ShownDialog{DialogKind::Question, kPytanie, QString(), true}));
    EXPECT_TRUE(QFile::exists(m_nowszy));

    dialogi.answer(true);
    // The second attempt goes through the key instead of the button. The dialog list is
    // cumulative, hence two entries below.
    QTest::keyClick(drzewo(*l), Qt::Key_F8);
    EXPECT_EQ(dialogi.shown().size(), 2u);
    EXPECT_FALSE(QFile::exists(m_nowszy));
    EXPECT_TRUE(QFile::exists(m_starszy));
    EXPECT_EQ(linie(drzewo(*l)), (QStringList{"Uruchom program Kalmir 2024", "Dla Jan Kowalski",
                                              "  Opis A (2025.03.01 10:00:00)", "  Dodaj nowe zeznanie",
                                              "Utwórz nowe zeznanie dla Łukasz Żółć"}));
    // The mark returns to the start entry and does not move on to the older save, so the button is
    // off until a set is marked again.
    EXPECT_EQ(drzewo(*l)->currentItem(), drzewo(*l)->topLevelItem(0));
    EXPECT_FALSE(przycisk(*l, 1)->isEnabled());
    EXPECT_EQ(l->status(), 1);
    EXPECT_TRUE(m_starty.empty());
}

TEST_F(KalmirLauncherTest, OpeningStartsTheMarkedEntryAndCloses)
{
    const QString program = m_firma->root() + QStringLiteral("/program/Kalmir2024");
    const QStringList firma{"-f", korzen()};
    enum Jak { Przycisk, F2, Enter };
    // The start entry and no mark at all both give just the firm's root. A save adds its file
    // path, and a new return adds the owner's data as flag and value pairs.
    const struct {
        const char *podpis; // none: nothing marked
        Jak jak;
        QStringList argumenty;
        const char *uid = "";
    } przypadki[] = {
        {"Uruchom program Kalmir 2024", Przycisk, firma},
        {nullptr, Przycisk, firma},
        {"Opis A (2025.04.01 09:00:00)", F2, firma + QStringList{m_nowszy}},
        {"Utwórz nowe zeznanie dla Łukasz Żółć", Enter,
         firma + QStringList{"-wluid", "*", "-wlwimie", "Łukasz", "-wlwnazwisko", "Żółć", "-wlwnip",
                             "1234563218", "-wlwpesel", "44051401359"},
         "Lukasz Zolc"},
        {"Dodaj nowe zeznanie", Przycisk,
         firma + QStringList{"-wluid", "*", "-wlwimie", "Jan", "-wlwnazwisko", "Kowalski", "-wlwnip", "",
                             "-wlwpesel", ""},
         "Jan Kowalski"},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.podpis ? p.podpis : "nothing marked");
        // Opening closes the window, so each round needs a new one. The starts are cleared because
        // the fixture's list outlives the round.
        m_starty.clear();
        auto l = otworz();
        if (p.podpis)
            kliknij(*l, QString::fromUtf8(p.podpis));
        else
            A::lista(*l).oznacz(nullptr);
        switch (p.jak) {
        case Przycisk:
            QTest::mouseClick(przycisk(*l, 0), Qt::LeftButton);
            break;
        case F2:
            QTest::keyClick(drzewo(*l), Qt::Key_F2);
            break;
        case Enter:
            QTest::keyClick(drzewo(*l), Qt::Key_Return);
            break;
        }
        ASSERT_EQ(m_starty.size(), 1u);
        EXPECT_EQ(m_starty[0].program, program);
        QStringList argumenty = m_starty[0].argumenty;
        // indexOf gives -1 for a missing flag, which becomes 0 and skips the check. Otherwise this
        // is the index of the value after the flag: with "-f", root, "-wluid" in front it is 3.
        const int uid = argumenty.indexOf("-wluid") + 1;
        if (uid > 0) {
            // The name with plain letters, then date, time and five random digits.
            const QRegularExpression wzor(QStringLiteral("^%1 \\d{19}$").arg(QString::fromUtf8(p.uid)));
            // Fourteen digits of date and time plus the five random ones make the 19 in the
            // pattern.
            EXPECT_TRUE(wzor.match(argumenty[uid]).hasMatch()) << argumenty[uid].toStdString();
            // The value changes from run to run, so once checked it is replaced by the table's
            // placeholder and the whole list can be compared.
            argumenty[uid] = "*";
        }
        EXPECT_EQ(argumenty, p.argumenty);
        EXPECT_EQ(l->status(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(KalmirLauncherTest, GroupsStartNothingAndCancelOrTheFrameClose)
{
    auto l = otworz();
    // A group is tried by double click, by button and by direct call. None may start a program or
    // close the window.
    kliknij(*l, "Dla Jan Kowalski", true);
    QTest::mouseClick(przycisk(*l, 0), Qt::LeftButton);
    EXPECT_EQ(l->uruchom(), nullptr);
    EXPECT_EQ(l->status(), 1);
    EXPECT_TRUE(m_starty.empty());

    // The window's own loop ends when it is cancelled.
    QTimer::singleShot(0, [&] { QTest::mouseClick(przycisk(*l, 2), Qt::LeftButton); });
    // Blocks until the click queued above is delivered from inside the loop. Without that click
    // the call would not return.
    l->wykonaj();
    EXPECT_EQ(l->status(), 0);
    // The window is already closed, so there is nothing left to destroy and the call reports
    // false.
    EXPECT_FALSE(l->destroy());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    auto z = otworz();
    QWidget *okno = z->okno();
    // okno is read again after closing, which works because no deferred deletion is processed in
    // between.
    okno->close();
    EXPECT_EQ(z->status(), 0);
    EXPECT_FALSE(okno->isVisible());
    EXPECT_TRUE(m_starty.empty());
}

TEST_F(KalmirLauncherTest, AnyNumberOfButtonsIsCentred)
{
    auto l = otworz();
    A::przyciski(*l).push_back(std::make_unique<PrzyciskZIkona>(l->drawingArea(), std::nullopt,
                                                                QSize(100, 25), QStringLiteral("Pomoc"), 0));
    // The button was added behind the launcher's back, so the layout has to be run by hand.
    A::organizujPrzyciski(*l);
    // Four buttons take 4 * 100 + 3 * 10 = 430, so the first starts at (600 - 430) / 2 = 85.
    const int x[] = {85, 195, 305, 415};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(przycisk(*l, i)->geometry(), QRect(x[i], 365, 100, 25)) << i;
}

} // namespace
