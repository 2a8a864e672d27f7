/*
 * Checks which part of the change history is shown and when the seen version is recorded. The
 * first test feeds bytes straight to HistoriaZmian::lista; the others write a history file, create
 * the window and compare its text and the stored setting. A window made at start depends on the
 * recorded version and updates it, while one made from the menu, with the argument true, does
 * neither. Each window is closed and then przetworz() is run, so that queued deletions are done
 * before the next step.
 */
#include "KreatoryFixture.h"

#include "accounting/shell/kreatory/HistoriaZmian.h"
#include "accounting/shell/kreatory/UstawieniaPowiadomien.h"
#include "runtime/CodePage.h"
#include "suite/core/widgets/POLEOPISU.h"
#include "testsupport/Snapshot.h"

#include <QFile>

namespace kl::wertola::test {

namespace u = ustawieniaPowiadomien;

namespace {

const QString kTytul = QStringLiteral("Historia zmian");
const QString kBrakZmian = QStringLiteral(
    "Brak zmian w tej wersji programu. Pełną historie zmian do wszystkich wersji można zobaczyć w instrukcji "
    "programu bądź na stronie internetowej");

// Gives the bytes of a history file: Windows-1250 text with CRLF after each line, the last one
// included.
QByteArray linie(const QStringList &l)
{
    return encode(CodePage::Cp1250, l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// Two versions, the newer first, after the two lines never shown.
const QStringList kHistoria = {
    "Historia zmian programu",
    "=======================",
    "",
    "Wersja 2025.2.2.4251",
    "- nowy wzór deklaracji PIT-36",
    "\t ",
    "- poprawka wydruku KPiR",
    "",
    "Wersja 2025.1.0.4100",
    "- wakacje składkowe",
    "",
};

} // namespace

class HistoriaZmianTest : public KreatoryFixture {
protected:
    // A failed ASSERT here leaves just this helper, not the test that called it.
    void plik(const QStringList &l)
    {
        QFile f(HistoriaZmian::plikHistorii());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(linie(l));
    }
    // A window that was not built has no text field, and its text then reads as empty.
    static QString tekst(HistoriaZmian *h) { return h->oTekst ? h->oTekst->PobierzDana() : QString(); }
};

TEST_F(HistoriaZmianTest, TheListingStopsAtTheLastSeenVersionAndKeepsBlankLines)
{
    struct Przypadek {
        const char *nazwa;
        QStringList plik;
        QString wersja;
        QString wynik;
    };
    const Przypadek przypadki[] = {
        {"up to the header of the version seen", kHistoria, "2025.1.0.4100",
         "Wersja 2025.2.2.4251\r\n- nowy wzór deklaracji PIT-36\r\n\r\n- poprawka wydruku KPiR\r\n"},
        {"no version: everything from line 3", kHistoria, "",
         "Wersja 2025.2.2.4251\r\n- nowy wzór deklaracji PIT-36\r\n\r\n- poprawka wydruku KPiR\r\n\r\n"
         "Wersja 2025.1.0.4100\r\n- wakacje składkowe\r\n"},
        {"the newest header seen: nothing", kHistoria, "2025.2.2.4251", ""},
        {"a header with a trailing blank does not stop",
         {"a", "b", "x", "Wersja 1.0 ", "y"},
         "1.0",
         "x\r\nWersja 1.0 \r\ny\r\n"},
        {"three blank lines stay three", {"a", "b", "x", "", " ", "\t", "y"}, "", "x\r\n\r\n\r\n\r\ny\r\n"},
        {"blank lines first and last dropped", {"a", "b", " ", "", "x", "", "Wersja 9"}, "9", "x\r\n"},
        {"fewer than three lines", {"a", "b"}, "", ""},
        {"lines 1 and 2 never shown", {"Wersja 1", "Wersja 2", "x"}, "1", "x\r\n"},
    };
    for (const auto &p : przypadki)
        EXPECT_EQ(HistoriaZmian::lista(linie(p.plik), p.wersja), p.wynik) << p.nazwa;

    // Bare LF line ends read the same.
    EXPECT_EQ(HistoriaZmian::lista("a\nb\nx\n\ny\n", ""), QStringLiteral("x\r\n\r\ny\r\n"));
}

// With no version stored, the listing has nothing to stop at, so both versions of the sample
// appear.
TEST_F(HistoriaZmianTest, FirstStartShowsTheWholeHistoryOnceAndRecordsTheVersion)
{
    plik(kHistoria);
    auto *h = new HistoriaZmian;
    ASSERT_TRUE(h->zbudowane());
    EXPECT_TRUE(h->cOstatniaWersja.isEmpty());
    EXPECT_EQ(ustawienie(u::Aktualizacja, u::OstatniaWersja), QString::fromLatin1(Wersja));
    EXPECT_EQ(tekst(h), HistoriaZmian::lista(linie(kHistoria), QString()));
    // The line above compares with lista itself; this one checks a Polish text on its own, so a
    // wrong decoding would show.
    EXPECT_TRUE(tekst(h).contains(QStringLiteral("- wakacje składkowe")));
    ASSERT_TRUE(h->oTytul);
    EXPECT_EQ(h->oTytul->text(), kTytul);
    EXPECT_EQ(odDolu(h->oTekst), QRect(80, 55, 410, 165));
    QWidget *w = okno(kTytul);
    ASSERT_TRUE(w);
    EXPECT_TRUE(przycisk(w, QStringLiteral("Zamknij")));
    kl::test::saveSnapshot(w, QStringLiteral("kreatory/historia-zmian"));
    h->zamknij();
    przetworz();

    // The second start of the same version shows nothing.
    auto *drugi = new HistoriaZmian;
    // The state is read before przetworz(), which may delete the object.
    EXPECT_FALSE(drugi->zbudowane());
    przetworz();
    EXPECT_FALSE(okno(kTytul));
}

TEST_F(HistoriaZmianTest, AnUpdateShowsOnlyTheNewerChanges)
{
    plik(kHistoria);
    // The older header of the sample is set as seen, so the listing ends before it, and the blank
    // line in front of that header is dropped too.
    ustaw(u::Aktualizacja, u::OstatniaWersja, QStringLiteral("2025.1.0.4100"));
    auto *h = new HistoriaZmian(false);
    ASSERT_TRUE(h->zbudowane());
    EXPECT_EQ(h->cOstatniaWersja, QStringLiteral("2025.1.0.4100"));
    EXPECT_EQ(tekst(h), QStringLiteral("Wersja 2025.2.2.4251\r\n- nowy wzór deklaracji PIT-36\r\n\r\n"
                                       "- poprawka wydruku KPiR\r\n"));
    // Stored before the window, so closing it does not bring it back.
    EXPECT_EQ(ustawienie(u::Aktualizacja, u::OstatniaWersja), QString::fromLatin1(Wersja));
    h->zamknij();
    przetworz();
}

TEST_F(HistoriaZmianTest, TheMenuShowsEverythingAndNeverMovesTheSetting)
{
    plik(kHistoria);
    // The running version is already recorded, a state in which a start shows nothing; the menu
    // must still list it all.
    ustaw(u::Aktualizacja, u::OstatniaWersja, QString::fromLatin1(Wersja));
    auto *h = new HistoriaZmian(true);
    ASSERT_TRUE(h->zbudowane());
    EXPECT_EQ(tekst(h), HistoriaZmian::lista(linie(kHistoria), QString()));
    EXPECT_EQ(ustawienie(u::Aktualizacja, u::OstatniaWersja), QString::fromLatin1(Wersja));
    h->zamknij();
    przetworz();

    // Nothing after line 2: the no-changes text.
    plik({"a", "b", "", "  "});
    h = new HistoriaZmian(true);
    EXPECT_EQ(tekst(h), kBrakZmian);
    h->zamknij();
    przetworz();
    EXPECT_TRUE(dialogi->shown().empty());
}

// No history file is written here. At start that must leave neither a message nor a settings file
// behind; from the menu the same lack gives one failure message and still no window.
TEST_F(HistoriaZmianTest, AMissingFileIsSilentAtStartAndReportedFromTheMenu)
{
    auto *start = new HistoriaZmian;
    EXPECT_FALSE(start->zbudowane());
    przetworz();
    EXPECT_TRUE(dialogi->shown().empty());
    // The setting is not touched: no store is even written.
    EXPECT_FALSE(QFile::exists(plikUstawien()));

    auto *menu = new HistoriaZmian(true);
    EXPECT_FALSE(menu->zbudowane());
    przetworz();
    EXPECT_EQ(dialogi->texts(kl::DialogKind::Failure),
              QStringList{QStringLiteral("Nie można odnaleźć pliku historii zmian")});
    EXPECT_FALSE(okno(kTytul));
}

} // namespace kl::wertola::test
