/*
 * Takes the DSF-1 form from its input positions through to the e-declaration document. The fixture
 * puts two persons into a set, makes the form for person 1 and calculates it. Tests then edit
 * positions and pass the change to Oblicz, or edit the set and recalculate the whole form. Results
 * are read from the form, from the set's personal data, or from the XML, which is compared part by
 * part and validated against a schema.
 */
#include "annual/forms/dsf1/Dsf1.h"
#include "annual/edeclaration/EDeklaracjaInterfejs.h"
#include "annual/edeclaration/EDeklaracjaNaglowek.h"
#include "annual/edeclaration/EDeklaracjaUstawienia.h"
#include "annual/edeclaration/EDeklaracjaWysylka.h"
#include "annual/edeclaration/XmlSerializator.h"
#include "annual/edeclaration/tests/FolderSchematow.h"
#include "annual/edeclaration/tests/PodatnikTestowy.h"
#include "annual/edeclaration/tests/Slowniki.h"
#include "annual/edeclaration/tests/TestXml.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/forms/dsf1/EDeklaracjaDsf1.h"
#include "suite/functions/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>

using namespace kl;
using kl::test::uklad;

namespace {

// The text must be a valid number, because the parse result is dereferenced without a check.
Decimal d(const char *s)
{
    return *Decimal::parse(std::string_view(s));
}

const QString kTestowe = QStringLiteral(KL_SOURCE_DIR "/annual/forms/dsf1/tests/schematy");
const QString kOficjalne = QStringLiteral(KL_SHARED_DIR "/schemas");
const QString kOficjalnyDsf1 = kOficjalne + QStringLiteral("/wzor/2024/01/31/13222/schemat.xsd");

// The DSF-1 (2) schema: the official one when it is among the shared
// schemas, else the one written for these tests.
class SchematyDsf1 : public kl::test::FolderSchematow {
public:
    SchematyDsf1()
        : FolderSchematow(QStringLiteral("DSF-1(2)"), kOficjalnyDsf1, kTestowe,
                          QStringLiteral("DSF-1(2)_testowy.xsd"),
                          {{QStringLiteral("2022/09/13/eD/DefinicjeTypy/StrukturyDanych_v12-0E.xsd"),
                            QStringLiteral("StrukturyDanych_testowe.xsd")},
                           {QStringLiteral("2022/09/13/eD/ORDZU/ORD-ZU_v12-0E.xsd"),
                            QStringLiteral("ORD-ZU_testowe.xsd")}})
    {
    }
};

class Dsf1Test : public ::testing::Test {
protected:
    // Both persons are filled in before the form is made, as the first Oblicz copies person 1's
    // data into its positions.
    void SetUp() override
    {
        kl::test::podatniczkaTestowa(z.aDaneOsobowe[1]);
        auto &m = z.aDaneOsobowe[2];
        // Elements 2, 3 and 4 are tax office, surname and first name; 13 is the PESEL, and 1 in
        // element 14 chooses it.
        m[2] = QStringLiteral("Urząd Skarbowy w Głogowie");
        m[3] = QStringLiteral("Wiśniewski");
        m[4] = QStringLiteral("Jan");
        m[13] = QStringLiteral("79030212345");
        m[14] = QStringLiteral("1");
        fd = std::make_shared<FormularzDane>(&z, 1, QStringLiteral("DSF1"));
        fd->Oblicz();
    }

    // Writes all four inputs on every call, so nothing of an earlier case remains, and
    // recalculates once at the end as a change of position 20.
    void dochody(const char *p20, const char *p21 = "0", const char *p22 = "0", const char *p26 = "0")
    {
        fd->P(20, d(p20));
        fd->P(21, d(p21));
        fd->P(22, d(p22));
        fd->P(26, d(p26));
        fd->Oblicz(20);
    }

    std::shared_ptr<EDeklaracjaDsf1> edeklaracja()
    {
        return std::dynamic_pointer_cast<EDeklaracjaDsf1>(fd->StworzEDeklaracje());
    }

    // Declared before fd, which is built on its address, so that fd's handle is released first.
    FormularzZestawienie z;
    std::shared_ptr<FormularzDane> fd;
    ScriptedDialogs dialogi;
};

} // namespace

