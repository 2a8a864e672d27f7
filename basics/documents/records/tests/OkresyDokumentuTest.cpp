// Closed and suspended periods of a document: its booking date and, for a row
// in a VAT register, the VAT months of both sides.

#include "basics/documents/FunkcjeKsiegowe.h"

#include "EwidencjaVatTestowa.h"

using namespace kl;
using namespace kl::test;

namespace {

using dbf::Field;

// A row booked on day/month of year; VAT year and month of both sides (0: not entered).
struct Wpis {
    int rok, miesiac, dzien;
    // Zero means the row stands outside the VAT registers, and its VAT months must then be
    // ignored; both 1 and 2 count as being in one.
    int rejestr;
    // The Z pair fills VZ_ROK and VZ_MIES, the purchase side (naliczony); the S pair fills VS_ROK
    // and VS_MIES, the sales side (należny).
    int rokZ, miesiacZ, rokS, miesiacS;
};

struct Przypadek {
    const char *opis;
    QDate zamkniecie;      // closing date (null: never closed)
    int zawieszonyMiesiac; // 0: no month suspended
    Wpis wpis;
    bool zamkniety, zawieszony;
    // The trace line of the closed-period answer, and whether a VAT month was asked.
    QString slad;
    // Refers to the closed-period question alone: the call counter is checked before the
    // suspension question is put.
    bool pytanoVat;
};

class Okresy : public ::testing::Test {
protected:
    void SetUp() override
    {
        FirmaRekordow::tabela(
            QStringLiteral("DZIENNIK"),
            {Field::number(QStringLiteral("ROK"), 4), Field::number(QStringLiteral("MIES_KS"), 2),
             Field::number(QStringLiteral("DZIEN"), 2), Field::date(QStringLiteral("DATA")),
             Field::date(QStringLiteral("DATA_ZDAR")), Field::number(QStringLiteral("KSIEGA"), 2),
             Field::number(QStringLiteral("REJESTR"), 2), Field::number(QStringLiteral("VZ_ROK"), 4),
             Field::number(QStringLiteral("VZ_MIES"), 2), Field::number(QStringLiteral("VS_ROK"), 4),
             Field::number(QStringLiteral("VS_MIES"), 2)});
    }
    // DATA is fixed at 15 January 2024, apart from the booking date built from ROK, MIES_KS and
    // DZIEN. A function that took DATA by mistake would call the row with both VAT months in April
    // closed, as 15 January lies before 31 March.
    void wpisz(const Wpis &w)
    {
        f.dopisz(QStringLiteral("DZIENNIK"), {{{"ROK", Value(w.rok)},
                                               {"MIES_KS", Value(w.miesiac)},
                                               {"DZIEN", Value(w.dzien)},
                                               {"DATA", Value(QDate(2024, 1, 15))},
                                               {"REJESTR", Value(w.rejestr)},
                                               {"VZ_ROK", Value(w.rokZ)},
                                               {"VZ_MIES", Value(w.miesiacZ)},
                                               {"VS_ROK", Value(w.rokS)},
                                               {"VS_MIES", Value(w.miesiacS)}}});
    }
    // Clears the previous choice first, so at most one month is suspended at a time. Months count
    // from 1 and the entries from 0: May (5) sets entry 4, and 0 leaves nothing suspended.
    void zawies(int miesiac)
    {
        f.firma().zawieszenie = {};
        if (miesiac > 0)
            f.firma().zawieszenie[size_t(miesiac - 1)] = QStringLiteral("T");
    }
    // Declared before vat, so the firm exists when vat is constructed and is destroyed after it.
    FirmaRekordow f;
    EwidencjaVatTestowa vat;
};

const QDate k31marca(2024, 3, 31);
// A closing in the middle of a month shows that a VAT month counts by its first day: March becomes
// 1 March, which is not after 15 March, so it is closed.
const QDate k15marca(2024, 3, 15);

} // namespace

