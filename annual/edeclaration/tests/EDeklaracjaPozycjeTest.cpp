/*
 * Checks how positions added to an EDeklaracja come out as XML. The writers queue entries in
 * aPozycje, StworzXML turns them into elements, and the result is compared as compact text.
 * Problems surface in two ways, as notes in ListaUwag and as failure dialogs recorded by
 * ScriptedDialogs, which therefore has to exist before the writers run.
 */
#include "annual/edeclaration/EDeklaracja.h"
#include "annual/edeclaration/EDeklaracjaPozycja.h"
#include "annual/edeclaration/tests/TestXml.h"
#include "suite/functions/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace kl;
using kl::test::uklad;

namespace {

// The text starts at the first child of the declaration, which in these tests, with no header or
// subject set, is PozycjeSzczegolowe.
QString pozycje(EDeklaracja &e)
{
    e.StworzXML();
    return uklad(e.oXMLDeklaracja->getChildList().front());
}

Decimal d(const char *s)
{
    // The parse result is dereferenced unchecked, so s must be a valid number. Parsing text keeps
    // values such as 1234.56 exact, which a double would not.
    return *Decimal::parse(std::string_view(s));
}

} // namespace

TEST(EDeklaracjaPozycjeTest, NumericWritersFormatClampAndLeaveOutZeros)
{
    using Pisarz = EDeklaracja &(EDeklaracja::*)(const QString &, const Decimal &, bool);
    // The writers in the table share one signature, so a member pointer lets a single loop run
    // them all.
    struct Przypadek {
        Pisarz pisarz;
        const char *liczba;
        bool obowiazkowe;
        QString wynik; // "-" when no element is written
    };
    // An optional zero is left out and a mandatory one is written. The non-negative writers turn a
    // negative into zero first, so -12.5 disappears when optional and gives 0.00 when mandatory.
    // Percentages are held between 0 and 100, so 150 gives 100.00. An optional 0.004 is not zero,
    // so it is written, as 0. The year writer keeps -1, while DodajPozycjeNaturalna drops -5.
    const Przypadek przypadki[] = {
        {&EDeklaracja::DodajPozycjeKwote2, "0", false, QStringLiteral("-")},
        {&EDeklaracja::DodajPozycjeKwote2, "0", true, QStringLiteral("0.00")},
        {&EDeklaracja::DodajPozycjeKwote2, "-12.5", false, QStringLiteral("-12.50")},
        {&EDeklaracja::DodajPozycjeKwote2, "1234.56", false, QStringLiteral("1234.56")},
        {&EDeklaracja::DodajPozycjeKwote2Nieujemna, "-12.5", false, QStringLiteral("-")},
        {&EDeklaracja::DodajPozycjeKwote2Nieujemna, "-12.5", true, QStringLiteral("0.00")},
        {&EDeklaracja::DodajPozycjeKwote2Nieujemna, "1234.5", false, QStringLiteral("1234.50")},
        {&EDeklaracja::DodajPozycjeKwoteC, "0", true, QStringLiteral("0")},
        {&EDeklaracja::DodajPozycjeKwoteC, "-40", false, QStringLiteral("-40")},
        {&EDeklaracja::DodajPozycjeKwoteC, "0.004", false, QStringLiteral("0")},
        {&EDeklaracja::DodajPozycjeKwoteCNieujemna, "-3", false, QStringLiteral("-")},
        {&EDeklaracja::DodajPozycjeNaturalna, "-5", false, QStringLiteral("-")},
        {&EDeklaracja::DodajPozycjeNaturalna, "3", false, QStringLiteral("3")},
        {&EDeklaracja::DodajPozycjeRok, "-1", false, QStringLiteral("-1")},
        {&EDeklaracja::DodajPozycjeRok, "2024", false, QStringLiteral("2024")},
        {&EDeklaracja::DodajPozycjeProcent, "150", false, QStringLiteral("100.00")},
        {&EDeklaracja::DodajPozycjeProcent, "-3", false, QStringLiteral("-")},
        {&EDeklaracja::DodajPozycjeProcent, "-3", true, QStringLiteral("0.00")},
        {&EDeklaracja::DodajPozycjeProcent, "19", false, QStringLiteral("19.00")},
        {&EDeklaracja::DodajPozycjeUdzial, "50", false, QStringLiteral("50.000000")},
        {&EDeklaracja::DodajPozycjeUdzial, "100", false, QStringLiteral("100.000000")},
    };
    ScriptedDialogs dialogi;
    for (const Przypadek &p : przypadki) {
        EDeklaracja e;
        (e.*p.pisarz)(QStringLiteral("P_1"), d(p.liczba), p.obowiazkowe);
        ASSERT_EQ(e.aPozycje.items().size(), 1u); // an entry is kept even when it writes nothing
        const QString w = pozycje(e);
        EXPECT_EQ(w, p.wynik == QLatin1String("-")
                         ? QStringLiteral("PozycjeSzczegolowe=")
                         : QStringLiteral("PozycjeSzczegolowe(P_1=") + p.wynik + ')')
            << p.liczba;
    }
    // The whole-number case 0.004 must stay silent too, unlike the 0.3 in the next test, which is
    // reported.
    EXPECT_TRUE(dialogi.shown().empty());
}

