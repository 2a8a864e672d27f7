/*
 * Checks the amount an accounting row contributes to a book column or to the whole row, and the
 * rules that decide whether the row counts as lump-sum. The functions under test take no row: they
 * read the current record, the firm's settings and, for rental and article letters, the KONTA
 * table. Each case therefore builds its row with WierszKsiegowy, adjusts the settings, and only
 * then calls. Tests that add KONTA must select the journal row again before calling.
 */
#include "basics/documents/FunkcjeKsiegowe.h"
#include "basics/documents/tests/KontaKsiegowe.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kl {
namespace {

using dbf::Field;
using test::kwota;
using test::Wiersz;
using test::WierszKsiegowy;

// Gives the field list shared by the tests here. It leaves out BEZODL, NETTO_NP and NETTOZWOL, so
// most valuations also show that a table without those fields can be valued.
std::vector<Field> polaWartosci()
{
    std::vector<Field> p;
    // Makes the two column groups, K_7 to K_16 and K_7_WSP to K_16_WSP; a lump-sum row may keep
    // its amounts in the second one.
    for (int n = 7; n <= 16; ++n) {
        p.push_back(Field::number(QStringLiteral("K_%1").arg(n), 12, 2));
        p.push_back(Field::number(QStringLiteral("K_%1_WSP").arg(n), 12, 2));
    }
    for (const char *n : {"BRUTTO", "NETTO22", "VAT22"})
        p.push_back(Field::number(QString::fromLatin1(n), 12, 2));
    // Exchange rates have four decimals, and the valuation depends on whether the two differ.
    for (const char *n : {"KURS", "KURSV"})
        p.push_back(Field::number(QString::fromLatin1(n), 10, 4));
    for (const char *n : {"KSIEGA", "REJESTR", "TYP_FAKT", "MIES_KS", "DZIEN", "NAJEM_TYP"})
        p.push_back(Field::number(QString::fromLatin1(n), 2));
    p.push_back(Field::number(QStringLiteral("ROK_KS"), 4));
    p.push_back(Field::number(QStringLiteral("KONTO"), 4));
    p.push_back(Field::number(QStringLiteral("BEZKUP_P"), 6, 2));
    p.push_back(Field::date(QStringLiteral("DATA")));
    p.push_back(Field::date(QStringLiteral("DATA_ZDAR")));
    return p;
}

// A row of the table above, given as {field, amount text}.
Wiersz wiersz(std::initializer_list<std::pair<const char *, const char *>> pola)
{
    Wiersz w;
    // Every value goes through kwota, which dereferences the parse result unchecked, so each text
    // must be a valid number, for codes such as KSIEGA as well.
    for (const auto &[pole, wartosc] : pola)
        w.push_back({QString::fromLatin1(pole), kwota(wartosc)});
    return w;
}

// One valuation case. A kolumna of 0 asks for the whole row, pomin16 tells whether column 16 is
// left out, and calkowita is the amount before the BEZKUP_P share is taken off.
struct Wycena {
    const char *opis;
    Wiersz wiersz;
    bool ryczalt;
    int kolumna;
    bool pomin16;
    const char *calkowita;
    const char *poUdziale; // wartoscKsiegowa
};

TEST(WartosciKsiegowe, WycenaWiersza)
{
    // The cases follow the choice of source. Amounts in the K_ columns come first for a requested
    // column; if they are empty, BRUTTO is used only when the row's KSIEGA is that column, so 123
    // counts for column 10 and gives 0 for 11. Column 12 differs: it takes the register net of 80
    // over its own K_12 of 5.
    const Wycena przypadki[] = {
        {"koszt z udziałem", wiersz({{"KSIEGA", "13"}, {"K_13", "100"}, {"BEZKUP_P", "20"}}), false, 13, true,
         "100", "80"},
        {"przychód bez udziału", wiersz({{"KSIEGA", "7"}, {"K_7", "100"}, {"BEZKUP_P", "20"}}), false, 7,
         true, "100", "100"},
        {"przychód z KSIEGA 8 o inną kolumnę", wiersz({{"KSIEGA", "8"}, {"K_13", "100"}, {"BEZKUP_P", "20"}}),
         false, 13, true, "100", "100"},
        {"udział zaokrąglony", wiersz({{"KSIEGA", "13"}, {"K_13", "33.33"}, {"BEZKUP_P", "33"}}), false, 13,
         true, "33.33", "22.33"},
        {"kolumna 16 pominięta", wiersz({{"KSIEGA", "16"}, {"K_16", "50"}}), false, 16, true, "0", "0"},
        {"kolumna 16 liczona", wiersz({{"KSIEGA", "16"}, {"K_16", "50"}}), false, 16, false, "50", "50"},
        {"inna KSIEGA, pola puste", wiersz({{"KSIEGA", "10"}, {"BRUTTO", "123"}}), false, 11, true, "0", "0"},
        {"ta sama KSIEGA, pola puste", wiersz({{"KSIEGA", "10"}, {"BRUTTO", "123"}}), false, 10, true, "123",
         "123"},
        {"kolumna 12 z kwot rejestru",
         wiersz({{"KSIEGA", "12"}, {"K_12", "5"}, {"REJESTR", "1"}, {"NETTO22", "80"}, {"VAT22", "18.4"}}),
         false, 12, true, "80", "80"},
        {"rejestr z zerami", wiersz({{"REJESTR", "1"}, {"BRUTTO", "50"}}), false, 0, true, "50", "50"},
        {"rejestr 0 z brutto", wiersz({{"NETTO22", "80"}, {"BRUTTO", "98.4"}}), false, 0, true, "98.4",
         "98.4"},
        {"rejestr tylko z VAT", wiersz({{"REJESTR", "1"}, {"VAT22", "10"}, {"BRUTTO", "50"}}), false, 0, true,
         "0", "0"},
        {"netto minus K_16",
         wiersz({{"KSIEGA", "13"},
                 {"REJESTR", "1"},
                 {"NETTO22", "100"},
                 {"VAT22", "23"},
                 {"K_13", "100"},
                 {"K_16", "10"}}),
         false, 0, true, "90", "90"},
        {"netto minus K_16 także z kolumną 16",
         wiersz({{"KSIEGA", "13"},
                 {"REJESTR", "1"},
                 {"NETTO22", "100"},
                 {"VAT22", "23"},
                 {"K_13", "100"},
                 {"K_16", "10"}}),
         false, 0, false, "90", "90"},
        {"KSIEGA 16 bez kwot", wiersz({{"KSIEGA", "16"}, {"BRUTTO", "40"}}), false, 0, true, "0", "0"},
        {"KSIEGA 16 bez kwot, liczona", wiersz({{"KSIEGA", "16"}, {"BRUTTO", "40"}}), false, 0, false, "40",
         "40"},
        {"różne kursy, przychód",
         wiersz({{"KSIEGA", "7"},
                 {"K_7", "100"},
                 {"K_8", "5"},
                 {"K_13", "9"},
                 {"KURS", "4.25"},
                 {"KURSV", "4.3"}}),
         false, 0, true, "105", "105"},
        {"różne kursy, koszt",
         wiersz({{"KSIEGA", "13"},
                 {"K_12", "7"},
                 {"K_13", "100"},
                 {"K_16", "10"},
                 {"KURS", "4.25"},
                 {"KURSV", "4.3"},
                 {"BEZKUP_P", "50"}}),
         false, 0, true, "107", "53.5"},
        {"różne kursy, koszt z 16",
         wiersz({{"KSIEGA", "13"},
                 {"K_12", "7"},
                 {"K_13", "100"},
                 {"K_16", "10"},
                 {"KURS", "4.25"},
                 {"KURSV", "4.3"}}),
         false, 0, false, "117", "117"},
        {"pusty KURSV to ten sam kurs",
         wiersz({{"KSIEGA", "7"}, {"K_7", "100"}, {"K_8", "5"}, {"KURS", "4.25"}, {"BRUTTO", "200"}}), false,
         0, true, "200", "200"},
        {"ryczałt, różne kursy",
         wiersz({{"KSIEGA", "3"},
                 {"K_7", "1"},
                 {"K_9", "2"},
                 {"K_16", "3"},
                 {"KURS", "4.25"},
                 {"KURSV", "4.3"}}),
         true, 0, true, "6", "6"},
        {"ryczałt z udziałem", wiersz({{"KSIEGA", "7"}, {"K_12", "100"}, {"BEZKUP_P", "50"}}), true, 7, true,
         "100", "50"},
        {"ryczałt, druga grupa kolumn", wiersz({{"KSIEGA", "3"}, {"K_9_WSP", "30"}, {"K_8_WSP", "1"}}), true,
         3, true, "30", "30"},
        {"ryczałt, inna stawka bez kwot", wiersz({{"KSIEGA", "3"}, {"BRUTTO", "70"}}), true, 4, true, "0",
         "0"},
        {"ryczałt, ta stawka bez kwot", wiersz({{"KSIEGA", "3"}, {"BRUTTO", "70"}}), true, 3, true, "70",
         "70"},
        {"ryczałt nie odejmuje K_16", wiersz({{"REJESTR", "1"}, {"NETTO22", "60"}, {"K_16", "10"}}), true, 0,
         true, "60", "60"},
    };
    // For a whole row the register net is used when the register has amounts, and BRUTTO when it
    // is all zero. A register holding only VAT counts as filled, so its net is 0 and BRUTTO 50 is
    // not used. Register 0 ignores NETTO22 and gives BRUTTO 98.4.
    for (const Wycena &p : przypadki) {
        SCOPED_TRACE(p.opis);
        // A fresh firm and table per case keep settings and records from carrying over to the next
        // one.
        WierszKsiegowy w(polaWartosci(), p.wiersz);
        w.firma().ryczalt = p.ryczalt;
        // When KURS and KURSV differ, the K_ columns are summed instead of BRUTTO or the register.
        // An income row gives K_7 + K_8 = 105 and ignores K_13; a cost row gives 7 + 100 = 107, or
        // 117 with K_16 counted. A blank KURSV is not a difference, so that row stays at BRUTTO
        // 200. A register net of 100 loses K_16 and gives 90 whatever pomin16 says, but not under
        // lump-sum tax.
        EXPECT_EQ(FunkcjeKsiegowe::wartoscKsiegowaCalkowita(p.kolumna, false, false, false, p.pomin16),
                  kwota(p.calkowita));
        // The BEZKUP_P percentage reduces cost rows: 100 less 20 percent is 80, and 33.33 less 33
        // percent is 22.3311, rounded to 22.33. Rows with KSIEGA 7 or 8 are income and keep the
        // full amount, even when column 13 is requested. Under lump-sum tax KSIEGA is a rate slot,
        // so a row with 7 is reduced as well, from 100 to 50.
        EXPECT_EQ(FunkcjeKsiegowe::wartoscKsiegowa(p.kolumna, false, false, false, p.pomin16),
                  kwota(p.poUdziale));
    }
}

// Each rate slot reads its own amount column of a lump-sum row.
TEST(WartosciKsiegowe, StawkiRyczaltu)
{
    Wiersz w;
    // Each column holds its own number less 6, K_7 = 1 up to K_16 = 10, so the returned amount
    // shows which column was read.
    for (int n = 7; n <= 16; ++n)
        w.push_back({QStringLiteral("K_%1").arg(n), n - 6});
    w.push_back({QStringLiteral("KSIEGA"), 3});
    WierszKsiegowy r(polaWartosci(), w);
    r.firma().ryczalt = true;
    // Slots 1 to 4 read K_7 to K_10. Slot 5 reads K_16, which moves later slots back by one: slot
    // 6 gives 5, from K_11, and slot 10 gives 9, from K_15. Slots outside the range, -1 and 11,
    // also end at K_16.
    const std::pair<int, int> sloty[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4},  {5, 10},  {6, 5},
                                         {7, 6}, {8, 7}, {9, 8}, {10, 9}, {-1, 10}, {11, 10}};
    for (const auto &[slot, kolumna] : sloty) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(FunkcjeKsiegowe::wartoscKsiegowa(slot), Decimal(kolumna));
    }
}

