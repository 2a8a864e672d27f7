/*
 * Tests the table of functions and the path from an action's text to its execution. otworz opens
 * the table, creating it if needed, and szukaj and wszystkie read its rows. skompilujAkcje turns
 * text into an action or an error text, and wykonajPolecenie runs it and reports a failure in a
 * dialog. FunctionRegistry is one shared instance, so tests that add functions take them out again
 * before they end.
 */
#include "OknoFixture.h"

#include "accounting/shell/okno/TabelaFunkcji.h"
#include "runtime/FunctionRegistry.h"
#include "runtime/dbf/DbfTable.h"
#include "suite/functions/tables/TableFunctions.h"

#include <QFile>

namespace kl::wertola::test {

using TabelaFunkcjiTest = OknoFixture;

// The file must be absent at the start, or creating it would not be tested. otworz leaves the new
// area selected with a positive number, and ZAMKNIJZBIOR brings back the area selected before.
TEST_F(TabelaFunkcjiTest, TheTableIsMadeWithItsFieldsWhenMissing)
{
    const QString plik = TabelaFunkcji::sciezka();
    EXPECT_TRUE(plik.startsWith(katalog.filePath(QStringLiteral("program"))));
    ASSERT_FALSE(QFile::exists(plik));
    const int przed = firma->areas().selected();
    const int n = TabelaFunkcji::otworz();
    ASSERT_GT(n, 0);
    EXPECT_TRUE(QFile::exists(plik));
    WorkArea *a = firma->areas().current();
    for (const char *pole : {"FUNKCJA", "MAKRO", "IMAGE", "WARUNEK"})
        EXPECT_GT(a->fieldPos(QString::fromLatin1(pole)), 0) << pole;
    EXPECT_EQ(a->lastRec(), 0);
    ASSERT_TRUE(ZAMKNIJZBIOR());
    EXPECT_EQ(firma->areas().selected(), przed);
}

// Spaces around the searched name are ignored, and "Kontr" is enough to find "Kontrahenci". The
// table is open during the searches, while wszystkie is called after it has been closed.
TEST_F(TabelaFunkcjiTest, SearchByNameFindsTheRowAndAShorterNameItsBeginning)
{
    dodajPolecenia(
        {{QStringLiteral("Kontrahenci"), QStringLiteral("TEST_POLECENIE(1)"), 5, {}},
         {QStringLiteral("Faktury"), QStringLiteral("TEST_POLECENIE(2)"), 6, QStringLiteral(".T.")}});
    ASSERT_GT(TabelaFunkcji::otworz(), 0);
    const auto f = TabelaFunkcji::szukaj(QStringLiteral(" Faktury "));
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->funkcja, QStringLiteral("Faktury"));
    EXPECT_EQ(f->makro, QStringLiteral("TEST_POLECENIE(2)"));
    EXPECT_EQ(f->image, 6);
    EXPECT_EQ(f->warunek, QStringLiteral(".T."));
    const auto k = TabelaFunkcji::szukaj(QStringLiteral("Kontr"));
    ASSERT_TRUE(k.has_value());
    EXPECT_EQ(k->funkcja, QStringLiteral("Kontrahenci"));
    EXPECT_FALSE(TabelaFunkcji::szukaj(QStringLiteral("Zestawienia")).has_value());
    ZAMKNIJZBIOR();
    EXPECT_EQ(TabelaFunkcji::wszystkie().size(), 2);
}

TEST_F(TabelaFunkcjiTest, ConditionsCountEmptyValuesAsNotMet)
{
    struct Przypadek {
        const char *tekst;
        bool spelniony;
    };
    // An empty or blank text means there is no condition and counts as met. A text such as "'  '"
    // is a condition whose value is blank, and that counts as not met. Zero, an empty array, an
    // empty date and NIL are not met either, and none of these is an error.
    for (const Przypadek &p :
         {Przypadek{"", true}, Przypadek{"   ", true}, Przypadek{".T.", true}, Przypadek{".F.", false},
          Przypadek{"0", false}, Przypadek{"1", true}, Przypadek{"'  '", false}, Przypadek{"'x'", true},
          Przypadek{"{}", false}, Przypadek{"CTOD('')", false}, Przypadek{"NIL", false}}) {
        QString blad;
        EXPECT_EQ(warunekSpelniony(QString::fromLatin1(p.tekst), &blad), p.spelniony) << p.tekst;
        EXPECT_TRUE(blad.isEmpty()) << p.tekst << ": " << blad.toStdString();
    }
    // A text that does not parse also gives false; the filled error text is what tells it from a
    // condition that was evaluated and not met.
    QString blad;
    EXPECT_FALSE(warunekSpelniony(QStringLiteral("1 +"), &blad));
    EXPECT_FALSE(blad.isEmpty());
}

