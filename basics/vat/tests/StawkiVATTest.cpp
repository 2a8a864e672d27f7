/*
 * Checks the full rate entries behind StawkiVAT: letter, code, texts, value and sort group. They
 * are reached through StawkiVATTestAccess. A list is chosen by date and offset, may start with
 * entries carried from the previous set, and is replaced by the buyer's country rates for some
 * document kinds. The sets come from the STVAT table when wczytaj finds rows there and are built
 * in otherwise, so a test that appends rows must load them before it looks.
 */
#include "FirmaVat.h"

using namespace kl;
using namespace kl::test;

namespace {

using S = StawkiVATTestAccess;
using Stawka = StawkiVAT::Stawka;

// Builds an expected entry; the values must stay in the order of Stawka's fields.
Stawka st(const char *litera, int kod, const char *opis, const char *wartosc, int grupa, const char *krotki)
{
    return {QString::fromUtf8(litera),
            kod,
            QString::fromUtf8(opis),
            *Decimal::parse(std::string_view(wartosc)),
            grupa,
            QString::fromUtf8(krotki)};
}

// Keeps the order of the list, so comparing the texts also checks the order of the entries.
QStringList opisy(const StawkiVAT::ListaStawek &lista)
{
    QStringList t;
    for (const Stawka &s : lista)
        t << s.opis;
    return t;
}

class StawkiVATTest : public ::testing::Test {
protected:
    // The sets belong to the class, not to an object, so they are reset before and after each
    // test.
    void SetUp() override { StawkiVAT::initClass(); }
    void TearDown() override { StawkiVAT::initClass(); }
};

TEST_F(StawkiVATTest, BuiltInSetsAreChosenByTheirFirstDay)
{
    const StawkiVAT::ListaStawek s1992 = S::Stawki(QDate(2010, 12, 31));
    ASSERT_EQ(s1992.size(), 7u);
    // A code names a slot, not a percentage: slot A is code 22 in both sets, with 22% here and 23%
    // from 2011. Likewise code 7 stands for 8% in 2011.
    EXPECT_EQ(s1992[0], st("A", 22, "22%", "22", 2, "22%"));
    EXPECT_EQ(s1992[6], st("G", -2, "Nie podlega", "0", 0, "NP"));
    const StawkiVAT::ListaStawek s2011 = S::Stawki(QDate(2011, 1, 1));
    // Slot order, not display order: 4% (code 12) stands before 5% (code 3) until S::Sort is
    // applied.
    EXPECT_EQ(opisy(s2011), (QStringList{"23%", "8%", "4%", "5%", "0%", "Zwolnione", "Nie podlega"}));
    EXPECT_EQ(s2011[1], st("B", 7, "8%", "8", 2, "8%"));
    EXPECT_EQ(s2011[5], st("F", -1, "Zwolnione", "0", 1, "ZW"));

    // Before every set the first one; no date is today; -1 leaves 2011 out.
    EXPECT_EQ(S::Stawki(QDate(1991, 6, 30)), s1992);
    EXPECT_EQ(S::Stawki(), s2011);
    EXPECT_EQ(S::Stawki(QDate(2020, 5, 5), -1), s1992);
    // There is no set before the first, so the offset of -1 has no effect here.
    EXPECT_EQ(S::Stawki(QDate(1992, 1, 1), -1), s1992);
}

TEST_F(StawkiVATTest, TransitionPeriodCarriesThePreviousSlotsUnderTheirOwnCodes)
{
    FirmaVat firma;
    // The first row's flag has no previous set to carry.
    firma.zestawy1993i2011(true);
    EXPECT_EQ(S::Stawki(QDate(1995, 1, 1)).size(), 7u);

    // Four carried percentages come before the set's own seven entries, eleven in all. The carried
    // ones share the letter A' and differ by code: 81, 82, 83 and 84 for the old slots A, C, B and
    // D.
    const StawkiVAT::ListaStawek lista = S::Stawki(QDate(2011, 3, 1));
    const StawkiVAT::ListaStawek oczekiwana = {
        st("A'", 81, "22%", "22", 2, "22%"),     st("A'", 82, "12%", "12", 2, "12%"),
        st("A'", 83, "7%", "7", 2, "7%"),        st("A'", 84, "3%", "3", 2, "3%"),
        st("A", 22, "23%", "23", 2, "23%"),      st("B", 7, "8%", "8", 2, "8%"),
        st("C", 12, "4%", "4", 2, "4%"),         st("D", 3, "5%", "5", 2, "5%"),
        st("E", 0, "0%", "0", 2, "0%"),          st("F", -1, "Zwolnione", "0", 1, "ZW"),
        st("G", -2, "Nie podlega", "0", 0, "NP")};
    EXPECT_EQ(lista, oczekiwana);
    EXPECT_EQ(S::Stawki(QDate(2011, 3, 1), 0, false),
              StawkiVAT::ListaStawek(oczekiwana.begin() + 4, oczekiwana.end()));

    // Sorting goes by group from high to low, then by value. That keeps 0% (group 2) before the
    // exempt entry (group 1) and the not-subject entry (group 0), although all three have the
    // value 0.
    QStringList procenty;
    for (const Stawka &s : S::Sort(lista))
        procenty << s.wartosc.normalized().toString();
    EXPECT_EQ(procenty.mid(0, 9), (QStringList{"23", "22", "12", "8", "7", "5", "4", "3", "0"}));
    // The last two are compared by text, because their value of 0 would not tell them apart.
    EXPECT_EQ(opisy(S::Sort(lista)).mid(9), (QStringList{"Zwolnione", "Nie podlega"}));
}

TEST_F(StawkiVATTest, SlotTextsTakeTheShortestNumberAndTheDescription)
{
    FirmaVat firma;
    // The slot E description is read where the table has the field.
    TableDefinition t = *TableDictionary::instance().find(u"STVAT");
    t.fields.push_back(dbf::Field::text(QStringLiteral("PTU_E_N"), 20));
    TableDictionary::instance().add(t);
    ASSERT_TRUE(XDLSTRUCTUREUPDATE(QStringLiteral("STVAT")));

    Wiersz w = FirmaVat::zestaw(QDate(2011, 1, 1), false, "23", "8", "5.5", "8.25", "0");
    // Blanks around a description are dropped, and one made of blanks adds nothing: slot A stays
    // "23%".
    w.push_back({"PTU_B_N", Value("  obniżona ")});
    w.push_back({"PTU_A_N", Value("   ")});
    w.push_back({"PTU_E_N", Value("eksport")});
    firma.dopisz(QStringLiteral("STVAT"), {w});
    StawkiVAT::wczytaj();

    EXPECT_EQ(opisy(S::Stawki(QDate(2012, 1, 1))),
              (QStringList{"23%", "8% obniżona", "5.5%", "8.25%", "0% eksport", "Zwolnione", "Nie podlega"}));
    EXPECT_EQ(S::Stawki(QDate(2012, 1, 1))[1].opisKrotki, QStringLiteral("8% obniżona"));
}

TEST_F(StawkiVATTest, LoadingKeepsDateOrderAndFallsBackToTheBuiltInSets)
{
    // Taken before a firm exists, so these are the built-in sets to compare with later.
    const StawkiVAT::ListaStawek wbudowane = S::Stawki(QDate(2012, 1, 1));
    {
        FirmaVat firma;
        // An empty table: the built-in sets.
        StawkiVAT::wczytaj();
        EXPECT_EQ(S::Stawki(QDate(2012, 1, 1)), wbudowane);

        // Rows out of date order still choose by date, and the selected
        // work area is selected again.
        firma.dopisz(QStringLiteral("STVAT"),
                     {FirmaVat::zestaw(QDate(2011, 1, 1), true, "23", "8", "4", "5"),
                      FirmaVat::zestaw(QDate(1993, 1, 1), false, "22", "7", "12", "3")});
        ASSERT_GT(OTWORZZBIOR(QStringLiteral("STVAT")), 0);
        // wczytaj has to read STVAT while the caller has it open. ZAMKNIJZBIOR below relies on the
        // caller's area being selected again.
        const int obszar = firma.firm().areas().selected();
        StawkiVAT::wczytaj();
        EXPECT_EQ(firma.firm().areas().selected(), obszar);
        ZAMKNIJZBIOR();
        // The 1993 row was appended second, yet it serves the year 2000. In 2011 its four
        // percentages are carried too, 7 + 4 = 11, so "previous" means earlier by date, not by
        // row.
        EXPECT_EQ(S::Stawki(QDate(2000, 1, 1))[0].opis, QStringLiteral("22%"));
        EXPECT_EQ(S::Stawki(QDate(2011, 3, 1)).size(), 11u);
    }
    // No firm to read from: the built-in sets again.
    StawkiVAT::wczytaj();
    EXPECT_EQ(S::Stawki(QDate(2012, 1, 1)), wbudowane);
}

TEST_F(StawkiVATTest, OneStopShopDocumentsTakeTheBuyersCountryRates)
{
    FirmaVat firma(2025);
    // For kind 21 the date, the offset and the transition flag do not matter: the rates are those
    // of the country in the firm's year, 2025.
    const StawkiVAT::ListaStawek fr = S::Stawki(QDate(2011, 3, 1), -1, false, 21, QStringLiteral("FR"));
    // Rates get the codes 22, 7, 12 and 3 by position. There is no 0% or not-subject entry. st
    // takes a whole number as the group, so 5.5 and 2.1 cannot be given here, and the loop below
    // leaves the group out.
    const StawkiVAT::ListaStawek oczekiwana = {
        st("X", 22, "20%", "20", 20, "20%"), st("X", 7, "10%", "10", 10, "10%"),
        st("X", 12, "5.5%", "5.5", 5, "5.5%"), st("X", 3, "2.1%", "2.1", 2, "2.1%"),
        st("F", -1, "Zwolnione", "0", 1, "ZW")};
    ASSERT_EQ(fr.size(), oczekiwana.size());
    for (size_t i = 0; i < fr.size(); ++i) {
        EXPECT_EQ(fr[i].litera, oczekiwana[i].litera);
        EXPECT_EQ(fr[i].kod, oczekiwana[i].kod);
        EXPECT_EQ(fr[i].opis, oczekiwana[i].opis);
        EXPECT_EQ(fr[i].wartosc, oczekiwana[i].wartosc);
        EXPECT_EQ(fr[i].opisKrotki, oczekiwana[i].opisKrotki);
    }
    // A country's rate is its own sort group: they stay before the exempt entry.
    EXPECT_EQ(fr[2].grupa, Decimal::fromParts(55, 1));
    // The exempt entry has group 1, so even the 2.1% rate, with group 2.1, sorts before it.
    EXPECT_EQ(opisy(S::Sort(fr)), (QStringList{"20%", "10%", "5.5%", "2.1%", "Zwolnione"}));

    EXPECT_EQ(opisy(S::Stawki({}, 0, true, 23, QStringLiteral("US"))), QStringList{"Zwolnione"});
    // Without a country the home percentages are used, still in the shorter form without 0% and
    // not subject.
    EXPECT_EQ(opisy(S::Stawki({}, 0, true, 22, QString())), (QStringList{"23%", "8%", "5%", "Zwolnione"}));
    // Other kinds keep the home sets whatever the country.
    EXPECT_EQ(S::Stawki(QDate(2012, 1, 1), 0, true, 20, QStringLiteral("FR")).size(), 7u);
}

TEST_F(StawkiVATTest, ListsAreTheCallersOwn)
{
    StawkiVAT::ListaStawek lista = S::Stawki(QDate(2012, 1, 1));
    lista[0].opis = QStringLiteral("zmieniona");
    lista.push_back(lista[0]);
    EXPECT_EQ(S::Stawki(QDate(2012, 1, 1))[0].opis, QStringLiteral("23%"));
    EXPECT_EQ(S::Stawki(QDate(2012, 1, 1)).size(), 7u);
}

} // namespace
