// The PIT/DS e-declaration as the main returns attach it: its header, the
// filer, the rows of every copy of the person for that return and part D.
#include "annual/forms/pitds/EDeklaracjaPitDS.h"
#include "annual/forms/pitds/EDeklaracjaNaglowekPitDS.h"
#include "annual/forms/pitds/PitDS.h"
#include "annual/forms/pitds/tests/ZestawPitDS.h"

#include "annual/edeclaration/EDeklaracjaInterfejs.h"
#include "annual/edeclaration/XmlSerializator.h"
#include "annual/edeclaration/tests/GlownaTestowa.h"
#include "annual/edeclaration/tests/NaglowekBezCelu.h"
#include "annual/edeclaration/tests/PodatnikTestowy.h"
#include "annual/edeclaration/tests/TestXml.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "suite/functions/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// Gives each test a set of forms for 2024 with a test person in it. Members are built in the order
// they are declared, so the year's profile exists before the set of forms and outlives it.
class EDeklaracjaPitDSTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The person goes in at index 1, the same number the tests pass to zestaw.kopia(). cRok
        // has to name the year that profil was built for.
        podatniczkaTestowa(zestaw.z->aDaneOsobowe[1]);
        zestaw.z->cRok = QStringLiteral("2024");
    }
    // The active set is released here, before the fixture's members are destroyed, so it does not
    // carry over into the next test.
    void TearDown() override { oAktywneZestawienie().reset(); }

    // The attachment element the main return writes under "Zalaczniki", and
    // the attachment's own declaration.
    XmlNode dolacz(FormularzDane &fd, const char *przedrostek, const char *nazwa, int parametr)
    {
        // Besides returning the element, the call leaves the attachment's declaration in
        // zalacznik, which the tests read only afterwards. The tests pass parametr 1 with PIT36
        // and 2 with PIT36L.
        return dolaczDoGlownej(glowna, zalacznik, fd, QString::fromLatin1(przedrostek),
                               QString::fromLatin1(nazwa), Value(parametr));
    }

    static QStringList teksty(const std::vector<ShownDialog> &pokazane) { return pierwszeWiersze(pokazane); }

    ProfilPitDS profil{2024};
    ZestawPitDS zestaw;
    ScriptedDialogs dialogi;
    std::shared_ptr<GlownaTestowa> glowna;
    std::shared_ptr<EDeklaracja> zalacznik;
};

// The text form used by uklad() puts attributes in square brackets and children in round ones. The
// codes belong to the fixture's year, 2024; the same values stand in the first line of the table
// in HeaderCodesFollowTheTaxYearsEdition.
const QString kNaglowek = QStringLiteral(
    "Naglowek(KodFormularza[kodSystemowy=PIT/DS (6),wersjaSchemy=2-0E]=PIT/DS WariantFormularza=6)");
const QString kPodmiot =
    QStringLiteral("Podmiot1(etd:NIP=1234563218 etd:ImiePierwsze=Łucja etd:Nazwisko=Wiśniewska "
                   "etd:DataUrodzenia=1980-02-01)");

} // namespace

