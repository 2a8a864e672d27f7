/*
 * Checks the texts that identify accounting documents, the change stamp, and the fallback values
 * of fields that a table may lack. Keys have fixed widths, so the expected strings include their
 * padding. The cases for Pole place one row in a chosen table and read it back through the rule
 * functions, which use an argument, the row's own field or a substitute. The last test runs the
 * lookup checks shared with the SQL server on a firm that keeps its tables in DBF files.
 */
#include "basics/documents/FunkcjeKsiegowe.h"
#include "basics/documents/NumerDokumentu.h"
#include "basics/documents/Pole.h"
#include "basics/documents/tests/WierszKsiegowy.h"
#include "basics/documents/tests/WyszukiwanieDokumentow.h"
#include "suite/functions/TextFunctions.h"
#include "suite/functions/tables/TableFunctions.h"
#include "suite/functions/tables/Xql.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace kl {
namespace {

using test::FirmaKsiegowa;
using test::Wiersz;
using test::WierszKsiegowy;

// Builds the padding by count, so the expected widths stay visible: "FV/1" plus 41 spaces makes
// 45.
QString spacje(int n)
{
    return QString(n, QLatin1Char(' '));
}

TEST(DokumentKsiegowy, KluczeDokumentowIDowodow)
{
    // The key is 45 characters wide, the same as the NUMER_DOK field, and an empty number still
    // gives a full-width key.
    EXPECT_EQ(FunkcjeKsiegowe::KluczDokumentu(QString()), spacje(45));
    EXPECT_EQ(FunkcjeKsiegowe::KluczDokumentu(QStringLiteral("FV/1")), QStringLiteral("FV/1") + spacje(41));

    struct Przypadek {
        int miesiac, numer;
        const char *klucz;
    };
    // The key is the month right-aligned in 2 characters followed by the number in 5. A value that
    // does not fit becomes asterisks instead of widening the key, so 123 gives "**" and 123456
    // gives "*****".
    for (const Przypadek &p :
         {Przypadek{3, 12, " 3   12"}, Przypadek{0, 7, " 0    7"}, Przypadek{12, 99999, "1299999"},
          Przypadek{1, 1, " 1    1"}, Przypadek{123, 5, "**    5"}, Przypadek{4, 123456, " 4*****"}}) {
        SCOPED_TRACE(p.klucz);
        EXPECT_EQ(FunkcjeKsiegowe::KluczDowoduWewnetrznego(p.miesiac, p.numer), QLatin1String(p.klucz));
        EXPECT_EQ(FunkcjeKsiegowe::KluczNotyKsiegowej(p.miesiac, p.numer), QLatin1String(p.klucz));
    }
}

TEST(DokumentKsiegowy, PelneNumeryDowoduINoty)
{
    FirmaKsiegowa f;
    // The order is number, month, year. The month is padded to two digits and the year to four, so
    // 812 becomes 0812, and month 0 is left out together with its slash.
    EXPECT_EQ(FunkcjeKsiegowe::pelenNumerDowoduWewnetrznego(2024, 3, 12), QStringLiteral("12/03/2024"));
    EXPECT_EQ(FunkcjeKsiegowe::pelenNumerDowoduWewnetrznego(2024, 0, 12), QStringLiteral("12/2024"));
    EXPECT_EQ(FunkcjeKsiegowe::pelenNumerDowoduWewnetrznego(812, 3, 12), QStringLiteral("12/03/0812"));
    EXPECT_EQ(FunkcjeKsiegowe::pelenNumerNotyKsiegowej(2023, 11, 5), QStringLiteral("5/11/2023"));
    // Number 0 means that there is no number yet, so the whole text is empty and not "0/11/2023".
    EXPECT_EQ(FunkcjeKsiegowe::pelenNumerNotyKsiegowej(2023, 11, 0), QString());

    // The prefix only with the flag, chosen by DW_PREFIKS; never for number 0.
    EXPECT_EQ(FunkcjeKsiegowe::pelenNumerDowoduWewnetrznego(2024, 3, 0, true), QString());
    EXPECT_EQ(FunkcjeKsiegowe::pelenNumerDowoduWewnetrznego(2024, 3, 12, true),
              QStringLiteral("DW 12/03/2024"));
    // Value 1 selects the long prefix; the initial value and 2 both give "DW". The setting has no
    // effect when the flag is false.
    f.ustawienia().DW_PREFIKS = 1;
    EXPECT_EQ(FunkcjeKsiegowe::pelenNumerDowoduWewnetrznego(2024, 3, 12, true),
              QStringLiteral("Dowód wewnętrzny nr 12/03/2024"));
    EXPECT_EQ(FunkcjeKsiegowe::pelenNumerDowoduWewnetrznego(2024, 3, 12, false),
              QStringLiteral("12/03/2024"));
    f.ustawienia().DW_PREFIKS = 2;
    EXPECT_EQ(FunkcjeKsiegowe::pelenNumerDowoduWewnetrznego(2024, 3, 12, true),
              QStringLiteral("DW 12/03/2024"));
}

TEST(DokumentKsiegowy, PelenNumerZBiezacegoWiersza)
{
    // The table has a month and a number but no year field, so the year in the results comes from
    // the argument or from the firm's 2024.
    WierszKsiegowy w(
        {dbf::Field::number(QStringLiteral("MIESIAC"), 2), dbf::Field::number(QStringLiteral("NUMER"), 5)},
        {{QStringLiteral("MIESIAC"), 7}, {QStringLiteral("NUMER"), 41}}, QStringLiteral("DW"));
    EXPECT_EQ(FunkcjeKsiegowe::pelenNumerDowoduWewnetrznego(), QStringLiteral("41/07/2024"));
    EXPECT_EQ(FunkcjeKsiegowe::pelenNumerNotyKsiegowej(2021), QStringLiteral("41/07/2021"));
    // An empty year falls back to 2024, but an explicit month 0 is not treated as omitted: it
    // replaces the row's 7 and drops the month from the text.
    EXPECT_EQ(FunkcjeKsiegowe::pelenNumerNotyKsiegowej(Value(), 0), QStringLiteral("41/2024"));
}

TEST(DokumentKsiegowy, StempelZmian)
{
    // Reading the stamp must not renew it, so a second read returns the same text.
    const QString pierwszy = FunkcjeKsiegowe::dataOstatniejModyfikacji();
    EXPECT_FALSE(pierwszy.isEmpty());
    EXPECT_EQ(FunkcjeKsiegowe::dataOstatniejModyfikacji(), pierwszy);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\S+ \\d\\d:\\d\\d:\\d\\d$")).match(pierwszy).hasMatch())
        << pierwszy.toStdString();
    FunkcjeKsiegowe::zmianaWDokumentachKsiegowych(QStringLiteral("WPISY"));
    // The new stamp is checked for being filled and not for differing from the first, because the
    // text has a resolution of one second and both may fall within the same one.
    const QString po = FunkcjeKsiegowe::dataOstatniejModyfikacji();
    EXPECT_FALSE(po.isEmpty());
    // Migrating an entry does not count as a change of the documents, so the stamp has to stay as
    // it was.
    FunkcjeKsiegowe::migracjaWpisu();
    EXPECT_EQ(FunkcjeKsiegowe::dataOstatniejModyfikacji(), po);
}

TEST(NumerDokumentu, Normalizuj)
{
    struct Przypadek {
        const char *numer, *wynik;
    };
    // One leading document symbol is dropped, then the rest is reduced to capital letters and
    // digits. "WN FV 7" loses WN but keeps FV, "FVX 1" is left whole because FV there is part of a
    // longer word, and the leading space in " FV 1" keeps its symbol from being dropped. The
    // letter "ż" disappears along with the punctuation.
    for (const Przypadek &p : {Przypadek{"", ""}, Przypadek{"fv 7/3", "73"}, Przypadek{"WN FV 7", "FV7"},
                               Przypadek{"wn 1", "1"}, Przypadek{"ABC", "ABC"}, Przypadek{"FVX 1", "FVX1"},
                               Przypadek{"fs 12-b.ż", "12B"}, Przypadek{" FV 1", "FV1"}}) {
        SCOPED_TRACE(p.numer);
        // The literals are decoded as UTF-8 because one case holds a letter outside ASCII.
        const QString wynik = NumerDokumentu::normalizuj(QString::fromUtf8(p.numer));
        // The result is padded to 45 characters, the width of a document key, even when nothing is
        // left of the number.
        EXPECT_EQ(wynik, FILL(QString::fromUtf8(p.wynik), 45));
        EXPECT_EQ(wynik.size(), 45);
    }
}

TEST(Pole, RejestrIRodzajZastepcze)
{
    {
        // This table has no REJESTR or TYP_FAKT. A numeric argument is returned as it is; without
        // one the register is derived from SYMBOL, so "KPA" gives 1, and the kind is 0. A text
        // argument counts as no argument.
        WierszKsiegowy w({dbf::Field::text(QStringLiteral("SYMBOL"), 3)}, {{QStringLiteral("SYMBOL"), "KPA"}},
                         QStringLiteral("OBROTYD"));
        EXPECT_EQ(Pole::REJESTR(3), Decimal(3));
        EXPECT_EQ(Pole::REJESTR(), Decimal(1));
        EXPECT_EQ(Pole::TYP_FAKT(QStringLiteral("x")), Decimal(0));
        EXPECT_EQ(Pole::TYP_FAKT(9), Decimal(9));
    }
    {
        WierszKsiegowy w({dbf::Field::text(QStringLiteral("SYMBOL"), 3)}, {{QStringLiteral("SYMBOL"), "PZ "}},
                         QStringLiteral("OBROTYD"));
        // The symbol "PZ " leads to a different substitute register, 5.
        EXPECT_EQ(Pole::REJESTR(), Decimal(5));
    }
    {
        // When the fields exist, their values win over whatever SYMBOL might suggest, and a text
        // argument does not displace them.
        WierszKsiegowy w({dbf::Field::number(QStringLiteral("REJESTR"), 2),
                          dbf::Field::number(QStringLiteral("TYP_FAKT"), 2),
                          dbf::Field::text(QStringLiteral("SYMBOL"), 3)},
                         {{QStringLiteral("REJESTR"), 4},
                          {QStringLiteral("TYP_FAKT"), 6},
                          {QStringLiteral("SYMBOL"), "FA "}});
        EXPECT_EQ(Pole::REJESTR(), Decimal(4));
        EXPECT_EQ(Pole::REJESTR(QStringLiteral("tekst")), Decimal(4));
        EXPECT_EQ(Pole::TYP_FAKT(), Decimal(6));
    }
    {
        // With neither the fields nor a SYMBOL there is nothing to derive from, and both answers
        // are 0.
        WierszKsiegowy w({dbf::Field::number(QStringLiteral("INNE"), 2)}, {{QStringLiteral("INNE"), 1}});
        EXPECT_EQ(Pole::REJESTR(), Decimal(0));
        EXPECT_EQ(Pole::TYP_FAKT(), Decimal(0));
    }
}

TEST(Pole, KursITabelaPodatkowa)
{
    const std::vector<dbf::Field> pola{
        dbf::Field::number(QStringLiteral("KURS"), 10, 4), dbf::Field::number(QStringLiteral("KURSV"), 10, 4),
        dbf::Field::text(QStringLiteral("TABELA"), 20),    dbf::Field::text(QStringLiteral("TABELAV"), 20),
        dbf::Field::date(QStringLiteral("TABELA_D")),      dbf::Field::date(QStringLiteral("TABELA_DV"))};
    {
        // The V fields are left empty, so each of the three readers falls back to its partner:
        // KURS, TABELA and TABELA_D.
        WierszKsiegowy w(pola, {{QStringLiteral("KURS"), test::kwota("4.2")},
                                {QStringLiteral("TABELA"), "12/A/NBP"},
                                {QStringLiteral("TABELA_D"), QDate(2024, 1, 3)}});
        EXPECT_EQ(Pole::KURSV(), test::kwota("4.2"));
        // TABELAV is a 20-character field, so the text is trimmed before it is compared.
        EXPECT_EQ(Pole::TABELAV().text().trimmed(), QStringLiteral("12/A/NBP"));
        EXPECT_EQ(Pole::TABELA_DV(), QDate(2024, 1, 3));
    }
    {
        // Both sets are filled with different values here, which shows that the V fields take
        // precedence.
        WierszKsiegowy w(pola, {{QStringLiteral("KURS"), test::kwota("4.2")},
                                {QStringLiteral("KURSV"), test::kwota("4.3")},
                                {QStringLiteral("TABELA"), "12/A/NBP"},
                                {QStringLiteral("TABELAV"), "13/A/NBP"},
                                {QStringLiteral("TABELA_D"), QDate(2024, 1, 3)},
                                {QStringLiteral("TABELA_DV"), QDate(2024, 1, 4)}});
        EXPECT_EQ(Pole::KURSV(), test::kwota("4.3"));
        EXPECT_EQ(Pole::TABELAV().text().trimmed(), QStringLiteral("13/A/NBP"));
        EXPECT_EQ(Pole::TABELA_DV(), QDate(2024, 1, 4));
    }
    {
        // When both rates are zero the answer is zero, and with both dates empty it is a null
        // date.
        WierszKsiegowy w(pola, {{QStringLiteral("KURS"), 0}});
        EXPECT_EQ(Pole::KURSV(), Decimal(0));
        EXPECT_TRUE(Pole::TABELA_DV().isNull());
    }
}

// A document in both tables is the journal's; the date narrows the lookup.
TEST(DokumentKsiegowy, XqlDokumentuKsiegowego)
{
    // The shared check knows nothing of the storage; it hands its rows to the callback, and
    // f.dopisz writes them. The firm is captured by reference and has to outlive the check.
    FirmaKsiegowa f;
    test::sprawdzWyszukiwanieDokumentow(
        [&f](const QString &tabela, const std::vector<Wiersz> &wiersze) { f.dopisz(tabela, wiersze); });
}

} // namespace
} // namespace kl