// The three flags leave register amounts out of the net total.
TEST(WartosciKsiegowe, FlagiNetto)
{
    std::vector<Field> pola = polaWartosci();
    for (const char *n : {"BEZODL", "NETTO_NP", "NETTOZWOL"})
        pola.push_back(Field::number(QString::fromLatin1(n), 12, 2));
    // The amounts differ in size so that each total shows what was left out. All four give 100 + 1
    // + 10 + 20 = 131; the flags in turn remove 1, 10 and 20.
    WierszKsiegowy w(pola, wiersz({{"REJESTR", "1"},
                                   {"NETTO22", "100"},
                                   {"BEZODL", "1"},
                                   {"NETTO_NP", "10"},
                                   {"NETTOZWOL", "20"}}));
    EXPECT_EQ(FunkcjeKsiegowe::wartoscKsiegowaCalkowita(), Decimal(131));
    EXPECT_EQ(FunkcjeKsiegowe::wartoscKsiegowaCalkowita(0, true), Decimal(130));
    EXPECT_EQ(FunkcjeKsiegowe::wartoscKsiegowaCalkowita(0, false, true), Decimal(121));
    EXPECT_EQ(FunkcjeKsiegowe::wartoscKsiegowaCalkowita(0, false, false, true), Decimal(111));
}

