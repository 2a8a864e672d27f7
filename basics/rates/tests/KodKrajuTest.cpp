/*
 * Checks the country look-ups of KodKraju, which draw on names built into the program and on the
 * rows of table KRAJ. Those rows are kept in a static repository that outlives the firm they came
 * from, so the fixture empties it around each test. Tests that need rows create a FirmaZTabelami
 * and fill KRAJ before the look-up that is to find them; the others do without a firm or leave the
 * table empty.
 */
#include "FirmaZTabelami.h"
#include "KodKrajuDostep.h"

using namespace kl;
using namespace kl::test;

namespace {

// Each test starts with the repository not yet read.
class KodKrajuTest : public ::testing::Test {
protected:
    void SetUp() override { KodKrajuTestAccess::zapomnijRepozytorium(); }
    // Cleared afterwards as well, so that later tests in the same process do not inherit these
    // rows.
    void TearDown() override { KodKrajuTestAccess::zapomnijRepozytorium(); }

    static void wypelnij(FirmaZTabelami &firma)
    {
        // The last two rows share the English name "Twin", which gives the tests a name with two
        // matches.
        firma.dopisz(QStringLiteral("KRAJ"), {wierszKraju("DEU", "DE", "Niemcy", "Germany"),
                                              wierszKraju("POL", "PL", "Polska", "Poland"),
                                              wierszKraju("USA", "US", "Stany Zjednoczone", "United States"),
                                              wierszKraju("XXA", "XA", "Kraj A", "Twin"),
                                              wierszKraju("XXB", "XB", "Kraj B", "Twin")});
    }
};

// A drop-down field as the rule sees it.
struct Pole {
    QStringList linie;
    // Starts at 0, so the 1 expected later shows that ustawDana() was called.
    int dana = 0;
    void addItem(const QString &tekst) { linie << tekst; }
    void ustawDana(int n) { dana = n; }
};

TEST_F(KodKrajuTest, BuiltInLookUpsByCode)
{
    struct Case {
        const char *kod, *kraj, *wKraju, *kraju;
    };
    // Case and surrounding blanks do not matter: "pl" and " HU " are both found. Greece is known
    // as EL, while GR, like US, gives empty texts. The third column carries its preposition, "na"
    // or "w" depending on the country, and the fourth is the same form without it.
    const Case cases[] = {
        {"pl", "Polska", "w Polsce", "Polsce"},
        {"  ", "", "", ""},
        {"", "", "", ""},
        {"US", "", "", ""},
        {"de", "Niemcy", "w Niemczech", "Niemczech"},
        {" HU ", "Węgry", "na Węgrzech", "Węgrzech"},
        {"IT", "Włochy", "w Włoszech", "Włoszech"},
        {"SK", "Słowacja", "w Słowacji", "Słowacji"},
        {"CY", "Cypr", "na Cyprze", "Cyprze"},
        {"EL", "Grecja", "w Grecji", "Grecji"},
        {"GR", "", "", ""},
        {"GB", "Wielka Brytania", "w Wielkiej Brytanii", "Wielkiej Brytanii"},
    };
    for (const Case &c : cases) {
        const QString kod = QString::fromUtf8(c.kod);
        EXPECT_EQ(KodKraju::kraj(kod), QString::fromUtf8(c.kraj)) << c.kod;
        EXPECT_EQ(KodKraju::wKraju(kod), QString::fromUtf8(c.wKraju)) << c.kod;
        EXPECT_EQ(KodKraju::kraju(kod), QString::fromUtf8(c.kraju)) << c.kod;
    }
}

TEST_F(KodKrajuTest, PobierzAndTheDropDownGiveTheBuiltInCodesInOrder)
{
    const QStringList kody = KodKraju::pobierz();
    // One blank entry of two spaces, then 28 codes.
    ASSERT_EQ(kody.size(), 29);
    EXPECT_EQ(kody.first(), QStringLiteral("  "));
    EXPECT_EQ(kody.at(23), QStringLiteral("PL"));
    // The order is fixed and not alphabetical: HU comes before HR.
    EXPECT_EQ(kody.mid(13, 3), (QStringList{"GB", "HU", "HR"}));
    EXPECT_EQ(kody.last(), QStringLiteral("SI"));
    Pole pole;
    // The field passed in is returned by reference, hence the comparison of addresses.
    EXPECT_EQ(&KodKraju::dodajDoPolaZwijanego(pole), &pole);
    EXPECT_EQ(pole.linie, kody);
    EXPECT_EQ(pole.dana, 1);
    // A new list each time.
    QStringList zmieniona = KodKraju::pobierz();
    zmieniona[0] = QStringLiteral("XX");
    EXPECT_EQ(KodKraju::pobierz().first(), QStringLiteral("  "));
    EXPECT_EQ(KodKrajuTestAccess::wierszeRepozytorium(), 0u);
}

TEST_F(KodKrajuTest, KodFromTheBuiltInTableAndTheAliases)
{
    FirmaZTabelami firma; // KRAJ without rows
    struct Case {
        const char *tekst, *kod;
    };
    // A text of two characters comes back as it is, so "de" keeps its lower case. Longer texts are
    // compared as names without regard to case or outer blanks, and several names may lead to one
    // code, as both Czech ones do to CZ. What is not found gives two blanks; that includes
    // "Polska" here, because KRAJ has no rows.
    const Case cases[] = {
        {"de", "de"},
        {"  ", "  "},
        {"X", "  "},
        {" Niemcy ", "DE"},
        {"WĘGRY", "HU"},
        {"Czechy", "CZ"},
        {"republika czeska", "CZ"},
        {"Niderlandy", "NL"},
        {"holandia (niderlandy)", "NL"},
        {"Polska", "  "},
        {"", "  "},
        {"Atlantyda", "  "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KodKraju::kod(QString::fromUtf8(c.tekst)), QString::fromUtf8(c.kod)) << c.tekst;
}

TEST_F(KodKrajuTest, KodSearchesTheRepositoryAndTheLastMatchWins)
{
    FirmaZTabelami firma;
    wypelnij(firma);
    struct Case {
        const char *tekst, *kod;
    };
    // A row is found by its Polish name, its English name or its three-letter code, so " usa "
    // gives US. "Twin" fits XA and XB, and the row appended later, XB, wins.
    const Case cases[] = {
        {"Polska", "PL"}, {"United States", "US"}, {" usa ", "US"},     {"germany", "DE"},
        {"Twin", "XB"},   {"Kraj A", "XA"},        {"Atlantyda", "  "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KodKraju::kod(QString::fromUtf8(c.tekst)), QString::fromUtf8(c.kod)) << c.tekst;
}

TEST_F(KodKrajuTest, RepositoryIsReadOnceAndAnEmptyOneAgain)
{
    // No firm: nothing to read, and the empty repository is read again later.
    EXPECT_EQ(KodKraju::kod(QStringLiteral("Polska")), QStringLiteral("  "));
    FirmaZTabelami firma;
    wypelnij(firma);
    // Another table is opened and selected, so the test can tell whether reading KRAJ puts the
    // caller's selection back.
    ASSERT_GT(OTWORZZBIOR(QStringLiteral("WALUTA")), 0);
    const int waluta = firma.firm().areas().selected();
    EXPECT_EQ(KodKraju::kod(QStringLiteral("Polska")), QStringLiteral("PL"));
    EXPECT_EQ(firma.firm().areas().selected(), waluta);
    ZAMKNIJZBIOR();
    // These are the five rows of wypelnij(). Once the repository holds rows it is not read again,
    // which the France row below shows.
    EXPECT_EQ(KodKrajuTestAccess::wierszeRepozytorium(), 5u);
    // Rows added later are not seen.
    firma.dopisz(QStringLiteral("KRAJ"), {wierszKraju("FRA", "FR", "Francja", "France")});
    EXPECT_EQ(KodKraju::kod(QStringLiteral("France")), QStringLiteral("  "));
}

TEST_F(KodKrajuTest, UniaEuropejskaForMemberStatesButPoland)
{
    // Codes and Polish names both count, in either case and with blanks or double quotes around
    // them.
    for (const char *tak : {"DE", "de", "\"DE\"", "Niemcy", " niemcy ", "EL", "Grecja", "HU", "\"Węgry\""})
        EXPECT_TRUE(KodKraju::uniaEuropejska(QString::fromUtf8(tak))) << tak;
    // Poland is refused by code and by name. " E" and "T|" make sure that a fragment of two
    // characters is not taken for a code.
    for (const char *nie :
         {"PL", "pl", "Polska", "GB", "Wielka Brytania", "GR", "XI", "", "  ", " E", "T|", "\"\"", "US"})
        EXPECT_FALSE(KodKraju::uniaEuropejska(QString::fromUtf8(nie))) << nie;
}

TEST_F(KodKrajuTest, Alpha3NazwaFromTheRepository)
{
    // Poland needs no repository.
    EXPECT_EQ(KodKraju::Alpha3Nazwa(QStringLiteral(" POL ")), QStringLiteral("Polska"));
    // Upper case is required here, unlike in kod(): "pol" is not recognised and comes back
    // unchanged.
    EXPECT_EQ(KodKraju::Alpha3Nazwa(QStringLiteral("pol")), QStringLiteral("pol"));
    FirmaZTabelami firma;
    wypelnij(firma);
    // The result is trimmed before comparing, so blanks that pad a name read from a row do not
    // matter.
    EXPECT_EQ(KodKraju::Alpha3Nazwa(QStringLiteral("DEU")).trimmed(), QStringLiteral("Niemcy"));
    EXPECT_EQ(KodKraju::Alpha3Nazwa(QStringLiteral(" USA")).trimmed(), QStringLiteral("Stany Zjednoczone"));
    EXPECT_EQ(KodKraju::Alpha3Nazwa(QStringLiteral("deu")), QStringLiteral("deu"));
    EXPECT_EQ(KodKraju::Alpha3Nazwa(QStringLiteral("XYZ")), QStringLiteral("XYZ"));
    // A text shorter than three characters is padded to three, so an unknown "AB" returns with a
    // blank at its end; the unknown "XYZ" above returns as it was.
    EXPECT_EQ(KodKraju::Alpha3Nazwa(QStringLiteral("AB")), QStringLiteral("AB "));
    EXPECT_EQ(KodKraju::Alpha3Nazwa(QStringLiteral("   ")), QStringLiteral("   "));
    // The empty text is the exception to the padding and stays empty.
    EXPECT_EQ(KodKraju::Alpha3Nazwa(QString()), QString());
    // A longer text is not cut down to a code that exists.
    EXPECT_EQ(KodKraju::Alpha3Nazwa(QStringLiteral("DEUTSCH")), QStringLiteral("DEUTSCH"));
}

TEST_F(KodKrajuTest, PrawdziwyKodKrajuMapsPortugalsSpecialCodes)
{
    EXPECT_EQ(KodKraju::prawdziwyKodKraju(QStringLiteral("XA")), QStringLiteral("PT"));
    EXPECT_EQ(KodKraju::prawdziwyKodKraju(QStringLiteral("XM")), QStringLiteral("PT"));
    // The match is exact: lower case or a leading blank is enough for the code to pass through
    // unmapped.
    EXPECT_EQ(KodKraju::prawdziwyKodKraju(QStringLiteral("xa")), QStringLiteral("xa"));
    EXPECT_EQ(KodKraju::prawdziwyKodKraju(QStringLiteral(" XA")), QStringLiteral(" XA"));
    EXPECT_EQ(KodKraju::prawdziwyKodKraju(QStringLiteral("DE")), QStringLiteral("DE"));
}

} // namespace
