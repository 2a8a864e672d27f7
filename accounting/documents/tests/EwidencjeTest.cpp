// The registers of the firm: the short number and the choice of the one shown.

#include "accounting/documents/Ewidencje.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::wertola;

namespace {

// The registers are static members, so each test must leave them as a fresh program has them.
class EwidencjeTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        Ewidencje::EwidencjeAktywne = false;
        Ewidencje::PokazNumerEwidencji = 0;
        Ewidencje::Lista.clear();
        // The chooser installed by a test captures that test's local variables by reference and
        // must not outlive them.
        Ewidencje::ustawWybor({});
    }
};

} // namespace

TEST_F(EwidencjeTest, ShortNumberIsThreeDigitsOnlyWhileRegistersAreInUse)
{
    EXPECT_EQ(Ewidencje::KrotkiNumer(5), QString());
    Ewidencje::EwidencjeAktywne = true;
    // Three digits are a minimum width: 5 is padded to 005, while 1234 keeps its four digits. A
    // text "5" is not a number and gives an empty result.
    const struct {
        Value numer;
        const char *tekst;
    } przypadki[] = {{0, "000"},   {5, "005"},     {42, "042"},
                     {123, "123"}, {1234, "1234"}, {Value(QStringLiteral("5")), ""},
                     {Value(), ""}};
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.numer.toDisplay().toStdString());
        EXPECT_EQ(Ewidencje::KrotkiNumer(p.numer), QString::fromLatin1(p.tekst));
    }
}

TEST_F(EwidencjeTest, ChoiceSetsTheRegisterShownAndCancelKeepsIt)
{
    Ewidencje::EwidencjeAktywne = true;
    Ewidencje::Lista = {{0, QStringLiteral("Główna")}, {7, QStringLiteral("Sklep")}};
    Ewidencje::PokazNumerEwidencji = 7;
    QStringList pokazane;
    int zaznaczona = -1;
    // The answer is an index in the list, not a register number: index 0 is register 0 here, and
    // register 7 sits at index 1.
    std::optional<int> odpowiedz = 0;
    Ewidencje::ustawWybor([&](const QStringList &p, int b) {
        pokazane = p;
        zaznaczona = b;
        return odpowiedz;
    });
    Ewidencje::ZmienPokazywana();
    EXPECT_EQ(pokazane, (QStringList{QStringLiteral("000 Główna"), QStringLiteral("007 Sklep")}));
    EXPECT_EQ(zaznaczona, 1);
    EXPECT_EQ(Ewidencje::PokazNumerEwidencji, 0);
    // The chooser reads this variable by reference, so the second call is answered as cancelled.
    odpowiedz = std::nullopt;
    Ewidencje::ZmienPokazywana();
    EXPECT_EQ(Ewidencje::PokazNumerEwidencji, 0);
    // Without registers in use nothing is asked.
    Ewidencje::EwidencjeAktywne = false;
    pokazane.clear();
    Ewidencje::ZmienPokazywana();
    EXPECT_TRUE(pokazane.isEmpty());
}
