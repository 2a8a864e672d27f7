// The close-down at exit: index files, then the automatic archive or the
// reminder with its offer of a backup.

#include "KorzenArchiwow.h"

#include "accounting/archives/OpcjeArchiwum.h"
#include "accounting/maintenance/Deindeksowanie.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::wertola;
using namespace kl::wertola::test;

namespace {

// The end that both forms of the reminder share; the sentence before it depends on whether a last
// date is stored.
const QString kPytanie = QStringLiteral("\r\n\r\nCzy chcesz teraz wykonać kopię bezpieczeństwa?");

// Two index files, one in a year folder and one among the shared tables, and a table that gives
// the archive something to hold. The close-down is expected to count and remove both indexes.
class DeindeksowanieTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        k.zapisz(indeks(), "indeks");
        k.zapisz(k.korzen() + QStringLiteral("Tabele/wspolna.cdx"), "indeks");
        k.zapisz(k.korzen() + QStringLiteral("2024/klient.dbf"), "dane");
    }
    QString indeks() const { return k.korzen() + QStringLiteral("2024/klient.cdx"); }
    int archiwa() const { return int(KorzenArchiwow::pliki(k.dzienne()).size()); }

    KorzenArchiwow k;
};

TEST_F(DeindeksowanieTest, TheOptionsChooseBetweenNothingTheArchiveAndTheReminder)
{
    // Each row gives the options, the exit code and the force flag, then the number of archives
    // and the question expected. An empty question means that none may be asked.
    const struct {
        const char *opcje;
        int kod;
        bool wymus;
        int archiwa;
        QString pytanie;
    } przypadki[] = {
        {"", 0, false, 0, {}},
        {"ArchiwumNaKoncu=tak\nArchiwumAutomatyczne=tak\n", 0, false, 1, {}},
        // An exit after a failure archives nothing.
        {"ArchiwumNaKoncu=tak\nArchiwumAutomatyczne=tak\n", 1, false, 0, {}},
        // The restore's close-down archives whatever the options say.
        {"ArchiwumNaKoncu=tak\n", 0, true, 1, {}},
        {"ArchiwumNaKoncu=tak\n", 0, false, 0,
         QStringLiteral("Nie można ustalić kiedy było wykonywane ostatnie archiwum.") + kPytanie},
        {"ArchiwumNaKoncu=tak\nArchiwumOstatnie=2024-03-05\n", 0, false, 0,
         QStringLiteral("Ostatnie archiwum było wykonane w dniu 05.03.2024.") + kPytanie},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opcje);
        // Called by hand for each row, because the close-down of the row before has deleted the
        // index files that the count of 2 relies on.
        SetUp();
        // Archives of earlier rows would otherwise add to this row's count.
        QDir(k.dzienne()).removeRecursively();
        k.opcje(p.opcje);
        // The answer must be ready before the object is made: the constructor does the whole
        // close-down, question included.
        if (!p.pytanie.isEmpty())
            k.dialogi.answer(false);
        // The log of dialogs grows over all the rows, so only the questions after this position
        // belong to the present one.
        const int przed = int(k.dialogi.texts(DialogKind::Question).size());
        const Deindeksowanie d(p.kod, p.wymus);
        EXPECT_EQ(d.usunieteIndeksy(), 2);
        EXPECT_FALSE(QFile::exists(indeks()));
        EXPECT_EQ(archiwa(), p.archiwa);
        EXPECT_EQ(d.archiwum().isEmpty(), p.archiwa == 0);
        const QStringList pytania = k.dialogi.texts(DialogKind::Question).mid(przed);
        EXPECT_EQ(pytania, p.pytanie.isEmpty() ? QStringList() : QStringList{p.pytanie});
        // A prepared answer left over would mean that the question was never asked.
        EXPECT_EQ(k.dialogi.pendingAnswers(), 0u);
        EXPECT_TRUE(k.dialogi.texts(DialogKind::Failure).isEmpty());
    }
}

TEST_F(DeindeksowanieTest, TheArchiveTakesADailyArchiveEvenWhenOneOfTodayExistsAndNoMonthly)
{
    k.opcje("ArchiwumNaKoncu=tak\nArchiwumAutomatyczne=tak\n");
    const Deindeksowanie pierwsze;
    const Deindeksowanie drugie(0);
    // Both run on the real clock and the names are exact to the second, so two quick close-downs
    // may share one file. Hence at least one and not exactly two.
    EXPECT_GE(archiwa(), 1);
    EXPECT_FALSE(drugie.archiwum().isEmpty());
    EXPECT_TRUE(KorzenArchiwow::pliki(k.miesieczne()).isEmpty());
    EXPECT_EQ(drugie.opisyOkna(),
              (QStringList{QStringLiteral("Przygotowanie bazy danych do zamknięcia"),
                           QStringLiteral("Przygotowanie bazy danych do zamknięcia"),
                           QStringLiteral("Wykonywanie automatycznego archiwum programu")}));
}

TEST_F(DeindeksowanieTest, AYesToTheReminderOpensTheBackupWindowUntilItEnds)
{
    k.opcje("ArchiwumNaKoncu=tak\n");
    const QString zip = k.sciezka(QStringLiteral("z-przypomnienia.zip"));
    bool okno = false;
    // The constructor below does not return while the backup window is open. The timer is
    // therefore set beforehand and plays the user from within the window's event loop: it fills in
    // the path and presses the button.
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w->windowTitle() != QStringLiteral("Kopia bezpieczeństwa"))
                continue;
            okno = true;
            w->findChild<QLineEdit *>(QStringLiteral("plik"))->setText(zip);
            w->findChild<QPushButton *>(QStringLiteral("Wykonaj"))->click();
        }
    });
    k.dialogi.answer(true);
    const Deindeksowanie d;
    // Set by the timer alone, so it proves that the window was really on the screen.
    EXPECT_TRUE(okno);
    EXPECT_TRUE(QFile::exists(zip));
    // Read from the options file again, which shows that the date was stored and not just kept in
    // memory.
    EXPECT_EQ(OpcjeArchiwum::wczytaj().ArchiwumOstatnie, QDate::currentDate());
    // The next exit's reminder tells today's date.
    k.dialogi.answer(false);
    const Deindeksowanie nastepne;
    EXPECT_TRUE(k.dialogi.texts(DialogKind::Question)
                    .last()
                    .startsWith(QStringLiteral("Ostatnie archiwum było wykonane w dniu ") +
                                QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));
}

TEST_F(DeindeksowanieTest, TheNetworkVersionDoesNothingEvenWhenForced)
{
    k.opcje("ArchiwumNaKoncu=tak\nArchiwumAutomatyczne=tak\n");
    publiczne().wersjaSieciowa = true;
    // The options and the force flag both ask for an archive here, so the network flag must
    // outrank the two of them.
    const Deindeksowanie d(0, true);
    EXPECT_TRUE(QFile::exists(indeks()));
    EXPECT_EQ(archiwa(), 0);
    EXPECT_TRUE(k.dialogi.shown().empty());
}

} // namespace
