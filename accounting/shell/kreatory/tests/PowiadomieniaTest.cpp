/*
 * Checks the update reminder, the backup reminder and the news window: when each is due, what it
 * shows and what its buttons do. Settings come first, because a reminder decides while it is being
 * constructed whether to build a window; the tests then look that window up by its title with
 * okno(). The objects are created with new and not deleted here, and przetworz() is called after a
 * window has closed, before the next step or the end of the test.
 */
#include "KreatoryFixture.h"

#include "accounting/shell/kreatory/Nowosci.h"
#include "accounting/shell/kreatory/PowiadomienieOAktualizacjach.h"
#include "accounting/shell/kreatory/PowiadomienieOArchiwum.h"
#include "accounting/shell/kreatory/UstawieniaPowiadomien.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "suite/application/pomoc/INSTRUKCJA.h"
#include "suite/core/options/OKNOEDYCJIOPCJI.h"
#include "suite/core/options/OPCJERDZENIA.h"
#include "suite/core/widgets/HYPERLACZE.h"
#include "suite/core/widgets/POLEOPISU.h"
#include "suite/core/widgets/POLEZAZNACZENIA.h"
#include "testsupport/Snapshot.h"

#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace kl::wertola::test {

namespace u = ustawieniaPowiadomien;

namespace {

const QString kAktualizacje = QStringLiteral("Powiadomienie o aktualizacjach");
const QString kKopia = QStringLiteral("Kopia bezpieczeństwa");
const QString kNowosci = QStringLiteral("O nowościach");

} // namespace

class PowiadomieniaTest : public KreatoryFixture {
protected:
    // Read once per test object, so the stored and the expected dates of a test are counted from
    // the same day.
    const QDate dzis = QDate::currentDate();

    // Leaving out interwal stores an empty text, which overwrites an interval from an earlier call
    // and brings back the thirty-day default.
    void zapisanaWersja(const QString &wersja, const QDate &data, const QString &interwal = {})
    {
        ustaw(u::Aktualizacja, u::Wersja, wersja);
        ustaw(u::Aktualizacja, u::Data, tekstDaty(data));
        ustaw(u::Aktualizacja, u::Interwal, interwal);
    }
    void ostatniaKopia(const QString &ostatnie, const QString &interwal = {})
    {
        ustaw(u::Archiwum, u::Ostatnie, ostatnie);
        ustaw(u::Archiwum, u::Interwal, interwal);
    }
    // A missing window or field gives an empty string, so the text comparisons fail in the normal
    // way instead of following a null pointer.
    static QString tekst(QWidget *okno)
    {
        auto *pole = okno ? okno->findChild<kl::rdzen::POLEOPISU *>() : nullptr;
        return pole ? pole->PobierzDana() : QString();
    }
};

TEST_F(PowiadomieniaTest, AnIntervalThatIsNoPositiveNumberIsThirtyDays)
{
    // Surrounding spaces are ignored and leading digits are enough, so " 15 " gives 15 and "45
    // dni" gives 45. Zero and -5 are numbers but not positive ones, so they fall back to 30 just
    // as "abc" does.
    const std::pair<QString, int> przypadki[] = {
        {"", 30}, {"0", 30}, {"abc", 30}, {"-5", 30}, {"  ", 30}, {"7", 7}, {" 15 ", 15}, {"45 dni", 45},
    };
    for (const auto &[tekst, dni] : przypadki)
        EXPECT_EQ(u::interwal(tekst), dni) << tekst.toStdString();
}

TEST_F(PowiadomieniaTest, FirstStartOfAVersionRecordsItAndIsNotDue)
{
    // The expected date below is spelled out with dashes instead of coming from tekstDaty(), so
    // the stored format itself is checked against this option.
    Opcje()->separatorDaty = QStringLiteral("-");
    // The question has a side effect: for a version not yet recorded it stores the current Wersja
    // and today's date, and then answers no.
    EXPECT_FALSE(PowiadomienieOAktualizacjach::potrzebnaAktualizacja(dzis));
    EXPECT_EQ(ustawienie(u::Aktualizacja, u::Wersja), QString::fromLatin1(Wersja));
    EXPECT_EQ(ustawienie(u::Aktualizacja, u::Data), dzis.toString(QStringLiteral("dd-MM-yyyy")));

    // An older version with a long-past date: the new version starts again.
    zapisanaWersja(QStringLiteral("2024.1.0.1"), dzis.addDays(-400), QStringLiteral("5"));
    // An age of 400 days is far beyond the interval of 5, yet the changed version decides: the
    // date moves to today, while the interval the user chose is kept.
    EXPECT_FALSE(PowiadomienieOAktualizacjach::potrzebnaAktualizacja(dzis));
    EXPECT_EQ(ustawienie(u::Aktualizacja, u::Data), tekstDaty(dzis));
    EXPECT_EQ(ustawienie(u::Aktualizacja, u::Interwal), QStringLiteral("5"));
}