TEST(EDeklaracjaPozycjeTest, WholeZlotyWriterReportsAFractionAndRounds)
{
    ScriptedDialogs dialogi;
    EDeklaracja e;
    // The message does not stop the write: 1234.56 goes out as 1235 and 0.3 as 0, and each is
    // reported with its field name and the value before rounding.
    e.DodajPozycjeKwoteC(QStringLiteral("P_24"), d("1234.56"));
    e.DodajPozycjeKwoteC(QStringLiteral("P_25"), d("0.3"));
    EXPECT_EQ(pozycje(e), QStringLiteral("PozycjeSzczegolowe(P_24=1235 P_25=0)"));
    EXPECT_EQ(dialogi.texts(DialogKind::Failure),
              (QStringList{QStringLiteral("Wartość pola P_24=1234.56 jest zaokrąglone do liczby całkowitej. "
                                          "Deklaracja może zawierać błędy."),
                           QStringLiteral("Wartość pola P_25=0.3 jest zaokrąglone do liczby całkowitej. "
                                          "Deklaracja może zawierać błędy.")}));
}

TEST(EDeklaracjaPozycjeTest, ChoiceWriters)
{
    // Zero means nothing was chosen and writes nothing. The digit in a writer's name is its
    // highest choice, so DodajPozycjeWybor2 drops 3 and DodajPozycjeWybor3 drops 4. The yes/no
    // writer gives 1 for 1 and 2 for 5; a zero is left out unless mandatory, when it becomes 2.
    EDeklaracja e;
    e.DodajPozycjeWybor(QStringLiteral("A0"), 0);
    e.DodajPozycjeWybor(QStringLiteral("A1"), 1);
    e.DodajPozycjeWybor(QStringLiteral("A2"), 2);
    e.DodajPozycjeWybor2(QStringLiteral("B3"), 3);
    e.DodajPozycjeWybor2(QStringLiteral("B2"), 2);
    e.DodajPozycjeWybor4(QStringLiteral("C4"), 4);
    e.DodajPozycjeWybor3(QStringLiteral("C4b"), 4);
    e.DodajPozycjeWyborTakNie(QStringLiteral("T1"), 1);
    e.DodajPozycjeWyborTakNie(QStringLiteral("T5"), 5);
    e.DodajPozycjeWyborTakNie(QStringLiteral("T0m"), 0, true);
    e.DodajPozycjeWyborTakNie(QStringLiteral("T0"), 0);
    EXPECT_EQ(pozycje(e), QStringLiteral("PozycjeSzczegolowe(A1=1 A2=1 B2=2 C4=4 T1=1 T5=2 T0m=2)"));
    // Optional choices that were out of range, B3 and C4b, are dropped without a note.
    EXPECT_TRUE(e.ListaUwag().isEmpty());

    // A mandatory choice that cannot be written is not dropped unseen.
    e.DodajPozycjeWybor2(QStringLiteral("P_6"), 3, true);
    EXPECT_EQ(e.ListaUwag(), QStringList{QStringLiteral("Nieprawidłowa wartość 3 w polu P_6")});
}