// aPole counts from 0, so index 28 is the twenty-ninth and last position, although its number on
// the page is 31. Position 6 has ten sub-fields: the purpose in the first and nine lines of
// justification after it.
TEST_F(Dsf1Test, DeclaresTwentyNinePositionsWithTheJustificationFields)
{
    EXPECT_EQ(fd->aPole.size(), 29u);
    EXPECT_EQ(fd->PoleLiczbaSub(1), 3);
    EXPECT_EQ(fd->PoleLiczbaSub(6), 10);
    EXPECT_EQ(fd->PoleLiczbaSub(7), 2);
    EXPECT_EQ(fd->PoleLiczbaSub(28), 0);
    EXPECT_EQ(fd->aPole[28][0].nPole, 31); // the representative is the last page field
}

// Position 23 is 20 less 21 and 22, not below zero; 24 is the part over 1000000 in whole zlotys;
// 25 is 4% of that part; 27 is 25 less 26, not below zero, in whole zlotys.
TEST_F(Dsf1Test, LevyComputedFromIncomeAfterReductions)
{
    struct Przypadek {
        const char *p20, *p21, *p22, *p26;
        QString p23, p24, p25, p27;
    };
    // First row: 1234567.89 - 10000 = 1224567.89, the excess 224567.89 rounds to 224568, 4% is
    // 8982.72, and the levy rounds to 8983. The second sits exactly on the threshold and owes
    // nothing. In the third 500 - 400 - 200 is negative and becomes 0. In the fourth 50000 exceeds
    // the 40000 it is taken from, so 27 stops at 0.
    const Przypadek przypadki[] = {
        {"1234567.89", "10000", "0", "0", QStringLiteral("1224567.89"), QStringLiteral("224568.00"),
         QStringLiteral("8982.72"), QStringLiteral("8983.00")},
        {"1000000", "0", "0", "0", QStringLiteral("1000000.00"), QStringLiteral("0.00"),
         QStringLiteral("0.00"), QStringLiteral("0.00")},
        {"500", "400", "200", "0", QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00"),
         QStringLiteral("0.00")},
        {"2000000", "0", "0", "50000", QStringLiteral("2000000.00"), QStringLiteral("1000000.00"),
         QStringLiteral("40000.00"), QStringLiteral("0.00")},
    };
    for (const Przypadek &p : przypadki) {
        dochody(p.p20, p.p21, p.p22, p.p26);
        EXPECT_EQ(fd->Pole(23), p.p23) << p.p20;
        EXPECT_EQ(fd->Pole(24), p.p24) << p.p20;
        EXPECT_EQ(fd->Pole(25), p.p25) << p.p20;
        EXPECT_EQ(fd->Pole(27), p.p27) << p.p20;
    }
    // In expert mode nothing is recomputed and nothing is checked.
    z.lTrybEksperta = true;
    // Position 26 still holds 50000 from the last row, so a recalculation would give 4000000 * 4%
    // - 50000 = 110000; the 0.00 below shows that none took place.
    fd->P(20, d("5000000"));
    // Too short for a NIP of ten digits, so the empty dialog list shows that the check was
    // skipped.
    fd->TSub(1, 2, QStringLiteral("123"));
    fd->Oblicz(1);
    fd->Oblicz(20);
    EXPECT_EQ(fd->Pole(27), QStringLiteral("0.00"));
    EXPECT_TRUE(dialogi.shown().empty());
}