TEST_F(PowiadomieniaTest, TheUpdateReminderIsDueFromTheDayTheIntervalRunsOut)
{
    struct Przypadek {
        int dniTemu;
        QString interwal;
        bool naleznie;
    };
    // Due means that the age has reached the interval. With "10", day 10 is due and day 9 is not;
    // with an empty or unusable text the limit is 30, so 30 days are due and 29 are not.
    const Przypadek przypadki[] = {
        {30, "", true},   {29, "", false},  {30, "0", true},   {29, "abc", false},
        {10, "10", true}, {9, "10", false}, {300, "10", true},
    };
    for (const auto &p : przypadki) {
        zapisanaWersja(QString::fromLatin1(Wersja), dzis.addDays(-p.dniTemu), p.interwal);
        EXPECT_EQ(PowiadomienieOAktualizacjach::potrzebnaAktualizacja(dzis), p.naleznie)
            << p.dniTemu << " days, interval '" << p.interwal.toStdString() << "'";
        // Deciding changes nothing stored for the same version.
        EXPECT_EQ(ustawienie(u::Aktualizacja, u::Data), tekstDaty(dzis.addDays(-p.dniTemu)));
        EXPECT_EQ(PowiadomienieOAktualizacjach::iloscDniOdAktualizacji(dzis), p.dniTemu);
    }
}

TEST_F(PowiadomieniaTest, ADamagedUpdateDateRestartsTheCount)
{
    ustaw(u::Aktualizacja, u::Wersja, QString::fromLatin1(Wersja));
    // The version matches, so only the unreadable date is at work here. It is replaced by today
    // and the reminder waits a full interval again, whereas an unreadable backup date makes the
    // backup reminder due at once.
    ustaw(u::Aktualizacja, u::Data, QStringLiteral("31.02.20x4"));
    EXPECT_FALSE(PowiadomienieOAktualizacjach::potrzebnaAktualizacja(dzis));
    EXPECT_EQ(ustawienie(u::Aktualizacja, u::Data), tekstDaty(dzis));
}

TEST_F(PowiadomieniaTest, NotDueTheUpdateReminderBuildsNoWindow)
{
    // This test has recorded no version, so the reminder is not due. The object still exists, but
    // zbudowane() is false and no window carries its title; p is read before przetworz() and not
    // after it.
    auto *p = new PowiadomienieOAktualizacjach;
    EXPECT_FALSE(p->zbudowane());
    przetworz();
    EXPECT_FALSE(okno(kAktualizacje));
}

