/*
 * Checks how a return bound to a form store turns personal data and form positions into subjects,
 * position elements and notes. The fixture fills the data of two people in z and lays a store, fd,
 * over it; each test changes z or fd, calls the writers and compares the resulting layout. Values
 * are read when a writer is called, so data must be set before that call. Missing data do not stop
 * a writer but become notes, which an attachment passes to its main return.
 */
#include "annual/edeclaration/EDeklaracjaWspolne.h"
#include "annual/edeclaration/EDeklaracjaAdres.h"
#include "annual/edeclaration/EDeklaracjaIdentyfikator.h"
#include "annual/edeclaration/EDeklaracjaPodmiot.h"
#include "annual/edeclaration/EdekUtils.h"
#include "annual/edeclaration/tests/Slowniki.h"
#include "annual/edeclaration/tests/TestXml.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "suite/functions/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace kl;
using kl::test::uklad;

namespace {

// A set of spouses with the taxpayer's data complete and the spouse's
// without an address; a form store with plain positions for the writers.
class EDeklaracjaWspolneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kl::test::slownikiOficjalne();
        // Person 1 is the taxpayer and 2 the spouse. Dashes in the number and blanks around the
        // surname are there to be removed, and the birth date is day, month, year: 01021980 has to
        // come out as 1980-02-01.
        auto &p = z.aDaneOsobowe[1];
        p[1] = QStringLiteral("123-456-32-18");
        p[3] = QStringLiteral(" Żak ");
        p[4] = QStringLiteral("Łucja");
        p[8] = QStringLiteral("01021980");
        p[13] = QStringLiteral("80020112345");
        // Selects the identifier: "0" takes the NIP and "1" the PESEL. This person has both, and
        // only the NIP is written.
        p[14] = QStringLiteral("0");
        p[15] = QStringLiteral("małopolskie");
        p[16] = QStringLiteral("krakowski");
        p[17] = QStringLiteral("Zielonki");
        p[18] = QStringLiteral("Polna");
        p[19] = QStringLiteral("5");
        p[21] = QStringLiteral("Zielonki");
        p[22] = QStringLiteral("32-087");
        p[23] = QStringLiteral("Zielonki");
        auto &m = z.aDaneOsobowe[2];
        m[3] = QStringLiteral("Żak");
        m[4] = QStringLiteral("Jan");
        m[8] = QStringLiteral("02031979");
        m[13] = QStringLiteral("79030212345");
        m[14] = QStringLiteral("1");
        // 2 makes the settlement joint, so both subjects are written; the test for a single one
        // sets 3.
        z.nSklada = 2;
        fd = std::make_unique<FormularzDane>(&z, 1, QStringLiteral("DSF1"));
        fd->cFormularz = QStringLiteral("PIT37");
        fd->UstalLiczbePol(20);
        for (int n = 1; n <= 20; ++n)
            fd->DodajPole(n, 1, n);
        // Position 3 gets two more fields and so has three parts, which TSub addresses as 1 to 3.
        fd->DodajPole(3, 1, 21).DodajPole(3, 1, 22);
    }

    std::shared_ptr<EDeklaracjaWspolne> nowa() { return std::make_shared<EDeklaracjaWspolne>(fd.get()); }

    // Builds the document anew and lays out the positions node only, so subjects and other parts
    // don't affect the expected text.
    QString pozycje(EDeklaracja &e)
    {
        e.StworzXML();
        return uklad(e.oXMLDeklaracja->selectSingleNode(QStringLiteral("PozycjeSzczegolowe")));
    }

    // fd keeps a pointer to z, so z is declared first and destroyed last.
    FormularzZestawienie z;
    std::unique_ptr<FormularzDane> fd;
    ScriptedDialogs dialogi;
};

} // namespace