TEST_F(Dsf1Test, IdentificationKeptInStepWithTheSetBothWays)
{
    EXPECT_EQ(fd->Pole(1, 2), QStringLiteral("1234563218"));
    EXPECT_EQ(fd->Pole(4), QStringLiteral("2025"));
    EXPECT_EQ(fd->Pole(5), QStringLiteral("Urząd Skarbowy w Bolesławcu"));
    EXPECT_EQ(fd->Pole(8), QStringLiteral("Wiśniewska"));
    EXPECT_EQ(fd->Pole(6), QStringLiteral("1")); // an empty purpose is a filing

    fd->T(8, QStringLiteral("Nowak"));
    fd->Oblicz(8);
    EXPECT_EQ(z.aDaneOsobowe[1][3], QStringLiteral("Nowak"));

    // Choosing PESEL and typing one brings its birth date along, into the set too.
    fd->TSub(1, 1, QStringLiteral("1"));
    // In a PESEL 20 is added to the month for births from 2000 to 2099, so 02 27 08 reads as 8
    // July 2002. The weighted sum of the first ten digits is 147, which calls for a check digit of
    // 3 and not 5.
    fd->TSub(1, 3, QStringLiteral("02270812345"));
    fd->Oblicz(1, 3);
    EXPECT_EQ(fd->Pole(10), QStringLiteral("08072002"));
    EXPECT_EQ(z.aDaneOsobowe[1][8], QStringLiteral("08072002"));
    EXPECT_EQ(z.aDaneOsobowe[1][14], QStringLiteral("1"));
    EXPECT_FALSE(dialogi.texts(DialogKind::Notice).isEmpty()); // its check digit is wrong

    // The spouse's form in a joint settlement shows the taxpayer's tax office.
    z.nSklada = 2;
    FormularzDane malzonka(&z, 2, QStringLiteral("DSF1"));
    malzonka.Oblicz();
    EXPECT_EQ(malzonka.Pole(5), QStringLiteral("Urząd Skarbowy w Bolesławcu"));
    EXPECT_EQ(malzonka.Pole(9), QStringLiteral("Jan"));
    // Typed on the spouse's form, the office goes to person 1 and leaves person 2's own entry
    // alone.
    malzonka.T(5, QStringLiteral("Urząd Skarbowy w Jaworze"));
    malzonka.Oblicz(5);
    EXPECT_EQ(z.aDaneOsobowe[1][2], QStringLiteral("Urząd Skarbowy w Jaworze"));
    EXPECT_EQ(z.aDaneOsobowe[2][2], QStringLiteral("Urząd Skarbowy w Głogowie"));
}

TEST_F(Dsf1Test, CorrectionAttachesTheJustificationAndFilingDetachesIt)
{
    z.lDsf1[1] = true;
    z.aFormularzDane.push_back(fd);
    // The purpose is stored first; Oblicz(6) then attaches the ORD-ZU for 2 and detaches it for 1.
    fd->TSub(6, 1, QStringLiteral("2"));
    fd->Oblicz(6);
    EXPECT_TRUE(z.ZnajdzFormularz(1, QStringLiteral("ORDZU"), std::nullopt, QStringLiteral("DSF1")));
    EXPECT_EQ(fd->Pole(6), QStringLiteral("2"));
    fd->TSub(6, 1, QStringLiteral("1"));
    fd->Oblicz(6);
    EXPECT_FALSE(z.ZnajdzFormularz(1, QStringLiteral("ORDZU"), std::nullopt, QStringLiteral("DSF1")));
}