TEST(WartosciKsiegowe, RyczaltPoPowrocieNaPkpir)
{
    // The return date is a fixed day, and the cases below stand on both sides of it.
    EXPECT_EQ(FunkcjeKsiegowe::DataPowrotuNaPKPiR(), QDate(2022, 7, 1));
    struct Przypadek {
        int rok, miesiac, dzien;
        bool ryczalt;
    };
    // The return to the book affects only 2022 from 1 July on. The same day in 2023 and an August
    // day in 2021 stay lump-sum, so this is not a plain "on or after" comparison.
    for (const Przypadek &p :
         {Przypadek{2022, 6, 30, true}, Przypadek{2022, 7, 1, false}, Przypadek{2022, 12, 31, false},
          Przypadek{2023, 7, 1, true}, Przypadek{2021, 8, 1, true}}) {
        SCOPED_TRACE(testing::Message() << p.rok << "-" << p.miesiac << "-" << p.dzien);
        // The date tested is the booking date made of ROK_KS, MIES_KS and DZIEN; DATA stays empty.
        WierszKsiegowy w(polaWartosci(), {{QStringLiteral("ROK_KS"), p.rok},
                                          {QStringLiteral("MIES_KS"), p.miesiac},
                                          {QStringLiteral("DZIEN"), p.dzien}});
        w.firma().ryczalt = true;
        w.firma().powrotNaPkpir = true;
        EXPECT_EQ(FunkcjeKsiegowe::ryczalt(), p.ryczalt);
        // Without the return setting the date no longer matters, and the firm's lump-sum setting
        // alone gives the answer.
        w.firma().powrotNaPkpir = false;
        EXPECT_TRUE(FunkcjeKsiegowe::ryczalt());
        w.firma().ryczalt = false;
        EXPECT_FALSE(FunkcjeKsiegowe::ryczalt());
    }
    // Without the booking fields the setting decides.
    WierszKsiegowy w({Field::number(QStringLiteral("ROK_KS"), 4)}, {{QStringLiteral("ROK_KS"), 2022}});
    w.firma().ryczalt = true;
    w.firma().powrotNaPkpir = true;
    EXPECT_TRUE(FunkcjeKsiegowe::ryczalt());
}

