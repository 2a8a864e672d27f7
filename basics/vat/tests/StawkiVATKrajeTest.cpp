/*
 * Checks which percentages StawkiVAT::DlaKraju gives for a country in a given year. The helper
 * dlaKraju sets up a firm for the year, asks for the country and joins the list into one text, so
 * that a case fits on one table line. The order of the percentages is therefore part of what is
 * compared.
 */
#include "FirmaVat.h"

#include "basics/rates/TabeleWalutIKrajow.h"

using namespace kl;
using namespace kl::test;

namespace {

QString tekst(const std::vector<Decimal> &procenty)
{
    QStringList t;
    for (const Decimal &p : procenty)
        t << p.toString();
    return t.join(QLatin1Char(' '));
}

QString dlaKraju(int rok, const char *kraj)
{
    // DlaKraju takes no year, so the firm built for it must be alive during the call.
    FirmaVat firma(rok);
    return tekst(StawkiVAT::DlaKraju(QString::fromUtf8(kraj)));
}

TEST(StawkiVATKrajeTest, RatesByCountryAndYear)
{
    struct Przypadek {
        int rok;
        const char *kraj, *procenty;
    };
    // Blanks around a code are ignored but its case counts: " DE " gives 19 7, " de " gives
    // nothing. A blank country gives the home 23 8 5. FI in 2024 has both the old 24 and the new
    // 25.5, which comes last.
    const Przypadek przypadki[] = {
        {2025, "DE", "19 7"},       {2025, "FR", "20 10 5.5 2.1"},
        {2025, "DK", "25"},         {2025, "FI", "25.5 14 10"},
        {2031, "FI", "25.5 14 10"}, {2024, "FI", "24 14 10 25.5"},
        {2023, "FI", "24 14 10"},   {2010, "FI", "24 14 10"},
        {2022, "GB", "20 5"},       {2023, "GB", ""},
        {2026, "GB", ""},           {2024, "SK", "20 10"},
        {2025, "SK", "23 19 5"},    {2024, "CZ", "21 12"},
        {2023, "CZ", "21 15 10"},   {2023, "LU", "16 13 7 3"},
        {2022, "LU", "17 8 3"},     {2025, "CY", "19 9 5 3"},
        {2024, "CY", "19 9 5"},     {2024, "XA", "16 9 4"},
        {2023, "XA", "18 9 4"},     {2025, "IE", "23 13.5 9 4.8"},
        {2025, " de ", ""},         {2025, " DE ", "19 7"},
        {2025, "", "23 8 5"},       {2025, "  ", "23 8 5"},
        {2025, "PL", "23 8 5"},     {2025, "US", ""},
        {2025, "XI", "20 5"},
    };
    for (const Przypadek &p : przypadki)
        EXPECT_EQ(dlaKraju(p.rok, p.kraj), QString::fromUtf8(p.procenty)) << p.rok << " '" << p.kraj << "'";
    for (int rok : {2018, 2023, 2024, 2025, 2030}) {
        EXPECT_EQ(dlaKraju(rok, "XM"), QStringLiteral("22 12 5")) << rok;
        EXPECT_EQ(dlaKraju(rok, "PT"), QStringLiteral("23 13 6")) << rok;
    }
}

TEST(StawkiVATKrajeTest, NamesGoThroughTheCountryCodes)
{
    FirmaVat firma(2025);
    zadeklarujTabeleWalutIKrajow();
    ASSERT_TRUE(XDLSTRUCTUREUPDATE(QStringLiteral("KRAJ")));
    EXPECT_EQ(tekst(StawkiVAT::DlaKraju(QStringLiteral("Niemcy"))), QStringLiteral("19 7"));
    // A name that leads to no country falls back to the home rates, whereas the code US gives an
    // empty list.
    EXPECT_EQ(tekst(StawkiVAT::DlaKraju(QStringLiteral("Atlantyda"))), QStringLiteral("23 8 5"));

    std::vector<Decimal> de = StawkiVAT::DlaKraju(QStringLiteral("DE"));
    // Changing the caller's vector must not show in the next lookup.
    de[0] = 99;
    de.push_back(1);
    EXPECT_EQ(tekst(StawkiVAT::DlaKraju(QStringLiteral("DE"))), QStringLiteral("19 7"));
}

} // namespace