TEST_F(Dsf1Test, EDeclarationIsBuiltAndValidatesAgainstTheSchema)
{
    SchematyDsf1 schematy;
    dochody("1234567.89", "10000");
    const auto e = edeklaracja();
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->ListaUwag().isEmpty()) << e->ListaUwag().join(QLatin1Char('|')).toStdString();
    const XmlNode d = e->oXMLDeklaracja;
    const auto czesci = d->getChildList();
    ASSERT_EQ(czesci.size(), 4u);
    EXPECT_EQ(
        uklad(czesci[0]),
        QStringLiteral("Naglowek(KodFormularza[kodPodatku=DSF,kodSystemowy=DSF-1 (2),rodzajZobowiazania=Z,"
                       "wersjaSchemy=2-0E]=DSF-1 WariantFormularza=2 CelZlozenia[poz=P_6]=1 Rok=2025 "
                       "KodUrzedu=0202)"));
    EXPECT_EQ(uklad(czesci[1]),
              QStringLiteral(
                  "Podmiot1[rola=Składający](OsobaFizyczna(etd:NIP=1234563218 etd:ImiePierwsze=Łucja "
                  "etd:Nazwisko=Wiśniewska etd:DataUrodzenia=1980-02-01) AdresZamieszkania[rodzajAdresu=RAD]"
                  "(AdresPol(KodKraju=PL Wojewodztwo=dolnośląskie Powiat=bolesławiecki Gmina=Bolesławiec "
                  "Ulica=Źródlana NrDomu=12 NrLokalu=3 Miejscowosc=Bolesławiec KodPocztowy=59-700)))"));
    // Positions 22 and 26 are zero and give no element; 24 and 27 are written without decimals
    // while the other amounts keep two.
    EXPECT_EQ(uklad(czesci[2]),
              QStringLiteral("PozycjeSzczegolowe(P_20=1234567.89 P_21=10000.00 P_23=1224567.89 "
                             "P_24=224568 P_25=8982.72 P_27=8983)"));
    EXPECT_EQ(uklad(czesci[3]), QStringLiteral("Pouczenia=1"));
    EXPECT_EQ(d->getAtribute(QStringLiteral("xmlns")),
              QStringLiteral("http://crd.gov.pl/wzor/2024/01/31/13222/"));
    EXPECT_EQ(d->getAtribute(QStringLiteral("xmlns:kusex")),
              QStringLiteral(
                  "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2021/12/23/eD/KodyUrzedowSkarbowychExWUS/"));

    QString m;
    EXPECT_TRUE(e->SprawdzSchemat(true, &m)) << e->oXMLDocument->blad().toStdString();
    EXPECT_EQ(m, QStringLiteral("Struktura pliku XML jest prawidłowa"));

    // The preview lists the year, the office, the filer and the levy rows.
    std::vector<EDeklaracjaInterfejsWiersz> wiersze;
    // The replacement presenter catches the rows. Its lambda refers to the local wiersze, so the
    // earlier presenter is put back right after the preview, before a failed assertion can end the
    // test.
    const auto poprzedni =
        EDeklaracjaInterfejs::ustawPrezenter([&](EDeklaracjaInterfejs &w) { wiersze = w.aWiersze; });
    e->Podglad();
    EDeklaracjaInterfejs::ustawPrezenter(poprzedni);
    ASSERT_EQ(wiersze.size(), 2u + 12u + 2u);
    EXPECT_EQ(std::get<EDeklaracjaInterfejsPole>(wiersze[1].aPola[1]),
              (EDeklaracjaInterfejsPole{180, 300, QStringLiteral("URZĄD SKARBOWY W BOLESŁAWCU"), true}));
    EXPECT_EQ(std::get<EDeklaracjaInterfejsOpis>(wiersze[3].aPola[0]).cWartosc, QStringLiteral("Składający"));
    EXPECT_EQ(std::get<EDeklaracjaInterfejsPole>(wiersze[14].aPola[1]).cWartosc, QStringLiteral("8 982.72"));
    EXPECT_EQ(std::get<EDeklaracjaInterfejsOpis>(wiersze[15].aPola[0]).cWartosc,
              QStringLiteral("Należna danina solidarnościowa - kwota do zapłaty"));
}

TEST_F(Dsf1Test, SmallIncomeAndNegativeForeignTax)
{
    SchematyDsf1 schematy;
    // Income under 1000000 gives no levy, and 0 - (-5) would turn the foreign tax into 5 to pay;
    // position 27 has to stay 0.
    dochody("800000", "0", "0", "-5");
    const auto e = edeklaracja();
    EXPECT_EQ(uklad(e->oXMLDeklaracja->getChildList()[2]),
              QStringLiteral("PozycjeSzczegolowe(P_20=800000.00 P_23=800000.00 P_24=0 P_25=0.00 P_27=0)"));
    EXPECT_TRUE(e->cKwotaPodatku.isEmpty()); // a negative tax abroad raises nothing
    EXPECT_FALSE(e->cWyliczonyPodatek.isEmpty());
    EXPECT_TRUE(e->SprawdzSchemat(true));
}

