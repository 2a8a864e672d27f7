// The registers and the booking rules on both kinds of storage: the same
// cases on DBF files and on the SQL server, where texts come back without
// their padding.

#include "basics/registers/Ewidencje.h"
#include "basics/registers/KsiegowanieAutomatyczne.h"

#include "basics/documents/tests/FirmaTestowa.h"
#include "basics/registers/tests/FirmaZEwidencjami.h"
#include "suite/functions/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kl;

namespace {

using test::Wiersz;

// The bool parameter picks the storage, and each case runs once per value. The fixture only
// creates the tables; every case fills them itself, so the expected numbers can be read next to
// the rows they come from.
class RejestryTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        // False passes a null name, true the name "registers"; the suite runs both values.
        m_firma = std::make_unique<test::FirmaTestowa>(GetParam() ? QStringLiteral("registers") : QString());
        // A skip raised in SetUp keeps the test body from running, but TearDown still runs, so it
        // must cope with a fixture that stopped here.
        if (!m_firma->gotowa())
            GTEST_SKIP() << "no PostgreSQL test server";
        oFirma()->ksiegowanieAutomatyczne = true;
        oFirma()->rozrachunkiAutomatyczne = true;
        // Ewidencje is used through static calls, so it is initialised before each case and again
        // after it; otherwise one storage's run could see what the other left behind.
        Ewidencje::InitClass();

        using dbf::Field;
        using T = test::FirmaTestowa;
        T::tabela(QStringLiteral("EWID"), test::FirmaZEwidencjami::polaEwidencji());
        T::tabela(QStringLiteral("REGKS"),
                  {Field::text(QStringLiteral("SYMBOL"), 4), Field::text(QStringLiteral("WARUNEK"), 60),
                   Field::number(QStringLiteral("KONTO"), 10), Field::number(QStringLiteral("ROZRACH"), 10),
                   Field::text(QStringLiteral("OPIS"), 30)});
        T::tabela(QStringLiteral("KLIENT"),
                  {Field::text(QStringLiteral("NAZWA_SKR"), 20), Field::text(QStringLiteral("NIP"), 13),
                   Field::text(QStringLiteral("NIP_KOD"), 2)});
    }
    void TearDown() override
    {
        // Done while the company still exists; the reset below ends it.
        Ewidencje::InitClass();
        m_firma.reset();
    }

    void dopisz(const QString &nazwa, const std::vector<Wiersz> &wiersze) { m_firma->dopisz(nazwa, wiersze); }

    std::unique_ptr<test::FirmaTestowa> m_firma;
    ScriptedDialogs dialogi;
};

} // namespace

// The rows go in as 2, then 1, so the expected order 1, 2 can come only from sorting and not from
// the order of insertion. The two entries numbered 0 are not in the table; the list itself puts
// them in front.
TEST_P(RejestryTest, RegistersAreListedInNumberOrderAndNamed)
{
    dopisz(QStringLiteral("EWID"),
           {{{QStringLiteral("NR_EWID"), Value(2)}, {QStringLiteral("OPIS"), Value("Magazyn")}},
            {{QStringLiteral("NR_EWID"), Value(1)},
             {QStringLiteral("OPIS"), Value("Główna")},
             {QStringLiteral("DOMYSLNA"), Value(true)}}});
    QStringList opisy;
    // Texts and numbers are trimmed before comparison because DBF fields come back padded to their
    // width and server texts do not.
    for (const Ewidencje::Wpis &w : Ewidencje::OdczytajEwidencje(true, true))
        opisy.append(QStringLiteral("%1:%2:%3")
                         .arg(w.numerEwidencji.toDisplay().trimmed(), w.opis.trimmed(),
                              w.domyslna ? QStringLiteral("D") : QString()));
    EXPECT_EQ(opisy,
              (QStringList{QStringLiteral("0:<Brak ewidencji>:"), QStringLiteral("0:<Wszystkie ewidencje>:"),
                           QStringLiteral("1:Główna:D"), QStringLiteral("2:Magazyn:")}));
    EXPECT_EQ(Ewidencje::PelenNumer(Value(2)), QStringLiteral("2 - Magazyn"));
    // Number 3 has no row: the answer is a placeholder name after the number, not an empty text.
    EXPECT_EQ(Ewidencje::PelenNumer(Value(3)), QStringLiteral("3 - <Nieznana ewidencja>"));
}

// Symbol FA has two rules, one without a condition and one for partners whose NIP_KOD is not "PL".
// ACME (PL) fails the condition and gets 201; BETA (DE) meets it and gets 202, although the
// unconditional rule was stored first.
TEST_P(RejestryTest, BookingRuleOfThePartnerAnswers)
{
    dopisz(QStringLiteral("KLIENT"),
           {{{QStringLiteral("NAZWA_SKR"), Value("ACME")}, {QStringLiteral("NIP_KOD"), Value("PL")}},
            {{QStringLiteral("NAZWA_SKR"), Value("BETA")}, {QStringLiteral("NIP_KOD"), Value("DE")}}});
    dopisz(QStringLiteral("REGKS"),
           {{{QStringLiteral("SYMBOL"), Value("FA")},
             {QStringLiteral("KONTO"), Value(201)},
             {QStringLiteral("OPIS"), Value("Kraj")}},
            {{QStringLiteral("SYMBOL"), Value("FA")},
             {QStringLiteral("WARUNEK"), Value("KLIENT:NIP_KOD <> \"PL\"")},
             {QStringLiteral("KONTO"), Value(202)},
             {QStringLiteral("ROZRACH"), Value(7)},
             {QStringLiteral("OPIS"), Value("Zagranica")}},
            {{QStringLiteral("SYMBOL"), Value("FZ")}, {QStringLiteral("KONTO"), Value(301)}}});
    // FZ has a rule with neither ROZRACH nor OPIS, so these come back as 0 and empty. PZ has no
    // rule at all, and all three answers are then 0 or empty.
    const struct {
        const char *symbol, *kontrahent;
        int konto, rozrach;
        const char *opis;
    } przypadki[] = {
        {"FA", "ACME", 201, 0, "Kraj"},
        {"FA", "BETA", 202, 7, "Zagranica"},
        {"FZ", "BETA", 301, 0, ""},
        {"PZ", "BETA", 0, 0, ""},
    };
    for (const auto &p : przypadki) {
        // Names the symbol and the partner in a failure message, which the line number alone could
        // not tell apart inside the loop.
        SCOPED_TRACE(std::string(p.symbol) + " " + p.kontrahent);
        const QString symbol = QString::fromLatin1(p.symbol);
        const QString kontrahent = QString::fromLatin1(p.kontrahent);
        EXPECT_EQ(KsiegowanieAutomatyczne::ksiegowanie(symbol, kontrahent), Decimal(p.konto));
        EXPECT_EQ(KsiegowanieAutomatyczne::rozrachunki(symbol, kontrahent), Decimal(p.rozrach));
        EXPECT_EQ(KsiegowanieAutomatyczne::opisZdarzenia(symbol, kontrahent).trimmed(),
                  QString::fromUtf8(p.opis));
    }
    // Even the symbol without a rule must be answered silently, with no dialog shown to the user.
    EXPECT_TRUE(dialogi.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Magazyny, RejestryTest, ::testing::Values(false, true), test::nazwaMagazynu);