TEST_F(PowiadomieniaTest, TheUpdateReminderShowsTheAgeAndItsButtons)
{
    // 45 days lie beyond the default of 30, so the window is built, and the same 45 must turn up
    // in its text.
    zapisanaWersja(QString::fromLatin1(Wersja), dzis.addDays(-45));
    auto *p = new PowiadomienieOAktualizacjach;
    ASSERT_TRUE(p->zbudowane());
    QWidget *w = okno(kAktualizacje);
    ASSERT_TRUE(w);
    EXPECT_EQ(p->oTytul->text(), kAktualizacje);
    const QString t = tekst(w);
    EXPECT_TRUE(
        t.startsWith(QStringLiteral("Twój program został ostatnio uaktualniony 45 dni temu. Od tego")));
    EXPECT_TRUE(
        t.contains(QStringLiteral("poprawki programu.\r\n\r\nNie zwlekaj! Uaktualnij swój program już "
                                  "dziś!\r\n\r\nDostęp do Internetu")));
    EXPECT_TRUE(
        t.endsWith(QStringLiteral("pobrać ze strony www.wertola-borealii.pl, z menu Pomoc/Wertola "
                                  "\"Borealii\" w Internecie lub skontaktuj się z producentem programu.")));
    EXPECT_EQ(odDolu(p->oTekst), QRect(80, 45, 410, 175));
    // Four buttons of width 100 stand 10 apart: 60, 170, 280 and 390. The last one ends at 490,
    // level with the right edge of the text field (80 + 410).
    const std::pair<QString, QRect> uklad[] = {
        {"Uaktualnij", {60, 10, 100, 25}},
        {"Ustawienia", {170, 10, 100, 25}},
        {QStringLiteral("Odłóż"), {280, 10, 100, 25}},
        {"Zamknij", {390, 10, 100, 25}},
    };
    for (const auto &[podpis, miejsce] : uklad) {
        QPushButton *b = przycisk(w, podpis);
        ASSERT_TRUE(b) << podpis.toStdString();
        EXPECT_EQ(odDolu(b), miejsce) << podpis.toStdString();
    }
    kl::test::saveSnapshot(w, QStringLiteral("kreatory/powiadomienie-o-aktualizacjach"));

    // Settings open on their page and the reminder stays.
    przycisk(w, QStringLiteral("Ustawienia"))->click();
    auto *opcje = OKNOEDYCJIOPCJI::otwarte();
    ASSERT_TRUE(opcje);
    auto *strony = opcje->findChild<QTabWidget *>();
    ASSERT_TRUE(strony);
    // The page is compared by its tab text and not by its index, so the check still holds when the
    // order of the tabs changes.
    EXPECT_EQ(strony->tabText(strony->currentIndex()), QStringLiteral("Uaktualnienie"));
    EXPECT_TRUE(okno(kAktualizacje));

    // Update: the window goes, then the check runs (it asks first).
    dialogi->answer(true);
    // The answer has to be set before this click, because the question is asked while click() is
    // still running. The window is no longer found afterwards, so w is not used again.
    przycisk(w, QStringLiteral("Uaktualnij"))->click();
    EXPECT_FALSE(okno(kAktualizacje));
    EXPECT_EQ(dialogi->texts(kl::DialogKind::Question).size(), 1);
    ASSERT_EQ(otwarteStrony.size(), 1);
    EXPECT_TRUE(otwarteStrony[0].contains(QStringLiteral("aktualizacje")));
    przetworz();
    // Closing changed nothing stored.
    EXPECT_EQ(ustawienie(u::Aktualizacja, u::Data), tekstDaty(dzis.addDays(-45)));
}

TEST_F(PowiadomieniaTest, PostponingClosesTheUpdateReminderOnly)
{
    // One day past the default interval of 30, which is enough for the window to be built.
    zapisanaWersja(QString::fromLatin1(Wersja), dzis.addDays(-31));
    new PowiadomienieOAktualizacjach;
    QWidget *w = okno(kAktualizacje);
    ASSERT_TRUE(w);
    // Postponing takes effect before click() returns and brings up no question or message.
    przycisk(w, QStringLiteral("Odłóż"))->click();
    EXPECT_FALSE(okno(kAktualizacje));
    EXPECT_TRUE(dialogi->shown().empty());
    przetworz();
}

TEST_F(PowiadomieniaTest, TheBackupReminderIsDueByTheLastBackupAndTheInterval)
{
    struct Przypadek {
        QString ostatnie;
        QString interwal;
        bool naleznie;
    };
    // Due when no backup is recorded or when its age has reached the interval. Against "7", 7 days
    // are due and 6 are not; "0" is read as 30, so 29 days are not yet due.
    const Przypadek przypadki[] = {
        {"", "", true},
        {tekstDaty(dzis.addDays(-30)), "", true},
        {tekstDaty(dzis.addDays(-29)), "0", false},
        {tekstDaty(dzis.addDays(-7)), "7", true},
        {tekstDaty(dzis.addDays(-6)), "7", false},
        {tekstDaty(dzis), "x", false},
        // A date that cannot be read is no recorded backup.
        {"32.13.2020", "7", true},
    };
    for (const auto &p : przypadki) {
        ostatniaKopia(p.ostatnie, p.interwal);
        EXPECT_EQ(PowiadomienieOArchiwum::potrzebneArchiwum(dzis), p.naleznie)
            << p.ostatnie.toStdString() << " / " << p.interwal.toStdString();
    }
}

TEST_F(PowiadomieniaTest, TheBackupPhraseGivesTheAgeOrNever)
{
    // ostatniaKopia() stores an empty interval here, so every dated case has to be at least 30
    // days old, or zbudowane() would be false and there would be no text to compare.
    const std::pair<QString, QString> przypadki[] = {
        {"", "nigdy nie została wykonana"},
        {"32.13.2020", "nigdy nie została wykonana"},
        {tekstDaty(dzis.addDays(-31)), "została ostatnio wykonana 31 dni temu"},
        {tekstDaty(dzis.addDays(-1000)), "została ostatnio wykonana 1000 dni temu"},
        // Older than 1000 days is still an age, not "never".
        {tekstDaty(dzis.addDays(-1001)), "została ostatnio wykonana 1001 dni temu"},
    };
    for (const auto &[ostatnie, fraza] : przypadki) {
        ostatniaKopia(ostatnie);
        auto *p = new PowiadomienieOArchiwum;
        ASSERT_TRUE(p->zbudowane()) << ostatnie.toStdString();
        QWidget *w = okno(kKopia);
        const QString t = tekst(w);
        EXPECT_TRUE(t.startsWith(QStringLiteral("Kopia bezpieczeństwa danych ") + fraza +
                                 QStringLiteral(".\r\n\r\n")))
            << t.toStdString();
        EXPECT_TRUE(t.endsWith(QStringLiteral("aby zapewnić możliwość przywrócenia danych.")));
        // Each pass closes its window before the next one starts, because okno() searches by title
        // and all passes use the same one.
        p->zamknij();
        przetworz();
    }
}

