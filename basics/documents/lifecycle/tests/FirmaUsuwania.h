#pragma once

#include "basics/documents/FunkcjeKsiegowe.h"
#include "basics/documents/tests/FirmaKsiegowa.h"
#include "runtime/FunctionRegistry.h"
#include "suite/core/network/SEKCJASIECIOWA.h"
#include "suite/functions/ScriptedDialogs.h"
#include "suite/functions/tables/Xql.h"
#include "testsupport/TestSupport.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

#include <gtest/gtest.h>

namespace kl::test {

// The test files built with KL_NA_SERWERZE run their cases on the SQL server, the others on DBF tables.
#ifdef KL_NA_SERWERZE
inline constexpr bool kNaSerwerze = true;
#else
inline constexpr bool kNaSerwerze = false;
#endif

// A firm of 2024 with the tables that deleting an accounting document touches, the outside modules it calls
// by name (each recording the document number of the row it was called on) and scripted dialogs. With
// naSerwerze the firm keeps its tables on the private SQL server (gotowa() is false without one); every
// helper works on the current firm.
class FirmaUsuwania : public FirmaKsiegowa {
public:
    explicit FirmaUsuwania(bool naSerwerze = false)
    {
        if (naSerwerze) {
            const QString serwer = postgresConnInfo(QStringLiteral("documents_lifecycle"));
            if (serwer.isEmpty()) {
                m_gotowa = false;
                return;
            }
            FirmContext::Settings s = firm().settings();
            // A firm of its own: tests running at once share the server.
            s.firmId = int(QRandomGenerator::global()->bounded(1, 1 << 30));
            s.sqlServer = serwer;
            m_serwer = std::make_unique<FirmContext>(s);
            FirmContext::setCurrent(m_serwer.get());
        }
        using dbf::Field;
        tabelaDokumentow(QStringLiteral("DZIENNIK"), {Field::logical(QStringLiteral("STORNO")),
                                                      Field::number(QStringLiteral("ROZL_TYP"), 1),
                                                      Field::number(QStringLiteral("WARTOSC_R"), 12, 2),
                                                      Field::number(QStringLiteral("WARTOSC_Z"), 12, 2)});
        tabelaDokumentow(QStringLiteral("WPISY"), {Field::number(QStringLiteral("ROZL_TYP"), 1),
                                                   Field::number(QStringLiteral("WARTOSC_R"), 12, 2),
                                                   Field::number(QStringLiteral("WARTOSC_Z"), 12, 2)});
        tabela(QStringLiteral("ZAPLATK"),
               {Field::number(QStringLiteral("ROK"), 4), Field::text(QStringLiteral("NAZWA_SKR"), 20),
                Field::text(QStringLiteral("NUMER_DOK"), 45), Field::date(QStringLiteral("DATA_DOK")),
                Field::date(QStringLiteral("DATA")), Field::number(QStringLiteral("KWOTA"), 12, 2),
                Field::text(QStringLiteral("WALUTA"), 3)});
        tabela(QStringLiteral("DW"),
               {Field::number(QStringLiteral("ROK"), 4), Field::number(QStringLiteral("MIESIAC"), 2),
                Field::number(QStringLiteral("NUMER"), 5), Field::number(QStringLiteral("STAN"), 1)});
        tabela(QStringLiteral("KASA"),
               {Field::number(QStringLiteral("ROK"), 4), Field::text(QStringLiteral("NAZWA_SKR"), 20),
                Field::text(QStringLiteral("NUMER_DOK"), 45), Field::date(QStringLiteral("DATA_DOK"))});
        obrotyd(true);

        FunctionRegistry &r = FunctionRegistry::instance();
        r.add(QStringLiteral("EdycjaWpisu:usunZalaczniki"), [this](const ValueList &) {
            wywolania << (QStringLiteral("usunZalaczniki ") + numerBiezacego()).trimmed();
            return Value();
        });
        r.add(QStringLiteral("PortalApi:UsunDokument"), [this](const ValueList &) {
            wywolania << (QStringLiteral("UsunDokument ") + numerBiezacego()).trimmed();
            // The section is held meanwhile.
            if (SEKCJASIECIOWA::wewnatrz(QStringLiteral("Księgowanie dokumentów")))
                wywolania << QStringLiteral("w sekcji");
            return Value();
        });
        // "DW/2024/03/5" is internal proof 5 of March 2024.
        r.add(QStringLiteral("NumerDowoduWewnetrznego:parsuj"), [](const ValueList &a) {
            const QStringList czesci =
                a.empty() ? QStringList() : a[0].text().trimmed().split(QLatin1Char('/'));
            if (czesci.size() != 4 || czesci[0] != u"DW")
                return Value();
            return Value::array({czesci[1].toInt(), czesci[2].toInt(), czesci[3].toInt()});
        });
    }
    ~FirmaUsuwania()
    {
        if (!m_gotowa)
            return;
        FunctionRegistry &r = FunctionRegistry::instance();
        r.remove(QStringLiteral("EdycjaWpisu:usunZalaczniki"));
        r.remove(QStringLiteral("PortalApi:UsunDokument"));
        r.remove(QStringLiteral("NumerDowoduWewnetrznego:parsuj"));
        while (obszary().current())
            ZAMKNIJZBIOR();
    }
    bool gotowa() const { return m_gotowa; }
    static WorkAreas &obszary() { return FirmContext::current()->areas(); }
    static WorkArea &obszar() { return *obszary().current(); }
    static void dodaj(const QString &tabela, const std::vector<Wiersz> &wiersze)
    {
        ASSERT_GT(OTWORZZBIOR(tabela), 0) << XQLERROR().toStdString();
        for (const Wiersz &w : wiersze) {
            ASSERT_TRUE(RECAPPEND()) << XQLERROR().toStdString();
            for (const auto &[pole, wartosc] : w)
                ASSERT_TRUE(obszar().put(QStringView(pole), wartosc)) << pole.toStdString();
            RECUNLOCK();
        }
        ZAMKNIJZBIOR();
    }

