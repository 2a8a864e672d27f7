/*
 * Plays the user in the window that opens when several warehouse documents stand behind a deleted
 * accounting document. The deleting call does not return until the window is closed, so a timer
 * started beforehand has to find the window and act in it while the call is running. Each case
 * then compares the STAN values of the OBROTYD rows and the notice shown after OK, Cancel or the
 * choice of a row.
 */
#include "basics/documents/lifecycle/tests/FirmaUsuwania.h"
#include "suite/core/widgets/browse/PrzegladarkaSkalowalna.h"
#include "testsupport/Snapshot.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace kl;

namespace {

// The window is recognised by this title alone, so the text has to match exactly.
const QString kTytul = QStringLiteral("Potwierdź oznaczenie dokumentów magazynowych jako niezaksięgowanych");

// Three warehouse invoices behind the document's number, the second one not booked.
class OknoPotwierdzeniaTest : public ::testing::Test, public test::FirmaUsuwania {
protected:
    void SetUp() override
    {
        // The same number three times makes all three rows belong to the one document deleted
        // later; a single match would lead to a plain question instead of the window.
        for (const char *faktura : {"FA 1/2024", "FA 1/2024", "FA 1/2024"})
            fakturaMagazynowa(QString::fromLatin1(faktura), 1, QDate(2024, 3, 10));
        ASSERT_GT(OTWORZZBIOR(QStringLiteral("OBROTYD")), 0);
        obszar().goTo(2);
        // The record is locked for the write and released before the table is closed.
        RECLOCK();
        obszar().put(u"STAN", Value(0));
        RECUNLOCK();
        ZAMKNIJZBIOR();
        // The document comes last, so that its row is the current one when the deletion is called.
        dokument(QStringLiteral("FA 1/2024"));
    }

    // Deletes the document and, once the window is up, does what the user does there.
    void usunIWOknie(std::function<void(QWidget *okno)> uzytkownik)
    {
        bool widziane = false;
        QTimer czekanie;
        czekanie.setInterval(10);
        // Ticks arrive only while events are being processed, that is, once the window runs inside
        // the deleting call. Until the title turns up, a tick does nothing and the next one looks
        // again.
        QObject::connect(&czekanie, &QTimer::timeout, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w->isVisible() && w->windowTitle() == kTytul) {
                    // Stopped before the user's part runs, so that a further tick cannot start it
                    // a second time if that part processes events itself.
                    czekanie.stop();
                    widziane = true;
                    uzytkownik(w);
                    return;
                }
            }
        });
        czekanie.start();
        EXPECT_TRUE(FunkcjeKsiegowe::usunDokumentKsiegowy());
        // Without this check a deletion that never opened the window would skip all the checks
        // made inside it and go unnoticed.
        EXPECT_TRUE(widziane);
        for (QWidget *w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible() && w->windowTitle() == kTytul);
    }
    // The ampersand of a keyboard shortcut is dropped from a copy of the caption, so "&OK" is
    // found as "OK". A miss is recorded as a test failure and gives null.
    static QPushButton *przycisk(QWidget *okno, const QString &napis)
    {
        for (QPushButton *p : okno->findChildren<QPushButton *>())
            if (p->text().remove(QLatin1Char('&')) == napis)
                return p;
        ADD_FAILURE() << napis.toStdString();
        return nullptr;
    }
    // The browse has no meta-object of its own, so it is told apart by its C++ type.
    static PrzegladarkaSkalowalna *przegladarka(QWidget *okno)
    {
        for (QWidget *w : okno->findChildren<QWidget *>())
            if (auto *p = dynamic_cast<PrzegladarkaSkalowalna *>(w))
                return p;
        return nullptr;
    }
    std::vector<ValueList> stany() { return wiersze(QStringLiteral("OBROTYD"), {"STAN"}); }
};

