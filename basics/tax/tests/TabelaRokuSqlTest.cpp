// The rules over table ROK read it through the query layer only, so a firm
// whose tables are on the SQL server must give the same answers as one with
// DBF files.

#include "basics/tax/PodatekDochodowy.h"
#include "basics/tax/StawkiRyczaltu.h"

#include "basics/documents/tests/WierszKsiegowy.h"
#include "basics/tax/tests/FirmaZRokiem.h"

#include <functional>

using namespace kl;
using namespace kl::test;

namespace {

// A firm of 2024 with ROK on the server; not ready without a test server.
class FirmaRokuNaSerwerze : public FirmaTestowa {
public:
    FirmaRokuNaSerwerze() : FirmaTestowa(QStringLiteral("tax"))
    {
        // Without a server there is nowhere to create the table, so the firm stays empty and the
        // test has to ask gotowa() before filling it.
        if (gotowa())
            tabela(QStringLiteral("ROK"), FirmaZRokiem::polaRoku(), false);
    }
    // The hooks are global and outlive the firm. Empty functions remove the ones sprawdz set, so
    // that they do not reach later tests.
    ~FirmaRokuNaSerwerze()
    {
        zamknij();
        ustawRyczalt({});
        ustawCzyOdliczacKwoteWolna({});
    }

    void rok(int rok, Wiersz pola)
    {
        // pola is a copy, so the year can be put in front without changing the caller's row.
        pola.insert(pola.begin(), {QStringLiteral("ROK_KS"), Value(rok)});
        dopisz(QStringLiteral("ROK"), {pola});
    }
};

class FirmaRokuDbf : public FirmaZRokiem {};

// The rows both firms get, and what is asked of them.
template <typename F> void wypelnij(F &firma)
{
    // Rates stand in slots 1, 3 and 7 only, which is why the count expected below is 3.
    firma.rok(2024, {{QStringLiteral("STAWKAR1"), kwota("8.5")},
                     {QStringLiteral("SUMAR1"), 2},
                     {QStringLiteral("STAWKAR3"), 3},
                     {QStringLiteral("STAWKAR7"), 17},
                     {QStringLiteral("ILOSC_PR"), -1},
                     {QStringLiteral("STAWKA1"), 12},
                     {QStringLiteral("STAWKA2"), 32},
                     {QStringLiteral("PROG_POD1"), 120000},
                     {QStringLiteral("KW_ZM_POD"), 3600}});
    // The values differ from those of 2024, so an answer taken from the wrong year shows up.
    firma.rok(2023, {{QStringLiteral("STAWKAR2"), 12}, {QStringLiteral("STAWKA1"), 17}});
}

struct Przypadek {
    const char *opis;
    // Runs when the case is checked, against the firm open at that moment; this lets both firms
    // share one list.
    std::function<QString()> wynik;
    const char *oczekiwany;
};

QString tekst(const Decimal &x)
{
    return x.toString();
}

const std::vector<Przypadek> &przypadki()
{
    // The tax case works out as 120000 x 12% = 14400 plus 20000 x 32% = 6400, less 3600, which is
    // 17200. The monthly reducing amount is 3600 / 12 = 300.
    static const std::vector<Przypadek> lista = {
        {"count of the rates",
         [] {
             Value s;
             return tekst(POBIERZSTAWKI(s));
         },
         "3"},
        {"the rates",
         [] {
             // The year is given here, so the row of 2023 answers with its single rate in slot 2.
             // normalized() drops trailing zeros, so the scale a column is stored with cannot make
             // the two firms differ.
             Value s;
             POBIERZSTAWKI(s, {}, 2023);
             QStringList out;
             for (const Value &v : s.items())
                 out << tekst(v.number().normalized());
             return out.join(QLatin1Char(' '));
         },
         "0 12 0 0 0 0 0 0 0"},
        {"layout",
         [] {
             // Eighteen name and value pairs, a rate and its SUMAR field in turn; the first four
             // are enough to show the order. The size check keeps a short list a plain mismatch
             // instead of a read past its end.
             const Value st = POBIERZSTRUKTURERYCZALTU();
             QStringList out;
             for (size_t i = 0; i < 4 && i < st.size(); ++i)
                 out << st.items()[i].items()[0].text() + QLatin1Char('=') +
                            tekst(st.items()[i].items()[1].number().normalized());
             return QString::number(st.size()) + QLatin1Char(' ') + out.join(QLatin1Char(' '));
         },
         "18 STAWKAR1=8.5 SUMAR1=2 STAWKAR2=0 SUMAR2=0"},
        {"format", [] { return STAWKARYCZALTUFORMATUJ(8); }, "17.0%"},
        {"tax", [] { return PodatekDochodowy::obliczPodatek(140000, 2024, 12).toString(2); }, "17200.00"},
        {"bracket",
         [] {
             // 130000 lies above the 120000 threshold, hence the second rate, 32.
             const PodatekDochodowy::Stawka s = PodatekDochodowy::stawkaPodatku(130000, 2024, 12);
             return tekst(s.stawka.normalized()) + (s.odliczac ? QStringLiteral(" T") : QStringLiteral(" N"));
         },
         "32 T"},
        {"previous December",
         [] { return tekst(PodatekDochodowy::stawkaPodatku(1, 2025, 3).stawka.normalized()); }, "12"},
        {"monthly reducing amount", [] { return PodatekDochodowy::ulgaPodatkowa(2024, 1).toString(2); },
         "300.00"},
    };
    return lista;
}

void sprawdz()
{
    // Both hooks must be in place before any case runs, since the cases are evaluated in the loop
    // below.
    ustawRyczalt([] { return true; });
    ustawCzyOdliczacKwoteWolna([] { return true; });
    for (const Przypadek &p : przypadki())
        EXPECT_EQ(p.wynik(), QString::fromLatin1(p.oczekiwany)) << p.opis;
}

} // namespace

TEST(TabelaRokuSql, DbfFirmAnswers)
{
    FirmaRokuDbf f;
    ASSERT_NO_FATAL_FAILURE(wypelnij(f));
    sprawdz();
}

TEST(TabelaRokuSql, SqlFirmAnswersTheSame)
{
    FirmaRokuNaSerwerze f;
    // Tested before wypelnij, which would otherwise add rows to a table that was never created.
    if (!f.gotowa())
        GTEST_SKIP() << "no PostgreSQL test server";
    ASSERT_NO_FATAL_FAILURE(wypelnij(f));
    sprawdz();
}