TEST_F(EDeklaracjaPitDSTest, FilledCopiesUnderPit36KeepTheOfficialOrder)
{
    FormularzDane &k1 = zestaw.kopia(1, "PIT36");
    FormularzDane &k2 = zestaw.kopia(1, "PIT36");
    k1.TSub(7, 1, QStringLiteral("Bolesławiec, ul. Polna 1"));
    k1.TSub(8, 1, QStringLiteral("uprawy w szklarniach"));
    // The branch number is typed with one digit and expected as "01" in P_B9.
    k1.TSub(9, 1, QStringLiteral("1"));
    k1.TSub(10, 1, QStringLiteral("250"));
    k1.TSub(11, 1, QStringLiteral("1234.50"));
    k1.TSub(12, 1, QStringLiteral("234.50"));
    k1.TSub(14, 2, QStringLiteral("Nowogrodziec"));
    k1.TSub(15, 2, QStringLiteral("pasieka"));
    k1.TSub(16, 2, QStringLiteral("81"));
    k1.TSub(17, 2, QStringLiteral("40"));
    k1.TSub(18, 2, QStringLiteral("25"));
    k1.TSub(19, 2, QStringLiteral("8000.00"));
    k1.TSub(21, 2, QStringLiteral("2000.00"));
    // Positions 20 and 22 are never typed in. The expected 2000.00 and 500.00 are 25 per cent of
    // 8000.00 and 2000.00, and P_C24 is 2000.00 - 500.00 = 1500.00.
    k1.Oblicz(19, 2);
    k1.Oblicz(21, 2);
    k2.TSub(7, 3, QStringLiteral("Zgorzelec"));
    k2.TSub(8, 3, QStringLiteral("drób"));
    k2.TSub(9, 3, QStringLiteral("51"));
    k2.TSub(10, 3, QStringLiteral("1000"));
    k2.TSub(12, 3, QStringLiteral("300.00"));
    // The second copy is calculated first, so its row is complete when the first copy, which
    // carries the totals of both, is calculated.
    k2.Oblicz();
    k1.Oblicz();

    const XmlNode e = dolacz(k1, "zds36", "Zalacznik_PIT_DS", 1);
    EXPECT_EQ(uklad(e),
              QStringLiteral("zds36:Zalacznik_PIT_DS(") + kNaglowek + QLatin1Char(' ') + kPodmiot +
                  QStringLiteral(
                      " PozycjeSzczegolowe("
                      "P_B[typ=G](P_B7=Bolesławiec, ul. Polna 1 P_B8=uprawy w szklarniach P_B9=01 P_B10=250 "
                      "P_B11=1234.50 P_B12=234.50 P_B13=1000.00) "
                      "P_C[typ=G](P_C14=Nowogrodziec P_C15=pasieka P_C16=81 P_C17=40 P_C18=25.000000 "
                      "P_C19=8000.00 P_C20=2000.00 P_C21=2000.00 P_C22=500.00 P_C23=6000.00 P_C24=1500.00) "
                      "P_B[typ=G](P_B7=Zgorzelec P_B8=drób P_B9=51 P_B10=1000 P_B12=300.00 P_B13=-300.00) "
                      "P_25=3234.50 P_26=1034.50 P_27=2200.00))"));
    // The third row has no position 11, yet no notice is expected: an empty amount is just left
    // out, unlike the mandatory elements checked further down.
    EXPECT_TRUE(dialogi.shown().empty());
    ASSERT_TRUE(zalacznik);
    EXPECT_TRUE(zalacznik->ListaUwag().isEmpty());
    // The attachment also stands as a document of its own.
    ASSERT_TRUE(zalacznik->oXMLDocument);
    EXPECT_EQ(zalacznik->oXMLDocument->GetRootElement()->getChildList().size(), 1u);

    // Stored with the set and read back, it is the same attachment.
    XmlSerializator serializator;
    const auto odczyt = std::dynamic_pointer_cast<EDeklaracjaPitDS>(
        serializator.DeserializujMemo(serializator.Serializuj(zalacznik, {QStringLiteral("oFD")})));
    ASSERT_TRUE(odczyt);
    EXPECT_TRUE(std::dynamic_pointer_cast<EDeklaracjaNaglowekPitDS>(odczyt->Naglowek()));
    // Without this check two empty texts would also pass the comparison that follows.
    EXPECT_FALSE(zalacznik->TekstXML().isEmpty());
    EXPECT_EQ(odczyt->TekstXML(), zalacznik->TekstXML());
    EXPECT_EQ(odczyt->cPrzedrostek, QStringLiteral("zds36"));
}

// With no rows and no amounts neither P_B nor P_C is written, but the sums still are. A result of
// zero counts as income, in P_27, and P_28 stays out.
TEST_F(EDeklaracjaPitDSTest, AnEmptyCopyWritesOnlyPartD)
{
    FormularzDane &k1 = zestaw.kopia(1, "PIT36");
    k1.Oblicz();
    const XmlNode e = dolacz(k1, "zds36", "Zalacznik_PIT_DS", 1);
    EXPECT_EQ(uklad(e), QStringLiteral("zds36:Zalacznik_PIT_DS(") + kNaglowek + QLatin1Char(' ') + kPodmiot +
                            QStringLiteral(" PozycjeSzczegolowe(P_25=0.00 P_26=0.00 P_27=0.00))"));
}

