// The data version: checked against the program's, stamped, and what the
// run does when the data are newer.

#include "KonserwacjaFirmy.h"

#include "suite/application/AKTUALIZATORINTERNETOWY.h"

using namespace kl;
using namespace kl::wertola;
using namespace kl::wertola::test;

namespace {

class WersjaBazyDanychTest : public KonserwacjaTest {
protected:
    QString plik() const { return k.korzen() + QStringLiteral("Wersja.xml"); }
    // `w` goes in exactly as given, without padding, so a test can tell a file left alone from one
    // stamped in the two-digit form.
    QByteArray wersja(const char *w) const
    {
        return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Wersja wersja=\"") + w + "\"/>\n";
    }
};

TEST_F(WersjaBazyDanychTest, TheStampIsWrittenUnlessTheVersionsAgreeOrTheDataAreNewer)
{
    struct Przypadek {
        const char *nazwa;
        QByteArray tresc; // empty: no file
        bool pytanie;
        bool przepisany;
    };
    // The program is 03.01.00. A file with no readable version is stamped without a question. 3.1
    // becomes 03.01.00, which is equal, so the file keeps its short form; 2.9.12 is older and is
    // overwritten; 3.2 is newer, so the user is asked and a refusal leaves the file as it was.
    const Przypadek przypadki[] = {
        {"brak pliku", {}, false, true},
        {"bez wersji", "<Wersja/>", false, true},
        {"nie XML", "zepsuty", false, true},
        {"ta sama po normalizacji", wersja("3.1"), false, false},
        {"starsze dane", wersja("2.9.12"), false, true},
        {"nowsze dane, odmowa", wersja("3.2"), true, false},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        QFile::remove(plik());
        if (!p.tresc.isEmpty())
            k.zapisz(plik(), p.tresc);
        ScriptedDialogs dialogi;
        // An answer is prepared only for the case that should ask.
        if (p.pytanie)
            dialogi.answer(false);
        KrokiKonserwacji kroki;
        kroki.SprawdzanieWersjiBazyDanych();
        EXPECT_EQ(dialogi.texts(DialogKind::Question).size(), p.pytanie ? 1 : 0);
        EXPECT_EQ(kroki.daneNowsze(), p.pytanie);
        const QByteArray po = TestowyKorzen::czytaj(plik());
        if (p.przepisany) {
            EXPECT_TRUE(po.contains("<Wersja wersja=\"03.01.00\"")) << po.toStdString();
        } else {
            // The bytes are compared, so even rewriting the same version in the padded form would
            // fail.
            EXPECT_EQ(po, p.tresc);
        }
        EXPECT_EQ(kroki.opisy(), QStringList{QStringLiteral("Sprawdzanie wersji bazy danych")});
    }
}

TEST_F(WersjaBazyDanychTest, NewerDataAskTheUserWhoMayStartTheUpdaterAndStopTheProgram)
{
    k.zapisz(plik(), wersja("4.0.1"));
    int aktualizacje = 0;
    // The updater is replaced by a counter that refers to a local variable, so it has to be taken
    // out again before the test ends.
    ustawAktualizatorInternetowy([&] { ++aktualizacje; });
    dialogi.answer(true);
    KrokiKonserwacji kroki;
    try {
        kroki.SprawdzanieWersjiBazyDanych();
        // Reached only if the step returns. Stopping the program shows up here as a FatalExit
        // exception, which the handler checks.
        ADD_FAILURE() << "the program goes on";
    } catch (const FatalExit &e) {
        EXPECT_EQ(e.text, QStringLiteral("Zatrzymano program"));
    }
    ustawAktualizatorInternetowy({});
    EXPECT_EQ(aktualizacje, 1);
    EXPECT_EQ(
        dialogi.texts(DialogKind::Question),
        QStringList{QStringLiteral("Obecnie zainstalowana wersja programu 03.01.00 jest starsza niż wersja "
                                   "danych 04.00.01\r\n\r\nZalecane jest pobranie najnowszej wersji "
                                   "programu.\r\n\r\nCzy chcesz to zrobić teraz?")});
    // Agreeing to the update must not touch the stamp, since the data are still newer than the
    // program.
    EXPECT_EQ(TestowyKorzen::czytaj(plik()), wersja("4.0.1"));
}

TEST_F(WersjaBazyDanychTest, WhenTheUserKeepsTheOlderProgramNothingIsRestructuredOrRestamped)
{
    TableDefinition stara = tabela(QStringLiteral("TWERSJA"), true);
    deklaruj(stara);
    utworzPlik(rok(2024, QStringLiteral("twersja.dbf")), stara, {QStringLiteral("Alfa")});
    // The older program's dictionary lacks a column the newer data have.
    TableDefinition nowsza =
        tabela(QStringLiteral("TWERSJA"), true, {QStringLiteral("NAZWA"), QStringLiteral("NOWE")});
    QFile::remove(rok(2024, QStringLiteral("twersja.dbf")));
    // The file now has two columns, NAZWA and NOWE, while the dictionary still holds the
    // declaration made from `stara`.
    utworzPlik(rok(2024, QStringLiteral("twersja.dbf")), nowsza, {QStringLiteral("Alfa")});
    k.zapisz(plik(), wersja("3.5"));

    dialogi.answer(false);
    const Indeksowanie i(Value(), Value(false), Value(true));
    // One refusal is enough for the whole run: the question must not come back at a later step.
    EXPECT_EQ(dialogi.texts(DialogKind::Question).size(), 1);
    EXPECT_EQ(polaPliku(rok(2024, QStringLiteral("twersja.dbf"))), 2);
    EXPECT_EQ(nazwyWPliku(rok(2024, QStringLiteral("twersja.dbf"))), QStringList{QStringLiteral("Alfa")});
    EXPECT_EQ(TestowyKorzen::czytaj(plik()), wersja("3.5"));
    // The rest of the run goes on.
    EXPECT_TRUE(i.opisy().contains(QStringLiteral("Konwersja danych")));

    // Once the program is as new as the data, the run stamps and updates.
    oApp() = std::make_shared<APLIKACJA>(QStringLiteral("3.5"));
    const Indeksowanie po(Value(), Value(false), Value(true));
    // The count is still the one from the first run, so the second asked nothing.
    EXPECT_EQ(dialogi.texts(DialogKind::Question).size(), 1);
    // The versions agree after padding, both being 03.05.00, so the file keeps its original text
    // 3.5.
    EXPECT_EQ(TestowyKorzen::czytaj(plik()), wersja("3.5"));
    // The update keeps the column its dictionary does not name, with its data.
    EXPECT_EQ(polaPliku(rok(2024, QStringLiteral("twersja.dbf"))), 2);
    EXPECT_EQ(nazwyWPliku(rok(2024, QStringLiteral("twersja.dbf"))), QStringList{QStringLiteral("Alfa")});
}

} // namespace