TEST_F(EDeklaracjaWspolneTest, JointSetGivesBothSubjectsFromThePersonalData)
{
    auto e = nowa();
    EXPECT_TRUE(e->lMoznaPodpisacDanymi);
    EXPECT_FALSE(e->lMoznaPodpisacEPUAP);
    e->StworzPodmioty();
    e->StworzXML();
    const auto podmioty = e->oXMLDeklaracja->getChildList();
    ASSERT_GE(podmioty.size(), 2u);
    EXPECT_EQ(uklad(podmioty[0]),
              QStringLiteral(
                  "Podmiot1[rola=Podatnik](OsobaFizyczna(etd:NIP=1234563218 etd:ImiePierwsze=Łucja "
                  "etd:Nazwisko=Żak etd:DataUrodzenia=1980-02-01) AdresZamieszkania[rodzajAdresu=RAD]("
                  "AdresPol(KodKraju=PL Wojewodztwo=małopolskie Powiat=krakowski Gmina=Zielonki Ulica=Polna "
                  "NrDomu=5 Miejscowosc=Zielonki KodPocztowy=32-087 Poczta=Zielonki)))"));
    // The spouse has no address: no address element, and no notes for it.
    EXPECT_EQ(
        uklad(podmioty[1]),
        QStringLiteral("Podmiot2[rola=Małżonek](OsobaFizyczna(etd:PESEL=79030212345 etd:ImiePierwsze=Jan "
                       "etd:Nazwisko=Żak etd:DataUrodzenia=1979-03-02))"));
    EXPECT_TRUE(e->ListaUwag().isEmpty());

    // Filed by the spouse, subject 1 is the spouse.
    FormularzDane malzonka(&z, 2, QStringLiteral("DSF1"));
    auto em = std::make_shared<EDeklaracjaWspolne>(&malzonka);
    // The choice passed here overrides the spouse's own "1". There is no NIP in the data, and the
    // result is a note, not a silent switch to the PESEL.
    em->StworzPodmiot({}, QStringLiteral("NIP"));
    const auto o =
        czesc<EDeklaracjaIdentyfikatorOsobyFizycznej>(czesc<EDeklaracjaOsobaFizyczna>(em->oPodmiot)->oOsoba);
    EXPECT_EQ(o->cImiePierwsze, QStringLiteral("Jan"));
    EXPECT_EQ(o->nWyborNIPPESEL.number(), Decimal(0)); // the forced choice wins
    EXPECT_EQ(em->ListaUwag(), QStringList{QStringLiteral("Brak NIP")});
    // StworzPodmiot fills the first subject only, even though the set is a joint one.
    EXPECT_FALSE(em->oPodmiot2.isObject());
}

TEST_F(EDeklaracjaWspolneTest, SingleSettlementWritesOneSubjectUnlessTheSpouseIsForced)
{
    // Set after fd was created and still effective, because fd works on z itself.
    z.nSklada = 3;
    auto e = nowa();
    e->StworzPodmioty(QStringLiteral("P_1"));
    EXPECT_FALSE(e->oPodmiot2.isObject());
    EXPECT_EQ(czesc<EDeklaracjaOsobaFizyczna>(e->oPodmiot)->cPoz, QStringLiteral("P_1"));
    auto f = nowa();
    // These arguments bring in the second subject although nSklada is still 3. The first text goes
    // to subject 1 as cPoz, the second to subject 2.
    f->StworzPodmioty({}, QStringLiteral("P_2"), true, {}, {}, true);
    ASSERT_TRUE(f->oPodmiot2.isObject());
    EXPECT_EQ(czesc<EDeklaracjaOsobaFizyczna>(f->oPodmiot2)->cPoz, QStringLiteral("P_2"));
}

