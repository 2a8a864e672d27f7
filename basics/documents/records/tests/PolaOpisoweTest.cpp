// The memo fields of documents, on DBF files and (in the SQL binary) on the
// server, from one table of cases.

#include "basics/documents/FunkcjeKsiegowe.h"

#include "FirmaRekordow.h"
#include "Przechowywanie.h"

using namespace kl;
using namespace kl::test;

namespace {

using dbf::Field;

// Makes the amount from text, without passing through a double. The text must be a valid decimal
// number, as the parse result is dereferenced at once.
Value kwota(const char *t)
{
    return Value(*Decimal::parse(std::string_view(t)));
}

// Without zWalutami the four currency columns are missing, which gives a table whose remarks can
// get no phrase. KURS has four decimals, enough to hold 4.2718 unrounded.
std::vector<Field> polaDziennika(bool zWalutami = true)
{
    std::vector<Field> p = {Field::text(QStringLiteral("NUMER_DOK"), 45),
                            Field::memo(QStringLiteral("UWAGI")), Field::memo(QStringLiteral("NOTATKI")),
                            Field::memo(QStringLiteral("OPIS_KDBR"))};
    if (zWalutami) {
        p.push_back(Field::text(QStringLiteral("WALUTA"), 3));
        p.push_back(Field::number(QStringLiteral("KURS"), 10, 4));
        p.push_back(Field::text(QStringLiteral("TABELA"), 20));
        p.push_back(Field::date(QStringLiteral("TABELA_D")));
    }
    return p;
}

// Spells out the phrase for exactly the values in wierszWalutowy: EUR, 4.2718, the table number
// and 2 January 2024. Change one and the other must follow.
const QString cFraza =
    QStringLiteral("Zastosowano kurs 1 EUR = 4.2718 PLN (Tabela 001/A/NBP/2024 z dnia 02.01.2024)");

Wiersz wierszWalutowy(const char *uwagi, const char *waluta = "EUR")
{
    return {{"NUMER_DOK", Value("FV 1")},        {"UWAGI", Value(QString::fromUtf8(uwagi))},
            {"WALUTA", Value(waluta)},           {"KURS", kwota("4.2718")},
            {"TABELA", Value("001/A/NBP/2024")}, {"TABELA_D", Value(QDate(2024, 1, 2))}};
}

class PolaOpisowe : public NaMagazynie {};

struct PrzypadekUwag {
    const char *opis;
    Wiersz wiersz;
    // Arguments for UWAGI; a null one means that the value is taken from the row. An empty text is
    // not null: it replaces the row's value.
    Value uwagi, waluta, kurs, tabela, dataTabeli;
    bool bezKursu; // PKPIR_UKW set
    QString oczekiwane;
};

} // namespace

TEST_P(PolaOpisowe, UwagiGetThePhraseOfTheRateOnlyForAForeignCurrencyRow)
{
    const QString slowo = QStringLiteral("Faktura");
    // The row's own currency decides whether there is a phrase: a PLN row gets none even when EUR
    // is passed. The remarks are trimmed before the phrase is joined on, so "Faktura" with three
    // blanks ends up with one, but they keep their blanks when no phrase is added. A text that
    // already holds the phrase does not get it twice. In the last case 3.9 is printed as 3.9000,
    // and the empty table number drops the whole bracket, date included.
    const std::vector<PrzypadekUwag> przypadki = {
        {"home currency",
         wierszWalutowy("Zapłata", "PLN"),
         {},
         {},
         {},
         {},
         {},
         false,
         QStringLiteral("Zapłata")},
        {"home row, foreign argument", wierszWalutowy("", "PLN"), {}, Value("EUR"), {}, {}, {}, false, {}},
        {"empty remarks", wierszWalutowy(""), {}, {}, {}, {}, {}, false, cFraza},
        {"one word and blanks",
         wierszWalutowy("Faktura   "),
         {},
         {},
         {},
         {},
         {},
         false,
         slowo + QLatin1Char(' ') + cFraza},
        {"answer given again",
         wierszWalutowy(""),
         Value(slowo + QLatin1Char(' ') + cFraza),
         {},
         {},
         {},
         {},
         false,
         slowo + QLatin1Char(' ') + cFraza},
        {"remarks given replace the row's",
         wierszWalutowy("stare"),
         Value(QStringLiteral(" nowe ")),
         {},
         {},
         {},
         {},
         false,
         QStringLiteral("nowe ") + cFraza},
        {"PKPIR_UKW set",
         wierszWalutowy("Faktura   "),
         {},
         {},
         {},
         {},
         {},
         true,
         QStringLiteral("Faktura   ")},
        {"arguments over the row",
         wierszWalutowy(""),
         {},
         Value("USD"),
         kwota("3.9"),
         Value(""),
         {},
         false,
         QStringLiteral("Zastosowano kurs 1 USD = 3.9000 PLN")},
    };
    FirmaRekordow::tabela(QStringLiteral("DZIENNIK"), polaDziennika());
    for (const PrzypadekUwag &p : przypadki)
        f->dopisz(QStringLiteral("DZIENNIK"), {p.wiersz});
    int n = 0;
    for (const PrzypadekUwag &p : przypadki) {
        SCOPED_TRACE(p.opis);
        // Written for every case, so that the one with the setting on does not affect those after
        // it.
        f->ustawienia().PKPIR_UKW = p.bezKursu ? QVariant(QStringLiteral("T")) : QVariant();
        const int obszar = f->otworz(QStringLiteral("DZIENNIK"), ++n);
        EXPECT_EQ(FunkcjeKsiegowe::UWAGI(p.uwagi, p.waluta, p.kurs, p.tabela, p.dataTabeli), p.oczekiwane);
        EXPECT_EQ(f->obszary().selected(), obszar);
        ZAMKNIJZBIOR();
    }
}

