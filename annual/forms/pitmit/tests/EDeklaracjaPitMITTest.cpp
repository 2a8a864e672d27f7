// The PIT/MIT e-declaration as the main returns attach it: its header, the
// filer, the fixed-asset rows of every copy of the person for that return
// and the monthly tax base of the first copy.
#include "annual/forms/pitmit/EDeklaracjaPitMIT.h"
#include "annual/forms/pitmit/EDeklaracjaNaglowekPitMIT.h"
#include "annual/forms/pitmit/PitMIT.h"
#include "annual/forms/pitmit/tests/ZestawPitMIT.h"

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

// Two people with the same surname and birth date but their own NIP and first name, in a set for
// tax year 2024. After dolacz the attachment stays in zalacznik, so a test can check its warnings
// as well as the element it wrote.
class EDeklaracjaPitMITTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        podatniczkaTestowa(zestaw.z->aDaneOsobowe[1]);
        podatniczkaTestowa(zestaw.z->aDaneOsobowe[2]);
        // Elements 1 and 4 are the NIP and the first name. They differ between the two people, so
        // a filer taken from the wrong person shows in the expected text.
        zestaw.z->aDaneOsobowe[2][1] = QStringLiteral("9876543210");
        zestaw.z->aDaneOsobowe[2][4] = QStringLiteral("Marek");
        zestaw.z->cRok = QStringLiteral("2024");
    }
    // The active set outlives the fixture's own members, so it is cleared here and the next test
    // does not start with this one's.
    void TearDown() override { oAktywneZestawienie().reset(); }

    // The attachment element the main return writes under "Zalaczniki".
    XmlNode dolacz(FormularzDane &fd, const char *przedrostek, const char *nazwa, Value parametr)
    {
        return dolaczDoGlownej(glowna, zalacznik, fd, QString::fromLatin1(przedrostek),
                               QString::fromLatin1(nazwa), std::move(parametr));
    }

    static QStringList teksty(const std::vector<ShownDialog> &pokazane) { return pierwszeWiersze(pokazane); }

    // Fills positions 11, 12 and on in the order given, so twelve values end at 22. A shorter list
    // leaves the later months as they were; a longer one would run past the last position.
    static void miesiace(FormularzDane &fd, std::initializer_list<const char *> wartosci)
    {
        int p = 11;
        for (const char *w : wartosci)
            fd.T(p++, QString::fromLatin1(w));
    }

    // Has to stay above zestaw: members are built in the order of declaration, and a copy's
    // positions are laid out from the profile's tax year.
    ProfilPitMIT profil{2024};
    ZestawPitMIT zestaw{3};
    ScriptedDialogs dialogi;
    std::shared_ptr<GlownaTestowa> glowna;
    std::shared_ptr<EDeklaracja> zalacznik;
};

// The 2024 row of WydaniaEDeklaracji, in step with the year of the fixture's profile; a change to
// either changes this text.
const QString kNaglowek = QStringLiteral(
    "Naglowek(KodFormularza[kodSystemowy=PITMIT (2),wersjaSchemy=5-0E]=PIT/MIT WariantFormularza=2)");

} // namespace

