/*
 * Tests the year searches and the year window against a temporary folder whose entries play the
 * firm's data folders. otworz creates the entries and makes a firm current, and TearDown withdraws
 * it. For a modal choice naOknie queues the look at the window and the button press before
 * wybierzRok is called; what was seen comes back in a Widok and what was chosen through the block
 * of zapamietaj. A non-modal window is operated directly after the call, and processEvents then
 * runs the deferred release.
 */
#include "basics/years/DaneRoczne.h"

#include "suite/functions/tables/FirmContext.h"
#include "testsupport/Snapshot.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

using namespace kl;

namespace {

// Lets a list of decimals be compared with a plain list of ints.
std::vector<int> jakoLiczby(const std::vector<Decimal> &lata)
{
    std::vector<int> out;
    for (const Decimal &r : lata)
        out.push_back(int(r.toInt64()));
    return out;
}

// A firm over a fresh folder holding the given entries, current for the
// rest of the test.
class DaneRoczneTest : public ::testing::Test {
protected:
    // A test may call this again: the folder lasts as long as the fixture, so new entries join the
    // earlier ones and a new firm takes over. A failed ASSERT leaves only this function, which is
    // why the tests wrap the call in ASSERT_NO_FATAL_FAILURE.
    void otworz(std::initializer_list<QString> foldery, const QString &plik = {}, int rok = 2024)
    {
        ASSERT_TRUE(m_katalog.isValid());
        QDir root(m_katalog.path());
        for (const QString &f : foldery)
            ASSERT_TRUE(root.mkpath(f));
        if (!plik.isEmpty()) {
            // Opening for writing is enough to create the file; it stays empty and is closed at
            // the end of the block.
            QFile f(root.filePath(plik));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        FirmContext::Settings s;
        s.root = m_katalog.path();
        s.year = rok;
        m_firma = std::make_unique<FirmContext>(s);
        FirmContext::setCurrent(m_firma.get());
    }

    // Runs before the fixture's members are destroyed, so the current firm never points at a
    // deleted m_firma.
    void TearDown() override { FirmContext::setCurrent(nullptr); }

private:
    // Declared before m_firma and so destroyed after it: the folder outlasts the firm that uses
    // it.
    QTemporaryDir m_katalog;
    std::unique_ptr<FirmContext> m_firma;
};

} // namespace

TEST_F(DaneRoczneTest, OnlyEntriesNamedWithTheYearsDigitsCount)
{
    // A plain file named like a year is an entry too.
    ASSERT_NO_FATAL_FAILURE(otworz({QStringLiteral("2024"), QStringLiteral("2019"), QStringLiteral("Tabele"),
                                    QStringLiteral("2023a"), QStringLiteral("02022"), QStringLiteral("0"),
                                    QStringLiteral("Kalmir"), QStringLiteral("2021")},
                                   QStringLiteral("2020")));
    // Four of the nine entries count. "2023a" and "02022" do not write back as their names, "0" is
    // dropped as zero, and the remaining two are words.
    EXPECT_EQ(jakoLiczby(DaneRoczne::dostepneLata()), (std::vector<int>{2019, 2020, 2021, 2024}));
}

TEST_F(DaneRoczneTest, NoYearsGiveAnEmptyList)
{
    EXPECT_TRUE(DaneRoczne::dostepneLata().empty()); // no firm open
    ASSERT_NO_FATAL_FAILURE(otworz({QStringLiteral("Tabele")}));
    EXPECT_TRUE(DaneRoczne::dostepneLata().empty());
}

TEST_F(DaneRoczneTest, TheLatestYearFolderUpToTheGivenYearCounts)
{
    // A file named like a year counts as well as a folder.
    ASSERT_NO_FATAL_FAILURE(otworz({QStringLiteral("2019"), QStringLiteral("2023"), QStringLiteral("2031"),
                                    QStringLiteral("1999"), QStringLiteral("Tabele")},
                                   QStringLiteral("2024")));
    // 2031 lies above every start used here, so the walk downwards never meets it.
    EXPECT_EQ(DaneRoczne::pobierzOstatniRok(2025), 2024);
    EXPECT_EQ(DaneRoczne::pobierzOstatniRok(2024), 2024);
    EXPECT_EQ(DaneRoczne::pobierzOstatniRok(2023), 2023);
    // The walk passes 2022, 2021 and 2020 without an entry before it stops at 2019.
    EXPECT_EQ(DaneRoczne::pobierzOstatniRok(2022), 2019);
    // 1999 lies below the search's floor.
    EXPECT_EQ(DaneRoczne::pobierzOstatniRok(2018), 0);
    EXPECT_TRUE(DaneRoczne::istniejaJakiekolwiekDane(2020));
    EXPECT_FALSE(DaneRoczne::istniejaJakiekolwiekDane(2018));
}

TEST_F(DaneRoczneTest, OnlyYearsAfterTheCurrentOneCountAsNoData)
{
    // Taken from the clock, because the default start is today's calendar year and a fixed number
    // would one day stop being in the future.
    const int przyszly = QDate::currentDate().year() + 1;
    ASSERT_NO_FATAL_FAILURE(otworz({QString::number(przyszly)}, {}, przyszly));
    EXPECT_FALSE(DaneRoczne::istniejaJakiekolwiekDane());
    EXPECT_EQ(DaneRoczne::pobierzOstatniRok(), 0);
    // Given as the start, the same year is found at the first step.
    EXPECT_TRUE(DaneRoczne::istniejaJakiekolwiekDane(przyszly));
}

TEST_F(DaneRoczneTest, TheFirstAndTheLastYearAndWhetherAYearIsTheLast)
{
    ASSERT_NO_FATAL_FAILURE(otworz({QStringLiteral("2019"), QStringLiteral("2020"), QStringLiteral("2023"),
                                    QStringLiteral("2026"), QStringLiteral("1999")},
                                   {}, 2020));
    EXPECT_TRUE(DaneRoczne::istnieje(2019));
    EXPECT_FALSE(DaneRoczne::istnieje(2021));
    EXPECT_TRUE(DaneRoczne::istnieje(1999)); // the floor binds only the walks
    EXPECT_EQ(DaneRoczne::pobierzOstatniRok(2024), 2023);
    EXPECT_EQ(DaneRoczne::pobierzOstatniRok(2021), 2020);
    // 1999 has an entry, but the walk upwards begins at 2000 and so meets 2019 first. Up to 2018
    // it finds nothing, and up to 1999 it does not even start.
    EXPECT_EQ(DaneRoczne::pobierzPierwszyRok(2024), 2019);
    EXPECT_EQ(DaneRoczne::pobierzPierwszyRok(2018), 0);
    EXPECT_EQ(DaneRoczne::pobierzPierwszyRok(1999), 0);
    EXPECT_FALSE(DaneRoczne::istniejaJakiekolwiekDane(2018));
    // The listing has no floor, so 1999 appears here although the walks pass it by.
    EXPECT_EQ(jakoLiczby(DaneRoczne::dostepneLata()), (std::vector<int>{1999, 2019, 2020, 2023, 2026}));
    // The last of the listed years, 2026 included.
    EXPECT_FALSE(DaneRoczne::ostatniRok(2023));
    EXPECT_TRUE(DaneRoczne::ostatniRok(2026));
    EXPECT_FALSE(DaneRoczne::ostatniRok()); // RokKsiegowy 2020
    // 2030 is later than every listed year but not listed itself: its position 0 differs from the
    // size 5.
    EXPECT_FALSE(DaneRoczne::ostatniRok(2030));
}

TEST_F(DaneRoczneTest, WithoutYearsEveryYearIsTheLast)
{
    ASSERT_NO_FATAL_FAILURE(otworz({QStringLiteral("Tabele")}));
    // With no years the position 0 equals the size 0, whatever year is asked about.
    EXPECT_TRUE(DaneRoczne::ostatniRok(2020));
    EXPECT_TRUE(DaneRoczne::ostatniRok());
    EXPECT_FALSE(DaneRoczne::istnieje(2024));
    EXPECT_EQ(DaneRoczne::pobierzPierwszyRok(2030), 0);
    // Without a firm the answer must be no, and no bare "2024" may be looked up in the working
    // folder.
    FirmContext::setCurrent(nullptr);
    EXPECT_FALSE(DaneRoczne::istnieje(2024));
}

TEST_F(DaneRoczneTest, TheCurrentYearIsTheLastOfTwo)
{
    ASSERT_NO_FATAL_FAILURE(otworz({QStringLiteral("2019"), QStringLiteral("2020")}, {}, 2020));
    EXPECT_TRUE(DaneRoczne::ostatniRok(2020));
    EXPECT_TRUE(DaneRoczne::ostatniRok());
    // Adds 2021 to the same folder while the firm's year stays 2020, so 2020 is no longer the
    // last.
    ASSERT_NO_FATAL_FAILURE(otworz({QStringLiteral("2021")}, {}, 2020));
    EXPECT_FALSE(DaneRoczne::ostatniRok());
}

namespace {

// Has to match the title that wybierzRok gives its window, as the tests find the window by it.
const QString TytulWyboru = QStringLiteral("Wybierz rok księgowy");

// Only a visible window counts; one that was created but never shown gives null, which the
// single-year test relies on.
QWidget *oknoWyboru()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->windowTitle() == TytulWyboru)
            return w;
    }
    return nullptr;
}

