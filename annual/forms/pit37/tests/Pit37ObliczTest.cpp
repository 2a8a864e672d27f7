/*
 * Builds a small set of tax forms in memory, writes positions into its PIT-37, runs the
 * recomputation and reads back the positions, the set and the notices. The set is the hub:
 * identification flows between its personal data and the form in both directions, and its flags
 * steer the settlement method, the attached ORD-ZU and the owner of the PIT/D. The argument of
 * Oblicz names the position just edited and decides which rules run; without an argument the whole
 * form is recomputed. A set must be built and made the open one before a form is taken from it.
 * Notices pile up over a test, so their expected counts are running totals.
 */
#include "annual/forms/ordzu/UslugiOrdZU.h"
#include "annual/forms/pit37/Pit37.h"
#include "annual/forms/pitd/UslugiPitD.h"

#include "annual/document/Serializator.h"
#include "annual/engine/CPole.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzUruchom.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/tests/PorzadkiFormularza.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "annual/shell/tree/MenuFormularzy.h"
#include "suite/core/widgets/tree/ElementDrzewa.h"
#include "suite/functions/ScriptedDialogs.h"

#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// The parse result is dereferenced unchecked, so the literal has to be a valid number. Text keeps
// amounts such as 120000.01 exact, which a double would not.
Decimal d(const char *s)
{
    return *Decimal::parse(std::string_view(s));
}

// Positions of the identification and the element of the personal data
// they mirror, taxpayer column first.
struct Lustro {
    int podatnik;
    int malzonek;
    int element;
};
// In each row the spouse's position is the taxpayer's plus 12, while the element follows no such
// step: positions 11 and 23 both show element 4, positions 13 and 25 show element 24.
const Lustro kLustra[] = {{10, 22, 3},  {11, 23, 4},  {12, 24, 8},  {13, 25, 24}, {14, 26, 15}, {15, 27, 16},
                          {16, 28, 17}, {17, 29, 18}, {18, 30, 19}, {19, 31, 20}, {20, 32, 21}, {21, 33, 22}};

// Gives a person texts that name their owner and element, such as "P-3" or "M-15", so a value
// landing in the wrong column or row fails the comparison. A letter other than "P" gets the second
// set of dates and identifiers.
void wypelnijOsobe(DaneOsoby &p, const QString &kto)
{
    // The loop goes first because element 8 is among the mirrored ones, and its placeholder has to
    // give way to a real date on the next line.
    for (const Lustro &l : kLustra)
        p[l.element] = kto + QStringLiteral("-") + QString::number(l.element);
    // The dates agree with the PESELs below: 440514... is 14051944 and 790302... is 02031979.
    // Otherwise the PESEL check would add notices that the tests do not count.
    p[8] = kto == QLatin1String("P") ? QStringLiteral("14051944") : QStringLiteral("02031979");
    p[1] = kto == QLatin1String("P") ? QStringLiteral("1234563218") : QStringLiteral("5260250274");
    p[13] = kto == QLatin1String("P") ? QStringLiteral("44051401359") : QStringLiteral("79030212343");
    // With "0" the person is identified by NIP; tests that need the PESEL switch this element to
    // "1".
    p[14] = QStringLiteral("0");
    p[2] = kto + QStringLiteral("-urząd");
    p[26] = kto + QStringLiteral("-podpisujący");
}

// A set with the PIT-37 of the taxpayer, and of the spouse when the spouses
// settle separately, made the open set.
class Pit37ObliczTest : public ::testing::Test {
protected:
    // Sets up one person (1), a joint return (2) or spouses settling separately (3). Calling it
    // again replaces the set, so form pointers taken before belong to the old one.
    void zestaw(int sklada)
    {
        z = std::make_shared<FormularzZestawienie>();
        z->nSklada = sklada;
        z->cRok = QStringLiteral("2024");
        wypelnijOsobe(z->aDaneOsobowe[1], QStringLiteral("P"));
        wypelnijOsobe(z->aDaneOsobowe[2], QStringLiteral("M"));
        // The flags come before StworzFormularze, which makes the forms from them; a joint return
        // is the taxpayer's, so the spouse has a form only for 3.
        z->lPit37[1] = true;
        z->lPit37[2] = sklada == 3;
        z->StworzFormularze();
        // The rules called without a set in their arguments, such as ODLICZENIAPITD, can only
        // reach it through this global, so it has to be the same object as z.
        oAktywneZestawienie() = z;
    }
    // Gives null when that person has no PIT-37. The person counts from 1: the taxpayer is 1, the
    // spouse 2.
    std::shared_ptr<FormularzDane> pit37(int osoba = 1) const
    {
        return z->ZnajdzFormularz(osoba, QStringLiteral("PIT37"));
    }
    // The globals outlive the fixture; left set, they would hand this test's set and form to the
    // next one.
    void TearDown() override
    {
        oAktywneZestawienie().reset();
        oAktywnyFormularzDane().reset();
    }
    QStringList powiadomienia() const { return dialogi.texts(DialogKind::Notice); }

    ScriptedDialogs dialogi;
    std::shared_ptr<FormularzZestawienie> z;
};

} // namespace