    // OBROTYD, with or without the invoice date field (a row without it holds no value there at all).
    static void obrotyd(bool zDataFaktury)
    {
        using dbf::Field;
        std::vector<Field> pola{
            Field::number(QStringLiteral("ROK"), 4),     Field::text(QStringLiteral("SYMBOL"), 3),
            Field::number(QStringLiteral("MIESIAC"), 2), Field::number(QStringLiteral("NUMER"), 6),
            Field::text(QStringLiteral("FAKTURA"), 20),  Field::text(QStringLiteral("NAZWA_SKR"), 20),
            Field::date(QStringLiteral("DATA_DOK")),     Field::number(QStringLiteral("WARTOSC_F"), 12, 2),
            Field::number(QStringLiteral("STAN"), 1)};
        if (zDataFaktury)
            pola.push_back(Field::date(QStringLiteral("DATA_FAKT")));
        // A structure update keeps the columns a table has beyond its
        // definition: a table without the field is made anew.
        const TableDefinition *dotychczasowa = TableDictionary::instance().find(u"OBROTYD");
        if (!zDataFaktury && dotychczasowa && FirmContext::current())
            QFile::remove(FirmContext::current()->dbfPath(*dotychczasowa));
        tabela(QStringLiteral("OBROTYD"), std::move(pola));
    }

    QString numerBiezacego() { return obszar().get(u"NUMER_DOK").text().trimmed(); }

    // The document to delete: the last DZIENNIK record, of partner "ABC" dated 2024-03-15, selected.
    void dokument(const QString &numer, bool storno = false, const char *zaplacono = "0")
    {
        dodaj(QStringLiteral("DZIENNIK"),
              {{{QStringLiteral("ROK"), 2024},
                {QStringLiteral("NAZWA_SKR"), QStringLiteral("ABC")},
                {QStringLiteral("NUMER_DOK"), numer},
                {QStringLiteral("DATA"), dataDokumentu()},
                {QStringLiteral("STORNO"), storno},
                {QStringLiteral("ROZL_TYP"), 1},
                {QStringLiteral("WARTOSC_R"), Decimal(500)},
                {QStringLiteral("WARTOSC_Z"), *Decimal::parse(std::string_view(zaplacono))}}});
        ASSERT_GT(OTWORZZBIOR(QStringLiteral("DZIENNIK")), 0);
        obszar().goBottom();
    }
    static QDate dataDokumentu() { return QDate(2024, 3, 15); }

    // A warehouse invoice of the document's number.
    void fakturaMagazynowa(const QString &faktura, int stan, const Value &dataFaktury,
                           const char *wartosc = "1230.00")
    {
        Wiersz w{{QStringLiteral("ROK"), 2024},
                 {QStringLiteral("SYMBOL"), QStringLiteral("FA ")},
                 {QStringLiteral("MIESIAC"), 3},
                 {QStringLiteral("NUMER"), 7},
                 {QStringLiteral("FAKTURA"), faktura},
                 {QStringLiteral("NAZWA_SKR"), QStringLiteral("ABC")},
                 {QStringLiteral("DATA_DOK"), QDate(2024, 3, 14)},
                 {QStringLiteral("WARTOSC_F"), *Decimal::parse(std::string_view(wartosc))},
                 {QStringLiteral("STAN"), stan}};
        if (!dataFaktury.isUndefined())
            w.push_back({QStringLiteral("DATA_FAKT"), dataFaktury});
        dodaj(QStringLiteral("OBROTYD"), {w});
    }

    // The rows of a table, each as the values of the fields asked for.
    std::vector<ValueList> wiersze(const QString &tabela, std::initializer_list<const char *> pola)
    {
        std::vector<ValueList> wynik;
        const int przed = obszary().selected();
        if (OTWORZZBIOR(tabela) <= 0)
            return wynik;
        for (obszar().goTop(); !obszar().eof(); obszar().skip(1)) {
            if (obszar().isDeleted())
                continue;
            ValueList w;
            for (const char *p : pola)
                w.push_back(obszar().get(QString::fromLatin1(p)));
            wynik.push_back(w);
        }
        ZAMKNIJZBIOR();
        EXPECT_EQ(obszary().selected(), przed);
        return wynik;
    }
    size_t ile(const QString &tabela) { return wiersze(tabela, {}).size(); }

    ScriptedDialogs dialogi;
    QStringList wywolania;

private:
    std::unique_ptr<FirmContext> m_serwer;
    bool m_gotowa = true;
};

// A test on that firm in the storage its binary is built for; skipped in a
// build for the server when there is no test server.
class TestUsuwania : public ::testing::Test, public FirmaUsuwania {
protected:
    TestUsuwania() : FirmaUsuwania(kNaSerwerze) {}
    void SetUp() override
    {
        if (!gotowa())
            GTEST_SKIP() << "no PostgreSQL test server";
    }
};

} // namespace kl::test
