// Automatic booking rules of table REGKS: which rule answers, the switches,
// the partner placeholders and the failing conditions, and the move of the
// old Ustawienia.ini sections into the table.

#include "basics/registers/KsiegowanieAutomatyczne.h"
#include "basics/documents/tests/FirmaKsiegowa.h"

#include "runtime/FunctionRegistry.h"
#include "runtime/expr/Expression.h"
#include "suite/functions/ScriptedDialogs.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace kl;
using kl::test::FirmaKsiegowa;

namespace {

// The failure message is this prefix followed by the condition, so the blank at its end belongs to
// the expected text.
const QString Blad = QStringLiteral("Błąd w trakcie wykonywania warunku ");

// Rules and partners are real table rows. Each call to the class searches REGKS anew, so a test
// can change the switches, the row or the rules between two calls. Messages land in dialogi
// instead of stopping the test.
class KsiegowanieAutomatyczneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        using dbf::Field;
        // The field widths matter to the tests: a condition is reported padded to 120 characters
        // and a description is returned padded to 60.
        FirmaKsiegowa::tabela(QStringLiteral("REGKS"), {Field::text(QStringLiteral("SYMBOL"), 4),
                                                        Field::text(QStringLiteral("WARUNEK"), 120),
                                                        Field::number(QStringLiteral("KONTO"), 10),
                                                        Field::number(QStringLiteral("ROZRACH"), 10),
                                                        Field::text(QStringLiteral("OPIS"), 60)});
        // The fields whose names may follow "KLIENT:" in a condition. NIP stands before NIP_KOD,
        // of which it is the beginning; one test relies on that order.
        FirmaKsiegowa::tabela(
            QStringLiteral("KLIENT"),
            {Field::text(QStringLiteral("NAZWA_SKR"), 20), Field::text(QStringLiteral("NIP"), 13),
             Field::text(QStringLiteral("NIP_KOD"), 2), Field::text(QStringLiteral("NAZWA_PEL"), 100),
             Field::number(QStringLiteral("LIMIT"), 10, 2), Field::logical(QStringLiteral("VIP"))});
        // ACME has quotes inside its full name and a limit of 1500.50, given as 150050 with two
        // decimals. BETA's full name is written like a piece of a condition, to show what becomes
        // of such data.
        firma.dopisz(QStringLiteral("KLIENT"),
                     {{{QStringLiteral("NAZWA_SKR"), Value("ACME")},
                       {QStringLiteral("NIP"), Value("1234563218")},
                       {QStringLiteral("NIP_KOD"), Value("PL")},
                       {QStringLiteral("NAZWA_PEL"), Value("Firma \"Alfa\" sp. z o.o.")},
                       {QStringLiteral("LIMIT"), Value(Decimal::fromParts(150050, 2))},
                       {QStringLiteral("VIP"), Value(true)}},
                      {{QStringLiteral("NAZWA_SKR"), Value("BETA")},
                       {QStringLiteral("NIP"), Value("5260250274")},
                       {QStringLiteral("NIP_KOD"), Value("DE")},
                       {QStringLiteral("NAZWA_PEL"), Value("x\" .OR. .T. .OR. \"")},
                       {QStringLiteral("LIMIT"), Value(0)},
                       {QStringLiteral("VIP"), Value(false)}}});
        // Both switches start on, so a zero in a test comes from the rules unless the test turned
        // a switch off.
        firma.firma().ksiegowanieAutomatyczne = true;
        firma.firma().rozrachunkiAutomatyczne = true;
        // A condition that holds and counts how often it is evaluated. This shows whether a search
        // took place, which the answer 0 alone cannot tell.
        FunctionRegistry::instance().add(QStringLiteral("TEST_REGULA"), [this](const ValueList &) {
            ++wywolania;
            return Value(true);
        });
    }
    // The registered function captures this fixture and must not outlive it.
    void TearDown() override { FunctionRegistry::instance().remove(QStringLiteral("TEST_REGULA")); }

    // An empty warunek makes a rule that applies to every document with its symbol.
    void regula(const QString &symbol, const QString &warunek, int konto, int rozrach, const QString &opis)
    {
        firma.dopisz(QStringLiteral("REGKS"), {{{QStringLiteral("SYMBOL"), Value(symbol)},
                                                {QStringLiteral("WARUNEK"), Value(warunek)},
                                                {QStringLiteral("KONTO"), Value(konto)},
                                                {QStringLiteral("ROZRACH"), Value(rozrach)},
                                                {QStringLiteral("OPIS"), Value(opis)}}});
    }
    // The three answers for a document, as one text.
    static QString odpowiedzi(const QString &symbol, const QString &kontrahent = {})
    {
        // Three separate calls, so three searches. The description is trimmed here because it is
        // as wide as its field; tests of the padding call opisZdarzenia directly.
        return QStringLiteral("%1/%2/%3")
            .arg(KsiegowanieAutomatyczne::ksiegowanie(symbol, kontrahent).toString(),
                 KsiegowanieAutomatyczne::rozrachunki(symbol, kontrahent).toString(),
                 KsiegowanieAutomatyczne::opisZdarzenia(symbol, kontrahent).trimmed());
    }

    // The firm gives access both to the tables and, through firma(), to the switches.
    FirmaKsiegowa firma;
    ScriptedDialogs dialogi;
    int wywolania = 0;
};

} // namespace