TEST(WartosciKsiegowe, NajemPrywatny)
{
    struct Przypadek {
        const char *opis;
        bool ustawienie;
        int najemTyp, konto;
        bool wynik;
    };
    // Three conditions must hold together: the firm's setting, NAJEM_TYP 1 on the row, and an
    // existing account marked as private rental. Each failing case breaks one of them.
    const Przypadek przypadki[] = {
        {"najem prywatny", true, 1, 201, true},     {"ustawienie wyłączone", false, 1, 201, false},
        {"inny rodzaj najmu", true, 2, 201, false}, {"konto bez najmu prywatnego", true, 1, 202, false},
        {"brak konta", true, 1, 999, false},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        WierszKsiegowy w(polaWartosci(),
                         {{QStringLiteral("NAJEM_TYP"), p.najemTyp}, {QStringLiteral("KONTO"), p.konto}});
        // Creating and filling KONTA may change the selected area, while the functions read
        // NAJEM_TYP and KONTO from the current one, so the journal's area is remembered and
        // selected again.
        const int wiersz = w.firm().areas().selected();
        w.tabela(QStringLiteral("KONTA"), test::polaKont());
        w.dopisz(QStringLiteral("KONTA"),
                 {test::konto(2024, 201, "Najem", true, 1), test::konto(2024, 202, "Usługi")});
        w.firm().areas().select(wiersz);
        w.firma().ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego = p.ustawienie;
        // With the firm's lump-sum setting off, a true from ryczalt() can come only from the
        // private-rental register.
        w.firma().ryczalt = false;
        EXPECT_EQ(FunkcjeKsiegowe::ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego(), p.wynik);
        // The private-rental register makes the row a lump-sum row whatever the firm keeps.
        EXPECT_EQ(FunkcjeKsiegowe::ryczalt(), p.wynik);
    }
}