TEST_F(OknoPotwierdzeniaTest, OkMarksEveryListedDocumentAndCountsThemAll)
{
    std::vector<QStringList> pokazane;
    usunIWOknie([&](QWidget *okno) {
        PrzegladarkaSkalowalna *p = przegladarka(okno);
        ASSERT_TRUE(p);
        // Copied while the window is still up, for the comparison after the deletion has returned.
        pokazane = p->wiersze();
        QStringList naglowki;
        // Columns are numbered from 1.
        for (int i = 1; i <= p->colCount(); ++i)
            naglowki << p->naglowekKolumny(i)->findChild<QLabel *>()->text();
        // The carriage returns start the headings' second lines.
        EXPECT_EQ(naglowki, (QStringList{QStringLiteral("Numer dokumentu"), QStringLiteral("Kontrahent"),
                                         QStringLiteral("Data faktury/\nparagonu"),
                                         QStringLiteral("Data\ndokumentu"), QStringLiteral("Wartość")}));
        // Column 3 has a two-line heading, so its header must be at least two text lines high.
        EXPECT_GE(p->naglowekKolumny(3)->height(), 2 * p->fontMetrics().height());
        EXPECT_EQ(okno->size(), QSize(700, 480));
        EXPECT_FALSE(
            test::saveSnapshot(okno, QStringLiteral("documents/potwierdzenie-dokumentow-magazynowych"))
                .isEmpty());
        EXPECT_TRUE(przycisk(okno, QStringLiteral("OK"))->isVisible());
        EXPECT_TRUE(przycisk(okno, QStringLiteral("Anuluj"))->isVisible());
        EXPECT_TRUE(p->isVisible());
        // The click comes last because it ends the window; every check on its widgets has to stand
        // before it.
        przycisk(okno, QStringLiteral("OK"))->click();
    });
    ASSERT_EQ(pokazane.size(), 3u);
    EXPECT_EQ(pokazane[0], (QStringList{QStringLiteral("FA FA 1/2024"), QStringLiteral("ABC"),
                                        QStringLiteral("10.03.2024"), QStringLiteral("14.03.2024"),
                                        QStringLiteral("1230.00")}));
    EXPECT_EQ(stany(), (std::vector<ValueList>{{Value(0)}, {Value(0)}, {Value(0)}}));
    // The notice says 3 although only two rows changed: the second was already at 0. The count is
    // of the documents listed, not of the rows altered.
    EXPECT_EQ(dialogi.texts(DialogKind::Notice),
              QStringList{QStringLiteral("Dokument księgowy został usunięty.\r\nZostały oznaczone jako "
                                         "niezaksięgowane 3 dokumenty magazynowe.")});
    // The window takes the place of the yes/no question used for a single document.
    EXPECT_TRUE(dialogi.texts(DialogKind::Question).isEmpty());
}

TEST_F(OknoPotwierdzeniaTest, CancelKeepsThemAllAndSaysSoWithAFullStop)
{
    usunIWOknie([&](QWidget *okno) { przycisk(okno, QStringLiteral("Anuluj"))->click(); });
    // The middle 0 was written in SetUp; the 1 on either side shows that nothing was marked.
    EXPECT_EQ(stany(), (std::vector<ValueList>{{Value(1)}, {Value(0)}, {Value(1)}}));
    EXPECT_EQ(
        dialogi.texts(DialogKind::Notice),
        QStringList{QStringLiteral("Dokument księgowy został usunięty. Żaden dokument magazynowy nie został "
                                   "oznaczony jako niezaksięgowany.")});
    // The accounting document stays deleted.
    EXPECT_EQ(ile(QStringLiteral("DZIENNIK")), 0u);
}

TEST_F(OknoPotwierdzeniaTest, ChoosingARowConfirmsAsOkDoes)
{
    // Calls the browse's own selection handler directly, with no button involved.
    usunIWOknie([&](QWidget *okno) { przegladarka(okno)->itemSelected(); });
    EXPECT_EQ(stany(), (std::vector<ValueList>{{Value(0)}, {Value(0)}, {Value(0)}}));
    EXPECT_EQ(dialogi.texts(DialogKind::Notice).size(), 1);
}

} // namespace