TEST_F(EDeklaracjaWspolneTest, MissingPersonalDataBecomeNotesOfTheMainDeclaration)
{
    // Everything is blanked, then the identifier choice is set to PESEL, which is why the list
    // below asks for that number and not for the NIP.
    z.aDaneOsobowe[1] = DaneOsoby();
    z.aDaneOsobowe[1][14] = QStringLiteral("1");
    auto glowna = nowa();
    auto zal = nowa();
    glowna->DodajZalacznik(zal);
    EDeklaracjaAdres adres;
    // False means there was no address to fill in; the missing fields are noted all the same, on
    // glowna and not on zal.
    EXPECT_FALSE(EDEKUTILS_WYPELNIJPODMIOTADRES(*zal, adres, *fd));
    EDeklaracjaIdentyfikatorOsobyFizycznej o;
    EDEKUTILS_WYPELNIJPODMIOTOSOBA(*zal, o, *fd);
    EDEKUTILS_WYPELNIJPODMIOTOSOBA(*zal, o, *fd); // each text once
    const QString k = QStringLiteral(" podatnika wymaga uzupełnienia.");
    EXPECT_EQ(
        glowna->ListaUwag(),
        (QStringList{QStringLiteral("Pole województwa dla danych adresowych") + k,
                     QStringLiteral("Pole powiatu dla danych adresowych") + k,
                     QStringLiteral("Pole gminy dla danych adresowych") + k,
                     QStringLiteral("Pole numeru domu dla danych adresowych") + k,
                     QStringLiteral("Pole kodu pocztowego dla danych adresowych") + k,
                     QStringLiteral("Brak PESEL"), QStringLiteral("Brak nazwiska"),
                     QStringLiteral("Brak daty urodzenia"), QStringLiteral("Brak pierwszego imienia")}));
    EXPECT_TRUE(zal->ListaUwag().isEmpty());

    // The spouse with a voivodeship only: the rest is asked for, with her word.
    z.aDaneOsobowe[2][15] = QStringLiteral("mazowieckie");
    auto m = nowa();
    EXPECT_TRUE(EDEKUTILS_WYPELNIJPODMIOTADRES_MALZONEK(*m, adres, *fd));
    // Of the five address notes above the one for the voivodeship falls away, which leaves four.
    EXPECT_EQ(m->ListaUwag().size(), 4);
    EXPECT_TRUE(m->ListaUwag().front().endsWith(QStringLiteral("małżonka wymaga uzupełnienia.")));

    // Abroad: the foreign address with the dictionary's code and no notes.
    z.aDaneOsobowe[2][24] = QStringLiteral("Niemcy");
    z.aDaneOsobowe[2][21] = QStringLiteral("Köln");
    auto n = nowa();
    EXPECT_TRUE(EDEKUTILS_WYPELNIJPODMIOTADRES_MALZONEK(*n, adres, *fd));
    const auto zagr = czesc<EDeklaracjaAdresZagraniczny>(adres.oAdres);
    ASSERT_TRUE(zagr);
    EXPECT_EQ(zagr->cKodKraju, QStringLiteral("DE"));
    EXPECT_EQ(zagr->cMiejscowosc, QStringLiteral("Köln"));
    EXPECT_TRUE(n->ListaUwag().isEmpty());
}

TEST_F(EDeklaracjaWspolneTest, RequiredContentAndNonZeroValue)
{
    auto e = nowa();
    fd->TSub(3, 1, QStringLiteral(" a "));
    fd->TSub(3, 3, QStringLiteral("b"));
    // Each part is trimmed and the empty second one skipped, so a single blank joins the rest.
    EXPECT_EQ(e->TrescPola(Value(3)), QStringLiteral("a b"));
    e->WymaganaTresc(Value(4), QStringLiteral("pusta"));
    e->WymaganaTresc(Value(3), QStringLiteral("pelna"));
    // The first three texts have no value other than zero, and "12" passes. With the "0" below
    // that makes four notes; unlike the personal data notes, equal texts are repeated here.
    for (const char *t : {"0000", "", "abc", "12"})
        e->WymaganaWartoscNiezerowa(Value(QString::fromLatin1(t)), QStringLiteral("zero"));
    e->WymaganaWartoscNiezerowa(Value(QStringLiteral("0")), QStringLiteral("zero"));
    EXPECT_EQ(e->ListaUwag(),
              (QStringList{QStringLiteral("pusta"), QStringLiteral("zero"), QStringLiteral("zero"),
                           QStringLiteral("zero"), QStringLiteral("zero")}));
}

