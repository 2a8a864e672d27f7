// The PIT-2K e-declaration as a main return attaches it: the header of the
// year's edition, the subjects, the kind, amounts and years in the official
// order, and the instruction; and the PIT-37 that carries it.
#include "annual/forms/pit2k/EDeklaracjaPit2K.h"
#include "annual/forms/pit2k/EDeklaracjaNaglowekPit2K.h"
#include "annual/forms/pit2k/Pit2K.h"
#include "annual/forms/pit2k/tests/ZestawPit2K.h"

#include "annual/edeclaration/XmlSerializator.h"
#include "annual/edeclaration/tests/GlownaTestowa.h"
#include "annual/edeclaration/tests/PodatnikTestowy.h"
#include "annual/edeclaration/tests/TestXml.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/tests/ZainstalowanyProfil.h"
#include "annual/forms/pit37/EDeklaracjaPit37.h"
#include "suite/functions/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// Looks at direct children only and compares the whole name, prefix included. A null parent or no
// match gives null, so lookups can be chained without a check.
XmlNode dziecko(const XmlNode &e, const QString &nazwa)
{
    if (!e)
        return nullptr;
    for (const XmlNode &c : e->getChildList())
        if (c->name() == nazwa)
            return c;
    return nullptr;
}

class EDeklaracjaPit2KTest : public ::testing::Test {
protected:
    // The active set is global, so it is cleared before the next test can find it.
    void TearDown() override { oAktywneZestawienie().reset(); }

    // The set of that settlement with the test taxpayer and her husband.
    void zestaw(int nSklada)
    {
        z = std::make_unique<ZestawPit2K>(nSklada);
        // Filled in before Oblicz, which copies the persons from the set into the positions. A
        // second call in the same test replaces the whole set.
        podatniczkaTestowa(z->z->aDaneOsobowe[1]);
        z->fd().Oblicz();
    }

    // The element the main return writes under "Zalaczniki": PIT-36, PIT-37
    // and PIT-28 attach the statement with the prefix "z2k", no element name
    // and no creation parameter.
    XmlNode dolacz() { return dolaczDoGlownej(glowna, zalacznik, z->fd(), QStringLiteral("z2k"), QString()); }

    // A missing part comes out as "-", which the tests use to show that an element was left out.
    static QString czesc(const XmlNode &e, const char *nazwa)
    {
        return uklad(dziecko(e, QString::fromLatin1(nazwa)));
    }

    // Declared first, so the profile is installed before the set is built and outlives the
    // declarations made from it.
    ZainstalowanyProfil profil{2024};
    ScriptedDialogs dialogi;
    std::unique_ptr<ZestawPit2K> z;
    std::shared_ptr<GlownaTestowa> glowna;
    std::shared_ptr<EDeklaracja> zalacznik;
};

// In this notation attributes stand in square brackets, child elements in round ones, and a text
// value after the equals sign.
const QString kNaglowek = QStringLiteral("Naglowek(KodFormularza[kodPodatku=PIT,kodSystemowy=PIT-2K (9),"
                                         "wersjaSchemy=2-0E]=PIT-2K WariantFormularza=9)");

} // namespace