TEST_F(PowiadomieniaTest, TheBackupReminderLaysOutItsButtonsAndRunsTheBackup)
{
    int kopie = 0;
    // The hook holds references to local variables, so it must not stay installed after this test;
    // it is set to nullptr further down.
    publiczne().BackUp = [&] {
        // The reminder is gone before the backup starts.
        EXPECT_FALSE(okno(kKopia));
        ++kopie;
    };
    // No settings are written first: without a recorded backup the reminder is due whatever the
    // interval.
    auto *p = new PowiadomienieOArchiwum;
    QWidget *w = okno(kKopia);
    ASSERT_TRUE(w);
    EXPECT_EQ(p->oTytul->text(), kKopia);
    EXPECT_EQ(p->oRysunek->numer(), 25);
    EXPECT_EQ(odDolu(p->oTekst), QRect(80, 45, 410, 175));
    // The gaps are 10 again, though the middle button is wider: 130 + 100 = 230, then 240 + 140 =
    // 380, then 390 + 100 = 490.
    const std::pair<QString, QRect> uklad[] = {
        {"Ustawienia", {130, 10, 100, 25}},
        {QStringLiteral("Wykonaj kopię"), {240, 10, 140, 25}},
        {QStringLiteral("Odłóż"), {390, 10, 100, 25}},
    };
    for (const auto &[podpis, miejsce] : uklad) {
        QPushButton *b = przycisk(w, podpis);
        ASSERT_TRUE(b) << podpis.toStdString();
        EXPECT_EQ(odDolu(b), miejsce) << podpis.toStdString();
    }
    // Unlike the update reminder, this one has no plain closing button; its way out without a
    // backup is to postpone.
    EXPECT_TRUE(przyciski(w, QStringLiteral("Zamknij")).empty());
    kl::test::saveSnapshot(w, QStringLiteral("kreatory/kopia-bezpieczenstwa"));

    przycisk(w, QStringLiteral("Ustawienia"))->click();
    ASSERT_TRUE(OKNOEDYCJIOPCJI::otwarte());
    auto *strony = OKNOEDYCJIOPCJI::otwarte()->findChild<QTabWidget *>();
    EXPECT_EQ(strony->tabText(strony->currentIndex()), QStringLiteral("Archiwum"));

    // The hook runs inside click(), so the counter can be checked directly afterwards, without
    // przetworz().
    przycisk(w, QStringLiteral("Wykonaj kopię"))->click();
    EXPECT_EQ(kopie, 1);
    przetworz();

    // Without the start-up's hook the button only closes.
    publiczne().BackUp = nullptr;
    // A second reminder is still due, because the hook above only counted and recorded no backup
    // date.
    new PowiadomienieOArchiwum;
    przycisk(okno(kKopia), QStringLiteral("Wykonaj kopię"))->click();
    EXPECT_FALSE(okno(kKopia));
    przetworz();
}

TEST_F(PowiadomieniaTest, TheNewsFlagFollowsTheBoxAtClosing)
{
    // Only the exact mark of the current topic hides the window. Any other text, such as "inne",
    // counts as not hidden, so a mark stored for something else does not suppress this news.
    const std::pair<QString, bool> pokazac[] = {{"", true}, {"wakacje-skladkowe", false}, {"inne", true}};
    for (const auto &[wartosc, tak] : pokazac) {
        Opcje()->Nowosci = wartosc;
        EXPECT_EQ(Nowosci::czyPokazac(), tak) << wartosc.toStdString();
    }

    // Opened from the menu after the box was ticked: cleared on opening.
    Opcje()->Nowosci = Nowosci::Wylaczone;
    // The constructor clears the option and the box starts unticked. Opening the window and
    // closing it untouched therefore turns the news back on.
    auto *n = new Nowosci;
    EXPECT_TRUE(Opcje()->Nowosci.isEmpty());
    ASSERT_TRUE(n->oPole);
    EXPECT_FALSE(n->oPole->PobierzDana());
    n->oPrzyciskZamknij->widget()->click();
    przetworz();
    EXPECT_TRUE(Opcje()->Nowosci.isEmpty());
    EXPECT_TRUE(Nowosci::czyPokazac());

    // The second round ticks the box. After closing, the option holds the mark, and czyPokazac()
    // reads it as hidden.
    n = new Nowosci;
    n->oPole->setChecked(true);
    n->zamknij();
    przetworz();
    EXPECT_EQ(Opcje()->Nowosci, QStringLiteral("wakacje-skladkowe"));
    EXPECT_FALSE(Nowosci::czyPokazac());
}