// Every case goes round three times: from the set into the form, from an edit back into the set,
// and once more from the set for the tax office.
TEST_F(Pit37ObliczTest, IdentificationComesFromTheFilerAndThePartnerOfAJointReturn)
{
    struct Przypadek {
        int sklada;
        int formularz; // whose PIT-37
        int kolumna1;  // whose data positions 1 and 10 to 21 show
        int kolumna2;  // whose data 2 and 22 to 33 show, 0 none
        int urzad;     // whose tax office position 6 shows
    };
    for (const Przypadek &p : {Przypadek{1, 1, 1, 0, 1}, Przypadek{2, 1, 1, 2, 1}, Przypadek{3, 1, 1, 0, 1},
                               Przypadek{3, 2, 2, 0, 2}}) {
        SCOPED_TRACE(testing::Message() << "nSklada " << p.sklada << ", form of " << p.formularz);
        zestaw(p.sklada);
        const auto fd = pit37(p.formularz);
        ASSERT_TRUE(fd);
        // A marker in the spouse's surname. A joint return overwrites it with the partner's data,
        // the other cases must leave it alone.
        fd->T(22, QStringLiteral("wpisane"));
        fd->Oblicz();
        const DaneOsoby &o1 = z->aDaneOsobowe[p.kolumna1];
        EXPECT_EQ(fd->Pole(1, 1), o1[14]);
        EXPECT_EQ(fd->Pole(1, 2), o1[1]);
        EXPECT_EQ(fd->Pole(1, 3), o1[13]);
        for (const Lustro &l : kLustra)
            EXPECT_EQ(fd->Pole(l.podatnik), o1[l.element]) << "position " << l.podatnik;
        EXPECT_EQ(fd->Pole(168), o1[26]);
        EXPECT_EQ(fd->Pole(6), z->aDaneOsobowe[p.urzad][2]);
        EXPECT_EQ(fd->Pole(5), QStringLiteral("2024"));
        if (p.kolumna2 != 0) {
            EXPECT_EQ(fd->Pole(2, 2), z->aDaneOsobowe[p.kolumna2][1]);
            for (const Lustro &l : kLustra)
                EXPECT_EQ(fd->Pole(l.malzonek), z->aDaneOsobowe[p.kolumna2][l.element]);
        } else {
            EXPECT_EQ(fd->Pole(22), QStringLiteral("wpisane"));
            EXPECT_EQ(fd->Pole(2, 2), QString());
        }

        // An edit of the identification goes into the set, the office to
        // the office person; the other person's data stay as they were.
        const DaneOsoby drugiPrzed = z->aDaneOsobowe[3 - p.kolumna1];
        fd->T(11, QStringLiteral("Zofia"));
        fd->T(6, QStringLiteral("Urząd Skarbowy w Jaworze"));
        fd->T(5, QStringLiteral("2025"));
        // Naming position 11 as changed carries the whole identification into the set, which is
        // why the office in 6 and the year in 5 arrive there too.
        fd->Oblicz(11);
        EXPECT_EQ(z->aDaneOsobowe[p.kolumna1][4], QStringLiteral("Zofia"));
        EXPECT_EQ(z->aDaneOsobowe[p.urzad][2], QStringLiteral("Urząd Skarbowy w Jaworze"));
        EXPECT_EQ(z->cRok, QStringLiteral("2025"));
        if (p.kolumna2 != 0) {
            fd->T(23, QStringLiteral("Adam"));
            fd->Oblicz(23);
            EXPECT_EQ(z->aDaneOsobowe[p.kolumna2][4], QStringLiteral("Adam"));
        } else {
            // 3 - kolumna1 is the other person: 2 for the taxpayer's form, 1 for the spouse's. The
            // whole record is compared, so a stray write to a single element is caught.
            EXPECT_EQ(z->aDaneOsobowe[3 - p.kolumna1], drugiPrzed);
        }

        // The office is written by its wizard into both: a change of it
        // alone takes the form from the set.
        fd->T(6, QStringLiteral("Urząd Skarbowy w Legnicy"));
        // Position 6 works the opposite way to position 11: the typed office is dropped and the
        // one stored by the previous step returns.
        fd->Oblicz(6);
        EXPECT_EQ(fd->Pole(6), QStringLiteral("Urząd Skarbowy w Jaworze"));
    }
}

TEST_F(Pit37ObliczTest, TypedPeselGivesTheBirthDateAndIsChecked)
{
    zestaw(2);
    const auto fd = pit37();
    fd->Oblicz();
    // "1" in sub-field 1 selects the PESEL as identifier. Position 12 is emptied below, so the
    // date expected there can come only from the PESEL: 440514 read as year, month, day gives
    // 14051944.
    fd->TSub(1, 1, QStringLiteral("1"));
    fd->TSub(1, 3, QStringLiteral("44051401359"));
    fd->T(12, QString());
    fd->Oblicz(1, 3);
    EXPECT_EQ(fd->Pole(12), QStringLiteral("14051944"));
    // The derived date has to reach the personal data in the same pass, not just the page.
    EXPECT_EQ(z->aDaneOsobowe[1][8], QStringLiteral("14051944"));
    EXPECT_EQ(z->aDaneOsobowe[1][14], QStringLiteral("1"));
    EXPECT_TRUE(powiadomienia().isEmpty()) << powiadomienia().join(QLatin1Char('|')).toStdString();

    // A PESEL that disagrees with the date typed in 12 is reported, and stays.
    fd->T(12, QStringLiteral("15051944"));
    fd->Oblicz(12);
    // The list has been empty until now, so one entry means the mismatch was reported once.
    ASSERT_EQ(powiadomienia().size(), 1);
    EXPECT_TRUE(powiadomienia().first().contains(QStringLiteral("PESEL")));
    EXPECT_EQ(fd->Pole(12), QStringLiteral("15051944"));

    // The spouse of a joint return: the date goes into 24.
    fd->TSub(2, 1, QStringLiteral("1"));
    fd->TSub(2, 3, QStringLiteral("79030212343"));
    // The spouse's PESEL is turned into a date here because the set is a joint one; the next test
    // makes the same edit without a partner.
    fd->Oblicz(2, 3);
    EXPECT_EQ(fd->Pole(24), QStringLiteral("02031979"));
    EXPECT_EQ(z->aDaneOsobowe[2][8], QStringLiteral("02031979"));

    // A wrong NIP of the taxpayer gives a notice and stays as typed.
    fd->TSub(1, 1, QStringLiteral("0"));
    // The weighted sum of the first nine digits is 230, which leaves 10 modulo 11. No single check
    // digit can equal 10, so this NIP is wrong whatever its last digit.
    fd->TSub(1, 2, QStringLiteral("1234567890"));
    fd->Oblicz(1, 2);
    // One notice was there from the birth date, so the NIP adds exactly one.
    EXPECT_EQ(powiadomienia().size(), 2);
    EXPECT_TRUE(powiadomienia().last().contains(QStringLiteral("NIP")));
    EXPECT_EQ(z->aDaneOsobowe[1][1], QStringLiteral("1234567890"));
}

TEST_F(Pit37ObliczTest, SpouseColumnWithoutAPartnerIsNeitherDatedNorChecked)
{
    zestaw(1);
    const auto fd = pit37();
    fd->Oblicz();
    fd->TSub(2, 1, QStringLiteral("1"));
    fd->TSub(2, 3, QStringLiteral("79030212340")); // wrong check digit
    // A date that disagrees with the PESEL as well, so both the check digit and the comparison
    // would speak up if this column were examined.
    fd->T(24, QStringLiteral("01011990"));
    fd->Oblicz(2, 3);
    EXPECT_EQ(fd->Pole(24), QStringLiteral("01011990"));
    EXPECT_TRUE(powiadomienia().isEmpty());
    // The set keeps the PESEL ending in 3. What is typed into a column without a partner is not
    // carried into the spouse's data.
    EXPECT_EQ(z->aDaneOsobowe[2][13], QStringLiteral("79030212343"));
}