// Boxes 1 and 4 are both ticked and Oblicz is not run again, to show that P_9 is written once for
// each ticked box with the box number as its value. Amounts come out with two decimals (150000 as
// 150000.00), years as plain numbers, and position 16 does not appear among the details.
TEST_F(EDeklaracjaPit2KTest, AJointStatementKeepsTheOfficialOrder)
{
    zestaw(2);
    FormularzDane &fd = z->fd();
    fd.TSub(9, 1, QStringLiteral("1"));
    fd.TSub(9, 4, QStringLiteral("1"));
    fd.T(10, QStringLiteral("325000.00"));
    fd.T(11, QStringLiteral("210400.50"));
    fd.T(12, QStringLiteral("2003"));
    fd.T(13, QStringLiteral("2005"));
    fd.T(14, QStringLiteral("2004"));
    fd.T(15, QStringLiteral("150000"));
    fd.T(16, QStringLiteral("Jan Pełnomocnik"));

    const XmlNode e = dolacz();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->name(), QStringLiteral("z2k:Zalacznik_PIT-2K"));
    QStringList nazwy;
    for (const XmlNode &c : e->getChildList())
        nazwy << c->name();
    EXPECT_EQ(nazwy, (QStringList{"Naglowek", "Podmiot1", "Podmiot2", "PozycjeSzczegolowe", "Pouczenie"}));
    EXPECT_EQ(czesc(e, "Naglowek"), kNaglowek);
    EXPECT_EQ(
        czesc(e, "PozycjeSzczegolowe"),
        QStringLiteral("PozycjeSzczegolowe(P_9=1 P_9=4 P_10=325000.00 P_11=210400.50 P_12=2003 P_13=2005 "
                       "P_14=2004 P_15=150000.00)"));
    EXPECT_EQ(czesc(e, "Pouczenie"), QStringLiteral("Pouczenie=1"));
    // The persons: unprefixed, their details of the common types.
    const QString p1 = czesc(e, "Podmiot1");
    // Only the beginning is compared, because the address follows. The taxpayer is identified by
    // the NIP and the husband by the PESEL, as chosen in their positions.
    EXPECT_TRUE(p1.startsWith(QStringLiteral("Podmiot1[rola=Podatnik](OsobaFizyczna(etd:NIP=1234563218 "
                                             "etd:ImiePierwsze=Łucja etd:Nazwisko=Wiśniewska "
                                             "etd:DataUrodzenia=1980-02-01) AdresZamieszkania")))
        << p1.toStdString();
    // Compared in full, which also shows that the spouse gets no address. The date held as
    // 15051982 is written 1982-05-15.
    EXPECT_EQ(czesc(e, "Podmiot2"),
              QStringLiteral(
                  "Podmiot2[rola=Małżonek](OsobaFizyczna(etd:PESEL=82051512345 etd:ImiePierwsze=Żelisław "
                  "etd:Nazwisko=Wiśniewski etd:DataUrodzenia=1982-05-15))"))
        << czesc(e, "Podmiot2").toStdString();

    // The statement also stands as a document of its own, rooted in its
    // element.
    ASSERT_TRUE(zalacznik);
    ASSERT_TRUE(zalacznik->oXMLDocument);
    EXPECT_EQ(zalacznik->oXMLDocument->GetRootElement()->getChildList().size(), 1u);
    EXPECT_EQ(zalacznik->oXMLDocument->GetRootElement()->getChildList().front()->name(),
              QStringLiteral("z2k:Zalacznik_PIT-2K"));

    // Stored with the set and read back, it is the same statement.
    XmlSerializator serializator;
    // The cast gives null for any other type, so the assertion also checks that the stored class
    // came back.
    const auto odczyt = std::dynamic_pointer_cast<EDeklaracjaPit2K>(
        serializator.DeserializujMemo(serializator.Serializuj(zalacznik, {QStringLiteral("oFD")})));
    ASSERT_TRUE(odczyt);
    EXPECT_TRUE(std::dynamic_pointer_cast<EDeklaracjaNaglowekPit2K>(odczyt->Naglowek()));
    EXPECT_EQ(odczyt->TekstXML(), zalacznik->TekstXML());
}

// Sets with nSklada 1 and 3 both leave the second subject out. An empty kind, start year or end
// year drops its element, while the loan year is written as 0 and empty amounts as 0.00. The boxes
// are cleared after zestaw, because its calculation ticks box 1.
TEST_F(EDeklaracjaPit2KTest, EmptyKindAndYearsLeaveTheirElementsOutButTheLoanYear)
{
    for (int nSklada : {1, 3}) {
        zestaw(nSklada);
        FormularzDane &fd = z->fd();
        // Expert mode alone lets every box stay clear.
        for (int k = 1; k <= 4; ++k)
            fd.TSub(9, k, QStringLiteral("0"));
        const XmlNode e = dolacz();
        ASSERT_TRUE(e);
        EXPECT_EQ(czesc(e, "PozycjeSzczegolowe"),
                  QStringLiteral("PozycjeSzczegolowe(P_10=0.00 P_11=0.00 P_14=0 P_15=0.00)"))
            << nSklada;
        EXPECT_EQ(czesc(e, "Podmiot2"), QStringLiteral("-")) << nSklada;
        EXPECT_NE(czesc(e, "Podmiot1"), QStringLiteral("-")) << nSklada;
    }
}