TEST_F(PowiadomieniaTest, TheNewsWindowLinksIntoTheManual)
{
    auto *n = new Nowosci;
    QWidget *w = okno(kNowosci);
    ASSERT_TRUE(w);
    ASSERT_TRUE(n->oTytul);
    EXPECT_EQ(n->oTytul->text(), QStringLiteral("Wakacje składkowe"));
    EXPECT_EQ(odDolu(n->oStatic), QRect(80, 60, 410, 160));
    EXPECT_EQ(odDolu(n->oPole).topLeft(), QPoint(20, 15));
    EXPECT_EQ(n->oPole->text(), QStringLiteral("Nie pokazuj więcej tego okna"));
    EXPECT_EQ(n->oPole->styl(), 92);
    ASSERT_TRUE(przycisk(w, QStringLiteral("Zamknij")));

    // Labels and the link are all QLabels: told apart by their C++ class.
    std::vector<kl::NAPIS *> napisy;
    kl::HYPERLACZE *lacze = nullptr;
    QStringList linie;
    // findChildren() returns the children in the order their parent holds them, normally the order
    // of creation. The expected lines and the indexes 3 and 4 used below depend on that order.
    for (auto *etykieta : n->oStatic->findChildren<QLabel *>()) {
        if (auto *napis = dynamic_cast<kl::NAPIS *>(etykieta)) {
            napisy.push_back(napis);
            linie << napis->text();
        } else if (auto *l = dynamic_cast<kl::HYPERLACZE *>(etykieta)) {
            lacze = l;
        }
    }
    EXPECT_EQ(
        linie,
        (QStringList{"W programie rozliczysz wakacje składkowe:",
                     "- w danych właściciela/wspólnika wybierzesz kiedy korzystasz z wakacji składkowych,",
                     "- wygenerujesz DRA wraz z załącznikami RCA z odpowiednimi kodami",
                     "Proszę zapoznać się z", "programu."}));
    ASSERT_TRUE(lacze);
    // Stops the test before napisy[3] and napisy[4] are read, since the comparison of the lines
    // above reports a mismatch but carries on.
    ASSERT_EQ(napisy.size(), 5u);
    // Whatever the system font, the lines stay inside the panel.
    for (auto *napis : napisy)
        EXPECT_LE(napis->x() + napis->width(), 410) << napis->text().toStdString();
    EXPECT_EQ(lacze->text(), QStringLiteral("instrukcją"));
    // One line: the link follows the first label, the last label the link.
    const QRect przed = odDolu(napisy[3]);
    const QRect link = odDolu(lacze);
    const QRect po = odDolu(napisy[4]);
    EXPECT_EQ(przed.y(), 0);
    EXPECT_EQ(link.y(), 0);
    EXPECT_EQ(po.y(), 0);
    // Label widths vary with the font, so the order and a gap of 0 to 8 are checked instead of
    // fixed positions.
    EXPECT_GE(link.x(), przed.x() + przed.width());
    EXPECT_LE(link.x(), przed.x() + przed.width() + 8);
    EXPECT_GE(po.x(), link.x() + link.width());
    kl::test::saveSnapshot(w, QStringLiteral("kreatory/o-nowosciach"));

    // Sends press and release events to the link itself, so its own mouse handling is tested along
    // with the page it opens.
    QTest::mouseClick(lacze, Qt::LeftButton);
    ASSERT_EQ(otwarteStrony.size(), 1);
    EXPECT_TRUE(otwarteStrony[0].endsWith(QStringLiteral("/ksiegowosc/formularze/wakacje-skladkowe.html")))
        << otwarteStrony[0].toStdString();
    // A page path cannot lead out of the manual's folder.
    for (const QString zla : {"../../etc/passwd", "/etc/passwd", "..\\x.html"})
        EXPECT_TRUE(INSTRUKCJA::adres(zla).endsWith(QStringLiteral("/index.html"))) << zla.toStdString();
    n->zamknij();
    przetworz();
}

} // namespace kl::wertola::test
