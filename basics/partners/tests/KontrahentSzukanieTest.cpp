/*
 * Runs two lookups of Kontrahent on rows that FirmaKontrahentow puts into its tables. The first
 * test reads the address of the current KLIENT row, where DANE_ADR and KORESPOND pick one of three
 * column groups. The second passes tax number, full name, e-mail and ILN to znajdz in different
 * mixes, and the short name that comes back shows which attempt won. Both also check that the
 * caller's record or work area stays where it was.
 */
#include "basics/partners/Kontrahent.h"

#include "FirmaKontrahentow.h"

using namespace kl;
using namespace kl::test;

TEST(KontrahentSzukanieTest, AddressRecordFollowsDaneAdr)
{
    FirmaKontrahentow f;
    // The three column groups share no value, so a wrong field in the result tells which group it
    // came from.
    auto wiersz = [](const char *daneAdr, bool korespond) {
        return Wiersz{
            {"NAZWA_PEL", Value(" Główna ")}, {"ADRES", Value("G 1")},        {"KRAJ", Value("Polska")},
            {"KOD", Value("00-001")},         {"MIASTO", Value("Gm")},        {"K_NAZWA", Value("Kor")},
            {"K_ADRES", Value("K 2")},        {"K_KRAJ", Value("Niemcy")},    {"K_KOD", Value("10115")},
            {"K_MIASTO", Value("Berlin")},    {"O_NAZWA", Value("Inna")},     {"O_ADRES", Value("O 3")},
            {"O_KRAJ", Value("Czechy")},      {"O_KOD", Value("11000")},      {"O_MIASTO", Value("Praha")},
            {"DANE_ADR", Value(daneAdr)},     {"KORESPOND", Value(korespond)}};
    };
    // A blank DANE_ADR is no "N" or "X": KORESPOND decides.
    f.dopisz(QStringLiteral("KLIENT"), {wiersz("N", true), wiersz("X", true), wiersz("K", false),
                                        wiersz("O", true), wiersz("", true), wiersz("", false)});
    // In rows 1 to 3 KORESPOND contradicts DANE_ADR, which shows that the letter wins. Row 5,
    // chosen by KORESPOND, gives the K_ columns without their country, while the letter K in row 3
    // gives Niemcy as well.
    struct Oczekiwane {
        const char *nazwa, *adres, *kod, *miejscowosc, *kraj;
    } oczekiwane[] = {
        {"Główna", "G 1", "00-001", "Gm", "Polska"}, {"Główna", "G 1", "00-001", "Gm", "Polska"},
        {"Kor", "K 2", "10115", "Berlin", "Niemcy"}, {"Inna", "O 3", "11000", "Praha", "Czechy"},
        {"Kor", "K 2", "10115", "Berlin", ""},       {"Główna", "G 1", "00-001", "Gm", "Polska"},
    };
    f.otworz(QStringLiteral("KLIENT"));
    for (qint64 n = 1; n <= 6; ++n) {
        f.biezacy().goTo(n);
        const auto a = Kontrahent::odczytaj();
        const Oczekiwane &o = oczekiwane[n - 1];
        EXPECT_EQ(a->nazwa, QString::fromUtf8(o.nazwa)) << n;
        EXPECT_EQ(a->adres, QString::fromUtf8(o.adres)) << n;
        EXPECT_EQ(a->kod, QString::fromUtf8(o.kod)) << n;
        EXPECT_EQ(a->miejscowosc, QString::fromUtf8(o.miejscowosc)) << n;
        EXPECT_EQ(a->kraj, QString::fromUtf8(o.kraj)) << n;
        EXPECT_EQ(f.biezacy().recNo(), n);
    }
    ZAMKNIJZBIOR();
}