// Before 2023 no row belongs to the private-rental register.
TEST(WartosciKsiegowe, NajemPrywatnyPrzed2023)
{
    // WierszKsiegowy always makes a firm of 2024, so this test builds one for 2022 by hand,
    // including the year's directory. The directory object is declared before the context and is
    // thus destroyed after it.
    QTemporaryDir katalog;
    QDir(katalog.path()).mkpath(QStringLiteral("2022"));
    FirmContext::Settings s;
    s.root = katalog.path();
    s.year = 2022;
    FirmContext firma2022(s);
    FirmContext::setCurrent(&firma2022);
    setOFirma(std::make_shared<Firma>());
    oFirma()->ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego = true;
    test::FirmaKsiegowa::tabela(QStringLiteral("KONTA"), test::polaKont());
    test::FirmaKsiegowa::tabela(QStringLiteral("DZIENNIK"), polaWartosci());
    // KONTA is filled first and DZIENNIK last, which leaves the new journal row current for the
    // checks.
    for (const auto &[tabela, wiersz] :
         {std::pair{QStringLiteral("KONTA"), test::konto(2022, 201, "Najem", true, 1)},
          std::pair{QStringLiteral("DZIENNIK"),
                    Wiersz{{QStringLiteral("NAJEM_TYP"), 1}, {QStringLiteral("KONTO"), 201}}}}) {
        ASSERT_GT(OTWORZZBIOR(tabela), 0);
        // The record must be appended before its fields are written, and its lock is released once
        // they are all in.
        ASSERT_TRUE(RECAPPEND());
        for (const auto &[pole, wartosc] : wiersz)
            firma2022.areas().current()->put(QStringView(pole), wartosc);
        RECUNLOCK();
    }
    // Setting, rental type and account all meet the conditions, so the year alone makes the answer
    // false.
    EXPECT_FALSE(FunkcjeKsiegowe::ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego());
    EXPECT_FALSE(FunkcjeKsiegowe::ryczalt());
    // The current-firm pointer refers to a local object, so it must be cleared before the test
    // returns and that object is destroyed.
    FirmContext::setCurrent(nullptr);
    setOFirma(nullptr);
}

TEST(WartosciKsiegowe, WartoscKgw)
{
    {
        WierszKsiegowy w(
            polaWartosci(),
            {{QStringLiteral("KSIEGA"), 7}, {QStringLiteral("K_7"), 100}, {QStringLiteral("KONTO"), 202}});
        const int wiersz = w.firm().areas().selected();
        w.tabela(QStringLiteral("KONTA"), test::polaKont());
        w.dopisz(QStringLiteral("KONTA"), {test::konto(2024, 202, "Sprzedaż art. 24 ust. 1 pkt 1 lit. b")});
        // The letter is looked up through the row's KONTO, so the journal row has to be current
        // again.
        w.firm().areas().select(wiersz);
        struct Przypadek {
            const char *litera;
            int wynik;
        };
        // The account carries letter b. A single letter matches in either case, but the range is
        // recognised only as lower-case "a-d"; "A-D" gives 0.
        for (const Przypadek &p : {Przypadek{"a-d", 100}, Przypadek{"b", 100}, Przypadek{"B", 100},
                                   Przypadek{"a", 0}, Przypadek{"A-D", 0}, Przypadek{"", 100}}) {
            SCOPED_TRACE(p.litera);
            EXPECT_EQ(FunkcjeKsiegowe::WartoscKsiegowaKgw(7, QLatin1String(p.litera)), Decimal(p.wynik));
        }
    }
    {
        // This block has no KONTA table and passes no letter, so the amount depends on the row
        // alone.
        WierszKsiegowy w(polaWartosci(), wiersz({{"KSIEGA", "10"},
                                                 {"K_10", "1"},
                                                 {"K_11", "2"},
                                                 {"K_12", "50"},
                                                 {"K_13", "3"},
                                                 {"K_14", "4"},
                                                 {"K_16", "8"},
                                                 {"BEZKUP_P", "50"}}));
        // Column 10 gathers several cost columns: 1 + 2 + 3 + 4 = 10 from K_10, K_11, K_13 and
        // K_14, halved by BEZKUP_P to 5. K_12 and K_16 stay out of it.
        EXPECT_EQ(FunkcjeKsiegowe::WartoscKsiegowaKgw(10), kwota("5"));
        // Column 16 is counted when requested by itself, 8 halved to 4, and column 13 gives just
        // its own 3 halved to 1.5.
        EXPECT_EQ(FunkcjeKsiegowe::WartoscKsiegowaKgw(16), Decimal(4));
        EXPECT_EQ(FunkcjeKsiegowe::WartoscKsiegowaKgw(13), kwota("1.5"));
    }
}

} // namespace
} // namespace kl