// The schema version can change within an edition: edition 9 goes with 1-0E in 2022 and 2-0E in
// 2023, edition 8 with 3-0E in 2020 and 5-0E in 2021. Edition 8 carries the instruction as text,
// edition 9 as the value 1.
TEST_F(EDeklaracjaPit2KTest, TheOlderEditionsCodesAndInstruction)
{
    struct Przypadek {
        int rok;
        const char *kod, *wariant, *wersja;
        bool pouczenieTekstem;
    };
    const Przypadek przypadki[] = {
        {2023, "PIT-2K (9)", "9", "2-0E", false}, {2022, "PIT-2K (9)", "9", "1-0E", false},
        {2021, "PIT-2K (8)", "8", "5-0E", true},  {2020, "PIT-2K (8)", "8", "3-0E", true},
        {2018, "PIT-2K (8)", "8", "3-0E", true},
    };
    for (const Przypadek &p : przypadki) {
        // Must come before zestaw, so that the set is built under the year being tried and not
        // under the fixture's 2024.
        ZainstalowanyProfil rok(p.rok);
        zestaw(1);
        const XmlNode e = dolacz();
        ASSERT_TRUE(e) << p.rok;
        EXPECT_EQ(
            czesc(e, "Naglowek"),
            QStringLiteral("Naglowek(KodFormularza[kodPodatku=PIT,kodSystemowy=%1,wersjaSchemy=%2]=PIT-2K "
                           "WariantFormularza=%3)")
                .arg(QString::fromLatin1(p.kod), QString::fromLatin1(p.wersja),
                     QString::fromLatin1(p.wariant)))
            << p.rok;
        EXPECT_EQ(
            czesc(e, "Pouczenie"),
            p.pouczenieTekstem
                ? QStringLiteral("Pouczenie=Za podanie nieprawdy lub zatajenie prawdy i przez to narażenie "
                                 "podatku na uszczuplenie grozi odpowiedzialność przewidziana w Kodeksie "
                                 "karnym skarbowym.")
                : QStringLiteral("Pouczenie=1"))
            << p.rok;
    }
}

namespace {

// The PIT/D's own e-declaration is not in this program yet: a stand-in that
// writes its element, so that the PIT-37 goes on to the statement.
class PitDTestowa : public EDeklaracjaWspolne {
public:
    using EDeklaracjaWspolne::EDeklaracjaWspolne;
    // Calls the version of EDeklaracja by name, past anything the direct base may add.
    void Stworz() override { EDeklaracja::Stworz(); }
    void StworzXML() override {}
    void StworzXMLW(const XmlNode &rodzic) override
    {
        StworzXMLZalacznika(rodzic, QStringLiteral("Zalacznik_PIT-D"));
    }
};

} // namespace

