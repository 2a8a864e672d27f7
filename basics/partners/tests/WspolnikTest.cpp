/*
 * Checks how Wspolnik turns a row of table WSPOLNIK into usable data. The static methods and
 * wczytaj() read the current row of the selected work area, so a test first adds rows, opens the
 * table, moves to a row if needed, calls, and closes the table again. The look-up tests go the
 * other way, from an identifier of NIP, PESEL and name to a row number or an opened table, also in
 * another year or firm folder. They also watch which work area is selected and how many stay open.
 */
#include "basics/partners/Wspolnik.h"

#include "FirmaKontrahentow.h"

using namespace kl;
using namespace kl::test;

namespace {

// The accounts expected for NIP 1111111111. The ten ones can be seen inside both: before the final
// 00 in the first and at the very end of the second.
const QString mikro1111 = QStringLiteral("74 1010 0071 2222 1111 1111 1100");
const QString nrs1111 = QStringLiteral("31 6000 0002 0260 0111 1111 1111");

// Opens WSPOLNIK holding the one row and leaves it current.
void jedenWiersz(FirmaKontrahentow &f, const Wiersz &w)
{
    f.dopisz(QStringLiteral("WSPOLNIK"), {w});
    // Opening comes after adding the row, because the Wspolnik methods called next work on the
    // current row. Closing is left to the test, with ZAMKNIJZBIOR().
    f.otworz(QStringLiteral("WSPOLNIK"));
}

} // namespace

TEST(WspolnikTest, WczytajFillsEveryMemberFromTheRow)
{
    FirmaKontrahentow f;
    jedenWiersz(f, {{"IMIE", Value("Jan")},
                    {"NAZWISKO", Value("Kowalski")},
                    {"DATAURODZE", Value(QDate(1944, 5, 14))},
                    {"KOD_T_UB", Value("0510")},
                    {"NIP", Value("111-111-11-11")},
                    {"PESEL", Value("44051401359")},
                    {"Z_PESEL", Value("")},
                    {"Z_RDOK", Value(2)},
                    {"Z_DOKUMENT", Value("AB123")},
                    {"URZADSKARB", Value("US Radom")},
                    {"ULICA", Value("Polna")},
                    {"NRDOMU", Value("1")},
                    {"NRLOKALU", Value("2")},
                    {"KOD", Value("26-600")},
                    {"MIEJSCOWOS", Value("Radom")},
                    {"ULGA_PEME", Value(true)},
                    {"ULGA_R4P", Value(false)},
                    {"ULGA_POW", Value(true)},
                    {"NRS", Value("")},
                    {"POD_OKRES", Value(1)}});
    auto w = std::make_shared<Wspolnik>();
    // A value set beforehand shows that wczytaj() overwrites a member instead of keeping it.
    w->imie = QStringLiteral("stare");
    w->wczytaj();
    // Texts keep the padding of their column: "Jan" comes back with 27 blanks after it, 30
    // characters in all. Other checks trim for this reason.
    EXPECT_EQ(w->imie, QStringLiteral("Jan").leftJustified(30)); // copied as stored
    EXPECT_EQ(w->dataUrodzenia, QDate(1944, 5, 14));
    EXPECT_EQ(w->nip, QStringLiteral("111-111-11-11"));
    EXPECT_EQ(w->zusTypIdentyfikatora, Decimal(2));
    EXPECT_EQ(w->miejscowosc.trimmed(), QStringLiteral("Radom"));
    EXPECT_TRUE(w->lUlgaDlaPracujacychSeniorow);
    EXPECT_FALSE(w->lUlgaDlaRodzin4plus);
    EXPECT_TRUE(w->lUlgaNaPowrot);
    EXPECT_EQ(w->podOkres, Decimal(1));
    // Both accounts derived from the NIP, shown grouped.
    EXPECT_EQ(w->mikroRachunek, mikro1111);
    EXPECT_EQ(w->numerRachunkuSkladkowego, nrs1111);
    // The members' payer identifier: no fallback to the owner's PESEL.
    EXPECT_EQ(w->_ZusTypIdentyfikatora(), QStringLiteral("2"));
    EXPECT_EQ(w->_ZusIdentyfikator().trimmed(), QStringLiteral("AB123"));
    EXPECT_EQ(f.biezacy().recNo(), 1);

    // A stored micro-account wins.
    ASSERT_TRUE(RECLOCK());
    // The record is locked before the write and released after it. The stored text has 28
    // characters without blanks and is shown in seven groups of four, while a derived account,
    // having no country letters, starts with a group of two.
    f.biezacy().put(u"MIKRO_R", Value("PL61109010140000071219812874"));
    RECUNLOCK();
    EXPECT_EQ(w->wczytaj().mikroRachunek, QStringLiteral("PL61 1090 1014 0000 0712 1981 2874"));
    ZAMKNIJZBIOR();

    w->init();
    EXPECT_EQ(w->imie, QString());
    EXPECT_EQ(w->podOkres, Decimal(0));
    // With every member cleared there is no document to name, and the type falls back to "P".
    EXPECT_EQ(w->_ZusTypIdentyfikatora(), QStringLiteral("P"));
    EXPECT_EQ(w->memberNames().size(), 21);
}