TEST_F(KsiegowanieAutomatyczneTest, FirstRuleWhoseConditionHoldsAnswersAllThree)
{
    // Written first but without a condition. It still answers only when the conditional rules do
    // not hold, as for BETA below.
    regula(QStringLiteral("FA"), QString(), 201, 202, QStringLiteral("Sprzedaż"));
    regula(QStringLiteral("FA"), QStringLiteral("KLIENT:NIP == \"1234563218\""), 301, 302,
           QStringLiteral("Sprzedaż ACME"));
    // For ACME the flag is true and 1500.50 > 1500, so the rule holds. For BETA the flag is false
    // and the limit is 0.
    regula(QStringLiteral("FA"), QStringLiteral("KLIENT:VIP .AND. KLIENT:LIMIT > 1500"), 0, 402,
           QStringLiteral("VIP"));
    regula(QStringLiteral("WZ"), QString(), 331, 0, QStringLiteral("Wydanie"));

    // The VIP rule sorts first and holds for ACME: its account 0 stands,
    // though later rules have one.
    EXPECT_EQ(odpowiedzi(QStringLiteral("FA"), QStringLiteral("ACME")), QStringLiteral("0/402/VIP"));
    // BETA is no VIP and has another NIP, so both conditions are false and the rule without one
    // answers.
    EXPECT_EQ(odpowiedzi(QStringLiteral("FA"), QStringLiteral("BETA")), QStringLiteral("201/202/Sprzedaż"));
    EXPECT_EQ(odpowiedzi(QStringLiteral("WZ"), QStringLiteral("ACME")), QStringLiteral("331/0/Wydanie"));
    // A symbol without rules gives zeros and an empty description, and no message.
    EXPECT_EQ(odpowiedzi(QStringLiteral("PZ"), QStringLiteral("ACME")), QStringLiteral("0/0/"));
    // Here the caller can tell "no rule" from a rule whose accounts are 0; the plain answers look
    // the same in both cases.
    EXPECT_FALSE(KsiegowanieAutomatyczne::wyszukaj(QStringLiteral("PZ")).has_value());
    // Module libraries ask by the class's name.
    const EvalResult r =
        evaluateText(QStringLiteral("KsiegowanieAutomatyczne():rozrachunki(\"FA\", \"BETA\")"));
    // ASSERT, because a failed evaluation has no value to compare; the error text is only built in
    // that case.
    ASSERT_TRUE(r.ok()) << r.error->toString().toStdString();
    EXPECT_EQ(r.value, Value(202));
    EXPECT_TRUE(dialogi.shown().empty());
}

TEST_F(KsiegowanieAutomatyczneTest, SwitchesAndAnEmptySymbolAnswerWithoutAnySearch)
{
    // The counting condition: each search that reaches this rule adds 1 to wywolania.
    regula(QStringLiteral("FA"), QStringLiteral("TEST_REGULA()"), 301, 302, QStringLiteral("Opis"));

    firma.firma().ksiegowanieAutomatyczne = false;
    EXPECT_EQ(KsiegowanieAutomatyczne::ksiegowanie(QStringLiteral("FA")), Decimal(0));
    // The counter at 0 shows that the switch is checked before any condition is evaluated.
    EXPECT_EQ(wywolania, 0);
    // The settlement account has its own switch and still answers with booking turned off.
    EXPECT_EQ(KsiegowanieAutomatyczne::rozrachunki(QStringLiteral("FA")), Decimal(302));
    EXPECT_EQ(KsiegowanieAutomatyczne::opisZdarzenia(QStringLiteral("FA")),
              QStringLiteral("Opis").leftJustified(60));
    // Two calls, two evaluations: the rule found by the first is not kept for the second.
    EXPECT_EQ(wywolania, 2);

    firma.firma().rozrachunkiAutomatyczne = false;
    EXPECT_EQ(KsiegowanieAutomatyczne::rozrachunki(QStringLiteral("FA")), Decimal(0));
    // With both switches off the description is empty and the counter does not move.
    EXPECT_EQ(KsiegowanieAutomatyczne::opisZdarzenia(QStringLiteral("FA")), QString());
    firma.firma().ksiegowanieAutomatyczne = true;
    // The booking switch alone is enough for the description, as the settlement switch alone was
    // above, so it takes either of them.
    EXPECT_EQ(KsiegowanieAutomatyczne::opisZdarzenia(QStringLiteral("FA")).trimmed(), QStringLiteral("Opis"));
    // Of the last four calls only the description's with a switch on searched, so 2 became 3.
    EXPECT_EQ(wywolania, 3);

    firma.firma().rozrachunkiAutomatyczne = true;
    // Both switches are on again, so the zeros now come from the empty symbol.
    EXPECT_EQ(odpowiedzi(QString()), QStringLiteral("0/0/"));
    EXPECT_EQ(wywolania, 3);
}