TEST_F(EDeklaracjaPit2KTest, APit37CarryingThePitDWritesTheStatementUnderItsAttachments)
{
    // Changes two entries of the 2024 profile: PITD gets a store of one position, and
    // EDeklaracjaPitD is made from the class above. This has to be in place before
    // StworzFormularze creates the stores.
    ZainstalowanyProfil zPitD(2024, [](YearProfile &p) {
        p.zmienFormularz(QStringLiteral("PITD")).inicjalizuj = [](FormularzDane &fd) {
            fd.UstalLiczbePol(1);
            fd.DodajPole(1, 1, 1);
        };
        p.ustawEDeklaracje(QStringLiteral("EDeklaracjaPitD"), [](FormularzDane &fd) {
            return std::static_pointer_cast<EDeklaracja>(std::make_shared<PitDTestowa>(&fd));
        });
    });
    auto zestaw = std::make_shared<FormularzZestawienie>();
    podatniczkaTestowa(zestaw->aDaneOsobowe[1]);
    zestaw->nSklada = 1;
    zestaw->lPit37[1] = true;
    zestaw->lPitD = true;
    zestaw->lPit2K = true;
    zestaw->nPitDGdzie = 3;
    oAktywneZestawienie() = zestaw;
    zestaw->StworzFormularze();
    const auto pit37 = zestaw->ZnajdzFormularz(1, QStringLiteral("PIT37"));
    // Looked up without a person, since the statement belongs to the whole set; the PIT-37 is that
    // of person 1.
    const auto pit2k = zestaw->ZnajdzFormularz(std::nullopt, QStringLiteral("PIT2K"));
    ASSERT_TRUE(pit37 && pit2k);
    pit37->T(5, QStringLiteral("2024"));
    pit37->T(6, QStringLiteral("Urząd Skarbowy w Bolesławcu"));
    pit37->TSub(7, 1, QStringLiteral("1"));
    pit37->TSub(9, 1, QStringLiteral("1"));
    // Run before the values are entered. It ticks box 1 by default, which is where P_9=1 below
    // comes from; positions 12 and 13 stay empty and get no element.
    pit2k->Oblicz();
    pit2k->T(10, QStringLiteral("1000.00"));
    pit2k->T(14, QStringLiteral("2003"));

    const auto e = std::dynamic_pointer_cast<EDeklaracjaPit37>(pit37->StworzEDeklaracje());
    ASSERT_TRUE(e);
    const XmlNode zalaczniki = dziecko(e->oXMLDeklaracja, QStringLiteral("Zalaczniki"));
    ASSERT_TRUE(zalaczniki);
    QStringList nazwy;
    for (const XmlNode &c : zalaczniki->getChildList())
        nazwy << c->name();
    // The list comparison fixes the order too: the PIT/D stands before the statement.
    EXPECT_EQ(nazwy, (QStringList{"zd:Zalacznik_PIT-D", "z2k:Zalacznik_PIT-2K"}));
    const XmlNode pit2kXml = dziecko(zalaczniki, QStringLiteral("z2k:Zalacznik_PIT-2K"));
    EXPECT_EQ(czesc(pit2kXml, "PozycjeSzczegolowe"),
              QStringLiteral("PozycjeSzczegolowe(P_9=1 P_10=1000.00 P_11=0.00 P_14=2003 P_15=0.00)"));
    EXPECT_EQ(czesc(pit2kXml, "Naglowek"), kNaglowek);
    // The statement's namespace is declared on the return.
    EXPECT_TRUE(e->TekstXML().contains(QStringLiteral("xmlns:z2k=")));
}

// nPitDKogo is changed after the calculation, so the persons are exchanged while the declaration
// is made, not in the positions. The roles stay with the places: the husband, now in Podmiot1, is
// written as Podatnik.
TEST_F(EDeklaracjaPit2KTest, TheFirstSubjectIsThePersonOfThePitD)
{
    zestaw(2);
    z->z->nPitDKogo = 2;
    const XmlNode e = dolacz();
    ASSERT_TRUE(e);
    EXPECT_TRUE(
        czesc(e, "Podmiot1")
            .startsWith(QStringLiteral(
                "Podmiot1[rola=Podatnik](OsobaFizyczna(etd:PESEL=82051512345 etd:ImiePierwsze=Żelisław")))
        << czesc(e, "Podmiot1").toStdString();
    EXPECT_TRUE(czesc(e, "Podmiot2")
                    .startsWith(QStringLiteral(
                        "Podmiot2[rola=Małżonek](OsobaFizyczna(etd:NIP=1234563218 etd:ImiePierwsze=Łucja")))
        << czesc(e, "Podmiot2").toStdString();
}
