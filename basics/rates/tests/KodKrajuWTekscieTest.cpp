/*
 * Checks how KodKraju recognises a country in free text: as a whole entry, at the end of an
 * address, or anywhere in a string. The fixture fills KRAJ with six rows and makes KodKraju forget
 * its repository, so that lookups work from those rows. Names read from a row are expected padded
 * and names given by an alias plain, and the cases keep the two apart.
 */
#include "FirmaZTabelami.h"
#include "KodKrajuDostep.h"

using namespace kl;
using namespace kl::test;

namespace {

// NAZWA as KRAJ keeps it: padded to the field's width.
QString zapisana(const char *nazwa)
{
    return QString::fromUtf8(nazwa).leftJustified(60);
}

class KodKrajuWTekscieTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Forgotten before the firm is built and again once it is gone, so rows read from one
        // test's firm cannot answer in the next.
        KodKrajuTestAccess::zapomnijRepozytorium();
        m_firma = std::make_unique<FirmaZTabelami>();
        // Oman is here for its letters: "Koman" and "KOMANDOR" below contain them without naming
        // the country.
        m_firma->dopisz(
            QStringLiteral("KRAJ"),
            {wierszKraju("DEU", "DE", "Niemcy", "Germany"), wierszKraju("HUN", "HU", "Węgry", "Hungary"),
             wierszKraju("POL", "PL", "Polska", "Poland"),
             wierszKraju("CZE", "CZ", "Republika Czeska", "Czech Republic"),
             wierszKraju("NLD", "NL", "Holandia", "Netherlands"), wierszKraju("OMN", "OM", "Oman", "Oman")});
    }
    void TearDown() override
    {
        m_firma.reset();
        KodKrajuTestAccess::zapomnijRepozytorium();
    }
    std::unique_ptr<FirmaZTabelami> m_firma;
};

TEST_F(KodKrajuWTekscieTest, NormalizujNazweKrajuGivesTheCanonicalName)
{
    struct Case {
        const char *tekst;
        QString nazwa;
    };
    // Aliases give a plain name even though KRAJ has a row for the same country. Case and outer
    // spaces do not matter, and an unknown text comes back trimmed and in capitals.
    const Case cases[] = {
        {"pl", "Polska"},
        {" PoLaNd ", "Polska"},
        {"POLSKA", "Polska"},
        {"Czechy", "Republika Czeska"},
        {"niderlandy", "Holandia"},
        {"Holandia (Niderlandy)", "Holandia"},
        {"Germany", zapisana("Niemcy")},
        {" deu", zapisana("Niemcy")},
        {"hu", zapisana("Węgry")},
        {"WĘGRY", zapisana("Węgry")},
        {" Atlantyda ", "ATLANTYDA"},
        {"", ""},
        {"   ", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KodKraju::NormalizujNazweKraju(QString::fromUtf8(c.tekst)), c.nazwa) << c.tekst;
}

TEST_F(KodKrajuWTekscieTest, AliasesOfPolandNeedNoRepository)
{
    KodKrajuTestAccess::zapomnijRepozytorium();
    EXPECT_EQ(KodKraju::NormalizujNazweKraju(QStringLiteral("poland")), QStringLiteral("Polska"));
    EXPECT_EQ(KodKraju::NormalizujNazweKraju(QStringLiteral("Czechy")), QStringLiteral("Republika Czeska"));
    EXPECT_TRUE(KodKraju::toPolska(QStringLiteral("PL")));
    // Had one of the calls above read KRAJ, its rows would be counted here.
    EXPECT_EQ(KodKrajuTestAccess::wierszeRepozytorium(), 0u);
}

TEST_F(KodKrajuWTekscieTest, ToPolska)
{
    for (const char *tak : {"", "   ", "PL", "pl", "poland", " Polska ", "POLSKA"})
        EXPECT_TRUE(KodKraju::toPolska(QString::fromUtf8(tak))) << tak;
    // KRAJ holds POL for Poland, yet the three-letter code is not accepted: having a row is not
    // enough.
    for (const char *nie : {"Niemcy", "Polen", "POL", "DE"})
        EXPECT_FALSE(KodKraju::toPolska(QString::fromUtf8(nie))) << nie;
}

TEST_F(KodKrajuWTekscieTest, ParsujKrajSplitsTheCountryOffTheEndOfAnAddress)
{
    struct Case {
        const char *adres;
        const char *reszta;
        QString kraj;
    };
    // The country must follow a space or a comma, and the separators before it go with it:
    // "Warszawa , Polska" leaves "Warszawa". A hyphen does not separate. Without a country the
    // address comes back trimmed, with an empty second item.
    const Case cases[] = {
        {"Hauptstr. 1 10115 Berlin Niemcy", "Hauptstr. 1 10115 Berlin", zapisana("Niemcy")},
        {"Hauptstr. 1, Berlin NIEMCY  ", "Hauptstr. 1, Berlin", zapisana("Niemcy")},
        {"ul. Długa 5, 00-001 Warszawa, Polska", "ul. Długa 5, 00-001 Warszawa", "Polska"},
        {"ul. Długa 5, 00-001 Warszawa,Polska", "ul. Długa 5, 00-001 Warszawa", "Polska"},
        {"ul. Długa 5, 00-001 Warszawa , Polska", "ul. Długa 5, 00-001 Warszawa", "Polska"},
        {"Fő utca 1 Budapest hungary", "Fő utca 1 Budapest", zapisana("Węgry")},
        {"Kerkstraat 1 Amsterdam Holandia (Niderlandy)", "Kerkstraat 1 Amsterdam", "Holandia"},
        {"Kerkstraat 1 Amsterdam, Niderlandy", "Kerkstraat 1 Amsterdam", "Holandia"},
        {"Václavské nám. 1 Praha Czechy", "Václavské nám. 1 Praha", "Republika Czeska"},
        // The last word only ends with a country's letters.
        {"ul. Długa 5 Koman", "ul. Długa 5 Koman", ""},
        {"Hauptstr. 1 Berlin-Niemcy", "Hauptstr. 1 Berlin-Niemcy", ""},
        {"  Niemcy ", "", zapisana("Niemcy")},
        {"Polska", "", "Polska"},
        {"  ul. Długa 5  ", "ul. Długa 5", ""},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        const QStringList wynik = KodKraju::parsujKraj(QString::fromUtf8(c.adres));
        ASSERT_EQ(wynik.size(), 2) << c.adres;
        EXPECT_EQ(wynik[0], QString::fromUtf8(c.reszta)) << c.adres;
        EXPECT_EQ(wynik[1], c.kraj) << c.adres;
    }
}

TEST_F(KodKrajuWTekscieTest, ZnajdzKrajFindsTheFirstCandidateAnywhere)
{
    struct Case {
        const char *tekst;
        const char *kraj;
    };
    // The result is the candidate's own spelling, not the canonical name: "Hungary Kft." gives
    // "Hungary", not "Węgry". Polish marks may be left out, so WEGRY finds "Węgry".
    const Case cases[] = {
        {"Lieferung nach niemcy, Berlin", "Niemcy"},
        {"Budapeszt, WEGRY", "Węgry"},
        {"Hungary Kft.", "Hungary"},
        // Candidate order, not the order in the text.
        {"Poland and Germany", "Germany"},
        // No word boundaries.
        {"KOMANDOR sp. z o.o.", "Oman"},
        {"Praha, Czechy", "Czechy"},
        {"nic tu nie ma", ""},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KodKraju::znajdzKraj(QString::fromUtf8(c.tekst)), QString::fromUtf8(c.kraj)) << c.tekst;
}

} // namespace