TEST_F(KsiegowanieAutomatyczneTest, FailingConditionIsShownOnceAndTheNextRuleAnswers)
{
    regula(QStringLiteral("FA"), QString(), 201, 202, QStringLiteral("Zwykła"));
    // This rule comes before the one without a condition; its unknown function makes the
    // evaluation fail.
    regula(QStringLiteral("FA"), QStringLiteral("NIEZNANA_FUNKCJA(1)"), 301, 302, QStringLiteral("Błędna"));
    // Only one call is made, because every call searches again and would report the failure again.
    EXPECT_EQ(KsiegowanieAutomatyczne::ksiegowanie(QStringLiteral("FA"), QStringLiteral("ACME")),
              Decimal(201));
    // The message quotes the condition as the table holds it, with the blanks up to 120
    // characters.
    EXPECT_EQ(dialogi.texts(DialogKind::Failure),
              QStringList{Blad + QStringLiteral("NIEZNANA_FUNKCJA(1)").leftJustified(120)});
}

TEST_F(KsiegowanieAutomatyczneTest, ConditionsThatAreNoTrueDoNotApply)
{
    // A number, a text, an empty value and a false are valid results that are not a logical true.
    // The last one, "1 + ", cannot be evaluated at all.
    for (const char *warunek : {"1", "\"T\"", "NIL", ".F.", "1 + "}) {
        SCOPED_TRACE(warunek);
        // The table is set up again in each pass so that a condition is tried with no rule from
        // the pass before.
        FirmaKsiegowa::tabela(QStringLiteral("REGKS"), {dbf::Field::text(QStringLiteral("SYMBOL"), 4),
                                                        dbf::Field::text(QStringLiteral("WARUNEK"), 20),
                                                        dbf::Field::number(QStringLiteral("KONTO"), 10),
                                                        dbf::Field::number(QStringLiteral("ROZRACH"), 10),
                                                        dbf::Field::text(QStringLiteral("OPIS"), 20)});
        // The account is 301, so the answer 0 can only mean that the rule did not apply.
        regula(QStringLiteral("FA"), QString::fromUtf8(warunek), 301, 0, {});
        EXPECT_EQ(KsiegowanieAutomatyczne::ksiegowanie(QStringLiteral("FA")), Decimal(0));
    }
    // Only the one that is no expression at all fails.
    EXPECT_EQ(dialogi.texts(DialogKind::Failure).size(), 1);
}

TEST_F(KsiegowanieAutomatyczneTest, PartnerValuesEnterAsLiteralsThatCannotChangeTheCondition)
{
    regula(QStringLiteral("FA"), QString(), 201, 0, {});
    // The expected name is in single quotes because it holds double quotes itself. The rule
    // answers only if the partner's value keeps those quotes when it enters the condition.
    regula(QStringLiteral("FA"), QStringLiteral("KLIENT:NAZWA_PEL == 'Firma \"Alfa\" sp. z o.o.'"), 301, 0,
           {});
    regula(QStringLiteral("FZ"), QString(), 202, 0, {});
    // Pasted between quotes, BETA's name would give "x" .OR. .T. .OR. "" == "y", where the .T. no
    // longer belongs to the text. As one literal it is simply unequal to "y".
    regula(QStringLiteral("FZ"), QStringLiteral("KLIENT:NAZWA_PEL == \"y\""), 302, 0, {});
    EXPECT_EQ(KsiegowanieAutomatyczne::ksiegowanie(QStringLiteral("FA"), QStringLiteral("ACME")),
              Decimal(301));
    // BETA's name would make the condition always true if it were pasted in.
    EXPECT_EQ(KsiegowanieAutomatyczne::ksiegowanie(QStringLiteral("FZ"), QStringLiteral("BETA")),
              Decimal(202));
    // No message either, so the 202 comes from a comparison that was false and not from a
    // condition that broke.
    EXPECT_TRUE(dialogi.shown().empty());
}