TEST_F(TabelaFunkcjiTest, ActionsReachOnlyRegisteredFunctions)
{
    QString blad;
    // Expressions separated by a comma run from left to right, so the calls are recorded as "7"
    // and then "x". Compiling must not run them, hence the check for an empty wywolania before the
    // action is executed.
    const auto akcja = skompilujAkcje(QStringLiteral(" TEST_POLECENIE(7), TEST_POLECENIE('x') "), &blad);
    ASSERT_TRUE(akcja.has_value()) << blad.toStdString();
    EXPECT_TRUE(wywolania.isEmpty());
    EXPECT_TRUE(wykonajPolecenie(QStringLiteral("Test"), *akcja));
    EXPECT_EQ(wywolania, (QStringList{QStringLiteral("7"), QStringLiteral("x")}));

    // The first two texts name functions that are not registered, the last two are broken syntax.
    // All are refused at compile time, before there is anything to run.
    for (const char *tekst : {"RUN('rm -rf /')", "__QUIT()", "TEST_POLECENIE(", "}"}) {
        // The string is reused, so an error left from the previous text would otherwise satisfy
        // the check below.
        blad.clear();
        EXPECT_FALSE(skompilujAkcje(QString::fromLatin1(tekst), &blad).has_value()) << tekst;
        EXPECT_FALSE(blad.isEmpty()) << tekst;
    }
}

TEST_F(TabelaFunkcjiTest, AbsentModuleFunctionsReportThatTheyAreNotInThisBuild)
{
    zarejestrujFunkcjeModulow();
    EXPECT_EQ(funkcjeModulow().size(), 10);
    for (const QString &nazwa : funkcjeModulow())
        EXPECT_TRUE(FunctionRegistry::instance().contains(nazwa)) << nazwa.toStdString();
    const auto akcja = skompilujAkcje(QStringLiteral("URUCHOMPIT11()"));
    ASSERT_TRUE(akcja.has_value());
    // Gives true although a failure dialog appears: the registered function did its work, which is
    // to report that the module is absent. An action that throws gives false instead.
    EXPECT_TRUE(wykonajPolecenie(QStringLiteral("PIT-11"), *akcja));
    EXPECT_EQ(dialogi->texts(DialogKind::Failure),
              QStringList{QStringLiteral("Funkcja URUCHOMPIT11 nie jest dostępna w tej wersji programu.")});

    // A module that registers its entry keeps it.
    FunctionRegistry::instance().add(QStringLiteral("URUCHOMIFT1"), [this](const ValueList &) {
        wywolania.append(QStringLiteral("IFT-1"));
        return Value();
    });
    // Names already in the registry are skipped. Were they overwritten, the call below would show
    // the message about the absent function and "IFT-1" would not be recorded.
    zarejestrujFunkcjeModulow();
    FunctionRegistry::instance().call(QStringLiteral("URUCHOMIFT1"));
    EXPECT_EQ(wywolania, QStringList{QStringLiteral("IFT-1")});
    // The added function captures this test object and must not outlive it. Registering once more
    // then puts the usual report back under that name.
    FunctionRegistry::instance().remove(QStringLiteral("URUCHOMIFT1"));
    zarejestrujFunkcjeModulow();
}

// The exception thrown inside the function does not reach the caller: wykonajPolecenie turns it
// into false and one dialog. Only the beginning of the message is compared, up to the line break
// after the command's name.
TEST_F(TabelaFunkcjiTest, AFailingActionIsReported)
{
    FunctionRegistry::instance().add(QStringLiteral("TEST_BLAD"), [](const ValueList &) -> Value {
        throw ExprException(ExprError::Code::Failed, QStringLiteral("awaria"));
    });
    const auto akcja = skompilujAkcje(QStringLiteral("TEST_BLAD()"));
    ASSERT_TRUE(akcja.has_value());
    EXPECT_FALSE(wykonajPolecenie(QStringLiteral("Psuje"), *akcja));
    ASSERT_EQ(dialogi->texts(DialogKind::Failure).size(), 1);
    EXPECT_TRUE(dialogi->texts(DialogKind::Failure)
                    .first()
                    .startsWith(QStringLiteral("Nie udało się wykonać funkcji \"Psuje\".\r")));
    FunctionRegistry::instance().remove(QStringLiteral("TEST_BLAD"));
}

} // namespace kl::wertola::test
