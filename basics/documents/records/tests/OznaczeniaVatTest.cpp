// The VAT markings of a register row as text, and the FP filter evaluated on
// register rows as a list evaluates it.

#include "basics/documents/FunkcjeKsiegowe.h"

#include "EwidencjaVatTestowa.h"

using namespace kl;
using namespace kl::test;

namespace {

using dbf::Field;

// Builds the structure of a register table. Without zBrutto the BRUTTO column is left out, which
// tests the answer when the sign of the gross amount cannot be known.
std::vector<Field> polaOznaczen(bool zBrutto)
{
    std::vector<Field> p = {Field::text(QStringLiteral("OZN_VAT"), 10)};
    // The number is padded to two digits, so 5 gives GTU_05 and 13 gives GTU_13.
    for (int n = 1; n <= 13; ++n)
        p.push_back(Field::logical(QStringLiteral("GTU_%1").arg(n, 2, 10, QLatin1Char('0'))));
    for (const char *pole : {"SW", "EE", "WSTO_EE", "IED", "TP", "TT_WNT", "TT_D", "MR_T", "MR_UZ", "I_42",
                             "I_63", "B_SPV", "B_SPV_DOST", "B_MPV_PROW", "ZLY_DLUG"})
        p.push_back(Field::logical(QString::fromLatin1(pole)));
    if (zBrutto)
        p.push_back(Field::number(QStringLiteral("BRUTTO"), 12, 2));
    return p;
}

// Makes a row with the named logical fields set to true; the others are not mentioned in it.
// BRUTTO must stay the second entry, because the test of the table without that column removes it
// by position.
Wiersz oznaczenia(std::initializer_list<const char *> ustawione, const char *ozn = "", int brutto = 0)
{
    Wiersz w = {{"OZN_VAT", Value(ozn)}, {"BRUTTO", Value(brutto)}};
    for (const char *pole : ustawione)
        w.emplace_back(QString::fromLatin1(pole), Value(true));
    return w;
}

} // namespace

TEST(OznaczeniaVat, MarkingsInTheOrderOfTheFieldsJoinedByComma)
{
    FirmaRekordow f;
    struct Przypadek {
        const char *opis;
        Wiersz wiersz;
        const char *oczekiwane;
    };
    // The order in the text does not follow the order in which the fields were set: TP before
    // GTU_05 still gives "FP, GTU-05, TP". Blanks around OZN_VAT are dropped, and the GTU names
    // get a hyphen while WSTO_EE keeps its underscore. The bad debt text comes last and depends on
    // the sign of BRUTTO: -100 gives ust.1, while 0 and 250 give ust.4.
    const std::vector<Przypadek> przypadki = {
        {"nothing marked", oznaczenia({}), ""},
        {"FP, GTU_05 and TP", oznaczenia({"TP", "GTU_05"}, " FP "), "FP, GTU-05, TP"},
        {"every logical marking",
         oznaczenia({"GTU_01", "GTU_10", "GTU_13", "SW", "EE", "WSTO_EE", "IED", "TP", "TT_WNT", "TT_D",
                     "MR_T", "MR_UZ", "I_42", "I_63", "B_SPV", "B_SPV_DOST", "B_MPV_PROW"}),
         "GTU-01, GTU-10, GTU-13, SW, EE, WSTO_EE, IED, TP, TT_WNT, TT_D, MR_T, MR_UZ, I_42, I_63, B_SPV, "
         "B_SPV_DOST, B_MPV_PROW"},
        {"bad debt, negative gross", oznaczenia({"ZLY_DLUG"}, "", -100), "korekta art. 89a ust.1"},
        {"bad debt, zero gross", oznaczenia({"ZLY_DLUG"}, "", 0), "korekta art. 89a ust.4"},
        {"bad debt after other markings", oznaczenia({"ZLY_DLUG", "MR_T"}, "MPP", 250),
         "MPP, MR_T, korekta art. 89a ust.4"},
    };
    FirmaRekordow::tabela(QStringLiteral("REJVAT"), polaOznaczen(true));
    for (const Przypadek &p : przypadki)
        f.dopisz(QStringLiteral("REJVAT"), {p.wiersz});
    f.otworz(QStringLiteral("REJVAT"));
    // ov() takes the current row, so the loop walks the table in step with the cases; the skip at
    // its end keeps the two together.
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        EXPECT_EQ(FunkcjeKsiegowe::ov(), QString::fromLatin1(p.oczekiwane));
        f.biezacy().skip();
    }
    ZAMKNIJZBIOR();

    FirmaRekordow::tabela(QStringLiteral("REJBEZB"), polaOznaczen(false));
    Wiersz bezBrutto = oznaczenia({"ZLY_DLUG"});
    // Drops the BRUTTO entry, for which this table has no column. With no sign to go by, the text
    // names both paragraphs, "ust.1/4".
    bezBrutto.erase(bezBrutto.begin() + 1);
    f.dopisz(QStringLiteral("REJBEZB"), {bezBrutto});
    f.otworz(QStringLiteral("REJBEZB"));
    EXPECT_EQ(FunkcjeKsiegowe::ov(), QStringLiteral("korekta art. 89a ust.1/4"));
}