TEST_F(KsiegowanieAutomatyczneTest, PlaceholderIsTheWholeFieldName)
{
    // NIP comes before NIP_KOD in the dictionary; KLIENT:NIP_KOD is still
    // the field NIP_KOD.
    regula(QStringLiteral("FA"), QStringLiteral("KLIENT:NIP_KOD == \"PL\" .AND. KLIENT:NIP <> \"\""), 301, 0,
           {});
    // Replacing KLIENT:NIP inside KLIENT:NIP_KOD would leave a value followed by _KOD, which is no
    // valid condition, and the answer would be 0.
    EXPECT_EQ(KsiegowanieAutomatyczne::ksiegowanie(QStringLiteral("FA"), QStringLiteral("ACME")),
              Decimal(301));
    // BETA's code is DE, so the condition is false, and no other rule exists for FA.
    EXPECT_EQ(KsiegowanieAutomatyczne::ksiegowanie(QStringLiteral("FA"), QStringLiteral("BETA")), Decimal(0));
    // Tells the 0 above from one caused by a failing condition.
    EXPECT_TRUE(dialogi.shown().empty());
}

TEST_F(KsiegowanieAutomatyczneTest, UnreplacedPlaceholderFails)
{
    const QString warunek = QStringLiteral("KLIENT:NIP == \"1234563218\"");
    regula(QStringLiteral("FA"), warunek, 301, 0, {});
    // Differs from the rule for FA only in the case of the field name.
    regula(QStringLiteral("FZ"), QStringLiteral("KLIENT:Nip == \"1234563218\""), 302, 0, {});
    // No partner, a partner that does not exist, a field spelled otherwise
    // than the dictionary spells it.
    EXPECT_EQ(KsiegowanieAutomatyczne::ksiegowanie(QStringLiteral("FA")), Decimal(0));
    EXPECT_EQ(KsiegowanieAutomatyczne::ksiegowanie(QStringLiteral("FA"), QStringLiteral("NIKT")), Decimal(0));
    EXPECT_EQ(KsiegowanieAutomatyczne::ksiegowanie(QStringLiteral("FZ"), QStringLiteral("ACME")), Decimal(0));
    // One message for each of the three calls, also when the same rule fails twice.
    EXPECT_EQ(dialogi.texts(DialogKind::Failure).size(), 3);
    // The condition is quoted with its placeholder and not with a partner's value.
    EXPECT_EQ(dialogi.texts(DialogKind::Failure).front(), Blad + warunek.leftJustified(120));
}

TEST_F(KsiegowanieAutomatyczneTest, ConditionReadsTheCallersRow)
{
    // A field named without a table in the condition is looked up in the row the caller stands on.
    FirmaKsiegowa::tabela(QStringLiteral("OBROTYD"), {dbf::Field::number(QStringLiteral("WARTOSC"), 12, 2)});
    // The two amounts lie on either side of the 1000 in the condition.
    firma.dopisz(QStringLiteral("OBROTYD"),
                 {{{QStringLiteral("WARTOSC"), Value(500)}}, {{QStringLiteral("WARTOSC"), Value(5000)}}});
    regula(QStringLiteral("FA"), QString(), 201, 0, {});
    regula(QStringLiteral("FA"), QStringLiteral("WARTOSC > 1000"), 301, 0, {});
    const int obszar = firma.otworz(QStringLiteral("OBROTYD"), 1);
    // Row 1 holds 500, so the condition is false and the rule without one answers.
    EXPECT_EQ(KsiegowanieAutomatyczne::ksiegowanie(QStringLiteral("FA")), Decimal(201));
    // Only the row changes between the two calls; 5000 > 1000 now holds.
    firma.biezacy().goTo(2);
    EXPECT_EQ(KsiegowanieAutomatyczne::ksiegowanie(QStringLiteral("FA")), Decimal(301));
    // The search reads REGKS, yet the caller must find its own work area selected and its row
    // unmoved, or a loop over its table would go wrong.
    EXPECT_EQ(firma.firm().areas().selected(), obszar);
    EXPECT_EQ(firma.biezacy().recNo(), 2);
}

