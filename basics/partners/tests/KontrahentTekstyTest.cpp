/*
 * Feeds tables of UTF-8 literals to the text functions of Kontrahent, which are called here
 * without a firm or an open table: joining address parts, splitting an address line and cutting
 * business forms from a name. The complete results are compared, spaces included.
 */
#include "basics/partners/Kontrahent.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {
QString u(const char *s)
{
    return QString::fromUtf8(s);
}
} // namespace

TEST(KontrahentTekstyTest, ZbudujAdresJoinsTheParts)
{
    // Parts are trimmed and blank ones dropped: without a house number the flat 3 follows the
    // street after a space, not a slash. PL and Polska are left out. Without a street the space
    // before the postal code stays.
    struct Przypadek {
        const char *ulica, *dom, *lokal, *kod, *miasto, *kraj, *wynik;
    } przypadki[] = {
        {"Długa", "12", "3", "00-950", "Warszawa", "", "Długa 12/3 00-950 Warszawa"},
        {"Długa", "12", "3", "00-950", "Warszawa", "Niemcy", "Długa 12/3 00-950 Warszawa Niemcy"},
        {"Długa", "12", "3", "00-950", "Warszawa", "PL", "Długa 12/3 00-950 Warszawa"},
        {"Długa", "12", "3", "00-950", "Warszawa", "Polska", "Długa 12/3 00-950 Warszawa"},
        {" Długa ", "  ", " 3 ", "", " Radom ", " Czechy ", "Długa 3 Radom Czechy"},
        {"", "", "", "", "", "", ""},
        {"", "", "", "00-950", "Warszawa", "", " 00-950 Warszawa"},
    };
    for (const Przypadek &p : przypadki)
        EXPECT_EQ(Kontrahent::zbudujAdres(Value(u(p.ulica)), Value(u(p.dom)), Value(u(p.lokal)),
                                          Value(u(p.kod)), Value(u(p.miasto)), Value(u(p.kraj))),
                  u(p.wynik))
            << p.wynik;
    // Undefined parts count as empty.
    EXPECT_EQ(Kontrahent::zbudujAdres(Value(u("Rynek"))), u("Rynek"));
}

TEST(KontrahentTekstyTest, ParsujAdresSplitsStreetHouseAndFlat)
{
    // The number must end the text: "Długa 12 " with its space is trimmed but not split. The last
    // slash parts house from flat, so 5/7/9 gives 5/7 and 9.
    struct Przypadek {
        const char *adres, *ulica, *dom, *lokal;
    } przypadki[] = {
        {"ul. Długa 12A/3", "ul. Długa", "12A", "3"},
        {"Rynek", "Rynek", "", ""},
        {"Aleja 3 Maja", "Aleja 3 Maja", "", ""},
        {"12/3", "", "12", "3"},
        {"Długa 12 ", "Długa 12", "", ""},
        {"Długa 5/7/9", "Długa", "5/7", "9"},
        {"Polna 7", "Polna", "7", ""},
        {"", "", "", ""},
    };
    for (const Przypadek &p : przypadki)
        EXPECT_EQ(Kontrahent::parsujAdres(u(p.adres)), (QStringList{u(p.ulica), u(p.dom), u(p.lokal)}))
            << p.adres;
}

TEST(KontrahentTekstyTest, UproscNazweSkroconaRemovesBusinessForms)
{
    // Firma Handlowa is cut as written here, in capitals or in small letters, but not as Firma
    // handlowa. The space before it stays, and word limits do not count.
    const std::pair<const char *, const char *> przypadki[] = {
        {"Alfa Firma Handlowa", "Alfa "},
        {"Alfa FIRMA HANDLOWA", "Alfa "},
        {"Alfa firma handlowa", "Alfa "},
        {"Alfa Firma handlowa", "Alfa Firma handlowa"},
        {"Beta Sp. z o.o.", "Beta "},
        {"GAMMA SPÓŁKA Z OGRANICZONĄ ODPOWIEDZIALNOŚCIĄ", "GAMMA "},
        // Longer phrases go before the phrases they begin with.
        {"Kowal Transport Drogowy-Handel", "Kowal "},
        {"XFirma HandlowaY", "XY"},
    };
    for (const auto &[wej, wyj] : przypadki)
        EXPECT_EQ(Kontrahent::uproscNazweSkrocona(u(wej)), u(wyj)) << wej;
}