TEST(OznaczeniaVat, TheFpFilterRejectsFpRowsFromOctober2020)
{
    FirmaRekordow f;
    // Kept in scope to the end of the test, as the filter text calls EwidencjaVat() while the rows
    // are being read.
    EwidencjaVatTestowa vat;
    FirmaRekordow::tabela(QStringLiteral("REJVAT"), {Field::text(QStringLiteral("NUMER_DOK"), 10),
                                                     Field::text(QStringLiteral("OZN_VAT"), 10),
                                                     Field::number(QStringLiteral("VZ_ROK"), 4),
                                                     Field::number(QStringLiteral("VZ_MIES"), 2)});
    auto wiersz = [](const char *numer, const char *ozn, int rok, int miesiac) {
        return Wiersz{{"NUMER_DOK", Value(numer)},
                      {"OZN_VAT", Value(ozn)},
                      {"VZ_ROK", Value(rok)},
                      {"VZ_MIES", Value(miesiac)}};
    };
    // A row is hidden when it is FP, blanks aside, and its month is not before 202010. September
    // 2020 gives "202009", which is less, and stays; October gives "202010", which is not, and
    // goes. "inne" and "bez" pass on the first condition whatever their month.
    f.dopisz(QStringLiteral("REJVAT"),
             {wiersz("wrzesien", "FP", 2020, 9), wiersz("pazdziernik", "FP", 2020, 10),
              wiersz("pozniej", " FP", 2021, 1), wiersz("inne", "MPP", 2024, 5), wiersz("bez", "", 2020, 11),
              wiersz("dawno", "FP", 2019, 12)});
    f.otworz(QStringLiteral("REJVAT"));
    // Asserted rather than expected: without a filter in force the list below would say nothing
    // about it.
    ASSERT_TRUE(f.biezacy().setFilter(FunkcjeKsiegowe::warunekFP())) << f.biezacy().lastError().toStdString();
    QStringList widoczne;
    // goTop comes after the filter is set, so the walk starts from the first row that passes it.
    for (f.biezacy().goTop(); !f.biezacy().eof(); f.biezacy().skip())
        widoczne << f.biezacy().get(u"NUMER_DOK").text().trimmed();
    EXPECT_EQ(widoczne, (QStringList{"wrzesien", "inne", "bez", "dawno"}));
    // The months are compared as text, which works because both parts are zero-padded. Unpadded,
    // September 2020 would read "20209", which sorts after "202010" and would be rejected.
    EXPECT_EQ(FunkcjeKsiegowe::warunekFP(),
              QStringLiteral("(AllTrim(OZN_VAT) # 'FP' .OR. StrZero(EwidencjaVat():rokVat(),4)+"
                             "StrZero(EwidencjaVat():miesiacVat(),2) < '202010')"));
}