// Finds a button by its exact caption, null when there is none.
QPushButton *przycisk(QWidget *okno, const QString &napis)
{
    for (QPushButton *p : okno->findChildren<QPushButton *>()) {
        if (p->text() == napis)
            return p;
    }
    return nullptr;
}

QStringList pozycje(QComboBox *lista)
{
    QStringList out;
    for (int i = 0; i < lista->count(); ++i)
        out << lista->itemText(i);
    return out;
}

// What the window showed, seen from inside its event loop.
struct Widok {
    // Stays false when no window was found, so a test can also prove that none appeared.
    bool pokazane = false;
    QStringList lata;
    QString wybrany;
    QStringList napisy;
    QSize rozmiar;
};

// Looks at the window once it is up and presses the button (none: the frame).
void naOknie(Widok &widok, const QString &nacisnij, const QString &obraz = {})
{
    // Has to be queued before wybierzRok, because a modal call does not return until its window
    // closes; the timer then fires inside that window's event loop. widok is held by reference and
    // must still exist at that moment.
    QTimer::singleShot(0, [&widok, nacisnij, obraz] {
        QWidget *okno = oknoWyboru();
        if (!okno)
            return;
        widok.pokazane = true;
        if (!obraz.isEmpty())
            kl::test::saveSnapshot(okno, obraz);
        // Everything is read before the press below, which closes the window.
        widok.rozmiar = okno->frameGeometry().size();
        if (QComboBox *lista = okno->findChild<QComboBox *>()) {
            widok.lata = pozycje(lista);
            widok.wybrany = lista->currentText();
        }
        for (QLabel *l : okno->findChildren<QLabel *>())
            widok.napisy << l->text();
        if (nacisnij.isEmpty())
            okno->close();
        else if (QPushButton *p = przycisk(okno, nacisnij))
            p->click();
    });
}

