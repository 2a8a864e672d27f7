/*
 * Checks three separate things: the day a tax is due, the revenue of a year, and the picture that
 * marks a document. Due days need no tables. The revenue depends on the year's folder, on the
 * year's FIRMA row and on functions found by name in the shared FunctionRegistry, where the
 * fixture puts its own and takes them out again. The pictures come from a shared callback, which
 * likewise has to be cleared after use.
 */
#include "basics/documents/FunkcjeKsiegowe.h"
#include "basics/documents/tests/FirmaKsiegowa.h"
#include "runtime/FunctionRegistry.h"
#include "suite/functions/Daty.h"
#include "suite/functions/ScriptedDialogs.h"

#include <QDir>
#include <QPixmap>

#include <gtest/gtest.h>

using namespace kl;

namespace {

using dbf::Field;
using test::Wiersz;

TEST(TerminPodatkuTest, TheDayOfTheNextMonthFollowsTheTaxKindAndMovesToAWorkingDay)
{
    struct Przypadek {
        QString rodzaj;
        int rok, miesiac;
        QDate dzien; // before the move to a working day
    };
    // Kinds that begin with VAT fall on the 25th of the following month, the others, an empty kind
    // included, on the 20th. December runs into the next year: PIT-5 for 12/2024 gives 20 January
    // 2025.
    const Przypadek przypadki[] = {
        {QStringLiteral("VAT-7"), 2024, 3, QDate(2024, 4, 25)},
        {QStringLiteral("VAT-7K"), 2024, 6, QDate(2024, 7, 25)},
        {QStringLiteral("VAT-9M"), 2024, 1, QDate(2024, 2, 25)},
        {QStringLiteral("VAT-UE"), 2024, 1, QDate(2024, 2, 25)},
        {QStringLiteral("PIT-5"), 2024, 12, QDate(2025, 1, 20)},
        {QStringLiteral("PPL"), 2024, 8, QDate(2024, 9, 20)},
        {QStringLiteral("DRA"), 2024, 9, QDate(2024, 10, 20)},
        {QStringLiteral("PPE"), 2024, 5, QDate(2024, 6, 20)},
        {QStringLiteral("CIT-8"), 2024, 5, QDate(2024, 6, 20)},
        {QString(), 2024, 5, QDate(2024, 6, 20)},
        // Only the exact letters begin a VAT kind.
        {QStringLiteral("vat-7"), 2024, 3, QDate(2024, 4, 20)},
    };
    for (const Przypadek &p : przypadki) {
        const QDate termin = FunkcjeKsiegowe::terminPodatku(p.rodzaj, p.rok, p.miesiac);
        // The table holds plain calendar days, so the expected value is moved by the same
        // DZIENROBOCZY; the next check then confirms separately that the result is not a day off.
        EXPECT_EQ(termin, DZIENROBOCZY(p.dzien)) << p.rodzaj.toStdString() << " " << p.miesiac;
        EXPECT_FALSE(dzienWolny(termin)) << p.rodzaj.toStdString();
    }
    // A working day stays as it is.
    EXPECT_EQ(FunkcjeKsiegowe::terminPodatku(QStringLiteral("VAT-7"), 2024, 3), QDate(2024, 4, 25));
    // 20 January 2025 is a Monday. Literal dates here keep the check independent of DZIENROBOCZY.
    EXPECT_EQ(FunkcjeKsiegowe::terminPodatku(QStringLiteral("PIT-5"), 2024, 12), QDate(2025, 1, 20));
    // 25 February 2024 is a Sunday.
    EXPECT_NE(FunkcjeKsiegowe::terminPodatku(QStringLiteral("VAT-UE"), 2024, 1), QDate(2024, 2, 25));
}

// The revenue register and the income computation of the modules, as the program would register them.
class PrzychodRokuTest : public ::testing::Test, public test::FirmaKsiegowa {
protected:
    void SetUp() override
    {
        tabela(QStringLiteral("FIRMA"),
               {Field::number(QStringLiteral("ROK"), 4), Field::logical(QStringLiteral("RYCZALT"))}, false);
        // RYCZALT decides the route: 2024 asks the revenue register, 2023 goes through the income
        // computation.
        dopisz(QStringLiteral("FIRMA"),
               {{{QStringLiteral("ROK"), 2024}, {QStringLiteral("RYCZALT"), true}},
                {{QStringLiteral("ROK"), 2023}, {QStringLiteral("RYCZALT"), false}}});
        // 2023 and 2022 get a folder, but 2022 has no FIRMA row and 2021 has neither. That sets
        // apart the two failures, missing data and missing year.
        QDir(firm().rootFolder()).mkpath(QStringLiteral("2023"));
        QDir(firm().rootFolder()).mkpath(QStringLiteral("2022"));
        FunctionRegistry &r = FunctionRegistry::instance();
        // Keeps the arguments for the tests and returns one fixed amount. The lambda holds this,
        // so it must leave the registry before the fixture is destroyed.
        r.add(QStringLiteral("EwidencjaPrzychodow:przychodZaOkres"), [this](const ValueList &a) {
            m_argumenty = a;
            return Value(Decimal::fromParts(1234567, 2));
        });
        r.add(QStringLiteral("DochodRocznyObliczenia:new"), [](const ValueList &a) {
            auto o = std::make_shared<DynamicObject>(QStringLiteral("DochodRocznyObliczenia"));
            o->add(QStringLiteral("nRok"), a.empty() ? Value() : a[0]);
            // Left without a value until przygotuj runs, so a caller that skips that step gets no
            // revenue.
            o->add(QStringLiteral("nPrzychod"), Value());
            return Value(o);
        });
        // The revenue is known only once prepared.
        r.add(QStringLiteral("DochodRocznyObliczenia:przygotuj"), [](const ValueList &a) {
            // The object is shared by reference, so the caller sees the value set here. Ten times
            // the year makes it recognisable: 2023 gives 20230.
            ObjectRef o = a.at(0).object();
            o->set(QStringLiteral("nPrzychod"), Value(o->get(QStringLiteral("nRok")).number() * Decimal(10)));
            return Value();
        });
    }
    void TearDown() override
    {
        // The registry is one instance for the whole process, so entries left behind would reach
        // later tests.
        FunctionRegistry &r = FunctionRegistry::instance();
        r.remove(QStringLiteral("EwidencjaPrzychodow:przychodZaOkres"));
        r.remove(QStringLiteral("DochodRocznyObliczenia:new"));
        r.remove(QStringLiteral("DochodRocznyObliczenia:przygotuj"));
    }
    ScriptedDialogs m_dialogi;
    // Arguments of the last call to the revenue register; empty means that it was not asked.
    ValueList m_argumenty;
};

TEST_F(PrzychodRokuTest, ALumpSumYearAsksTheRevenueRegisterForTheWholeYear)
{
    EXPECT_EQ(FunkcjeKsiegowe::przychodRoku(2024, false), Decimal::fromParts(1234567, 2));
    ASSERT_EQ(m_argumenty.size(), 4u);
    EXPECT_EQ(m_argumenty[0].date(), QDate(2024, 1, 1));
    EXPECT_EQ(m_argumenty[1].date(), QDate(2024, 12, 31));
    EXPECT_EQ(m_argumenty[2].number(), Decimal(0));
    // The fourth argument passes on the second parameter of przychodRoku. The call below leaves
    // that parameter out and finds true here, which is its default.
    EXPECT_EQ(m_argumenty[3], Value(false));
    FunkcjeKsiegowe::przychodRoku(2024);
    EXPECT_EQ(m_argumenty.at(3), Value(true));
    EXPECT_TRUE(m_dialogi.shown().empty());
}

TEST_F(PrzychodRokuTest, AnotherYearTakesTheRevenueOfThePreparedIncomeComputation)
{
    EXPECT_EQ(FunkcjeKsiegowe::przychodRoku(2023), Decimal(20230));
    // The revenue register must not be asked for a year that is not taxed as a lump sum.
    EXPECT_TRUE(m_argumenty.empty());
}

TEST_F(PrzychodRokuTest, AYearWithoutDataOrWithoutItsFirmRowGivesAFailureAndNoNumber)
{
    EXPECT_EQ(FunkcjeKsiegowe::przychodRoku(2021), std::nullopt);
    EXPECT_EQ(FunkcjeKsiegowe::przychodRoku(2022), std::nullopt);
    // The messages stand in the order of the calls, and each year gives its own reason along with
    // the empty result.
    EXPECT_EQ(
        m_dialogi.texts(DialogKind::Failure),
        (QStringList{
            QStringLiteral("Nie można obliczyć kwoty przychodu za rok 2021. Brak wprowadzonych danych."),
            QStringLiteral("Nie można obliczyć kwoty przychodu za rok 2022. Nie można odnaleźć roku.")}));
    EXPECT_TRUE(m_argumenty.empty());
}

TEST_F(PrzychodRokuTest, WithoutTheModulesThereIsNoNumber)
{
    // Takes the functions out early. The framework calls TearDown again after the test, so
    // removing a name that is already gone has to be harmless.
    TearDown();
    // One year for each route: 2024 would need the revenue register, 2023 the income computation.
    EXPECT_EQ(FunkcjeKsiegowe::przychodRoku(2024), std::nullopt);
    EXPECT_EQ(FunkcjeKsiegowe::przychodRoku(2023), std::nullopt);
}

class IkonaTest : public ::testing::Test, public test::FirmaKsiegowa {
protected:
    // The callback set by the test refers to a local vector, so it is dropped here too, in case a
    // failed assertion leaves the test before its own reset.
    void TearDown() override { ustawObrazyDokumentow({}); }
};

TEST_F(IkonaTest, TheEInvoiceMarkWinsOverTheAttachmentMark)
{
    tabelaDokumentow(QStringLiteral("WPISY"), {Field::text(QStringLiteral("KSEF_REF"), 36),
                                               Field::logical(QStringLiteral("ZALACZNIK"))});
    // The four rows cover both marks, the reference alone, the attachment alone and neither; the
    // first one decides which mark wins.
    dopisz(QStringLiteral("WPISY"),
           {{{QStringLiteral("KSEF_REF"), QStringLiteral("REF")}, {QStringLiteral("ZALACZNIK"), true}},
            {{QStringLiteral("KSEF_REF"), QStringLiteral("REF")}},
            {{QStringLiteral("ZALACZNIK"), true}},
            {}});
    std::vector<ObrazDokumentu> pytania;
    // Records which picture was asked for. A null pixmap is enough, as only the request is
    // checked.
    ustawObrazyDokumentow([&pytania](ObrazDokumentu o) {
        pytania.push_back(o);
        return QPixmap();
    });
    const ObrazDokumentu oczekiwane[] = {ObrazDokumentu::Ksef, ObrazDokumentu::Ksef,
                                         ObrazDokumentu::Zalacznik, ObrazDokumentu::Brak};
    for (int rekord = 1; rekord <= 4; ++rekord) {
        otworz(QStringLiteral("WPISY"), rekord);
        EXPECT_EQ(FunkcjeKsiegowe::rodzajIkony(), oczekiwane[rekord - 1]) << rekord;
        FunkcjeKsiegowe::ikona();
        // One more request per record shows that rodzajIkony and ikona together ask for a picture
        // just once.
        ASSERT_EQ(pytania.size(), size_t(rekord));
        EXPECT_EQ(pytania.back(), oczekiwane[rekord - 1]);
        ZAMKNIJZBIOR();
    }
    // Before the program gave its pictures every mark is a null picture.
    ustawObrazyDokumentow({});
    EXPECT_TRUE(obrazDokumentu(ObrazDokumentu::Ksef).isNull());
}

} // namespace