// Person 2 has copies for both returns and person 1 has one too, so a selection that ignored the
// person or the return would bring in a row marked "nie tutaj" or "też nie".
TEST_F(EDeklaracjaPitMITTest, TheSpousesCopiesGiveTheirRowsInOrderAndTheMonthsOfCopyOne)
{
    zestaw.glowny(2, "PIT36L");
    FormularzDane &k1 = zestaw.kopia(2, "PIT36L");
    FormularzDane &k2 = zestaw.kopia(2, "PIT36L");
    // The taxpayer's copy and a copy of the other return are not part of it.
    zestaw.kopia(1, "PIT36").TSub(9, 1, QStringLiteral("nie tutaj"));
    zestaw.glowny(2, "PIT36");
    zestaw.kopia(2, "PIT36").TSub(9, 1, QStringLiteral("też nie"));
    k1.TSub(9, 1, QStringLiteral("Ciągnik rolniczy"));
    k1.TSub(10, 1, QStringLiteral("1"));
    k1.TSub(9, 2, QStringLiteral("Przyczepy"));
    k1.TSub(10, 2, QStringLiteral("3"));
    // The zero, the negative and the empty month fall to P_12, P_13 and P_14, and none of the
    // three is written: the expected text goes from P_11 straight to P_15.
    miesiace(k1, {"1000", "0", "-50", "", "2500", "6", "7", "8", "9", "10", "11", "120000"});
    // Rows 1 to 3 of this copy are blank and skipped, so Kombajn follows directly after Przyczepy.
    // It has no number, hence no P_B10.
    k2.TSub(9, 4, QStringLiteral("Kombajn"));
    // A five in every month, so months taken from this copy instead of the first could not be
    // mistaken for the right ones.
    miesiace(k2, {"5", "5", "5", "5", "5", "5", "5", "5", "5", "5", "5", "5"});
    k1.Oblicz();
    k2.Oblicz();

    const XmlNode e = dolacz(k1, "zmt36l", "Zalacznik_PIT_MIT", Value(1));
    EXPECT_EQ(uklad(e), QStringLiteral("zmt36l:Zalacznik_PIT_MIT(") + kNaglowek +
                            QStringLiteral(" Podmiot1(etd:NIP=9876543210 etd:ImiePierwsze=Marek "
                                           "etd:Nazwisko=Wiśniewska etd:DataUrodzenia=1980-02-01) "
                                           "PozycjeSzczegolowe("
                                           "P_B[typ=G](P_B9=Ciągnik rolniczy P_B10=1.00) "
                                           "P_B[typ=G](P_B9=Przyczepy P_B10=3.00) "
                                           "P_B[typ=G](P_B9=Kombajn) "
                                           "P_11=1000 P_15=2500 P_16=6 P_17=7 P_18=8 P_19=9 P_20=10 P_21=11 "
                                           "P_22=120000))"));
    EXPECT_TRUE(dialogi.shown().empty());
    ASSERT_TRUE(zalacznik);
    EXPECT_TRUE(zalacznik->ListaUwag().isEmpty());

    // The second copy writes the same rows, and still the months of copy 1.
    const XmlNode e2 = dolacz(k2, "zmt36l", "Zalacznik_PIT_MIT", Value(1));
    ASSERT_TRUE(e2);
    // The last child is PozycjeSzczegolowe, after the header and the filer, so only the rows and
    // months are compared.
    EXPECT_EQ(uklad(e2->getChildList().back()), uklad(e->getChildList().back()));
}

TEST_F(EDeklaracjaPitMITTest, ARowWithACountButNoNameIsWrittenAndReported)
{
    FormularzDane &k1 = zestaw.kopia(1, "PIT36");
    // Row 3 has a number alone, which is enough to write it: P_B9 goes out empty and P_B10 as
    // 2.00.
    k1.TSub(10, 3, QStringLiteral("2"));
    k1.TSub(9, 5, QStringLiteral("   "));
    // The spaces of row 5 count as no name, but "-4" is still text in the number field, so the row
    // is kept. The amount itself is negative and P_B10 is left out.
    k1.TSub(10, 5, QStringLiteral("-4"));
    k1.Oblicz();
    const XmlNode e = dolacz(k1, "zmt36", "Zalacznik_PIT_MIT", Value(1));
    ASSERT_TRUE(e);
    // A negative count counts as nothing; the row stays for its text.
    EXPECT_EQ(uklad(e->getChildList().back()),
              QStringLiteral("PozycjeSzczegolowe(P_B[typ=G](P_B9= P_B10=2.00) P_B[typ=G](P_B9=))"));
    // One message for each of the two rows, in row order; the same text is not merged, neither
    // here nor in the list of remarks.
    EXPECT_EQ(teksty(dialogi.shown()),
              (QStringList{"Pole P_B9 jest puste. Deklaracja może być nieprawidłowa.",
                           "Pole P_B9 jest puste. Deklaracja może być nieprawidłowa."}));
    ASSERT_TRUE(zalacznik);
    EXPECT_EQ(zalacznik->ListaUwag(),
              (QStringList{"Brak wartości w polu P_B9", "Brak wartości w polu P_B9"}));
}

TEST_F(EDeklaracjaPitMITTest, AMonthWithGroszeIsRoundedToTheZlotyWithAWarning)
{
    FormularzDane &k1 = zestaw.kopia(1, "PIT36");
    // Exactly half a zloty goes up, 1234.50 to 1235, while 99.49 goes down to 99, so the pair pins
    // the rounding on both sides of the half.
    k1.T(13, QStringLiteral("1234.50"));
    k1.T(14, QStringLiteral("99.49"));
    k1.Oblicz();
    const XmlNode e = dolacz(k1, "zmt36", "Zalacznik_PIT_MIT", Value(1));
    ASSERT_TRUE(e);
    EXPECT_EQ(uklad(e->getChildList().back()), QStringLiteral("PozycjeSzczegolowe(P_13=1235 P_14=99)"));
    const QStringList pokazane = teksty(dialogi.shown());
    // An ASSERT, because the lines below index both messages and would read past the end of a
    // shorter list.
    ASSERT_EQ(pokazane.size(), 2);
    EXPECT_TRUE(pokazane[0].startsWith(QStringLiteral("Wartość pola P_13=1234.5")))
        << pokazane[0].toStdString();
    EXPECT_TRUE(pokazane[1].startsWith(QStringLiteral("Wartość pola P_14=99.49")))
        << pokazane[1].toStdString();
    EXPECT_TRUE(pokazane[0].endsWith(
        QStringLiteral(" jest zaokrąglone do liczby całkowitej. Deklaracja może zawierać błędy.")));
}