TEST_F(EDeklaracjaPitDSTest, ARowWithOnlyAnAddressWritesItsMandatoryElements)
{
    FormularzDane &k1 = zestaw.kopia(1, "PIT36");
    k1.TSub(7, 2, QStringLiteral("Lwówek Śląski"));
    // A lone space does not count as data: row 1 of part C must not appear in the expected text.
    k1.TSub(15, 1, QStringLiteral(" "));
    k1.Oblicz();
    const XmlNode e = dolacz(k1, "zds36", "Zalacznik_PIT_DS", 1);
    ASSERT_TRUE(e);
    const XmlNode pozycje = e->getChildList().back();
    // One filled position is enough for the whole row to be written. P_B8 and P_B9 come out empty,
    // P_B10 as 0 and P_B13 as 0.00, while the empty amounts P_B11 and P_B12 are omitted.
    EXPECT_EQ(uklad(pozycje), QStringLiteral("PozycjeSzczegolowe(P_B[typ=G](P_B7=Lwówek Śląski P_B8= P_B9= "
                                             "P_B10=0 P_B13=0.00) P_25=0.00 P_26=0.00 P_27=0.00)"));
    // Each empty mandatory text is reported twice, in a dialog and in the declaration's list of
    // remarks. P_B10, which is written as 0, is not reported.
    EXPECT_EQ(teksty(dialogi.shown()),
              (QStringList{"Pole P_B8 jest puste. Deklaracja może być nieprawidłowa.",
                           "Pole P_B9 jest puste. Deklaracja może być nieprawidłowa."}));
    ASSERT_TRUE(zalacznik);
    EXPECT_EQ(zalacznik->ListaUwag(),
              (QStringList{"Brak wartości w polu P_B8", "Brak wartości w polu P_B9"}));
}

TEST_F(EDeklaracjaPitDSTest, ALossWritesPosition28AndAFractionOfASizeIsReported)
{
    FormularzDane &k1 = zestaw.kopia(1, "PIT36");
    k1.TSub(7, 1, QStringLiteral("Lubań"));
    k1.TSub(8, 1, QStringLiteral("tuczniki"));
    k1.TSub(9, 1, QStringLiteral("41"));
    k1.TSub(10, 1, QStringLiteral("2.5"));
    k1.TSub(12, 1, QStringLiteral("80.00"));
    k1.Oblicz();
    const XmlNode e = dolacz(k1, "zds36", "Zalacznik_PIT_DS", 1);
    ASSERT_TRUE(e);
    // The size 2.5 is written as 3. The loss keeps its minus in the row, P_B13 = -80.00, but P_28
    // gives it as a positive amount and takes the place of P_27.
    EXPECT_EQ(uklad(e->getChildList().back()),
              QStringLiteral("PozycjeSzczegolowe(P_B[typ=G](P_B7=Lubań P_B8=tuczniki P_B9=41 P_B10=3 "
                             "P_B12=80.00 P_B13=-80.00) P_25=0.00 P_26=80.00 P_28=80.00)"));
    // The base writes the value; the notice names the element and warns.
    const QStringList pokazane = teksty(dialogi.shown());
    // This has to be an ASSERT, because the lines below read element 0 and must not run on an
    // empty list.
    ASSERT_EQ(pokazane.size(), 1);
    EXPECT_TRUE(pokazane[0].startsWith(QStringLiteral("Wartość pola P_B10=2.5")))
        << pokazane[0].toStdString();
    EXPECT_TRUE(pokazane[0].endsWith(
        QStringLiteral(" jest zaokrąglone do liczby całkowitej. Deklaracja może zawierać błędy.")));
}

