/*
 * Checks the document rules against a temporary firm whose table is built and filled anew in the
 * tests that need rows. The FirmaZDokumentami fixture leaves that table open and selected, so
 * rules called without arguments read whichever row goTo chose last. The first test sweeps kinds
 * and registers as plain numbers and then repeats a few checks from rows. The other two cover the
 * promotion fund with the printed number, and the search from a number back to its documents,
 * where a row's place in the given list is its record number.
 */
#include "basics/warehouse/FunkcjeMagazynu.h"

#include "basics/documents/tests/FirmaTestowa.h"

using namespace kl;

namespace {

using Wiersz = std::vector<std::pair<const char *, Value>>;

// A firm of 2024 with a table of the given fields, holding the rows given,
// open and selected.
class FirmaZDokumentami : public test::FirmaTestowa {
public:
    // The table stays open when the constructor ends, because the rules find their fields through
    // the selected table. The checks in here do not stop the test, so a failed open is followed by
    // further failures.
    FirmaZDokumentami(const QString &nazwa, std::vector<dbf::Field> pola, const std::vector<Wiersz> &wiersze)
    {
        tabela(nazwa, std::move(pola));
        EXPECT_GT(OTWORZZBIOR(nazwa), 0);
        for (const Wiersz &w : wiersze) {
            EXPECT_TRUE(RECAPPEND());
            // Fields a row leaves out are never put; this is how a test gets a document without
            // FAKTURA or TYP_FAKT.
            for (const auto &[pole, wartosc] : w)
                EXPECT_TRUE(obszar().put(QString::fromLatin1(pole), wartosc)) << pole;
            RECUNLOCK();
        }
    }
    WorkArea &obszar() { return biezacy(); }
};

// One layout serves both WPISYM and OBROTYD. SYMBOL is three characters wide, hence the padded "FA
// " and "RR " in the rows.
std::vector<dbf::Field> polaObrotow()
{
    using dbf::Field;
    return {Field::number(QStringLiteral("ROK"), 4),      Field::text(QStringLiteral("SYMBOL"), 3),
            Field::number(QStringLiteral("MIESIAC"), 2),  Field::number(QStringLiteral("NUMER"), 6),
            Field::text(QStringLiteral("FAKTURA"), 20),   Field::number(QStringLiteral("WARTOSC_D"), 12, 2),
            Field::number(QStringLiteral("TYP_FAKT"), 2), Field::number(QStringLiteral("REJESTR"), 2)};
}

Value liczba(const char *t)
{
    // The amount goes from text straight to a decimal, with no binary fraction in between. The
    // text has to be a valid number, since the result is dereferenced directly.
    return Value(*Decimal::parse(std::string_view(t)));
}

TEST(FunkcjeMagazynuDokumenty, KindsAndRegisters)
{
    // The sweep ends just past 19, the highest kind that a rule in this test accepts.
    for (int rodzaj = 0; rodzaj <= 20; ++rodzaj) {
        const Value r(rodzaj);
        EXPECT_EQ(FunkcjeMagazynu::odwrotneObciazenie(r),
                  rodzaj == 2 || rodzaj == 4 || rodzaj == 6 || rodzaj == 9)
            << rodzaj;
        EXPECT_EQ(FunkcjeMagazynu::importUslug(r), rodzaj == 7 || rodzaj == 19) << rodzaj;
        // Registers 0 and 1 lie below the threshold, 2 is the first to pass and 7 shows that
        // higher ones pass too: kind 5 is refused in register 1 and accepted in 2.
        for (int rejestr : {0, 1, 2, 7}) {
            const Value g(rejestr);
            EXPECT_EQ(FunkcjeMagazynu::wewnatrzwspolnotoweNabycieTowarow(r, g), rodzaj == 1 && rejestr >= 2);
            EXPECT_EQ(FunkcjeMagazynu::wewnatrzwspolnotoweNabycieSrodkaTransportu(r, g),
                      rodzaj == 5 && rejestr >= 2);
            EXPECT_EQ(FunkcjeMagazynu::wewnatrzwspolnotoweNabyciePaliwSilnikowych(r, g),
                      rodzaj == 10 && rejestr >= 2);
        }
    }
    // From the current row.
    FirmaZDokumentami f(
        QStringLiteral("WPISYM"), polaObrotow(),
        {{{"TYP_FAKT", Value(1)}, {"REJESTR", Value(2)}}, {{"TYP_FAKT", Value(6)}, {"REJESTR", Value(1)}}});
    // Row 1 is kind 1 in register 2 and row 2 is kind 6 in register 1, so both answers must flip
    // when the row changes.
    f.obszar().goTo(1);
    EXPECT_TRUE(FunkcjeMagazynu::wewnatrzwspolnotoweNabycieTowarow());
    EXPECT_FALSE(FunkcjeMagazynu::odwrotneObciazenie());
    f.obszar().goTo(2);
    EXPECT_FALSE(FunkcjeMagazynu::wewnatrzwspolnotoweNabycieTowarow());
    EXPECT_TRUE(FunkcjeMagazynu::odwrotneObciazenie());
}

TEST(FunkcjeMagazynuDokumenty, PromotionFundAndPrintedNumber)
{
    FirmaZDokumentami f(
        QStringLiteral("OBROTYD"), polaObrotow(),
        {{{"ROK", Value(2024)},
          {"SYMBOL", Value("RR ")},
          {"MIESIAC", Value(3)},
          {"NUMER", Value(4)},
          {"FAKTURA", Value("RR 4/2024")},
          {"WARTOSC_D", liczba("12345.67")}},
         {{"ROK", Value(2024)},
          {"SYMBOL", Value("FA+")},
          {"MIESIAC", Value(3)},
          {"NUMER", Value(15)},
          {"WARTOSC_D", liczba("100")}},
         {{"ROK", Value(2024)}, {"SYMBOL", Value("PZ ")}, {"MIESIAC", Value(0)}, {"NUMER", Value(15)}}});
    f.obszar().goTo(1);
    // 12345.67 times 0.001 is 12.34567, rounded to 12.35; the rate 0.002 gives 24.69134, so 24.69.
    EXPECT_EQ(FunkcjeMagazynu::funduszPromocji().toString(2), QStringLiteral("12.35"));
    EXPECT_EQ(FunkcjeMagazynu::funduszPromocji(liczba("0.002")).toString(2), QStringLiteral("24.69"));
    // RR appears twice because the symbol is put before a FAKTURA that itself starts with RR.
    EXPECT_EQ(FunkcjeMagazynu::numerDokumentu(), QStringLiteral("RR RR 4/2024"));
    f.obszar().goTo(2);
    // At the default rate the net value 100 would give 0.10, so the zero comes from the symbol
    // FA+.
    EXPECT_TRUE(FunkcjeMagazynu::funduszPromocji().isZero());
    // FA+ is printed from its number and not from FAKTURA, with the month padded to two digits.
    EXPECT_EQ(FunkcjeMagazynu::numerDokumentu(), QStringLiteral("FA+ 15/03/2024"));
    f.obszar().goTo(3);
    // Month 0 drops out together with its slash.
    EXPECT_EQ(FunkcjeMagazynu::numerDokumentu(), QStringLiteral("PZ 15/2024"));
    // Row 3 is still current, but the given arguments replace all its values. For "FA " the year,
    // month and number do not show, and the blanks around the invoice number are trimmed.
    EXPECT_EQ(
        FunkcjeMagazynu::numerDokumentu(Value(2023), Value("FA "), Value(1), Value(2), Value(" FV 12/2024 ")),
        QStringLiteral("FA FV 12/2024"));
}

TEST(FunkcjeMagazynuDokumenty, DocumentsBehindANumber)
{
    FirmaZDokumentami f(
        QStringLiteral("OBROTYD"), polaObrotow(),
        {{{"ROK", Value(2024)},
          {"SYMBOL", Value("FA ")},
          {"MIESIAC", Value(3)},
          {"NUMER", Value(1)},
          {"FAKTURA", Value("  12/2024")}},
         {{"ROK", Value(2024)},
          {"SYMBOL", Value("FP ")},
          {"MIESIAC", Value(3)},
          {"NUMER", Value(2)},
          {"FAKTURA", Value("12/2024")}},
         {{"ROK", Value(2024)},
          {"SYMBOL", Value("WZ ")},
          {"MIESIAC", Value(3)},
          {"NUMER", Value(5)},
          {"FAKTURA", Value("FA 12/2024")}},
         {{"ROK", Value(2024)}, {"SYMBOL", Value("WZ ")}, {"MIESIAC", Value(0)}, {"NUMER", Value(6)}}});
    auto para = [](qint64 n) { return QStringLiteral("OBROTYD:%1").arg(n); };
    // Joins the elements of each hit with colons, so {"OBROTYD", 3} becomes "OBROTYD:3" and can be
    // compared with para(3), order included.
    auto tekst = [](const ValueList &trafienia) {
        QStringList out;
        for (const Value &t : trafienia) {
            QStringList czesci;
            for (const Value &e : t.items())
                czesci << e.toDisplay();
            out << czesci.join(QLatin1Char(':'));
        }
        return out;
    };
    // The invoice number as typed, and without its "FA": the FP is skipped.
    EXPECT_EQ(tekst(FunkcjeMagazynu::wyszukajDokumentMagazynowy(QStringLiteral("FA 12/2024"))),
              (QStringList{para(3), para(1)}));
    // The filter keeps the WZ of row 3 and drops the FA of row 1, which the same number found
    // without a filter.
    EXPECT_EQ(tekst(FunkcjeMagazynu::wyszukajDokumentMagazynowy(QStringLiteral("FA 12/2024"),
                                                                QStringLiteral("WZ |KWZ"))),
              QStringList{para(3)});
    // Rows 1 and 2 both carry 12/2024, the first behind leading blanks, yet only the FA is
    // expected and not the FP.
    const ValueList klucze = FunkcjeMagazynu::wyszukajDokumentMagazynowy(QStringLiteral("12/2024"), {}, 1);
    ASSERT_EQ(klucze.size(), 1u);
    // Five elements: the table name and the four key fields. Index 2 is therefore SYMBOL, which
    // keeps its trailing blank.
    EXPECT_EQ(klucze[0].items().size(), 5u);
    EXPECT_EQ(klucze[0].items()[2].text(), QStringLiteral("FA "));
    // A printed warehouse number, with and without its month.
    EXPECT_EQ(tekst(FunkcjeMagazynu::wyszukajDokumentMagazynowy(QStringLiteral("WZ 6/2024 "))),
              QStringList{para(4)});
    // The month written as 03 matches the stored 3, and the text after the number does not prevent
    // the hit.
    EXPECT_EQ(tekst(FunkcjeMagazynu::wyszukajDokumentMagazynowy(QStringLiteral("WZ 5/03/2024 x"))),
              QStringList{para(3)});
    EXPECT_TRUE(FunkcjeMagazynu::wyszukajDokumentMagazynowy(QStringLiteral("ZZ 1/2024 ")).empty());
    // This number has hits with forma 0, so the empty result is due to forma 2 alone.
    EXPECT_TRUE(FunkcjeMagazynu::wyszukajDokumentMagazynowy(QStringLiteral("FA 12/2024"), {}, 2).empty());
}

} // namespace