TEST(WspolnikTest, TableWithoutMikroRDerivesTheMicroAccount)
{
    FirmaKontrahentow f;
    // The definition is copied, renamed and stripped of one column, so the real WSPOLNIK
    // definition stays whole for the other tests. It has to be added to the dictionary before a
    // row can be stored under the new name.
    TableDefinition stara = *TableDictionary::instance().find(u"WSPOLNIK");
    stara.name = QStringLiteral("WSPSTARY");
    stara.fields.erase(stara.fields.begin() + stara.fieldIndex(u"MIKRO_R"));
    ASSERT_TRUE(TableDictionary::instance().add(stara));
    f.dopisz(QStringLiteral("WSPSTARY"), {{{"NIP", Value("1111111111")}}});
    f.otworz(QStringLiteral("WSPSTARY"));
    EXPECT_EQ(Wspolnik().wczytaj().mikroRachunek, mikro1111);
    ZAMKNIJZBIOR();
    // The dictionary is one shared instance, so the extra definition is taken out again before
    // other tests use it.
    TableDictionary::instance().remove(u"WSPSTARY");
}

TEST(WspolnikTest, EffectivePayerData)
{
    struct Przypadek {
        const char *zNazwisko, *zPesel;
        int zRdok;
        const char *zDokument;
        const char *nazwisko, *pesel, *rdok, *dokument;
    } przypadki[] = {
        // Both payer names empty: the owner's data, its own Z_PESEL ignored.
        {"", "99999999999", 0, "", "Kowalski", "44051401359", "P", "44051401359"},
        // A payer of its own with only a document.
        {"Nowak", "", 1, "ABC123", "Nowak", "", "1", "ABC123"},
        {"Nowak", "", 1, "", "Nowak", "", "P", ""},
        {"Nowak", "", 2, "PASZ1", "Nowak", "", "2", "PASZ1"},
        // A PESEL wins over a filled document.
        {"Nowak", "02070803628", 2, "PASZ1", "Nowak", "02070803628", "P", "02070803628"},
        {"Nowak", "", 3, "X", "Nowak", "", "P", ""},
    };
    // Each case gets a new firm, so its table holds one row and nothing from the case before.
    for (const Przypadek &p : przypadki) {
        FirmaKontrahentow f;
        jedenWiersz(f, {{"NAZWISKO", Value("Kowalski")},
                        {"IMIE", Value("Jan")},
                        {"PESEL", Value("44051401359")},
                        {"Z_NAZWISKO", Value(p.zNazwisko)},
                        {"Z_IMIE", Value("")},
                        {"Z_PESEL", Value(p.zPesel)},
                        {"Z_RDOK", Value(p.zRdok)},
                        {"Z_DOKUMENT", Value(p.zDokument)}});
        EXPECT_EQ(Wspolnik::Z_NAZWISKO().trimmed(), QString::fromUtf8(p.nazwisko)) << p.zNazwisko;
        // The first name follows the surname's choice: with "Nowak" as payer the empty Z_IMIE is
        // returned as it is, not replaced by the owner's "Jan".
        EXPECT_EQ(Wspolnik::Z_IMIE().trimmed(), QString::fromUtf8(*p.zNazwisko ? "" : "Jan")) << p.zNazwisko;
        EXPECT_EQ(Wspolnik::Z_PESEL().trimmed(), QString::fromUtf8(p.pesel)) << p.zNazwisko << p.zPesel;
        // Types 1 and 2 come out only with a filled document and no payer PESEL. Type 1 without a
        // document and type 3 with document "X" both give "P", and the document is then empty.
        EXPECT_EQ(Wspolnik::Z_RDOK(), QString::fromUtf8(p.rdok)) << p.zNazwisko << p.zRdok << p.zDokument;
        EXPECT_EQ(Wspolnik::Z_DOKUMENT().trimmed(), QString::fromUtf8(p.dokument)) << p.zDokument;
        ZAMKNIJZBIOR();
    }
}