TEST_P(PolaOpisowe, UwagiOfATableWithoutTheCurrencyFieldsStayAsTheyAre)
{
    FirmaRekordow::tabela(QStringLiteral("DZIENNIK"), polaDziennika(false));
    f->dopisz(QStringLiteral("DZIENNIK"), {{{"UWAGI", Value("  Uwagi ")}}});
    f->otworz(QStringLiteral("DZIENNIK"));
    // A currency and a rate are passed, yet the missing columns win: no phrase is added, and the
    // blanks around the text survive too.
    EXPECT_EQ(FunkcjeKsiegowe::UWAGI(Value(), Value("EUR"), kwota("4")), QStringLiteral("  Uwagi "));
}

// Another work area changes the row after this one read it: on the server the
// memo comes from its own query by ID, so it is the stored text either way.
TEST_P(PolaOpisowe, NotesAreReadAndWrittenThroughTheRowOrItsId)
{
    FirmaRekordow::tabela(QStringLiteral("DZIENNIK"), polaDziennika());
    f->dopisz(QStringLiteral("DZIENNIK"), {{{"NOTATKI", Value("n1")}, {"OPIS_KDBR", Value("o1")}},
                                           {{"NOTATKI", Value("n2")}, {"OPIS_KDBR", Value("o2")}}});
    // This area stays open on record 2 while a second one changes the same record below; it is the
    // one asked again afterwards.
    const int obszar = f->otworz(QStringLiteral("DZIENNIK"), 2);
    EXPECT_EQ(FunkcjeKsiegowe::NOTATKI(), QStringLiteral("n2"));
    EXPECT_EQ(FunkcjeKsiegowe::OPIS_KDBR(Value(), QStringLiteral("DZIENNIK")), QStringLiteral("o2"));
    // An alias that is no table's name never reaches a statement: the row's own field is read.
    EXPECT_EQ(FunkcjeKsiegowe::NOTATKI(Value(), QStringLiteral("DZIENNIK WHERE ID>0 --")),
              QStringLiteral("n2"));

    // A second area on the same record, which becomes the selected one, so the writes below go
    // through it.
    f->otworz(QStringLiteral("DZIENNIK"), 2);
    // The record has to be locked before a memo is written.
    ASSERT_TRUE(RECLOCK());
    // With a value given, the function stores it in the row and answers the stored text.
    EXPECT_EQ(FunkcjeKsiegowe::NOTATKI(Value(QStringLiteral("zmienione"))), QStringLiteral("zmienione"));
    EXPECT_EQ(FunkcjeKsiegowe::OPIS_KDBR(Value(QStringLiteral("opis"))), QStringLiteral("opis"));
    RECUNLOCK();
    ZAMKNIJZBIOR();

    // Closing the second area must bring back the first, or the reads below would not test an area
    // opened before the change.
    ASSERT_EQ(f->obszary().selected(), obszar);
    EXPECT_EQ(FunkcjeKsiegowe::NOTATKI(), QStringLiteral("zmienione"));
    EXPECT_EQ(FunkcjeKsiegowe::OPIS_KDBR(), QStringLiteral("opis"));
    EXPECT_EQ(f->obszary().selected(), obszar);
    ZAMKNIJZBIOR();
    // Only record 2 may have changed; "n1" shows that the write did not reach the other row.
    EXPECT_EQ(f->kolumna(QStringLiteral("DZIENNIK"), QStringLiteral("NOTATKI")),
              (std::vector<QString>{"n1", "zmienione"}));
    // A refused query would leave a line here, so this also shows that the malformed alias above
    // was not sent to the server.
    EXPECT_TRUE(DIAGNOSTYKA().linie().isEmpty()) << DIAGNOSTYKA().linie().join(u'\n').toStdString();
}