// The block appends each year it receives; -1 marks a call without arguments, so that one would
// show up in the comparison. The vector is held by reference and must outlive the block.
Value zapamietaj(std::vector<Decimal> &wybrane)
{
    return Value::block([&wybrane](const ValueList &a) {
        wybrane.push_back(a.empty() ? Decimal(-1) : a[0].number());
        return Value();
    });
}

} // namespace

TEST_F(DaneRoczneTest, TheChoiceOffersTheYearsOfTheRangeAndHandsOnTheChosenOne)
{
    ASSERT_NO_FATAL_FAILURE(otworz({QStringLiteral("2019"), QStringLiteral("2020"), QStringLiteral("2021"),
                                    QStringLiteral("2022"), QStringLiteral("2023")},
                                   {}, 2021));
    std::vector<Decimal> wybrane;
    Widok widok;
    naOknie(widok, QStringLiteral("OK"));
    // The firm's year 2021 lies within the range and is therefore preselected in place of 2020,
    // the first one offered.
    DaneRoczne::wybierzRok(Value::array({2020, 2021}), zapamietaj(wybrane), true);
    EXPECT_TRUE(widok.pokazane);
    EXPECT_EQ(widok.lata, (QStringList{QStringLiteral("2020"), QStringLiteral("2021")}));
    EXPECT_EQ(widok.wybrany, QStringLiteral("2021"));
    EXPECT_EQ(widok.napisy, QStringList{QStringLiteral("Rok księgowy")});
    EXPECT_EQ(wybrane, std::vector<Decimal>{2021});

    // A number is the lowest year; an element that is no number is no bound.
    widok = {};
    naOknie(widok, QStringLiteral("OK"), QStringLiteral("years/wybierz-rok-z-komunikatem"));
    DaneRoczne::wybierzRok(Value::array({QStringLiteral("x"), 2020}), zapamietaj(wybrane), true,
                           QStringLiteral("Brak danych roku 2024."));
    EXPECT_EQ(widok.lata, (QStringList{QStringLiteral("2019"), QStringLiteral("2020")}));
    // The firm's year 2021 is above the upper bound, so the first offered year stays selected.
    EXPECT_EQ(widok.wybrany, QStringLiteral("2019"));
    EXPECT_TRUE(widok.napisy.contains(QStringLiteral("Brak danych roku 2024.")));
    const QSize zNapisem = widok.rozmiar;
    widok = {};
    naOknie(widok, QStringLiteral("OK"));
    DaneRoczne::wybierzRok(2022, zapamietaj(wybrane), true);
    EXPECT_EQ(widok.lata, (QStringList{QStringLiteral("2022"), QStringLiteral("2023")}));
    // A message makes the window one row taller.
    EXPECT_EQ(zNapisem - widok.rozmiar, QSize(0, 30));
    widok = {};
    naOknie(widok, QStringLiteral("OK"));
    DaneRoczne::wybierzRok(Value(), zapamietaj(wybrane), true);
    EXPECT_EQ(widok.lata.size(), 5);
    // The same vector collected all four choices in order. The last is 2021 again, since without
    // bounds the firm's year is preselected.
    EXPECT_EQ(wybrane, (std::vector<Decimal>{2021, 2019, 2022, 2021}));
}