TEST(WspolnikTest, OtherActivityTaxForm)
{
    struct Przypadek {
        bool karta, ryczalt, pkpir;
        int pit5l;
        const char *d1, *wynik;
    } przypadki[] = {
        {false, false, true, 0, "", "PIT5"},         {false, false, true, 1, "", "PIT5"},
        {false, false, true, 2, "", "PIT5L"},        {false, true, true, 2, "", "RYCZALT"},
        {true, true, true, 2, "", "KARTA"},          {false, false, false, 2, "", "PIT5"},
        {true, false, false, 0, "SP_KOM", "SP_KOM"},
    };
    for (const Przypadek &p : przypadki) {
        FirmaKontrahentow f;
        auto firma = std::make_shared<Firma>();
        firma->kartaPodatkowa = p.karta;
        firma->ryczalt = p.ryczalt;
        firma->pkpir = p.pkpir;
        // The firm's tax settings are read through this global object, so it must be set before
        // D1FORMA() is called.
        setOFirma(firma);
        jedenWiersz(f, {{"D1FORMA", Value(p.d1)}, {"PIT5L", Value(p.pit5l)}});
        // A form stored in the row wins, as "SP_KOM" does over the tax card. Otherwise the order
        // is KARTA, RYCZALT, then PIT5L, which needs both pkpir and PIT5L equal to 2; with pkpir
        // off the same 2 gives PIT5.
        EXPECT_EQ(Wspolnik::D1FORMA().trimmed(), QString::fromUtf8(p.wynik)) << p.wynik << p.pit5l;
        // The second activity reads the same PIT5L, its own column empty.
        EXPECT_EQ(Wspolnik::D2FORMA(), QString::fromUtf8(*p.d1 ? (p.karta ? "KARTA" : "PIT5") : p.wynik));
        ZAMKNIJZBIOR();
    }
}

TEST(WspolnikTest, OwnerIdentifier)
{
    FirmaKontrahentow f;
    f.dopisz(QStringLiteral("WSPOLNIK"),
             {{{"NIP", Value("111-111-11-11")},
               {"PESEL", Value("44051401359")},
               {"NAZWISKO", Value("Żółć")},
               {"IMIE", Value("Łucja")}},
              {{"NIP", Value("111 111 11 11")}, {"NAZWISKO", Value("ZOLC ")}, {"IMIE", Value(" LUCJA")}},
              {{"NIP", Value("PL1111111111")}, {"NAZWISKO", Value("Nowak  Kowal")}, {"IMIE", Value("Jan")}}});
    f.otworz(QStringLiteral("WSPOLNIK"), 1);
    // The three parts are NIP without dashes and blanks, PESEL, and surname with first name,
    // upper-cased without Polish letters. "Żółć", "Łucja" and "ZOLC ", " LUCJA" therefore give the
    // same "ZOLC LUCJA".
    EXPECT_EQ(Wspolnik::IdentyfikatorWspolnika(),
              (QStringList{QStringLiteral("1111111111"), QStringLiteral("44051401359"),
                           QStringLiteral("ZOLC LUCJA")}));
    f.biezacy().goTo(2);
    EXPECT_EQ(Wspolnik::IdentyfikatorWspolnika(),
              (QStringList{QStringLiteral("1111111111"), QString(), QStringLiteral("ZOLC LUCJA")}));
    f.biezacy().goTo(3);
    // Cleaning has limits: the prefix PL stays in the NIP, and a double blank inside a surname is
    // kept.
    EXPECT_EQ(Wspolnik::IdentyfikatorWspolnika(),
              (QStringList{QStringLiteral("PL1111111111"), QString(), QStringLiteral("NOWAK  KOWAL JAN")}));
    ZAMKNIJZBIOR();
}

