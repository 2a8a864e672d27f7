// Row copy and move between document tables, with their memo fields, on DBF
// files and (in the SQL binary) on the server.

#include "basics/documents/FunkcjeKsiegowe.h"

#include "FirmaRekordow.h"
#include "Przechowywanie.h"

using namespace kl;
using namespace kl::test;

namespace {

using dbf::Field;

// Sets up a source table WPISYT with three rows and an empty target WPISY with the same fields, on
// the storage that the test parameter names.
class Kopiowanie : public NaMagazynie {
protected:
    void SetUp() override
    {
        NaMagazynie::SetUp();
        if (IsSkipped())
            return;
        const std::vector<Field> pola = {
            Field::text(QStringLiteral("NUMER_DOK"), 45), Field::number(QStringLiteral("KWOTA"), 12, 2),
            Field::memo(QStringLiteral("NOTATKI")), Field::memo(QStringLiteral("OPIS_KDBR"))};
        FirmaRekordow::tabela(QStringLiteral("WPISYT"), pola);
        FirmaRekordow::tabela(QStringLiteral("WPISY"), pola);
        // The rows differ in what they leave out: the first has both memos but no amount, the
        // second an amount but no memos, the third only the notes.
        f->dopisz(
            QStringLiteral("WPISYT"),
            {{{"NUMER_DOK", Value("FV 1")}, {"NOTATKI", Value("notatka 1")}, {"OPIS_KDBR", Value("opis 1")}},
             {{"NUMER_DOK", Value("FV 2")}, {"KWOTA", Value(12)}},
             {{"NUMER_DOK", Value("FV 3")}, {"NOTATKI", Value("notatka 3")}}});
    }
    // Opens and closes the table in an area of its own and then selects the previous one, so a
    // case can call it while other tables are open.
    std::vector<QString> kolumna(const char *tabela, const char *pole)
    {
        return f->kolumna(QString::fromLatin1(tabela), QString::fromLatin1(pole));
    }
};

} // namespace

TEST_P(Kopiowanie, CopiesTheRowWithItsMemosAndClosesTheTarget)
{
    const int zrodlo = f->otworz(QStringLiteral("WPISYT"));
    // The number of open areas is taken with the source open; an equal number after the copy shows
    // that the target was closed again.
    const size_t otwarte = f->obszary().numbers().size();
    FunkcjeKsiegowe::copyRecord(QStringLiteral("WPISYT"), QStringLiteral("WPISY"));
    EXPECT_EQ(f->obszary().selected(), zrodlo);
    EXPECT_EQ(f->obszary().numbers().size(), otwarte);
    // Works only because the copy left the source selected on its first row; the skip leads to FV
    // 2.
    f->biezacy().skip();
    // Empty notes and description: the copy keeps what the row copy gave them.
    FunkcjeKsiegowe::copyRecord(QStringLiteral("WPISYT"), QStringLiteral("WPISY"));
    EXPECT_EQ(f->obszary().selected(), zrodlo);
    ZAMKNIJZBIOR();

    EXPECT_EQ(kolumna("WPISY", "NUMER_DOK"), (std::vector<QString>{"FV 1", "FV 2"}));
    EXPECT_EQ(kolumna("WPISY", "NOTATKI"), (std::vector<QString>{"notatka 1", ""}));
    EXPECT_EQ(kolumna("WPISY", "OPIS_KDBR"), (std::vector<QString>{"opis 1", ""}));
    // The first row never got an amount, and a number field with two decimals shows that as 0.00.
    EXPECT_EQ(kolumna("WPISY", "KWOTA"), (std::vector<QString>{"0.00", "12.00"}));
    // Unlocked: another area takes the lock at once.
    f->otworz(QStringLiteral("WPISY"));
    EXPECT_TRUE(RECLOCK()) << XQLERROR().toStdString();
    EXPECT_TRUE(kolumna("WPISYT", "NUMER_DOK").size() == 3);
}