TEST(KontrahentSzukanieTest, ZnajdzTriesIlnNipEmailThenScans)
{
    FirmaKontrahentow f;
    // Rows 1 and 2 share the tax number 111: a hit by number shows as row 1, a hit by ILN as row
    // 2.
    f.dopisz(QStringLiteral("KLIENT"),
             {{{"NAZWA_SKR", Value("PO_NIP")}, {"NIP", Value("111")}, {"EMAIL", Value("a@b.pl")}},
              {{"NAZWA_SKR", Value("PO_ILN")}, {"NIP", Value("111")}, {"ILN", Value("590")}},
              {{"NAZWA_SKR", Value("NIEMIEC")}, {"NIP_KOD", Value("DE")}, {"NIP", Value("222")}},
              {{"NAZWA_SKR", Value("MAIL")}, {"EMAIL", Value("x@y.pl")}},
              {{"NAZWA_SKR", Value("KRESKI")}, {"NIP", Value("333-44")}},
              {{"NAZWA_SKR", Value("PELNA")}, {"NAZWA_PEL", Value(" Pełna Nazwa ")}},
              {{"NAZWA_SKR", Value("PO_NIP_2")}, {"NIP", Value("444")}},
              {{"NAZWA_SKR", Value("OBCY")}, {"NIP_KOD", Value("QQ")}, {"NIP", Value("55-5")}}});
    // A miss is an undefined Value; the text (nic) keeps it apart from a row whose short name is
    // blank.
    auto skr = [](const Value &v) { return v.isUndefined() ? QStringLiteral("(nic)") : v.text().trimmed(); };
    ZapisOkien okna;
    const int wlasny = f.otworz(QStringLiteral("KRAJ"));

    // The arguments are tax number, full name, e-mail and ILN.
    EXPECT_EQ(skr(Kontrahent::znajdz(Value("111"), {}, {}, Value("590"))), QStringLiteral("PO_ILN"));
    EXPECT_EQ(skr(Kontrahent::znajdz(Value("111"), {}, Value("x@y.pl"))), QStringLiteral("PO_NIP"));
    EXPECT_EQ(skr(Kontrahent::znajdz({}, {}, Value("x@y.pl"))), QStringLiteral("MAIL"));
    // The prefix is cut for the query...
    EXPECT_EQ(skr(Kontrahent::znajdz(Value("DE222"))), QStringLiteral("NIEMIEC"));
    // ... and the scan removes hyphens, compares the prefix and number
    // together, or the number alone.
    EXPECT_EQ(skr(Kontrahent::znajdz(Value("33344"))), QStringLiteral("KRESKI"));
    // The stored 55-5 becomes 555, and with its prefix QQ555.
    EXPECT_EQ(skr(Kontrahent::znajdz(Value("QQ555"))), QStringLiteral("OBCY"));
    // A space is not removed as a hyphen is, so 333 44 does not meet 33344.
    EXPECT_EQ(skr(Kontrahent::znajdz(Value("333 44"))), QStringLiteral("(nic)"));
    // The full name trimmed only; a row matching by name comes first.
    EXPECT_EQ(skr(Kontrahent::znajdz(Value("4-4-4"), Value("Pełna Nazwa"))), QStringLiteral("PELNA"));
    EXPECT_EQ(skr(Kontrahent::znajdz({}, Value("pełna nazwa"))), QStringLiteral("(nic)"));
    // The wrong case rules out row 6, and 4-4-4 without its hyphens is the 444 of row 7.
    EXPECT_EQ(skr(Kontrahent::znajdz(Value("4-4-4"), Value("pełna nazwa"))), QStringLiteral("PO_NIP_2"));
    EXPECT_EQ(skr(Kontrahent::znajdz()), QStringLiteral("(nic)"));
    // The short name as stored.
    EXPECT_EQ(Kontrahent::znajdz({}, {}, Value("x@y.pl")).text(), QStringLiteral("MAIL").leftJustified(20));

    EXPECT_EQ(f.firm().areas().selected(), wlasny);
    EXPECT_EQ(f.firm().queries().size(), 0u);
    // There are twelve calls of znajdz above, counting the one without arguments; another call in
    // this test changes both numbers.
    EXPECT_EQ(okna.otwarte, 12);
    EXPECT_EQ(okna.zamkniete, 12);
    EXPECT_EQ(okna.teksty.first(), QStringLiteral("Trwa wyszukiwanie kontrahenta"));
    ZAMKNIJZBIOR();
}