TEST(WspolnikTest, FindingAnOwnerByIdentifier)
{
    FirmaKontrahentow f;
    f.dopisz(QStringLiteral("WSPOLNIK"),
             {{{"NIP", Value("2222222222")}, {"NAZWISKO", Value("Inny")}, {"IMIE", Value("Ktoś")}},
              {{"NIP", Value("111-111-11-11")},
               {"PESEL", Value("4405140135")},
               {"NAZWISKO", Value("Kowalski")},
               {"IMIE", Value("Jan")}},
              {{"NIP", Value("1111111111")}, {"NAZWISKO", Value("Kowalski")}, {"IMIE", Value("Jan")}}});
    const QStringList jan{QStringLiteral("1111111111"), QStringLiteral("44051401359"),
                          QStringLiteral("KOWALSKI JAN")};
    const QStringList janKrotki{QStringLiteral("1111111111"), QStringLiteral("440514"),
                                QStringLiteral("KOWALSKI JAN")};
    const QStringList nikt{QStringLiteral("0"), QString(), QStringLiteral("NIKT")};
    const int wlasny = f.otworz(QStringLiteral("KRAJ"));

    // A 10-character PESEL counts as none on both sides: the first such row.
    EXPECT_EQ(Wspolnik::znajdzNumerWspolnikaPoIdentyfikatorze({}, {}, janKrotki), Value(2));
    // A full 11-digit PESEL is compared. Row 2 has only ten digits and row 3 none, so neither is
    // accepted although NIP and name agree, and without a default the result is undefined.
    EXPECT_TRUE(Wspolnik::znajdzNumerWspolnikaPoIdentyfikatorze({}, {}, jan).isUndefined());
    EXPECT_EQ(Wspolnik::znajdzNumerWspolnikaPoIdentyfikatorze({}, 2024, nikt, Value(-1)), Value(-1));
    // The single-row switch does not help here, because the table has three rows.
    EXPECT_EQ(Wspolnik::znajdzNumerWspolnikaPoIdentyfikatorze({}, 2024, nikt, Value(-1), true), Value(-1));
    EXPECT_EQ(f.firm().areas().selected(), wlasny);

    // On success the table stays open on the row, for the caller to close.
    ASSERT_TRUE(Wspolnik::otworzZbiorWspolnikaPoIdentyfikatorze({}, {}, janKrotki));
    EXPECT_NE(f.firm().areas().selected(), wlasny);
    EXPECT_EQ(f.biezacy().recNo(), 2);
    ZAMKNIJZBIOR();
    EXPECT_EQ(f.firm().areas().selected(), wlasny);

    // Another year of this firm, and a year of a given firm folder.
    f.rok(2023);
    const QString sciezka2023 = f.korzen() + QStringLiteral("2023/wspolnik.dbf");
    ASSERT_TRUE(XDLSTRUCTUREUPDATE(sciezka2023));
    f.dopisz(sciezka2023,
             {{{"NIP", Value("3333333333")}, {"NAZWISKO", Value("Sam")}, {"IMIE", Value("Jeden")}}});
    // The caller's area is selected again after the direct work on the 2023 table, so that the
    // later checks start from a known state.
    f.firm().areas().select(wlasny);
    EXPECT_EQ(Wspolnik::znajdzNumerWspolnikaPoIdentyfikatorze({}, 2023, nikt), Value());
    // A table of one record stands for anyone when asked.
    EXPECT_EQ(Wspolnik::znajdzNumerWspolnikaPoIdentyfikatorze({}, 2023, nikt, {}, true), Value(1));
    QString folder = f.korzen();
    // korzen() ends with a separator, since paths are built by appending to it. Cutting it off
    // checks that a folder given without one works too.
    folder.chop(1);
    EXPECT_EQ(Wspolnik::znajdzNumerWspolnikaPoIdentyfikatorze(folder, 2023, nikt, {}, true), Value(1));
    // A year without the table: false, nothing opened or lost.
    EXPECT_FALSE(Wspolnik::otworzZbiorWspolnikaPoIdentyfikatorze(folder, 2019, nikt, true));
    EXPECT_FALSE(Wspolnik::otworzZbiorWspolnikaPoIdentyfikatorze({}, 2019, nikt, true));
    EXPECT_EQ(f.firm().areas().selected(), wlasny);
    // Only KRAJ is still open, so the failed calls left no table behind.
    EXPECT_EQ(f.firm().areas().numbers().size(), 1u);

    // An empty table gives false whatever single says.
    f.rok(2022);
    ASSERT_TRUE(XDLSTRUCTUREUPDATE(f.korzen() + QStringLiteral("2022/wspolnik.dbf")));
    f.firm().areas().select(wlasny);
    EXPECT_FALSE(Wspolnik::otworzZbiorWspolnikaPoIdentyfikatorze({}, 2022, nikt, true));
    ZAMKNIJZBIOR();
}