TEST_P(Kopiowanie, WithoutClosingTheTargetStaysSelectedOnTheLockedNewRow)
{
    const int zrodlo = f->otworz(QStringLiteral("WPISYT"), 3);
    FunkcjeKsiegowe::copyRecord(QStringLiteral("WPISYT"), QStringLiteral("WPISY"), false);
    ASSERT_NE(f->obszary().selected(), zrodlo);
    EXPECT_EQ(f->biezacy().tableName(), QStringLiteral("WPISY"));
    EXPECT_TRUE(f->biezacy().isLocked());
    EXPECT_EQ(f->biezacy().get(u"NUMER_DOK").text().trimmed(), QStringLiteral("FV 3"));
    // The read goes to the new row because the target is the selected area, not because of the
    // alias.
    EXPECT_EQ(FunkcjeKsiegowe::NOTATKI(Value(), QStringLiteral("WPISY")), QStringLiteral("notatka 3"));
    // The caller completes the row, then unlocks and closes it.
    EXPECT_TRUE(f->biezacy().put(u"KWOTA", Value(5)));
    RECUNLOCK();
    ZAMKNIJZBIOR();
    // Nothing selects the source here: closing the target brings it back.
    EXPECT_EQ(f->obszary().selected(), zrodlo);
    EXPECT_EQ(kolumna("WPISY", "KWOTA"), (std::vector<QString>{"5.00"}));
}

TEST_P(Kopiowanie, MoveDeletesTheSourceRowAndKeepsTheSelection)
{
    // A second open area makes the check of the selection count: the move has to return to WPISYT,
    // not to this one.
    f->otworz(QStringLiteral("WPISY"));
    const int wybrany = f->otworz(QStringLiteral("WPISYT"), 1);
    FunkcjeKsiegowe::moveRecord(QStringLiteral("WPISYT"), QStringLiteral("WPISY"));
    EXPECT_EQ(f->obszary().selected(), wybrany);
    ZAMKNIJZBIOR();
    EXPECT_EQ(kolumna("WPISYT", "NUMER_DOK"), (std::vector<QString>{"FV 2", "FV 3"}));
    EXPECT_EQ(kolumna("WPISY", "NUMER_DOK"), (std::vector<QString>{"FV 1"}));
    EXPECT_EQ(kolumna("WPISY", "OPIS_KDBR"), (std::vector<QString>{"opis 1"}));
    // Failures of the copy and of the deletion reach only the trace, so an empty trace shows that
    // both went through.
    EXPECT_TRUE(DIAGNOSTYKA().linie().isEmpty()) << DIAGNOSTYKA().linie().join(u'\n').toStdString();
}

TEST_P(Kopiowanie, ATargetThatCannotBeOpenedCopiesAndDeletesNothing)
{
    const int zrodlo = f->otworz(QStringLiteral("WPISYT"));
    // NIEMA is not among the tables declared here, so the copy ends at the opening, before a memo
    // is read or a row is made.
    FunkcjeKsiegowe::copyRecord(QStringLiteral("WPISYT"), QStringLiteral("NIEMA"));
    EXPECT_EQ(f->obszary().selected(), zrodlo);
    // Counted before the move below, which meets the same failure and traces a line of its own.
    EXPECT_EQ(DIAGNOSTYKA().linie().filter(QStringLiteral("raportujBlad: ")).size(), 1);
    // A move whose copy failed keeps its source row.
    FunkcjeKsiegowe::moveRecord(QStringLiteral("WPISYT"), QStringLiteral("NIEMA"));
    EXPECT_EQ(f->obszary().selected(), zrodlo);
    ZAMKNIJZBIOR();
    // All three source rows are still there after the failed copy and the failed move.
    EXPECT_EQ(kolumna("WPISYT", "NUMER_DOK").size(), 3u);
}

// One parameter value means that a binary runs each case once, on the storage kNaSerwerze stands
// for.
INSTANTIATE_TEST_SUITE_P(Przechowywanie, Kopiowanie, ::testing::Values(kNaSerwerze), nazwaMagazynu);