TEST_F(Okresy, ClosedAndSuspendedByTheBookingDateOrAVatMonth)
{
    // The booking date is tried first, and when it already decides, no VAT month is asked. The
    // closing day itself is closed, and so is a date that cannot be formed (day 0). Otherwise
    // either VAT side may close the row: booked on 2 April with purchase month March, it gives 1
    // March against the closing of 31 March. A side left at 0 is passed over, as the row with only
    // a sales month shows. Suspension depends on the year too: May 2023 stays free while May 2024
    // is suspended.
    const std::vector<Przypadek> przypadki = {
        {"never closed, row in the register",
         {},
         0,
         {2024, 3, 1, 1, 2024, 3, 2024, 3},
         false,
         false,
         {},
         false},
        {"booked on the closing day",
         k31marca,
         0,
         {2024, 3, 31, 1, 2024, 3, 2024, 3},
         true,
         false,
         QString::fromUtf8("Data księgowania 31.03.2024"),
         false},
        {"empty booking date",
         k31marca,
         0,
         {2024, 4, 0, 0, 0, 0, 0, 0},
         true,
         false,
         QString::fromUtf8("Data księgowania ") + Value(QDate()).toDisplay(),
         false},
        {"April, purchase VAT month March",
         k31marca,
         0,
         {2024, 4, 2, 1, 2024, 3, 2024, 4},
         true,
         false,
         QString::fromUtf8("Data VAT naliczony 01.03.2024"),
         true},
        {"April, both VAT months April",
         k31marca,
         0,
         {2024, 4, 2, 1, 2024, 4, 2024, 4},
         false,
         false,
         {},
         true},
        {"mid-March closing, sales VAT month March",
         k15marca,
         0,
         {2024, 3, 20, 2, 2024, 4, 2024, 3},
         true,
         false,
         QString::fromUtf8("Data VAT należny 01.03.2024"),
         true},
        {"no purchase side, sales VAT month March",
         k15marca,
         0,
         {2024, 3, 20, 1, 0, 0, 2024, 3},
         true,
         false,
         QString::fromUtf8("Data VAT należny 01.03.2024"),
         true},
        {"not in a register: VAT months not asked",
         k31marca,
         0,
         {2024, 4, 2, 0, 2024, 3, 2024, 3},
         false,
         false,
         {},
         false},
        {"booked in suspended May", {}, 5, {2024, 5, 10, 0, 0, 0, 0, 0}, false, true, {}, false},
        {"May of the previous year", {}, 5, {2023, 5, 10, 1, 2023, 5, 2023, 5}, false, false, {}, false},
        {"June, purchase VAT month May", {}, 5, {2024, 6, 10, 1, 2024, 5, 0, 0}, false, true, {}, false},
        {"June, sales VAT month May", {}, 5, {2024, 6, 10, 1, 2024, 6, 2024, 5}, false, true, {}, false},
        {"June, not in a register", {}, 5, {2024, 6, 10, 0, 2024, 5, 2024, 5}, false, false, {}, false},
        {"nothing suspended", {}, 0, {2024, 5, 10, 1, 2024, 5, 2024, 5}, false, false, {}, false},
    };
    int n = 0;
    // The rows go in before the first question, in the order of the cases, so case number n is
    // record n of the table.
    for (const Przypadek &p : przypadki)
        wpisz(p.wpis);
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        // Set anew for each case, since the firm is shared by the whole loop; a null date takes
        // back the closing of the case before.
        f.ustawienia().ZAMK_DATA = p.zamkniecie;
        zawies(p.zawieszonyMiesiac);
        const int obszar = f.otworz(QStringLiteral("DZIENNIK"), ++n);
        const qint64 rekord = f.biezacy().recNo();
        // Emptied after the table is opened, so that the lines compared below come from the
        // question alone.
        DIAGNOSTYKA().wyczysc();
        DIAGNOSTYKA().wlacz(true);
        vat.wywolania = 0;
        EXPECT_EQ(FunkcjeKsiegowe::dotyczyOkresuZamknietego(), p.zamkniety);
        EXPECT_EQ(vat.wywolania > 0, p.pytanoVat);
        // Must stay ahead of the suspension question, which writes a trace line of its own when it
        // answers true.
        EXPECT_EQ(DIAGNOSTYKA().linie(),
                  p.slad.isEmpty() ? QStringList() : QStringList{p.slad}); // one line, only for true
        EXPECT_EQ(FunkcjeKsiegowe::dotyczyOkresuZawieszonego(), p.zawieszony);
        // The questions may look at other data but must leave the caller's work area selected and
        // its record unmoved.
        EXPECT_EQ(f.obszary().selected(), obszar);
        EXPECT_EQ(f.biezacy().recNo(), rekord);
        ZAMKNIJZBIOR();
    }
}

TEST_F(Okresy, SuspensionTracesTheDateThatDecidedAndAsksNoVatWhenNothingIsSuspended)
{
    // Booking date and purchase month are both June, so with May suspended only the sales month
    // can decide, and the trace must name its first day, 01.05.2024.
    wpisz({2024, 6, 10, 1, 2024, 6, 2024, 5});
    f.otworz(QStringLiteral("DZIENNIK"));
    DIAGNOSTYKA().wlacz(true);
    zawies(5);
    EXPECT_TRUE(FunkcjeKsiegowe::dotyczyOkresuZawieszonego());
    EXPECT_EQ(DIAGNOSTYKA().linie(), QStringList{QString::fromUtf8("Data VAT należny 01.05.2024")});

    // The first half left a trace line and VAT calls behind; both are reset so that the zeros
    // below belong to the second question.
    DIAGNOSTYKA().wyczysc();
    zawies(0);
    vat.wywolania = 0;
    EXPECT_FALSE(FunkcjeKsiegowe::dotyczyOkresuZawieszonego());
    EXPECT_EQ(vat.wywolania, 0);
    EXPECT_TRUE(DIAGNOSTYKA().linie().isEmpty());
}

TEST_F(Okresy, TracesOnlyWhileDiagnosticsAreOnAndWithoutTheModuleNoVatMonthCounts)
{
    // Booked on 2 April, after the closing of 31 March, with both VAT months in March: the row is
    // closed through its VAT months alone.
    wpisz({2024, 4, 2, 1, 2024, 3, 2024, 3});
    f.otworz(QStringLiteral("DZIENNIK"));
    f.ustawienia().ZAMK_DATA = k31marca;
    EXPECT_TRUE(FunkcjeKsiegowe::dotyczyOkresuZamknietego());
    EXPECT_TRUE(DIAGNOSTYKA().linie().isEmpty());

    // The same row is asked again without the VAT functions. Only the booking date is left to
    // judge by, and 2 April is open.
    FunctionRegistry::instance().remove(QStringLiteral("EwidencjaVat"));
    FunctionRegistry::instance().remove(QStringLiteral("EwidencjaVat:rokVat"));
    FunctionRegistry::instance().remove(QStringLiteral("EwidencjaVat:miesiacVat"));
    EXPECT_FALSE(FunkcjeKsiegowe::dotyczyOkresuZamknietego());
}