TEST_F(Dsf1Test, UnknownOrNearlyMatchedTaxOfficeIsNoted)
{
    SchematyDsf1 schematy;
    // The name is changed in the set itself, so a full Oblicz has to carry it to the form before
    // the declaration is made.
    z.aDaneOsobowe[1][2] = QStringLiteral("Urząd w Atlantydzie");
    fd->Oblicz();
    auto e = edeklaracja();
    EXPECT_EQ(e->Naglowek()->cKodUrzedu, QStringLiteral("0"));
    EXPECT_EQ(e->ListaUwag(), QStringList{QStringLiteral("Nie rozpoznano kodu Urzędu Skarbowego.")});
    EXPECT_FALSE(e->SprawdzSchemat(true));

    // Part of a name is enough to find the office; the code is filled in, but a note asks the user
    // to confirm it.
    z.aDaneOsobowe[1][2] = QStringLiteral("Bolesław");
    fd->Oblicz();
    e = edeklaracja();
    EXPECT_EQ(e->Naglowek()->cKodUrzedu, QStringLiteral("0202"));
    ASSERT_EQ(e->ListaUwag().size(), 1);
    EXPECT_EQ(e->ListaUwag()[0],
              QStringLiteral("Urząd skarbowy \"Bolesław\" rozpoznano jako: URZĄD SKARBOWY W "
                             "BOLESŁAWCU (0202). Sprawdź urząd skarbowy."));
}

TEST_F(Dsf1Test, CorrectionCarriesItsJustificationIntoTheDocument)
{
    SchematyDsf1 schematy;
    z.lDsf1[1] = true;
    z.aFormularzDane.push_back(fd);
    dochody("1500000");
    fd->TSub(6, 1, QStringLiteral("2"));
    fd->Oblicz(6);
    // Sub-fields 2 and 3 are the first two lines. One ends and the other begins with a space, and
    // the document joins them with a single one.
    fd->TSub(6, 2, QStringLiteral("Pominięto dochód "));
    fd->TSub(6, 3, QStringLiteral(" z najmu."));
    const auto e = edeklaracja();
    const auto czesci = e->oXMLDeklaracja->getChildList();
    ASSERT_EQ(czesci.size(), 5u);
    EXPECT_EQ(uklad(czesci[4]), QStringLiteral("Zalaczniki(zzu:ORD-ZU(zzu:P_13=Pominięto dochód z najmu.))"));
    EXPECT_TRUE(e->TekstXML().contains(QStringLiteral("<CelZlozenia poz=\"P_6\">2</CelZlozenia>")));
    EXPECT_TRUE(e->SprawdzSchemat(true)) << e->oXMLDocument->blad().toStdString();

    // Stored with the set and read back, the rebuilt document is the same.
    XmlSerializator s;
    const auto odczyt = std::dynamic_pointer_cast<EDeklaracjaDsf1>(
        s.DeserializujMemo(s.Serializuj(e, {QStringLiteral("oFD")})));
    ASSERT_TRUE(odczyt);
    EXPECT_EQ(odczyt->TekstXML(), e->TekstXML());
}

TEST_F(Dsf1Test, ReferenceNumberAndStatusGoIntoTheFormAndOut)
{
    // The set belongs to the fixture, so the deleter does nothing; an ordinary one would free a
    // member.
    auto zestaw = std::shared_ptr<FormularzZestawienie>(&z, [](FormularzZestawienie *) {});
    z.aFormularzDane.push_back(fd);
    oAktywneZestawienie() = zestaw;
    const auto e = edeklaracja();
    e->Wysylka()->cGS_RefID = QStringLiteral("8f2a");
    e->Wysylka()->nGS_Status = 200;
    e->UzupelnijNumerReferencyjny();
    EXPECT_EQ(fd->Pole(2), QStringLiteral("8f2a"));
    EXPECT_EQ(fd->Pole(3), QStringLiteral("200"));
    e->Wysylka()->nGS_Status = 7;
    e->UzupelnijNumerReferencyjny();
    // The status is padded on the left to three characters, so 7 becomes two spaces and a 7.
    EXPECT_EQ(fd->Pole(3), QStringLiteral("  7"));
    e->UsunNumerReferencyjny();
    EXPECT_EQ(fd->Pole(2), QString());
    EXPECT_EQ(fd->Pole(3), QString());
    // The active set is held outside the fixture, so it is reset here before z is destroyed.
    oAktywneZestawienie().reset();
    z.aFormularzDane.clear();
}