TEST_F(DaneRoczneTest, CancellingOrClosingTheModalChoiceHandsOnNothing)
{
    ASSERT_NO_FATAL_FAILURE(otworz({QStringLiteral("2022"), QStringLiteral("2023")}, {}, 2023));
    std::vector<Decimal> wybrane;
    // The empty name makes naOknie close the window by its frame instead of a button.
    for (const QString &nacisnij : {QStringLiteral("Anuluj"), QString()}) {
        Widok widok;
        naOknie(widok, nacisnij);
        DaneRoczne::wybierzRok(Value(), zapamietaj(wybrane), true);
        EXPECT_TRUE(widok.pokazane);
        EXPECT_EQ(oknoWyboru(), nullptr);
    }
    EXPECT_TRUE(wybrane.empty());
}

TEST_F(DaneRoczneTest, OneYearIsTakenWithoutAWindowAndNoneClosesSilently)
{
    ASSERT_NO_FATAL_FAILURE(otworz({QStringLiteral("2022"), QStringLiteral("2023")}, {}, 2023));
    std::vector<Decimal> wybrane;
    for (bool modalny : {true, false}) {
        Widok widok;
        naOknie(widok, QStringLiteral("Anuluj"));
        // As the lowest year, 2023 leaves only itself on offer.
        DaneRoczne::wybierzRok(2023, zapamietaj(wybrane), modalny);
        EXPECT_EQ(oknoWyboru(), nullptr);
        // No event loop has run yet, so the timer of naOknie is still waiting. It must fire here,
        // while widok exists, and find no window.
        QCoreApplication::processEvents();
        EXPECT_FALSE(widok.pokazane) << modalny;
    }
    EXPECT_EQ(wybrane, (std::vector<Decimal>{2023, 2023}));

    // No folder falls within 2030 to 2040, so the block is called in neither mode and the count
    // below stays at 2.
    DaneRoczne::wybierzRok(Value::array({2030, 2040}), zapamietaj(wybrane), true);
    DaneRoczne::wybierzRok(Value::array({2030, 2040}), zapamietaj(wybrane), false);
    EXPECT_EQ(oknoWyboru(), nullptr);
    // Not a code block: the choice is made and handed to no one.
    DaneRoczne::wybierzRok(2023, QStringLiteral("nie blok"), true);
    EXPECT_EQ(wybrane.size(), 2u);
}

TEST_F(DaneRoczneTest, TheNonModalChoiceArrivesThroughOk)
{
    ASSERT_NO_FATAL_FAILURE(
        otworz({QStringLiteral("2021"), QStringLiteral("2022"), QStringLiteral("2023")}, {}, 2022));
    std::vector<Decimal> wybrane;
    DaneRoczne::wybierzRok(Value(), zapamietaj(wybrane), false);
    QWidget *okno = oknoWyboru();
    ASSERT_NE(okno, nullptr);
    // The call has returned with its window still up and nothing chosen yet.
    EXPECT_TRUE(wybrane.empty());
    QComboBox *lista = okno->findChild<QComboBox *>();
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->currentText(), QStringLiteral("2022"));
    // Index 2 is the third year, 2023, so the result differs from the preselected 2022.
    lista->setCurrentIndex(2);
    przycisk(okno, QStringLiteral("OK"))->click();
    // Runs the release that zatwierdz put off, so the first choice is gone before the second one
    // opens.
    QCoreApplication::processEvents();
    EXPECT_EQ(oknoWyboru(), nullptr);
    EXPECT_EQ(wybrane, std::vector<Decimal>{2023});

    DaneRoczne::wybierzRok(Value(), zapamietaj(wybrane), false);
    okno = oknoWyboru();
    ASSERT_NE(okno, nullptr);
    przycisk(okno, QStringLiteral("Anuluj"))->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(oknoWyboru(), nullptr);
    // Cancelling added nothing to the one year from the first choice.
    EXPECT_EQ(wybrane.size(), 1u);
}