TEST(EDeklaracjaPozycjeTest, TextPositionsTrimJoinLinesAndReportEmptyMandatoryOnes)
{
    ScriptedDialogs dialogi;
    EDeklaracja e;
    // Blank text counts as empty, but a mandatory field still gets its element, along with a note
    // and a dialog.
    e.DodajPozycje(QStringLiteral("P_1"), Value(QStringLiteral("   ")), true);
    // Outer spaces are trimmed and the line break is removed with nothing in its place, so the two
    // words join as jedendwa. A text made of a line break alone ends up empty, and the optional
    // P_3 is not written.
    e.DodajPozycje(QStringLiteral("P_2"), Value(QStringLiteral(" jeden\r\ndwa ")));
    e.DodajPozycje(QStringLiteral("P_3"), Value(QStringLiteral("\r\n")));
    e.DodajPozycje(QStringLiteral(""), Value(QStringLiteral("bez nazwy")), true);
    EXPECT_EQ(pozycje(e), QStringLiteral("PozycjeSzczegolowe(P_1= P_2=jedendwa)"));
    EXPECT_EQ(e.ListaUwag(), (QStringList{QStringLiteral("Brak wartości w polu P_1")}));
    const QStringList bledy = dialogi.texts(DialogKind::Failure);
    ASSERT_EQ(bledy.size(), 1);
    EXPECT_TRUE(bledy[0].startsWith(
        QStringLiteral("Pole P_1 jest puste. Deklaracja może być nieprawidłowa.\r\n\r\n")));
}

TEST(EDeklaracjaPozycjeTest, ContainersNestAsOpenedAndKeepTheirAttributes)
{
    // DodajZbiornik opens a container that takes the positions added after it until the matching
    // ZamknijZbiornik, and DodajAtrybut chained to it sets an attribute on that container.
    EDeklaracja e;
    e.DodajPozycjeRok(QStringLiteral("P_1"), 1);
    e.DodajZbiornik(QStringLiteral("P_C")).DodajAtrybut(QStringLiteral("typ"), QStringLiteral("G"));
    e.DodajPozycjeRok(QStringLiteral("P_2"), 2);
    // P_D has an entry, though one that writes nothing, and that is enough for the container to
    // appear as P_D=.
    e.DodajZbiornik(QStringLiteral("P_D"));
    e.DodajPozycjeKwote2(QStringLiteral("P_3"), 0); // an entry that writes nothing
    e.ZamknijZbiornik();
    e.ZamknijZbiornik();
    e.DodajPozycjeRok(QStringLiteral("P_4"), 4);
    // A container closed without any entry is dropped, attribute included. Passing true, as for
    // P_F, keeps it in the output.
    e.DodajZbiornik(QStringLiteral("P_E")).DodajAtrybut(QStringLiteral("typ"), QStringLiteral("X"));
    e.ZamknijZbiornik();
    e.DodajZbiornik(QStringLiteral("P_F"), true).DodajAtrybut(QStringLiteral("typ"), QStringLiteral("Y"));
    e.ZamknijZbiornik();
    e.DodajZbiornik(QString(), true);
    e.ZamknijZbiornik();
    e.ZamknijZbiornik(); // one close too many leaves the top list current
    e.DodajPozycjeRok(QStringLiteral("P_5"), 5);
    EXPECT_EQ(pozycje(e),
              QStringLiteral("PozycjeSzczegolowe(P_1=1 P_C[typ=G](P_2=2 P_D=) P_4=4 P_F[typ=Y]= P_5=5)"));
}