TEST_F(KsiegowanieAutomatyczneTest, OldSettingsFileRulesMoveIntoTheTableOnce)
{
    const QString plik = firma.firm().rootFolder() + QStringLiteral("Ustawienia.ini");
    {
        // The inner block closes the file before initClass reads it. Without text mode the line
        // ends are written exactly as given, which the comparison further down needs.
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // FA and PZ are to move. INNY is longer than the 4 characters of SYMBOL, KFA has no
        // number, WZ has only a description, and [Inne] is not one of the three sections, so these
        // stay.
        f.write(QStringLiteral("[Księgowanie automatyczne]\r\nFA=201\r\nINNY=5\r\n"
                               "[Rozrachunki automatyczne]\r\nKFA=abc\r\nPZ=12x\r\n"
                               "[Opis zdarzenia gospodarczego]\r\nWZ=Tylko opis\r\nPZ=Przyjęcie\r\n"
                               "[Inne]\r\nFA=zostaje\r\n")
                    .toUtf8());
    }
    KsiegowanieAutomatyczne::initClass();

    std::vector<QString> wiersze;
    // The query is closed only if it was opened; the loop then takes each row as it becomes
    // current.
    if (XQL(QStringLiteral("FROM REGKS"))) {
        while (XQLNEXT())
            wiersze.push_back(QStringLiteral("%1|%2|%3|%4|%5")
                                  .arg(firma.biezacy().get(1).text().trimmed(),
                                       firma.biezacy().get(2).text().trimmed(),
                                       firma.biezacy().get(3).number().toString(),
                                       firma.biezacy().get(4).number().toString(),
                                       firma.biezacy().get(5).text().trimmed()));
        XQLCLOSE();
    }
    // PZ joins two sections in one row: 12 read from "12x", and its description. FA has only the
    // booking account, so its other values are 0 and empty. Neither gets a condition.
    EXPECT_EQ(wiersze,
              (std::vector<QString>{QStringLiteral("PZ||0|12|Przyjęcie"), QStringLiteral("FA||201|0|")}));

    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString tekst = QString::fromUtf8(f.readAll());
    f.close();
    // Just the moved keys are gone. Section headings, the keys that could not move and the foreign
    // section keep their text and order.
    EXPECT_EQ(tekst, QStringLiteral("[Księgowanie automatyczne]\r\nINNY=5\r\n"
                                    "[Rozrachunki automatyczne]\r\nKFA=abc\r\n"
                                    "[Opis zdarzenia gospodarczego]\r\nWZ=Tylko opis\r\n"
                                    "[Inne]\r\nFA=zostaje\r\n"));

    // A second start finds nothing to move and leaves the file alone.
    const QDateTime dawno = QDateTime::currentDateTime().addDays(-1);
    // The file time can only be set through an open file, hence opening it without writing
    // anything.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(dawno, QFileDevice::FileModificationTime));
    f.close();
    KsiegowanieAutomatyczne::initClass();
    // A rewrite with the same content would set the present time, so the day-old time proves that
    // the file was not written.
    EXPECT_EQ(QFileInfo(plik).lastModified(), dawno);
    int ile = 0;
    if (XQL(QStringLiteral("FROM REGKS"))) {
        while (XQLNEXT())
            ++ile;
        XQLCLOSE();
    }
    // Still the two rows of the first run, so nothing was added twice.
    EXPECT_EQ(ile, 2);
}

TEST_F(KsiegowanieAutomatyczneTest, NoSettingsFileMovesNothing)
{
    KsiegowanieAutomatyczne::initClass();
    // The missing file must not be created as a side effect of looking for it.
    EXPECT_FALSE(QFileInfo::exists(firma.firm().rootFolder() + QStringLiteral("Ustawienia.ini")));
    EXPECT_FALSE(XQLEXISTS(QStringLiteral("FROM REGKS")));
}

TEST_F(KsiegowanieAutomatyczneTest, ConditionCannotRunTextAsCode)
{
    // A macro, which would run the partner's data as code, is never compiled.
    regula(QStringLiteral("FA"), QString(), 201, 0, {});
    // With ACME the macro would take the partner's NIP as the text of an expression.
    regula(QStringLiteral("FA"), QStringLiteral("&(KLIENT:NIP)"), 301, 0, {});
    // The macro rule fails and the search goes on, so the rule without a condition answers.
    EXPECT_EQ(KsiegowanieAutomatyczne::ksiegowanie(QStringLiteral("FA"), QStringLiteral("ACME")),
              Decimal(201));
    EXPECT_EQ(dialogi.texts(DialogKind::Failure).size(), 1);
}
