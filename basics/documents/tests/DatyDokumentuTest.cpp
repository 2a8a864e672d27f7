/*
 * Checks how the accounting rules choose dates, registers and the cash method for a single
 * document. A WierszKsiegowy puts one row and a firm in place, and the FunkcjeKsiegowe calls take
 * no row or firm argument, so that object must stay alive while they are checked. Company settings
 * are changed through w.firma() after it is built and before the call that depends on them. The
 * expected values show which source wins when a field, a company setting and an argument disagree.
 */
#include "basics/documents/FunkcjeKsiegowe.h"
#include "basics/documents/tests/WierszKsiegowy.h"

#include <gtest/gtest.h>

#include <optional>

namespace kl {
namespace {

using dbf::Field;
using test::Wiersz;
using test::WierszKsiegowy;

// Short names for field names keep the rows readable. ROK_KS and ROK are separate fields, and the
// cases below depend on the difference between them.
const QString D = QStringLiteral("DATA"), Z = QStringLiteral("DATA_ZDAR"), DZ = QStringLiteral("DZIEN"),
              M = QStringLiteral("MIES_KS"), RK = QStringLiteral("ROK_KS"), R = QStringLiteral("ROK"),
              K = QStringLiteral("KSIEGA");

// Lists the fields a test row may use. With zRokiem false the table has neither ROK_KS nor ROK,
// which is a different case from a ROK_KS that is present but zero.
std::vector<Field> polaDat(bool zRokiem = true)
{
    std::vector<Field> p{Field::date(D),
                         Field::date(Z),
                         Field::number(DZ, 2),
                         Field::number(M, 2),
                         Field::number(K, 2),
                         Field::date(QStringLiteral("DATA_SPRZ")),
                         Field::date(QStringLiteral("DATA_DOST")),
                         Field::date(QStringLiteral("DATA_OTRZ")),
                         Field::number(QStringLiteral("REJESTR"), 2),
                         Field::number(QStringLiteral("TYP_FAKT"), 2),
                         Field::logical(QStringLiteral("FAKTURA_MP")),
                         Field::logical(QStringLiteral("TP")),
                         Field::text(QStringLiteral("NIP"), 13)};
    if (zRokiem) {
        p.push_back(Field::number(RK, 4));
        p.push_back(Field::number(R, 4));
    }
    return p;
}

// Wraps a year in an object with a Rok member, one of the two forms in which the tests hand over a
// year. The other is a plain number, as in the last "bez roku" case.
Value posiadacz(int rok)
{
    auto o = std::make_shared<DynamicObject>(QStringLiteral("Import"));
    o->add(QStringLiteral("Rok"), rok);
    return Value(o);
}

// Booking date, month and year by the document-date rule and the year orders.
TEST(DatyDokumentu, OkresKsiegowania)
{
    // One case is a row, the two document-date settings, the year argument and the three expected
    // answers. zRokiem comes last with a default, so a case names it just when the table has to
    // lack the year fields.
    struct Przypadek {
        const char *opis;
        Wiersz wiersz;
        bool wedlugDaty, wedlugDatyWczesniej;
        Value rok;
        QDate data;
        int miesiac, rokKs;
        bool zRokiem = true;
    };
    // The document date (28 March) and the booking period (2 April) fall in different months, so
    // the result shows which of them was used.
    const Wiersz koszt{{D, QDate(2024, 3, 28)}, {M, 4}, {DZ, 2}, {RK, 2024}, {K, 13}};
    Wiersz zZdarzeniem = koszt;
    zZdarzeniem.push_back({Z, QDate(2024, 3, 15)});
    Wiersz przychod = koszt;
    // This adds a second KSIEGA entry after the 13 copied from koszt. The case depends on the
    // later entry taking effect: with 7 the booking date is 2 April although the document-date
    // setting is on, while with 13 it is 28 March.
    przychod.push_back({K, 7});
    // The document belongs to 2023 while the firm works in 2024, so wedlugDatyWczesniej decides
    // here and wedlugDaty does not. With the former on, the result is 28 December 2023; with just
    // the latter, it is 5 January 2023, built from ROK_KS, MIES_KS and DZIEN.
    const Wiersz zeszloroczny{{D, QDate(2023, 12, 28)}, {M, 1}, {DZ, 5}, {RK, 2023}, {K, 13}};
    // A zero ROK_KS splits two answers. The booking date falls back to ROK and gives 1 June 2022,
    // while the booking year returns the zero itself unless a holder supplies a year, such as
    // 2021.
    const Wiersz zerowyRokKs{{D, QDate(2022, 5, 5)}, {M, 6}, {DZ, 1}, {RK, 0}, {R, 2022}, {K, 13}};
    // With no year field in the table, the year comes from the argument, or from the firm's 2024
    // when the argument is empty. The date and the booking year then agree.
    const Wiersz bezRoku{{D, QDate(2024, 1, 1)}, {M, 6}, {DZ, 1}, {K, 13}};
    // Day 31 of month 2 makes no valid date, so the booking date is null. Month 2 and year 2024
    // must still be returned, because they do not depend on the day.
    const Wiersz bledny{{D, QDate(2024, 1, 1)}, {M, 2}, {DZ, 31}, {RK, 2024}, {K, 13}};

    const Przypadek przypadki[] = {
        {"koszt wg daty dokumentu", koszt, true, false, Value(), QDate(2024, 3, 28), 3, 2024},
        {"koszt wg okresu", koszt, false, true, Value(), QDate(2024, 4, 2), 4, 2024},
        {"z datą zdarzenia", zZdarzeniem, true, true, Value(), QDate(2024, 4, 2), 4, 2024},
        {"przychód", przychod, true, true, Value(), QDate(2024, 4, 2), 4, 2024},
        {"wcześniejszy rok", zeszloroczny, false, true, Value(), QDate(2023, 12, 28), 12, 2023},
        {"wcześniejszy rok, ustawienie wyłączone", zeszloroczny, true, false, Value(), QDate(2023, 1, 5), 1,
         2023},
        // The holder's year is the current one: the later-years setting counts, and it
        // overrides ROK_KS in the booking year, not in the booking date.
        {"posiadacz roku", zeszloroczny, false, true, posiadacz(2024), QDate(2023, 1, 5), 1, 2024},
        {"ROK_KS zero", zerowyRokKs, false, false, Value(), QDate(2022, 6, 1), 6, 0},
        {"ROK_KS zero z posiadaczem", zerowyRokKs, false, false, posiadacz(2021), QDate(2022, 6, 1), 6, 2021},
        {"bez roku", bezRoku, false, false, Value(), QDate(2024, 6, 1), 6, 2024, false},
        {"bez roku z posiadaczem", bezRoku, false, false, posiadacz(2022), QDate(2022, 6, 1), 6, 2022, false},
        {"bez roku z liczbą", bezRoku, false, false, Value(2022), QDate(2022, 6, 1), 6, 2022, false},
        {"31 lutego", bledny, false, false, Value(), QDate(), 2, 2024},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        // Each case gets its own table and row, since the field list itself varies with zRokiem.
        // The settings are written after construction because they belong to the firm reached
        // through w.
        WierszKsiegowy w(polaDat(p.zRokiem), p.wiersz);
        w.firma().KPiRwedlugDatyDokumentu = p.wedlugDaty;
        w.firma().KPiRwedlugDatyDokumentuWczesniej = p.wedlugDatyWczesniej;
        EXPECT_EQ(FunkcjeKsiegowe::dataKsiegowania(p.rok), p.data);
        EXPECT_EQ(FunkcjeKsiegowe::miesiacKsiegowania(p.rok), p.miesiac);
        EXPECT_EQ(FunkcjeKsiegowe::rokKsiegowania(p.rok), p.rokKs);
    }
}

TEST(DatyDokumentu, ZdarzenieIPrzychod)
{
    const Wiersz koszt{{D, QDate(2024, 3, 28)}, {M, 4}, {DZ, 2}, {RK, 2024}, {K, 13}};
    {
        WierszKsiegowy w(polaDat(), koszt);
        w.firma().KPiRwedlugDatyDokumentu = true;
        // The event date ignores the document-date rule.
        EXPECT_EQ(FunkcjeKsiegowe::dataZdarzeniaGospodarczego(), QDate(2024, 4, 2));
        // Indexed by the setting's value from 0 to 3. Under the document-date rule, 0 gives the
        // event date of 2 April and the other three give 28 March.
        const QDate oczekiwane[] = {QDate(2024, 4, 2), QDate(2024, 3, 28), QDate(2024, 3, 28),
                                    QDate(2024, 3, 28)};
        for (int ustawienie = 0; ustawienie < 4; ++ustawienie) {
            SCOPED_TRACE(ustawienie);
            w.firma().dataUzyskaniaPrzychodu = ustawienie;
            EXPECT_EQ(FunkcjeKsiegowe::dataUzyskaniaPrzychodu(), oczekiwane[ustawienie]);
        }
        // Setting 2 follows the document-date rule: the same row gave 28 March with the rule on
        // and gives 2 April with it off.
        w.firma().KPiRwedlugDatyDokumentu = false;
        w.firma().dataUzyskaniaPrzychodu = 2;
        EXPECT_EQ(FunkcjeKsiegowe::dataUzyskaniaPrzychodu(), QDate(2024, 4, 2));
        w.firma().dataUzyskaniaPrzychodu = 0;
        // The holder's 2020 does not replace the year here, because the row carries its own ROK_KS
        // of 2024.
        EXPECT_EQ(FunkcjeKsiegowe::dataUzyskaniaPrzychodu(posiadacz(2020)), QDate(2024, 4, 2));
    }
    Wiersz zZdarzeniem = koszt;
    // A filled DATA_ZDAR is the event date itself, so the 2 April built from the booking period is
    // no longer used.
    zZdarzeniem.push_back({Z, QDate(2024, 3, 15)});
    WierszKsiegowy w(polaDat(), zZdarzeniem);
    EXPECT_EQ(FunkcjeKsiegowe::dataZdarzeniaGospodarczego(), QDate(2024, 3, 15));
}

TEST(DatyDokumentu, RejestrSprzedazyVat)
{
    struct Przypadek {
        int rejestr, rodzaj;
        bool wynik;
    };
    // The pairs sit on the edges of the accepted kinds. Register 1 accepts both 0 and 17, register
    // 3 accepts 16 but not 17, and register 2 accepts 1, 10 and 19 but refuses 11 and 20.
    // Registers 0 and 7 are refused with the kinds tried here.
    for (const Przypadek &p :
         {Przypadek{1, 0, true}, Przypadek{1, 17, true}, Przypadek{3, 16, true}, Przypadek{3, 17, false},
          Przypadek{2, 1, true}, Przypadek{2, 10, true}, Przypadek{2, 19, true}, Przypadek{2, 11, false},
          Przypadek{7, 0, false}, Przypadek{2, 20, false}, Przypadek{0, 1, false}}) {
        SCOPED_TRACE(testing::Message() << p.rejestr << "/" << p.rodzaj);
        WierszKsiegowy w(polaDat(),
                         {{QStringLiteral("REJESTR"), p.rejestr}, {QStringLiteral("TYP_FAKT"), p.rodzaj}});
        EXPECT_EQ(FunkcjeKsiegowe::uwzgledniajWEwidencjiVATSprzedazy(), p.wynik);
    }
}

TEST(DatyDokumentu, DatySprzedazyIOtrzymania)
{
    const QString S = QStringLiteral("DATA_SPRZ"), DO = QStringLiteral("DATA_DOST"),
                  O = QStringLiteral("DATA_OTRZ"), REJ = QStringLiteral("REJESTR");
    // The booking period gives 10 May, a day that differs from the sale, delivery and receipt
    // dates below, so each expected value points to one source.
    const Wiersz okres{{M, 5}, {DZ, 10}, {RK, 2024}};
    // Takes a fresh copy of okres and appends the extra fields, so one block's row cannot change
    // the next block's.
    auto z = [&](Wiersz dodatkowe) {
        Wiersz w = okres;
        w.insert(w.end(), dodatkowe.begin(), dodatkowe.end());
        return w;
    };
    {
        // Outside the sales register, DATA_SPRZ filled.
        WierszKsiegowy w(polaDat(),
                         z({{S, QDate(2024, 5, 3)}, {DO, QDate(2024, 5, 4)}, {O, QDate(2024, 5, 6)}}));
        // A filled DATA_SPRZ wins over DATA_DOST.
        EXPECT_EQ(FunkcjeKsiegowe::dataSprzedazy(), QDate(2024, 5, 3));
        EXPECT_EQ(FunkcjeKsiegowe::dataSprzedazyDlaEwidencjiSprzedazyVAT(), QDate(2024, 5, 3));
        // Outside the register the index key is eight nines, which sorts after every real yyyymmdd
        // date. Passing true asks for the date regardless of the register.
        EXPECT_EQ(FunkcjeKsiegowe::dataSprzedazyDlaIndeksowania(), QStringLiteral("99999999"));
        EXPECT_EQ(FunkcjeKsiegowe::dataSprzedazyDlaIndeksowania(true), QStringLiteral("20240503"));
        // Setting 1 moves the index key to the booking date of 10 May, but the date for the VAT
        // register stays at the filled DATA_SPRZ. The two functions therefore disagree on the same
        // row.
        w.firma().dataSprzedazy = 1;
        EXPECT_EQ(FunkcjeKsiegowe::dataSprzedazyDlaIndeksowania(true), QStringLiteral("20240510"));
        EXPECT_EQ(FunkcjeKsiegowe::dataSprzedazyDlaEwidencjiSprzedazyVAT(true), QDate(2024, 5, 3));
        // Not in the sales register: the receipt date is the tax obligation.
        EXPECT_EQ(FunkcjeKsiegowe::dataObowiazkuPodatkowego(), QDate(2024, 5, 6));
    }
    {
        WierszKsiegowy w(polaDat(), z({{DO, QDate(2024, 5, 4)}, {O, QDate(2024, 5, 6)}}));
        // With DATA_SPRZ empty, the sale date falls back to DATA_DOST.
        EXPECT_EQ(FunkcjeKsiegowe::dataSprzedazy(), QDate(2024, 5, 4));
        // The empty optional means that the row gives no date for the register, which is distinct
        // from a null QDate. With true the answer is the delivery date, or the booking date of 10
        // May under setting 1.
        EXPECT_EQ(FunkcjeKsiegowe::dataSprzedazyDlaEwidencjiSprzedazyVAT(), std::nullopt);
        EXPECT_EQ(FunkcjeKsiegowe::dataSprzedazyDlaEwidencjiSprzedazyVAT(true), QDate(2024, 5, 4));
        w.firma().dataSprzedazy = 1;
        EXPECT_EQ(FunkcjeKsiegowe::dataSprzedazyDlaEwidencjiSprzedazyVAT(true), QDate(2024, 5, 10));
        // A value with no meaning of its own, such as 7, behaves like the default and gives the
        // delivery date.
        w.firma().dataSprzedazy = 7;
        EXPECT_EQ(FunkcjeKsiegowe::dataSprzedazyDlaEwidencjiSprzedazyVAT(true), QDate(2024, 5, 4));
    }
    {
        // REJESTR 1 puts the row in the sales register, so no flag is needed to get a date. The
        // tax obligation also moves from the receipt date of 6 May to the sale date of 4 May.
        WierszKsiegowy w(polaDat(), z({{REJ, 1}, {DO, QDate(2024, 5, 4)}, {O, QDate(2024, 5, 6)}}));
        EXPECT_EQ(FunkcjeKsiegowe::dataSprzedazyDlaEwidencjiSprzedazyVAT(), QDate(2024, 5, 4));
        EXPECT_EQ(FunkcjeKsiegowe::dataSprzedazyDlaIndeksowania(), QStringLiteral("20240504"));
        EXPECT_EQ(FunkcjeKsiegowe::dataObowiazkuPodatkowego(), QDate(2024, 5, 4));
        EXPECT_EQ(FunkcjeKsiegowe::dataOtrzymania(), QDate(2024, 5, 6));
        EXPECT_EQ(FunkcjeKsiegowe::dataWplywu(), QDate(2024, 5, 6));
        EXPECT_EQ(FunkcjeKsiegowe::dataOtrzymaniaDlaEwidencjiSprzedazyVAT(), QDate(2024, 5, 6));
    }
    {
        // No dates at all, in the register: nothing to choose, and the index key is blank.
        WierszKsiegowy w(polaDat(), {{REJ, 1}, {M, 0}, {DZ, 0}, {RK, 2024}});
        // Month 0 and day 0 rule out the booking date as a last resort too. The sale date is then
        // a null QDate, while the receipt date for the register is an empty optional.
        EXPECT_EQ(FunkcjeKsiegowe::dataSprzedazy(), QDate());
        EXPECT_EQ(FunkcjeKsiegowe::dataObowiazkuPodatkowego(), QDate());
        EXPECT_EQ(FunkcjeKsiegowe::dataOtrzymaniaDlaEwidencjiSprzedazyVAT(), std::nullopt);
        // Eight spaces keep the width of a yyyymmdd key but sort before any digit, so undated rows
        // in the register come first, at the opposite end from the nines used outside it.
        EXPECT_EQ(FunkcjeKsiegowe::dataSprzedazyDlaIndeksowania(), QString(8, QLatin1Char(' ')));
    }
}

TEST(DatyDokumentu, KrajOpodatkowania)
{
    // The row's register 1 and kind 4 serve as defaults for omitted arguments. The loop passes
    // both values, so its results do not depend on this row.
    WierszKsiegowy w(polaDat(), {{QStringLiteral("REJESTR"), 1}, {QStringLiteral("TYP_FAKT"), 4}});
    struct Przypadek {
        int rodzaj, rejestr;
        bool wynik;
    };
    // The answer depends on the pair and not on either number alone: kind 4 counts in register 1
    // but not in 2, and kind 5 the other way round.
    for (const Przypadek &p :
         {Przypadek{4, 1, true}, Przypadek{6, 1, true}, Przypadek{10, 7, true}, Przypadek{5, 2, true},
          Przypadek{4, 2, false}, Przypadek{10, 8, false}, Przypadek{5, 1, false}, Przypadek{0, 1, false}}) {
        SCOPED_TRACE(testing::Message() << p.rodzaj << "/" << p.rejestr);
        EXPECT_EQ(FunkcjeKsiegowe::krajOpodatkowaniaPozaPolska(p.rodzaj, p.rejestr), p.wynik);
    }
    EXPECT_TRUE(FunkcjeKsiegowe::krajOpodatkowaniaPozaPolska());
    // An empty first argument is filled from the row, so this checks 4/2. The next line leaves out
    // the register instead and checks 5/1.
    EXPECT_FALSE(FunkcjeKsiegowe::krajOpodatkowaniaPozaPolska(Value(), 2));
    EXPECT_FALSE(FunkcjeKsiegowe::krajOpodatkowaniaPozaPolska(5));
}

TEST(DatyDokumentu, MetodaKasowa)
{
    WierszKsiegowy w(polaDat(), {{QStringLiteral("FAKTURA_MP"), true}});
    // The arrays are indexed from zero by month, so index 4 is May and index 5 is June.
    w.firma().MetodaKasowa[4] = QStringLiteral("T");
    w.firma().MetodaKasowaNaPodstawieRozrachunkow[4] = QStringLiteral("T");
    w.firma().MetodaKasowaNaPodstawieRozrachunkow[5] = QStringLiteral("t");
    const QDate maj(2024, 5, 20), czerwiec(2024, 6, 1);

    // Without a date the answer comes from the row's FAKTURA_MP, even though the firm is not yet a
    // VAT payer. With a date, both the VAT status and that month's "T" are required.
    EXPECT_TRUE(FunkcjeKsiegowe::MetodaKasowa());
    EXPECT_FALSE(FunkcjeKsiegowe::MetodaKasowa(maj)); // not a VAT payer
    w.firma().vatowiec = true;
    EXPECT_TRUE(FunkcjeKsiegowe::MetodaKasowa(maj));
    EXPECT_FALSE(FunkcjeKsiegowe::MetodaKasowa(czerwiec));

    // The settlement-based variant does not look at the VAT status, so May stays true after it is
    // switched off.
    w.firma().vatowiec = false;
    EXPECT_TRUE(FunkcjeKsiegowe::MetodaKasowaNaPodstawieRozrachunkow(maj));
    EXPECT_FALSE(FunkcjeKsiegowe::MetodaKasowaNaPodstawieRozrachunkow(czerwiec)); // "t" is not "T"
    // A null QDate has month 0, which would lead to index -1, so it has to be answered with false
    // before the array is read.
    EXPECT_FALSE(FunkcjeKsiegowe::MetodaKasowaNaPodstawieRozrachunkow(QDate()));
}

TEST(DatyDokumentu, KasowyPit)
{
    std::vector<Field> zKasPit = polaDat();
    // KAS_PIT is added to this table alone, because its absence is a case of its own at the end of
    // the test.
    zKasPit.push_back(Field::logical(QStringLiteral("KAS_PIT")));
    const QString TP = QStringLiteral("TP"), NIP = QStringLiteral("NIP"), KP = QStringLiteral("KAS_PIT");
    struct Przypadek {
        const char *opis;
        Wiersz wiersz;
        bool wynik;
    };
    // Each refused row breaks one condition of the accepted one: no related party, a NIP that is
    // not blank, and KAS_PIT chosen. A NIP made of spaces counts as missing.
    const Przypadek przypadki[] = {
        {"dozwolony", {{NIP, "5260001246"}, {KP, true}}, true},
        {"podmiot powiązany", {{TP, true}, {NIP, "5260001246"}, {KP, true}}, false},
        {"bez NIP", {{NIP, "   "}, {KP, true}}, false},
        {"nie wybrany", {{NIP, "5260001246"}, {KP, false}}, false},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        WierszKsiegowy w(zKasPit, p.wiersz);
        EXPECT_EQ(FunkcjeKsiegowe::MoznaZastosowacKasowyPIT(), p.wynik);
    }
    // The table has no KAS_PIT field here, and that must give false rather than an error, even
    // with a filled NIP.
    WierszKsiegowy w(polaDat(), {{NIP, "5260001246"}});
    EXPECT_FALSE(FunkcjeKsiegowe::MoznaZastosowacKasowyPIT());
}

} // namespace
} // namespace kl