TEST_F(Pit37ObliczTest, SettlementMethodFollowsTheSet)
{
    struct Przypadek {
        int sklada;
        int opcja;
        bool samotnie;
        const char *oczekiwane; // options 1 to 4
    };
    // A joint set picks option 2 or 3 by nOpcjaWspolnegoRozliczania, and bringing up children
    // alone wins over both with option 4. Spouses settling separately get option 1, like a single
    // person.
    for (const Przypadek &p :
         {Przypadek{1, 1, false, "1000"}, Przypadek{2, 1, false, "0100"}, Przypadek{2, 2, false, "0010"},
          Przypadek{1, 1, true, "0001"}, Przypadek{2, 1, true, "0001"}, Przypadek{3, 1, false, "1000"}}) {
        SCOPED_TRACE(testing::Message() << p.sklada << "/" << p.opcja << "/" << p.samotnie);
        zestaw(p.sklada);
        // Set after the forms are made: the recomputation reads both settings afresh, so they need
        // not be known at creation.
        z->nOpcjaWspolnegoRozliczania = p.opcja;
        z->lWychowujeSamotnieDzieci = p.samotnie;
        const auto fd = pit37();
        fd->TSub(9, 5, QStringLiteral("1")); // non-resident options are the user's
        // The user's tick on option 2 does not decide. In the first case the set says 1, and the
        // result is "1000" although 2 was the box edited.
        fd->TSub(9, 2, QStringLiteral("1"));
        fd->T(10, QStringLiteral("Zmienione")); // a change of 9 hands the form to the set
        fd->Oblicz(9, 2);
        EXPECT_EQ(z->aDaneOsobowe[1][3], QStringLiteral("Zmienione"));
        QString opcje;
        // The sub-fields are joined into one text of four digits. An option left empty instead of
        // "0" would shorten it and fail the comparison.
        for (int s = 1; s <= 4; ++s)
            opcje += fd->Pole(9, s);
        EXPECT_EQ(opcje, QString::fromLatin1(p.oczekiwane));
        EXPECT_EQ(fd->Pole(9, 5), QStringLiteral("1"));
        // Still empty, not "0": the rule writes options 1 to 4 and keeps its hands off the
        // non-resident pair.
        EXPECT_EQ(fd->Pole(9, 6), QString());
    }
}

TEST_F(Pit37ObliczTest, CorrectionAttachesTheJustificationAndTheReturnDetachesIt)
{
    zestaw(1);
    const auto fd = pit37();
    fd->Oblicz();
    EXPECT_EQ(fd->Pole(7, 1), QStringLiteral("1")); // an empty group picks the return
    EXPECT_TRUE(fd->WSub(8, 1).isZero());
    EXPECT_TRUE(fd->WSub(8, 2).isZero());

    // Box 1 is still ticked at this point. The sub-field passed to Oblicz tells the rule which of
    // the two ticks is the new one and should win.
    fd->TSub(7, 2, QStringLiteral("1"));
    fd->Oblicz(7, 2);
    EXPECT_EQ(fd->Pole(7, 1), QStringLiteral("0"));
    EXPECT_EQ(fd->Pole(7, 2), QStringLiteral("1"));
    EXPECT_TRUE(z->lPit37OrdZU[1]);
    // The last argument names the form the ORD-ZU is attached to, so a justification belonging to
    // another return would not satisfy this.
    ASSERT_TRUE(z->ZnajdzFormularz(1, QStringLiteral("ORDZU"), std::nullopt, QStringLiteral("PIT37")));
    // A correction needs a kind, and the first one is chosen when none has been ticked.
    EXPECT_EQ(fd->Pole(8, 1), QStringLiteral("1"));

    // The kind of correction is one choice too.
    fd->TSub(8, 2, QStringLiteral("1"));
    fd->Oblicz(8, 2);
    EXPECT_EQ(fd->Pole(8, 1), QStringLiteral("0"));
    EXPECT_EQ(fd->Pole(8, 2), QStringLiteral("1"));
    // Clicking the ticked box again keeps it.
    fd->TSub(7, 2, QStringLiteral("0"));
    // Unticking the chosen box would leave the group empty, so the tick is put back; the line
    // after next shows that no second ORD-ZU is attached on the way.
    fd->Oblicz(7, 2);
    EXPECT_EQ(fd->Pole(7, 2), QStringLiteral("1"));
    EXPECT_EQ(z->WybierzWszystkie(1, QStringLiteral("ORDZU")).size(), 1u);

    fd->TSub(7, 1, QStringLiteral("1"));
    fd->Oblicz(7, 1);
    EXPECT_EQ(fd->Pole(7, 2), QStringLiteral("0"));
    // Going back to a plain return undoes three things together: the flag, the attached form and
    // the kind of correction.
    EXPECT_FALSE(z->lPit37OrdZU[1]);
    EXPECT_FALSE(z->ZnajdzFormularz(1, QStringLiteral("ORDZU"), std::nullopt, QStringLiteral("PIT37")));
    EXPECT_TRUE(fd->WSub(8, 1).isZero());
    EXPECT_TRUE(fd->WSub(8, 2).isZero());
}

TEST_F(Pit37ObliczTest, OrdZuServicesOnTheirOwn)
{
    zestaw(1);
    const auto fd = pit37();
    ASSERT_EQ(fd->PoleLiczbaSub(7), 11);
    // aPole counts from 0 while positions and sub-fields count from 1, so position 7 is aPole[6]
    // and sub-field 3 is its index 2. Sub-fields 1 and 2 are the purpose boxes; the rest share the
    // attributes checked here.
    for (int s = 3; s <= 11; ++s) {
        const FormularzDanePole &p = fd->aPole[6][static_cast<size_t>(s - 1)];
        EXPECT_EQ(p.nSumator, -1);
        EXPECT_EQ(p.nStrona, 1);
        EXPECT_EQ(p.nPole, 1);
        EXPECT_EQ(p.nIlMPPrzecinku, 2);
    }

    // Without the flag the purpose position holding "2" means a correction.
    fd->T(7, QStringLiteral("2"));
    // The return value of the search below is the proof: position 7 holds "2" and no ORD-ZU
    // existed before this call.
    OBSLUZSKLADANIEORDZU(*fd, 7);
    const auto ordzu = z->ZnajdzFormularz(1, QStringLiteral("ORDZU"), std::nullopt, QStringLiteral("PIT37"));
    ASSERT_TRUE(ordzu);
    OBSLUZSKLADANIEORDZU(*fd, 7, true); // already attached: nothing more
    EXPECT_EQ(z->WybierzWszystkie(1, QStringLiteral("ORDZU")).size(), 1u);

    // A missing form counts as one without a justification, so callers may pass the result of a
    // failed search.
    EXPECT_FALSE(CZYCOSJESTORDZU(nullptr));
    // Position 13 has to exist before sub-fields can be added to it.
    ordzu->UstalLiczbePol(13);
    DODAJPOLAUZASADNIENIADLAORDZU(*ordzu, 13);
    EXPECT_EQ(ordzu->PoleLiczbaSub(13), 9);
    EXPECT_FALSE(CZYCOSJESTORDZU(ordzu.get()));
    // Spaces are no justification; the check needs visible text in at least one sub-field, and the
    // last one is used to show that the search reaches the end.
    ordzu->TSub(13, 9, QStringLiteral("   "));
    EXPECT_FALSE(CZYCOSJESTORDZU(ordzu.get()));
    ordzu->TSub(13, 9, QStringLiteral("Błąd w kwocie przychodu"));
    EXPECT_TRUE(CZYCOSJESTORDZU(ordzu.get()));

    fd->T(7, QStringLiteral("1"));
    // The same call detaches when the position says "1", so one function serves both directions.
    OBSLUZSKLADANIEORDZU(*fd, 7);
    EXPECT_FALSE(z->ZnajdzFormularz(1, QStringLiteral("ORDZU"), std::nullopt, QStringLiteral("PIT37")));
}