// Two things differ from PIT36: Podmiot1 is missing from the expected text, and the element is
// called Zalacznik_PIT_DS although the name passed in is empty. The share typed as 150 is expected
// as 100.000000.
TEST_F(EDeklaracjaPitDSTest, UnderPit36LTheSubjectIsLeftOutAndTheOwnNameStays)
{
    zestaw.z->lPit36L[1] = true;
    zestaw.z->StworzFormularz(1, QStringLiteral("PIT36L"));
    FormularzDane &l1 = zestaw.kopia(1, "PIT36L");
    l1.TSub(14, 1, QStringLiteral("Bolesławiec"));
    l1.TSub(18, 1, QStringLiteral("150"));
    l1.Oblicz();
    const XmlNode e = dolacz(l1, "zds36l", "", 2);
    EXPECT_EQ(uklad(e), QStringLiteral("zds36l:Zalacznik_PIT_DS(") + kNaglowek +
                            QStringLiteral(" PozycjeSzczegolowe(P_C[typ=G](P_C14=Bolesławiec P_C15= P_C16= "
                                           "P_C17=0 P_C18=100.000000 P_C23=0.00 P_C24=0.00) "
                                           "P_25=0.00 P_26=0.00 P_27=0.00))"));
}

TEST_F(EDeklaracjaPitDSTest, FromCopyTwoPartDIsZeroButTheRowsOfAllCopiesStay)
{
    FormularzDane &k1 = zestaw.kopia(1, "PIT36");
    FormularzDane &k2 = zestaw.kopia(1, "PIT36");
    // A copy of the spouse or of the other return is not part of it.
    zestaw.z->lPit36L[1] = true;
    zestaw.z->StworzFormularz(1, QStringLiteral("PIT36L"));
    FormularzDane &l1 = zestaw.kopia(1, "PIT36L");
    // This address marks the copy for the other return; it must not turn up among the rows for
    // PIT36.
    l1.TSub(7, 1, QStringLiteral("nie tutaj"));
    k1.TSub(7, 1, QStringLiteral("A"));
    k1.TSub(11, 1, QStringLiteral("100.00"));
    k2.TSub(7, 1, QStringLiteral("B"));
    k2.TSub(11, 1, QStringLiteral("50.00"));
    k1.Oblicz();
    k2.Oblicz();
    l1.Oblicz();
    // Both rows lack positions 8 and 9, which brings up notices about empty fields. They are not
    // what this test checks.
    ScriptedDialogs cicho;
    const XmlNode e = dolacz(k2, "zds36", "Zalacznik_PIT_DS", 1);
    ASSERT_TRUE(e);
    EXPECT_EQ(uklad(e->getChildList().back()),
              QStringLiteral("PozycjeSzczegolowe("
                             "P_B[typ=G](P_B7=A P_B8= P_B9= P_B10=0 P_B11=100.00 P_B13=100.00) "
                             "P_B[typ=G](P_B7=B P_B8= P_B9= P_B10=0 P_B11=50.00 P_B13=50.00) "
                             "P_25=0.00 P_26=0.00 P_27=0.00)"));
}

TEST_F(EDeklaracjaPitDSTest, HeaderCodesFollowTheTaxYearsEdition)
{
    using Wydanie = WydanieNaglowka;
    // The edition and the schema version change independently: 2021 and 2020 share edition 5 but
    // differ in the schema, as do 2023 and 2022 within edition 6.
    for (const Wydanie w :
         {Wydanie{2024, "PIT/DS (6)", "6", "2-0E"}, Wydanie{2023, "PIT/DS (6)", "6", "2-0E"},
          Wydanie{2022, "PIT/DS (6)", "6", "1-0E"}, Wydanie{2021, "PIT/DS (5)", "5", "2-0E"},
          Wydanie{2020, "PIT/DS (5)", "5", "1-0E"}, Wydanie{2019, "PIT/DS (4)", "4", "1-0E"},
          Wydanie{2018, "PIT/DS (3)", "3", "1-0E"}}) {
        SCOPED_TRACE(w.rok);
        // The header object is not told the year, so the profile must be in place before Stworz()
        // is called. It lives for one pass of the loop only.
        ProfilPitDS rok(w.rok);
        EDeklaracjaNaglowekPitDS n;
        n.Stworz();
        sprawdzNaglowekBezCelu(n, QStringLiteral("PIT/DS"), w);
        // Every year's program makes the class for the attachment's data.
        ZestawPitDS z;
        // The set is made anew for each year, after that year's profile, instead of using the
        // fixture's set for 2024. The cast gives null, and the check fails, if another class was
        // created.
        const auto ed = z.kopia(1, "PIT36").StworzEDeklaracje();
        EXPECT_TRUE(std::dynamic_pointer_cast<EDeklaracjaPitDS>(ed));
    }
}