TEST_P(PolaOpisowe, RemarksOnTheServerComeFromTheirOwnQuery)
{
    FirmaRekordow::tabela(QStringLiteral("DZIENNIK"), polaDziennika());
    // A PLN row keeps the phrase out, so the answer can be compared with the bare memo text.
    f->dopisz(QStringLiteral("DZIENNIK"), {wierszWalutowy("stare", "PLN")});
    const int obszar = f->otworz(QStringLiteral("DZIENNIK"));
    // Opens the same row a second time; the change is made here, behind the back of the first
    // area, which is then asked for its remarks.
    f->otworz(QStringLiteral("DZIENNIK"));
    ASSERT_TRUE(RECLOCK());
    ASSERT_TRUE(f->biezacy().put(u"UWAGI", Value("nowe")));
    RECUNLOCK();
    ZAMKNIJZBIOR();
    ASSERT_EQ(f->obszary().selected(), obszar);
    EXPECT_EQ(FunkcjeKsiegowe::UWAGI(), QStringLiteral("nowe"));
    EXPECT_EQ(f->obszary().selected(), obszar);
}

// A work area without ID (a DBF table of a firm on the server) is read as a
// DBF row, whatever table the alias names.
TEST_P(PolaOpisowe, AnAreaWithoutIdUsesItsOwnRow)
{
    FirmaRekordow::tabela(QStringLiteral("DZIENNIK"), polaDziennika());
    TableDefinition t;
    t.name = QStringLiteral("NOTYDBF");
    t.fields = {Field::memo(QStringLiteral("NOTATKI")), Field::memo(QStringLiteral("UWAGI"))};
    // Keeps this table on DBF even when the firm is on the server. It is therefore defined by
    // hand, and the definition has to be in the dictionary before the structure is made and rows
    // are added.
    t.onSql = false;
    ASSERT_TRUE(TableDictionary::instance().add(t));
    ASSERT_TRUE(XDLSTRUCTUREUPDATE(t.name));
    f->dopisz(t.name, {{{"NOTATKI", Value("własne")}, {"UWAGI", Value("uwagi własne")}}});
    f->otworz(t.name);
    // DZIENNIK does have a NOTATKI column but holds no rows here, so the text can only come from
    // the area's own row.
    EXPECT_EQ(FunkcjeKsiegowe::NOTATKI(Value(), QStringLiteral("DZIENNIK")), QString::fromUtf8("własne"));
    EXPECT_EQ(FunkcjeKsiegowe::UWAGI(), QString::fromUtf8("uwagi własne"));
    ASSERT_TRUE(RECLOCK());
    EXPECT_EQ(FunkcjeKsiegowe::NOTATKI(Value(QStringLiteral("inne"))), QStringLiteral("inne"));
    RECUNLOCK();
    ZAMKNIJZBIOR();
    // Read back from the file to prove that the write also went to the area's own table, in spite
    // of the server.
    EXPECT_EQ(f->kolumna(t.name, QStringLiteral("NOTATKI")), (std::vector<QString>{"inne"}));
}

// The alias names a table that has no such memo column: the server refuses
// the query, which is reported once and counts as an empty memo (the phrase
// of the rate is still added); DBF files read the current row.
TEST_P(PolaOpisowe, AFailingQueryCountsAsAnEmptyMemo)
{
    FirmaRekordow::tabela(QStringLiteral("DZIENNIK"), polaDziennika());
    // KASA is a real table, so its name is accepted as an alias, but it has neither UWAGI nor
    // NOTATKI.
    FirmaRekordow::tabela(QStringLiteral("KASA"), {Field::text(QStringLiteral("NUMER_DOK"), 45)});
    f->dopisz(QStringLiteral("DZIENNIK"), {wierszWalutowy("Faktura")});
    f->dopisz(QStringLiteral("DZIENNIK"), {{{"NOTATKI", Value("n")}}});
    const int obszar = f->otworz(QStringLiteral("DZIENNIK"));
    const bool sql = f->naSerwerze();
    // Only the memo is lost on the server. Currency, rate and table still come from the current
    // row, so the phrase stands alone there, and follows "Faktura" on DBF.
    EXPECT_EQ(FunkcjeKsiegowe::UWAGI(Value(), Value(), Value(), Value(), Value(), QStringLiteral("KASA")),
              sql ? cFraza : QStringLiteral("Faktura ") + cFraza);
    EXPECT_EQ(f->obszary().selected(), obszar);
    f->biezacy().skip();
    EXPECT_EQ(FunkcjeKsiegowe::NOTATKI(Value(), QStringLiteral("KASA")),
              sql ? QString() : QStringLiteral("n"));
    EXPECT_EQ(f->obszary().selected(), obszar);
    // Two calls name KASA, one for UWAGI and one for NOTATKI, and each failure is reported once:
    // two lines on the server, none on DBF.
    const QStringList raporty = DIAGNOSTYKA().linie().filter(QStringLiteral("raportujBlad: "));
    EXPECT_EQ(raporty.size(), sql ? 2 : 0) << DIAGNOSTYKA().linie().join(u'\n').toStdString();
}

// The single parameter is fixed at compile time, so each binary runs every case once, on its own
// storage.
INSTANTIATE_TEST_SUITE_P(Przechowywanie, PolaOpisowe, ::testing::Values(kNaSerwerze), nazwaMagazynu);