TEST_F(EDeklaracjaWspolneTest, AmountRowsByPatternGroupAndAlternatives)
{
    {
        auto e = nowa();
        // A row without an amount writes no elements at all.
        e->DodajKwoty2222C(1);
        EXPECT_EQ(pozycje(*e), QStringLiteral("PozycjeSzczegolowe="));
    }
    fd->P(2, 100);
    fd->P(6, 7); // the next row's amount is not looked at
    {
        auto e = nowa();
        e->DodajKwoty2222C(1);
        // One amount in the row is enough to write its empty positions as zeros too. Position 4 is
        // left out, and the last one is written without decimals.
        EXPECT_EQ(pozycje(*e), QStringLiteral("PozycjeSzczegolowe(P_1=0.00 P_2=100.00 P_3=0.00 P_5=0)"));
        auto f = nowa();
        // The row starting at 7 is empty, and the amount in 6 just before it does not count, so
        // only the next call writes something.
        f->DodajKwoty2222(7);
        f->DodajKwoty22C(1);
        EXPECT_EQ(pozycje(*f), QStringLiteral("PozycjeSzczegolowe(P_1=0.00 P_2=100.00 P_3=0)"));
    }
    {
        auto e = nowa();
        // The amount in 2 brings in the whole range 1 to 3. A range that ends before it starts, 5
        // to 4, adds nothing. Positions 8 and 9 are written as zeros because of the flags, while
        // 10 and 11, without flags, are left out.
        e->DodajKwoty2(1, 3, false, true);
        e->DodajKwoty2(5, 4);
        e->DodajKwoty2Wszystkie(8, 9, true, true);
        e->DodajKwotyCWszystkie(10, 11);
        EXPECT_EQ(pozycje(*e),
                  QStringLiteral("PozycjeSzczegolowe(P_1=0.00 P_2=100.00 P_3=0.00 P_8=0.00 P_9=0.00)"));
    }
    {
        fd->P(11, 5);
        auto e = nowa();
        // With 10 and 12 both empty the first is written as zero. In the next call, with 7 in
        // position 6 and 5 in position 11, the second is chosen. The last call writes both of its
        // positions.
        e->DodajJednaKwote2Z(10, 12);
        e->DodajJednaKwoteCZ(6, 11);
        e->DodajKwotySkladki(12, 2);
        EXPECT_EQ(pozycje(*e), QStringLiteral("PozycjeSzczegolowe(P_10=0.00 P_11=5 P_12=0.00 P_2=100.00)"));
        EXPECT_TRUE(e->CzyJestJakasKwota(10, 11));
        // 12 to 11 is an empty range, so the answer is false although 11 holds an amount.
        EXPECT_FALSE(e->CzyJestJakasKwota(12, 11));
    }
}

TEST_F(EDeklaracjaWspolneTest, PublicBenefitRequestTextsAndIdentifiers)
{
    auto e = nowa();
    e->DodajOPP(13); // no KRS number: nothing
    fd->T(13, QStringLiteral("0000012345"));
    fd->P(14, 150);
    e->DodajOPP(13);
    fd->T(15, QStringLiteral("cel"));
    fd->T(16, QStringLiteral("1"));
    // Calls only append: this one repeats 13 and 14 and adds 15 and 16, which the call before
    // skipped because they were empty.
    e->DodajOPP(13);
    fd->TSub(3, 2, QStringLiteral(" "));
    fd->TSub(3, 1, QStringLiteral(" a "));
    fd->TSub(3, 3, QStringLiteral("b"));
    e->DodajTekst(3);
    fd->T(1, QStringLiteral("123-456-32-18"));
    e->DodajNIP(1);
    // 150 is above the limit and comes out as 100.00.
    fd->P(20, 150);
    e->DodajProcent(20);
    e->DodajTeksty(18, 19);
    EXPECT_EQ(pozycje(*e),
              QStringLiteral("PozycjeSzczegolowe(P_13=0000012345 P_14=150.00 P_13=0000012345 P_14=150.00 "
                             "P_15=cel P_16=1 P_3=a b P_1=1234563218 P_20=100.00)"));
    // The second argument makes the text required, so the empty position gives a note; without it,
    // as for 18 and 19, an empty one is passed over.
    e->DodajTekst(17, true);
    EXPECT_EQ(e->ListaUwag(), QStringList{QStringLiteral("Brak wartości w polu P_17")});
}