TEST_F(Pit37ObliczTest, ExpertModeOnlyExchangesTheIdentification)
{
    zestaw(1);
    // Outside expert mode this flag would force option 4. The test ticks option 1 and expects it
    // to stay.
    z->lWychowujeSamotnieDzieci = true;
    z->lTrybEksperta = true;
    const auto fd = pit37();
    // The three amounts contradict each other on purpose: 1000 less 9000 is no income of 777, and
    // 9000 is over the cost limit. Any arithmetic or capping would change at least one of them.
    fd->P(52, d("1000"));
    fd->P(53, d("9000"));
    fd->P(54, d("777"));
    for (int s = 1; s <= 4; ++s)
        fd->TSub(9, s, s == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    fd->Oblicz(53);
    EXPECT_EQ(fd->W(54), d("777"));
    EXPECT_EQ(fd->W(53), d("9000")); // no cap either
    EXPECT_EQ(fd->Pole(9, 1), QStringLiteral("1"));
    EXPECT_EQ(fd->Pole(9, 4), QStringLiteral("0"));
    EXPECT_TRUE(powiadomienia().isEmpty());
    // The name was not typed, so the recomputation of 53 brought it from the set even in this
    // mode.
    EXPECT_EQ(fd->Pole(10), z->aDaneOsobowe[1][3]);

    fd->T(10, QStringLiteral("Nowak"));
    fd->TSub(1, 2, QStringLiteral("1234567890")); // a wrong NIP goes unchecked
    fd->Oblicz(10);
    EXPECT_EQ(z->aDaneOsobowe[1][3], QStringLiteral("Nowak"));
    fd->Oblicz(1, 2);
    EXPECT_TRUE(powiadomienia().isEmpty());

    // The filing purpose stays one choice in every mode.
    fd->TSub(7, 2, QStringLiteral("1"));
    fd->Oblicz(7, 2);
    EXPECT_EQ(fd->Pole(7, 1), QStringLiteral("0"));
    EXPECT_TRUE(z->lPit37OrdZU[1]);
}

TEST_F(Pit37ObliczTest, IncomeTablesWorkedOutByHand)
{
    struct Przypadek {
        const char *nazwa;
        std::vector<std::pair<int, const char *>> wejscie; // taxpayer's positions
        std::vector<std::pair<int, const char *>> wynik;
    };
    // A row's income is its revenues less its costs, floored at 0, and a shortfall goes into the
    // loss position. With 50% costs in row 1: 10000 + 5000 - 3000 - 2500 = 9500. Position 85 adds
    // up the row incomes and is not 83 less 84: in "losses are not set off" those differ by 6000 -
    // 3000 = 3000, yet 85 is 5000.
    const std::vector<Przypadek> przypadki = {
        {"row 1 loss",
         {{52, "1000"}, {53, "3000"}},
         {{54, "0"}, {55, "2000"}, {83, "1000"}, {84, "3000"}, {85, "0"}}},
        {"row 1 with 50% costs",
         {{52, "10000"}, {53, "3000"}, {57, "5000"}, {58, "2500"}},
         {{54, "9500"}, {55, "0"}, {83, "15000"}, {84, "5500"}, {85, "9500"}}},
        {"pension", {{59, "50000"}}, {{60, "50000"}, {83, "50000"}, {84, "0"}, {85, "50000"}}},
        {"row 3 with mandate contracts",
         {{62, "2000"}, {63, "400"}, {67, "1000.50"}, {68, "200.25"}},
         {{64, "2400.25"}, {65, "0"}, {83, "3000.50"}, {84, "600.25"}, {85, "2400.25"}}},
        {"row 4 loss", {{69, "1000"}, {70, "1500"}}, {{71, "0"}, {72, "500"}, {85, "0"}}},
        {"row 4 with 50% costs",
         {{69, "1000"}, {70, "200"}, {74, "3000"}, {75, "1500"}},
         {{71, "2300"}, {84, "1700"}}},
        {"row 5 with internships and maternity allowance",
         {{76, "100"}, {77, "50"}, {81, "200"}, {82, "300"}},
         {{78, "550"}, {79, "0"}, {83, "600"}, {84, "50"}, {85, "550"}}},
        {"row 5 loss", {{76, "100"}, {77, "250"}}, {{78, "0"}, {79, "150"}}},
        {"losses are not set off", {{52, "1000"}, {53, "3000"}, {59, "5000"}}, {{55, "2000"}, {85, "5000"}}},
        {"advances", {{56, "100"}, {61, "200"}, {66, "300"}, {73, "400"}, {80, "500"}}, {{86, "1500"}}},
        // The employment costs are taken up to the limit the notice names.
        {"employment costs above the limit",
         {{52, "10000"}, {53, "6000"}},
         {{53, "5400"}, {54, "4600"}, {84, "5400"}, {85, "4600"}}},
        {"employment costs at the limit", {{52, "10000"}, {53, "5400"}}, {{54, "4600"}, {84, "5400"}}},
    };
    // The spouse's table repeats the taxpayer's 35 positions further on, so 53 becomes 88 and the
    // same expectations serve both.
    for (int przesuniecie : {0, 35}) {
        for (const Przypadek &p : przypadki) {
            SCOPED_TRACE(testing::Message() << p.nazwa << (przesuniecie ? " (spouse)" : ""));
            zestaw(1); // the spouse's table is summed on a return without a partner too
            const auto fd = pit37();
            for (const auto &[pozycja, kwota] : p.wejscie)
                fd->P(pozycja + przesuniecie, d(kwota));
            // Recomputing without a position keeps the cost questions silent, while the limit on
            // 53 still applies.
            fd->Oblicz();
            for (const auto &[pozycja, kwota] : p.wynik)
                EXPECT_EQ(fd->W(pozycja + przesuniecie), d(kwota)) << "position " << pozycja + przesuniecie;
            // The other table stays at zero.
            const int inna = przesuniecie ? 0 : 35;
            // Totals 83 to 86, or 118 to 121 for the spouse, would show an amount that slipped
            // into the wrong person's table.
            for (int pozycja = 83; pozycja <= 86; ++pozycja)
                EXPECT_TRUE(fd->W(pozycja + inna).isZero()) << "position " << pozycja + inna;
        }
    }
}

TEST_F(Pit37ObliczTest, EmploymentCostsKeepTheEnteredAmountUnderTheCap)
{
    zestaw(1);
    const auto fd = pit37();
    fd->P(52, d("10000"));
    fd->P(53, d("6000"));
    fd->Oblicz();
    // Pole gives the amount as entered, W the amount used in the sums. The limit is kept beside
    // the entry, so the page does not lose what was typed.
    EXPECT_EQ(fd->Pole(53), QStringLiteral("6000.00"));
    EXPECT_EQ(fd->W(53), d("5400"));
    // A smaller amount later is taken whole.
    fd->P(53, d("2500"));
    fd->Oblicz(53);
    // 10000 - 2500 = 7500. A limit left over from the earlier 6000 would give 4600 instead.
    EXPECT_EQ(fd->W(54), d("7500"));
}

TEST_F(Pit37ObliczTest, ExemptRevenueIsCappedRowByRow)
{
    zestaw(1);
    const auto fd = pit37();
    // 42, 44 and 46 add up in 50, while 43 and 49 add up in 51. Row 46 sits exactly at the limit
    // and row 42 above it, so both sides of the comparison are covered.
    fd->P(42, d("120000"));
    fd->P(44, d("10000"));
    fd->P(46, d("85528"));
    fd->P(43, d("90000.50"));
    fd->P(49, d("1.25"));
    fd->TSub(34, 1, QStringLiteral("1"));
    fd->Oblicz(42);
    EXPECT_EQ(fd->W(42), d("85528"));
    EXPECT_EQ(fd->Pole(42), QStringLiteral("120000.00"));
    // 85528 + 10000 + 85528 = 181056. The sum exceeds the limit of a single row and is not cut
    // again.
    EXPECT_EQ(fd->W(50), d("181056"));
    // 85528 + 1.25: the 90000.50 in position 43 is reduced before it is added.
    EXPECT_EQ(fd->W(51), d("85529.25"));
    // Exempt revenue is no part of the income table.
    EXPECT_TRUE(fd->W(83).isZero());
}

TEST_F(Pit37ObliczTest, CostNoticesAskOnlyAboutTheChangedPosition)
{
    // A joint set, since several of the questioned positions are in the spouse's table.
    zestaw(2);
    const auto fd = pit37();
    fd->Oblicz();
    // Compared word for word, so the decimal comma and the missing thousands separator are part of
    // the expectation.
    const QString kosztyPracy88 = QStringLiteral(
        "Czy rzeczywiście kwota kosztów uzyskania przychodów w poz. 88 powinna wynosić 6000,50?\r\n\r\n"
        "Kwota zostanie ograniczona do 5400,00. Jest to limit kosztów z wielu źródeł w przypadku, gdy "
        "miejsce "
        "zamieszkania jest poza miejscowością, w której znajduje się zakład pracy.\r\n\r\n"
        "W sytuacji uzyskiwania przychodu z jednego źródła w tej samej miejscowości, co miejsce "
        "zamieszkania, "
        "limit wynosi 3000,00.\r\n\r\n"
        "Dla pozostałych przypadków proszę zapoznać się z art. 22 ust. 2 ustawy z dnia 26 lipca 1991 r. o "
        "podatku dochodowym od osób fizycznych");
    const QString koszty50_93 = QStringLiteral(
        "Wpisana w poz.93 kwota jest wyższa niż limit 120000,00 zł przewidziany dla 50% kosztów uzyskania "
        "przychodów, o których mowa w art. 22 ust. 9 ust. 1-3 ustawy.\r\n\r\n"
        "Prosimy o zweryfikowanie czy wpisana kwota odpowiada faktycznie poniesionym kosztom uzyskania "
        "przychodów, o których mowa w art. 22 ust. 10 ww. ustawy");

    fd->P(88, d("6000.50"));
    fd->Oblicz(88);
    ASSERT_EQ(powiadomienia(), QStringList{kosztyPracy88});
    // Asked again on the next edit of it, though the cap is set by now.
    fd->Oblicz(88);
    // The question depends on the entered 6000.50. If it looked at the amount already cut to 5400,
    // the second edit would pass unnoticed.
    EXPECT_EQ(powiadomienia().size(), 2);

    fd->P(53, d("6000"));
    // The taxpayer's position gets the same question with its own number in it.
    fd->Oblicz(53);
    ASSERT_EQ(powiadomienia().size(), 3);
    EXPECT_TRUE(powiadomienia().last().startsWith(QStringLiteral(
        "Czy rzeczywiście kwota kosztów uzyskania przychodów w poz. 53 powinna wynosić 6000,00?")));

    fd->P(93, d("130000"));
    fd->Oblicz(93);
    ASSERT_EQ(powiadomienia().size(), 4);
    EXPECT_EQ(powiadomienia().last(), koszty50_93);
    // Here the notice only asks for verification; the amount stays whole, unlike the employment
    // costs, which are cut to 5400.
    EXPECT_EQ(fd->W(93), d("130000"));

    // At the limit, on another position, or in a full recomputation: nothing.
    fd->P(53, d("5400"));
    // Reaching a limit is not exceeding it. Position 110 below is well over, but 52 is the one
    // named as changed, and a full recomputation asks nothing, so the count stays at 4.
    fd->Oblicz(53);
    fd->P(58, d("120000"));
    fd->Oblicz(58);
    fd->P(110, d("150000"));
    fd->Oblicz(52);
    fd->Oblicz();
    EXPECT_EQ(powiadomienia().size(), 4);
    // One hundredth over the limit is enough. The 50% costs of both persons are covered: 103 and
    // 110 are 68 and 75 moved by 35, and 93 was checked above.
    for (int pozycja : {58, 68, 75, 103, 110}) {
        fd->P(pozycja, d("120000.01"));
        fd->Oblicz(pozycja);
        EXPECT_TRUE(powiadomienia().last().startsWith(QStringLiteral("Wpisana w poz.") +
                                                      QString::number(pozycja) + QStringLiteral(" kwota")));
    }
    // Four from before and one for each of the five positions.
    EXPECT_EQ(powiadomienia().size(), 9);
}

// --- The PIT/D binding ---------------------------------------------------

namespace {

// The set's PIT/D with its 35 positions, one sub-field each.
std::shared_ptr<FormularzDane> pitDZPozycjami(FormularzZestawienie &z)
{
    // The flag and the form are separate: the rules treat the PIT/D as absent when the flag is
    // off, even if the form is still in the set.
    z.lPitD = true;
    // The person is left empty because the PIT/D belongs to the set as a whole; its owner is kept
    // in nPitDKogo. An existing form is reused so that the set does not end up with two.
    auto pitd = z.ZnajdzFormularz(std::nullopt, QStringLiteral("PITD"));
    if (!pitd) {
        pitd = std::make_shared<FormularzDane>(&z, std::nullopt, QStringLiteral("PITD"));
        z.aFormularzDane.push_back(pitd);
    }
    pitd->UstalLiczbePol(35);
    for (int p = 1; p <= 35; ++p)
        pitd->DodajPole(p, 1, p);
    // Each amount gives away its position: 1200 was read from 12 and 700 from 7. The tests below
    // rely on this to see which position was taken or swapped.
    for (int p = 1; p <= 35; ++p)
        pitd->P(p, Decimal(p * 100));
    return pitd;
}

} // namespace

TEST_F(Pit37ObliczTest, DeductionsFromThePitDByColumn)
{
    zestaw(1);
    EXPECT_TRUE(ODLICZENIAPITD(1, 0, 1).isZero()); // no PIT/D
    const auto pitd = pitDZPozycjami(*z);
    // Binding codes used here and below: 1 is PIT-28, 2 is PIT-36 and 3 is PIT-37.
    z->nPitDGdzie = 3;

    // One person with a PIT-37: the part for PIT-36/PIT-37 of each group.
    EXPECT_EQ(ODLICZENIAPITD(1, 0, 1), Decimal(1200));
    EXPECT_EQ(ODLICZENIAPITD(1, 1, 1), Decimal(2200));
    EXPECT_EQ(ODLICZENIAPITD(1, 2, 1), Decimal(3100));
    EXPECT_TRUE(ODLICZENIAPITD(1, 0, 2).isZero()); // no PIT-28 in the set
    z->lPit28[1] = true;
    // The PIT-28 part of the same group sits one position earlier, 21 instead of 22, and counts
    // only once the person has a PIT-28.
    EXPECT_EQ(ODLICZENIAPITD(1, 1, 2), Decimal(2100));

    // Spouses separately: each reads their own column of the request.
    z->nSklada = 3;
    z->lPit37[2] = true;
    // With separate returns the single part splits in two: position 15 for the owner's column and
    // 16 for the other spouse.
    EXPECT_EQ(ODLICZENIAPITD(1, 0, 1), Decimal(1500));
    EXPECT_EQ(ODLICZENIAPITD(2, 0, 1), Decimal(1600));
    EXPECT_EQ(ODLICZENIAPITD(1, 2, 1), Decimal(3400));
    EXPECT_EQ(ODLICZENIAPITD(1, 1, 2), Decimal(2300));
    z->nPitDKogo = 2; // owned by the spouse: the taxpayer stands in column 2
    // The columns follow ownership, not the person's number, so changing the owner exchanges 1500
    // and 1600 between the spouses.
    EXPECT_EQ(ODLICZENIAPITD(1, 0, 1), Decimal(1600));
    EXPECT_EQ(ODLICZENIAPITD(2, 0, 1), Decimal(1500));

    z->lPitD = false;
    // The form with its amounts is still in the set; turning the flag off is enough to end the
    // deductions.
    EXPECT_TRUE(ODLICZENIAPITD(1, 0, 1).isZero());
}

TEST_F(Pit37ObliczTest, ByWhomBoxMovesThePitDToTheSpouseFilingSeparately)
{
    zestaw(3);
    const auto pitd = pitDZPozycjami(*z);
    z->nPitDKogo = 1;
    z->nPitDGdzie = 3;
    z->lPit36[2] = true;
    const auto fd = pit37(1);
    fd->Oblicz();

    fd->T(155, QStringLiteral("2"));
    // The arguments after the person are the edited position, the "by whom" box and the form code
    // box. True means that the binding was taken over from the boxes.
    EXPECT_TRUE(OBSLUZZMIANEPOLDOLACZENIAPITD(*fd, 1, 155, 155, 156));
    EXPECT_EQ(z->nPitDKogo, 2);
    EXPECT_EQ(z->nPitDGdzie, 2); // the spouse's first return: PIT-36
    // A change of owner exchanges the two columns of the PIT/D, so each spouse keeps their own
    // amounts. After it position 4 holds 700 and position 7 holds 400.
    for (const auto &[a, b] :
         {std::pair{4, 7}, {5, 8}, {6, 9}, {13, 14}, {15, 16}, {23, 24}, {25, 26}, {32, 33}, {34, 35}}) {
        EXPECT_EQ(pitd->W(a), Decimal(b * 100));
        EXPECT_EQ(pitd->W(b), Decimal(a * 100));
    }
    // Position 10 is in none of the pairs and keeps its own amount.
    EXPECT_EQ(pitd->W(10), Decimal(1000));

    OBSLUZZMIANEPOLDOLACZENIAFORMULARZA(*fd, 1, 155, 156, 157, false);
    EXPECT_EQ(fd->Pole(155), QStringLiteral("2"));
    // The code is padded with spaces to ten characters and stands at the right.
    EXPECT_EQ(fd->Pole(156), QStringLiteral("         2"));
    // The other spouse's identifier, surname, first name and office, joined by single spaces.
    EXPECT_EQ(fd->Pole(157), QStringLiteral("5260250274 M-3 M-4 M-urząd"));

    // The same person again changes nothing and swaps nothing back.
    EXPECT_FALSE(OBSLUZZMIANEPOLDOLACZENIAPITD(*fd, 1, 155, 155, 156));
    // Still 700. A second exchange would have turned it back to 400 and given the amounts to the
    // wrong spouse.
    EXPECT_EQ(pitd->W(4), Decimal(700));
    // Another position is no change of the binding.
    fd->T(155, QStringLiteral("1"));
    EXPECT_FALSE(OBSLUZZMIANEPOLDOLACZENIAPITD(*fd, 1, 154, 155, 156));
    EXPECT_EQ(z->nPitDKogo, 2);

    // Ticking "1" on the taxpayer's PIT-37 takes it back, through the rules.
    fd->Oblicz(155);
    // The box still holds the "1" typed before the ignored call, so this edit is a real change of
    // owner. The columns are exchanged again and position 4 returns to 400.
    EXPECT_EQ(z->nPitDKogo, 1);
    EXPECT_EQ(z->nPitDGdzie, 3);
    EXPECT_EQ(pitd->W(4), Decimal(400));
}

TEST_F(Pit37ObliczTest, ByWhomBoxNamingASpouseWithoutAReturnIsIgnored)
{
    zestaw(3);
    pitDZPozycjami(*z);
    // Taking away the spouse's PIT-37 leaves them with no return to which the PIT/D could be
    // attached.
    z->lPit37[2] = false;
    z->nPitDGdzie = 3;
    const auto fd = pit37(1);
    fd->T(155, QStringLiteral("2"));
    EXPECT_FALSE(OBSLUZZMIANEPOLDOLACZENIAPITD(*fd, 1, 155, 155, 156));
    EXPECT_EQ(z->nPitDKogo, 1);
    // The PIT/D stays on this return: the on-screen refresh says so and
    // empties the boxes.
    fd->T(157, QStringLiteral("stare"));
    // The last argument says whether the form is on screen; it decides about the notice, not about
    // emptying the boxes.
    OBSLUZZMIANEPOLDOLACZENIAFORMULARZA(*fd, 1, 155, 156, 157, true);
    EXPECT_EQ(powiadomienia(),
              QStringList{QStringLiteral(
                  "PIT/D jest dołączony do obecnego zeznania,\r\npole nie zostanie zaznaczone.")});
    EXPECT_EQ(fd->Pole(155), QString());
    EXPECT_EQ(fd->Pole(156), QString());
    EXPECT_EQ(fd->Pole(157), QString());
    // Off screen the boxes are emptied without a word.
    fd->T(155, QStringLiteral("1"));
    OBSLUZZMIANEPOLDOLACZENIAFORMULARZA(*fd, 1, 155, 156, 157, false);
    EXPECT_EQ(fd->Pole(155), QString());
    EXPECT_EQ(powiadomienia().size(), 1);
}

TEST_F(Pit37ObliczTest, FormCodeBoxMovesThePitDWithinTheOwnersReturns)
{
    zestaw(2);
    pitDZPozycjami(*z);
    z->nPitDGdzie = 3;
    z->lPit28[1] = true;
    const auto fd = pit37(1);

    // A joint return never moves the PIT/D to the spouse.
    fd->T(155, QStringLiteral("2"));
    // The second spouse has no return of their own in a joint settlement, so there is nowhere to
    // move the PIT/D.
    EXPECT_FALSE(OBSLUZZMIANEPOLDOLACZENIAPITD(*fd, 1, 155, 155, 156));
    EXPECT_EQ(z->nPitDKogo, 1);

    fd->T(156, QStringLiteral("1"));
    EXPECT_TRUE(OBSLUZZMIANEPOLDOLACZENIAPITD(*fd, 1, 156, 155, 156));
    EXPECT_EQ(z->nPitDGdzie, 1);
    fd->T(156, QStringLiteral("2")); // the owner has no PIT-36
    // A refused code leaves the stored one in place: nPitDGdzie stays 1 from the step before.
    EXPECT_FALSE(OBSLUZZMIANEPOLDOLACZENIAPITD(*fd, 1, 156, 155, 156));
    EXPECT_EQ(z->nPitDGdzie, 1);
    fd->T(156, QStringLiteral("1")); // accepted even when it is the stored one
    // Unlike the "by whom" box, which reports no change for the same person, the code box answers
    // true for a repeated value.
    EXPECT_TRUE(OBSLUZZMIANEPOLDOLACZENIAPITD(*fd, 1, 156, 155, 156));

    // On PIT-28 of the same person, the PIT-37 shows "1" and the code.
    fd->T(157, QStringLiteral("stare"));
    OBSLUZZMIANEPOLDOLACZENIAFORMULARZA(*fd, 1, 155, 156, 157, false);
    EXPECT_EQ(fd->Pole(155), QStringLiteral("1"));
    EXPECT_EQ(fd->Pole(156), QStringLiteral("         1"));
    // The description of the other spouse is cleared, because the PIT/D stays with the same person
    // and just moves to another form.
    EXPECT_EQ(fd->Pole(157), QString());

    // An emptied code box means this return's own code, through the rules.
    fd->T(156, QString());
    fd->Oblicz(156);
    EXPECT_EQ(z->nPitDGdzie, 3);
    fd->T(156, QStringLiteral("0"));
    z->nPitDGdzie = 1;
    // "0" is treated like an empty box: the binding returns to 3, the code of the form being
    // edited.
    EXPECT_TRUE(OBSLUZZMIANEPOLDOLACZENIAPITD(*fd, 1, 156, 155, 156));
    EXPECT_EQ(z->nPitDGdzie, 3);

    // A full recomputation never moves the binding.
    z->nPitDGdzie = 1;
    fd->T(156, QStringLiteral("3"));
    // The box says 3 and the set says 1, and the set wins. A recomputation that names no position
    // must not act on the boxes.
    fd->Oblicz();
    EXPECT_EQ(z->nPitDGdzie, 1);

    // Without a PIT/D nothing is taken.
    z->lPitD = false;
    EXPECT_FALSE(OBSLUZZMIANEPOLDOLACZENIAPITD(*fd, 1, 156, 155, 156));
}

TEST_F(Pit37ObliczTest, SpouseInformationFillsTheSubFieldsTheReturnGives)
{
    zestaw(3);
    pitDZPozycjami(*z);
    z->nPitDKogo = 2;
    z->nPitDGdzie = 3;
    z->lPit37[2] = true;
    // The same data divided by the number of sub-fields: one takes everything, with two the office
    // splits off, with three the identifier does as well, and a fourth has nothing to hold.
    const QStringList oczekiwane[] = {
        {QStringLiteral("5260250274 M-3 M-4 M-urząd")},
        {QStringLiteral("5260250274 M-3 M-4"), QStringLiteral("M-urząd")},
        {QStringLiteral("5260250274"), QStringLiteral("M-3 M-4"), QStringLiteral("M-urząd")},
        {QStringLiteral("5260250274"), QStringLiteral("M-3 M-4"), QStringLiteral("M-urząd"), QString()},
    };
    for (const QStringList &o : oczekiwane) {
        SCOPED_TRACE(o.size());
        // A PIT-28 of the taxpayer whose binding boxes are positions 1 to 3.
        FormularzDane pit28(z.get(), 1, QStringLiteral("PIT28"));
        // This form is local and is not added to the set, so each layout starts fresh. The
        // position count is fixed before the sub-fields go in.
        pit28.UstalLiczbePol(3);
        pit28.DodajPole(1, 1, 1);
        pit28.DodajPole(2, 1, 2);
        for (int s = 0; s < o.size(); ++s)
            pit28.DodajPole(3, 1, 3 + s);
        // Old text in the last sub-field shows that it is written in every layout, including the
        // fourth, where it has to be emptied.
        pit28.TSub(3, static_cast<int>(o.size()), QStringLiteral("stare"));
        OBSLUZZMIANEPOLDOLACZENIAFORMULARZA(pit28, 1, 1, 2, 3, false);
        EXPECT_EQ(pit28.Pole(1), QStringLiteral("2"));
        EXPECT_EQ(pit28.Pole(2), QStringLiteral("         3"));
        QStringList jest;
        for (int s = 1; s <= o.size(); ++s)
            jest << pit28.Pole(3, s);
        EXPECT_EQ(jest, o);
    }
    // The spouse's identifier is the PESEL when the spouse gives one.
    z->aDaneOsobowe[2][14] = QStringLiteral("1");
    const auto spouse = pit37(2);
    OBSLUZZMIANEPOLDOLACZENIAFORMULARZA(*spouse, 2, 155, 156, 157, false);
    // The owner's own PIT-37 has no other return to point to, so its boxes stay empty; the
    // taxpayer's form below gets the reference instead.
    EXPECT_EQ(spouse->Pole(155), QString()); // the PIT/D is on this very return
    const auto podatnika = pit37(1);
    OBSLUZZMIANEPOLDOLACZENIAFORMULARZA(*podatnika, 1, 155, 156, 157, false);
    EXPECT_EQ(podatnika->Pole(155), QStringLiteral("2"));
    EXPECT_EQ(podatnika->Pole(157), QStringLiteral("79030212343 M-3 M-4 M-urząd"));
}

// --- With the form on screen ----------------------------------------------

TEST_F(Pit37ObliczTest, OnScreenTheTypedOrganisationAmountIsKeptAndASentReturnIsLocked)
{
    QWidget okno;
    // The drawing area has to be ready before the form is opened on it.
    kl::test::przygotujObszarFormularza(okno);
    zestaw(1);
    ASSERT_TRUE(URUCHOMPIT37(0));
    const auto fd = oAktywnyFormularzDane();
    ASSERT_TRUE(fd);

    // The amount as the box shows it is the one asked for.
    CPole *kwota = fd->aPole[147][0].Kontrolka();
    ASSERT_TRUE(kwota);
    // tresc is what the box shows and poptresc what it showed before; a difference between them
    // marks an edit. The surrounding spaces are trimmed on the way into sub-field 2.
    kwota->tresc = QStringLiteral(" 25.40 ");
    kwota->poptresc = QString();
    fd->Oblicz(148);
    EXPECT_EQ(fd->Pole(148, 2), QStringLiteral("25.40"));
    // Unchanged on the page: the request stays as it was.
    fd->TSub(148, 2, QStringLiteral("10.00"));
    // With both texts equal there is no edit, so the 10.00 in the request must survive although
    // the box still shows 25.40.
    kwota->poptresc = kwota->tresc;
    fd->Oblicz(148);
    EXPECT_EQ(fd->Pole(148, 2), QStringLiteral("10.00"));

    // Both counters start again at each call, and the pages and boxes that are missing are
    // skipped.
    int pola = 0, edytowalne = 0;
    const auto policz = [&] {
        pola = edytowalne = 0;
        for (const auto &strona : F())
            for (int n = 1; strona && n <= strona->ilPole; ++n)
                if (const CPole *p = strona->pole(n)) {
                    ++pola;
                    edytowalne += p->editable ? 1 : 0;
                }
    };
    policz();
    // Without this the zero expected after locking could also come from a page that had no
    // editable boxes to begin with.
    ASSERT_GT(edytowalne, 0);
    fd->T(3, QStringLiteral("6a0b1c2d3e4f"));
    // A value in position 3 marks the return as sent. The next recomputation, whichever position
    // it names, makes the boxes on the pages read-only.
    fd->Oblicz(10);
    policz();
    EXPECT_GT(pola, 0);
    EXPECT_EQ(edytowalne, 0);
    // Has to happen inside the test: okno is a local variable and is gone before TearDown runs,
    // while the open form is drawn on it.
    kl::test::zamknijFormularzIZestaw();
}

TEST_F(Pit37ObliczTest, FormsTreeFollowsTheJustificationAndThePitDOwner)
{
    QWidget okno;
    MenuFormularzy drzewo(&okno);
    // The global holds a plain pointer to a local tree, so it has to be cleared before this test
    // ends.
    GOkno().oMenu = &drzewo;
    zestaw(3);
    pitDZPozycjami(*z);
    z->nPitDGdzie = 3;
    // The menu is built from the set once. From here on the recomputations themselves have to keep
    // the tree up to date.
    oSerializator().stworzMenu();
    // Each entry with the captions above it.
    const auto sciezki = [&drzewo] {
        QStringList p;
        // A std::function, because the lambda calls itself for the children. Each path is its
        // parent's path with the caption appended, so an entry hung under the wrong person gives a
        // different text.
        std::function<void(QTreeWidgetItem *, const QString &)> zbierz = [&](QTreeWidgetItem *w,
                                                                             const QString &nad) {
            for (ElementDrzewa *e : DrzewoSkalowalne::dzieci(w)) {
                const QString s = nad.isEmpty() ? e->caption() : nad + QStringLiteral(" > ") + e->caption();
                p << s;
                zbierz(e, s);
            }
        };
        zbierz(drzewo.rootItem(), QString());
        return p;
    };
    ASSERT_TRUE(sciezki().contains(QStringLiteral("Podatnik > Pit/D"))) << sciezki().join('|').toStdString();

    const auto fd = pit37(1);
    fd->T(155, QStringLiteral("2"));
    fd->Oblicz(155);
    EXPECT_TRUE(sciezki().contains(QStringLiteral("Małżonek > Pit/D"))) << sciezki().join('|').toStdString();
    EXPECT_FALSE(sciezki().contains(QStringLiteral("Podatnik > Pit/D")));

    fd->TSub(7, 2, QStringLiteral("1"));
    fd->Oblicz(7, 2);
    // Counts the paths that contain the caption: one entry, so the justification is neither
    // missing nor added twice.
    EXPECT_TRUE(sciezki().filter(QStringLiteral("Ord-ZU")).size() == 1) << sciezki().join('|').toStdString();
    fd->TSub(7, 1, QStringLiteral("1"));
    fd->Oblicz(7, 1);
    EXPECT_TRUE(sciezki().filter(QStringLiteral("Ord-ZU")).isEmpty());
    // Clears the pointer while the tree still exists; later code would otherwise reach a destroyed
    // widget.
    GOkno().oMenu = nullptr;
}