TEST_F(EDeklaracjaPitMITTest, WithoutTheCreationParameterOneTheSubjectIsLeftOut)
{
    FormularzDane &k1 = zestaw.kopia(1, "PIT36");
    k1.TSub(9, 1, QStringLiteral("Dźwig"));
    k1.Oblicz();
    // No parameter, another number, and the text "1", which is not taken for the number 1. Each
    // leaves out Podmiot1 alone; the header and the row stay.
    for (const Value &parametr : {Value(), Value(2), Value(QStringLiteral("1"))}) {
        // An empty element name keeps the attachment's own.
        const XmlNode e = dolacz(k1, "zmt36", "", parametr);
        EXPECT_EQ(uklad(e), QStringLiteral("zmt36:Zalacznik_PIT_MIT(") + kNaglowek +
                                QStringLiteral(" PozycjeSzczegolowe(P_B[typ=G](P_B9=Dźwig)))"));
    }
}

TEST_F(EDeklaracjaPitMITTest, StoredWithTheSetAndReadBackItIsTheSameAttachment)
{
    FormularzDane &k1 = zestaw.kopia(1, "PIT36");
    // The Polish letters show whether the text survives being stored and read back.
    k1.TSub(9, 1, QStringLiteral("Łódź motorowa"));
    k1.TSub(10, 1, QStringLiteral("1"));
    k1.T(11, QStringLiteral("700"));
    k1.Oblicz();
    dolacz(k1, "zmt36", "Zalacznik_PIT_MIT", Value(1));
    ASSERT_TRUE(zalacznik);
    ASSERT_TRUE(zalacznik->oXMLDocument);
    EXPECT_EQ(zalacznik->oXMLDocument->GetRootElement()->getChildList().size(), 1u);
    XmlSerializator serializator;
    // The cast gives null when the reader returns an object of another class, and the ASSERT then
    // stops the test before odczyt is used.
    const auto odczyt = std::dynamic_pointer_cast<EDeklaracjaPitMIT>(
        serializator.DeserializujMemo(serializator.Serializuj(zalacznik, {QStringLiteral("oFD")})));
    ASSERT_TRUE(odczyt);
    EXPECT_TRUE(std::dynamic_pointer_cast<EDeklaracjaNaglowekPitMIT>(odczyt->Naglowek()));
    // Checked first, since two empty texts would pass the comparison below.
    EXPECT_FALSE(zalacznik->TekstXML().isEmpty());
    EXPECT_EQ(odczyt->TekstXML(), zalacznik->TekstXML());
    EXPECT_EQ(odczyt->cPrzedrostek, QStringLiteral("zmt36"));
}

TEST_F(EDeklaracjaPitMITTest, HeaderCodesFollowTheTaxYearsEdition)
{
    using Wydanie = WydanieNaglowka;
    // The codes are written out again rather than read from WydaniaEDeklaracji, so a slip in that
    // table fails here. The years 2019 and 2018 share "1-0E" and are told apart by form code and
    // variant.
    for (const Wydanie w :
         {Wydanie{2024, "PITMIT (2)", "2", "5-0E"}, Wydanie{2023, "PITMIT (2)", "2", "5-0E"},
          Wydanie{2022, "PITMIT (2)", "2", "4-0E"}, Wydanie{2021, "PITMIT (2)", "2", "3-0E"},
          Wydanie{2020, "PITMIT (2)", "2", "2-0E"}, Wydanie{2019, "PITMIT (2)", "2", "1-0E"},
          Wydanie{2018, "PITMIT (1)", "1", "1-0E"}}) {
        SCOPED_TRACE(w.rok);
        // Has to come before the header and the set of this pass, as both depend on the tax year
        // in force when they are made.
        ProfilPitMIT rok(w.rok);
        EDeklaracjaNaglowekPitMIT n;
        n.Stworz();
        sprawdzNaglowekBezCelu(n, QStringLiteral("PIT/MIT"), w);
        // The 2018 program's own writer is not this one.
        ScriptedDialogs cicho;
        // A new set for each year, because the fixture's was made under 2024: a 2018 copy has 74
        // positions, the later ones 22.
        ZestawPitMIT z;
        const auto ed = z.kopia(1, "PIT36").StworzEDeklaracje();
        // For 2018 the cast has to fail, even though the header table above has a row for that
        // year.
        EXPECT_EQ(bool(std::dynamic_pointer_cast<EDeklaracjaPitMIT>(ed)), w.rok >= 2019);
    }
}
