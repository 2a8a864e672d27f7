/*
 * Runs WybierzTaFirme on DBF tables written to a temporary folder and checks the objects it
 * publishes through oFirma and oUstawieniaFirmy. The fixture makes a firm context for 2024
 * current; a test then writes its tables with tabela, loads the firm and reads the objects. FIRMA
 * lies in the year's folder and USTAW in Tabele, and a table not written stands for one the firm
 * does not have.
 */
#include "suite/company/WybierzTaFirme.h"
#include "suite/company/Firma.h"

#include "runtime/dbf/DbfTable.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableDictionary.h"
#include "suite/functions/tables/TableFunctions.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl;

namespace {

class FirmaWFolderze : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("2024"));
        QDir(m_dir.path()).mkpath(QStringLiteral("Tabele"));
        FirmContext::Settings s;
        s.root = m_dir.path();
        s.year = 2024;
        m_firm = std::make_unique<FirmContext>(s);
        FirmContext::setCurrent(m_firm.get());
        // Both objects are program-wide, so they are cleared to make sure that what a test finds
        // comes from its own load.
        setOFirma(nullptr);
        setOUstawieniaFirmy(nullptr);
    }
    void TearDown() override
    {
        // The context is set by raw pointer, so it is withdrawn before m_firm is destroyed.
        FirmContext::setCurrent(nullptr);
        setOFirma(nullptr);
        setOUstawieniaFirmy(nullptr);
    }

    // A table at that path with one row per element of wiersze.
    void tabela(const QString &sciezka, const std::vector<dbf::Field> &pola,
                const std::vector<std::vector<std::pair<QString, Value>>> &wiersze)
    {
        // A failed ASSERT leaves only this helper; the calling test goes on with the failure
        // recorded.
        ASSERT_TRUE(dbf::DbfTable::create(sciezka, pola));
        ASSERT_GT(OTWORZZBIOR(sciezka), 0);
        for (const auto &w : wiersze) {
            // Fields that a row does not name stay as the new record has them.
            ASSERT_TRUE(RECAPPEND());
            for (const auto &[pole, wartosc] : w)
                ASSERT_TRUE(m_firm->areas().current()->put(QStringView(pole), wartosc));
            RECUNLOCK();
        }
        // The area is closed so that the load has to find and open the file by itself.
        ZAMKNIJZBIOR();
    }
    QString sciezka(const QString &wzgledna) const { return m_dir.path() + QLatin1Char('/') + wzgledna; }

    // Declared before m_firm, so the context is destroyed first and the folder removed after it.
    QTemporaryDir m_dir;
    std::unique_ptr<FirmContext> m_firm;
};

TEST_F(FirmaWFolderze, TaxationFormsComeFromTheYearsRow)
{
    using dbf::Field;
    // The first three members are the columns' values, the other three the expected results.
    struct Przypadek {
        bool ryczalt, karta, bez;
        bool oczRyczalt, oczKarta, oczPkpir;
    };
    // No flag set means the ledger is kept; each of the three flags alone turns it off. The table
    // is created afresh on each pass, with the 2023 row holding RYCZALT and KARTA_POD reversed, so
    // a load that took the first row would give the wrong form.
    for (const Przypadek &p : {Przypadek{false, false, false, false, false, true},
                               Przypadek{true, false, false, true, false, false},
                               Przypadek{false, true, false, false, true, false},
                               Przypadek{false, false, true, false, false, false}}) {
        // Another year's row first: only the open year's counts.
        tabela(sciezka("2024/FIRMA.dbf"),
               {Field::number("ROK", 4), Field::logical("RYCZALT"), Field::logical("KARTA_POD"),
                Field::logical("BEZ_F_OPD")},
               {{{"ROK", Value(2023)}, {"RYCZALT", Value(!p.ryczalt)}, {"KARTA_POD", Value(!p.karta)}},
                {{"ROK", Value(2024)},
                 {"RYCZALT", Value(p.ryczalt)},
                 {"KARTA_POD", Value(p.karta)},
                 {"BEZ_F_OPD", Value(p.bez)}}});
        ASSERT_TRUE(WybierzTaFirme());
        ASSERT_TRUE(oFirma());
        EXPECT_EQ(oFirma()->ryczalt, p.oczRyczalt);
        EXPECT_EQ(oFirma()->kartaPodatkowa, p.oczKarta);
        EXPECT_EQ(oFirma()->pkpir, p.oczPkpir);
    }
}

TEST_F(FirmaWFolderze, SettingsComeFromTheSettingsTable)
{
    using dbf::Field;
    // This table has no ROK column, so its first row counts whatever the open year is.
    tabela(sciezka("Tabele/USTAW.dbf"), {Field::logical("PNIDAKJN"), Field::number("REJVBRT", 3)},
           {{{"PNIDAKJN", Value(true)}, {"REJVBRT", Value(4)}}});
    ASSERT_TRUE(WybierzTaFirme());
    ASSERT_TRUE(oUstawieniaFirmy());
    EXPECT_TRUE(oUstawieniaFirmy()->PNIDAKJN.toBool());
    EXPECT_EQ(oUstawieniaFirmy()->REJVBRT, 4);
    EXPECT_FALSE(oUstawieniaFirmy()->TNLLPP) << "a column the table lacks stays absent";
}

TEST_F(FirmaWFolderze, TheDocumentRulesSettingsAndSuspendedMonthsAreRead)
{
    using dbf::Field;
    tabela(sciezka("Tabele/USTAW.dbf"),
           {Field::number("DW_PREFIKS", 1), Field::text("KSEF", 1), Field::date("KSEF_DATA"),
            Field::date("ZAMK_DATA"), Field::number("TNLLPP", 2), Field::logical("TNKPUT")},
           {{{"DW_PREFIKS", Value(1)},
             {"KSEF", Value("T")},
             {"KSEF_DATA", Value(QDate(2026, 2, 1))},
             {"ZAMK_DATA", Value(QDate(2024, 3, 31))},
             {"TNLLPP", Value(2)},
             {"TNKPUT", Value(true)}}});
    // The letters stand for months 1 to 12 in order, so the two T's at indexes 3 and 4 are months
    // 4 and 5.
    tabela(sciezka("2024/FIRMA.dbf"), {Field::number("ROK", 4), Field::text("ZAWIESZONA", 12)},
           {{{"ROK", Value(2024)}, {"ZAWIESZONA", Value("NNNTTNNNNNNN")}}});
    ASSERT_TRUE(WybierzTaFirme());
    // The reference stays valid because the program-wide pointer keeps the object until the next
    // load or TearDown.
    const UstawieniaFirmy &u = *oUstawieniaFirmy();
    EXPECT_EQ(u.DW_PREFIKS, 1);
    EXPECT_EQ(u.KSEF.toString(), QStringLiteral("T"));
    EXPECT_EQ(u.KSEF_DATA, QDate(2026, 2, 1));
    EXPECT_EQ(u.ZAMK_DATA, QDate(2024, 3, 31));
    EXPECT_EQ(u.TNLLPP, 2);
    EXPECT_TRUE(u.TNKPUT);
    EXPECT_FALSE(oFirma()->ZAWIESZONA(3));
    EXPECT_TRUE(oFirma()->ZAWIESZONA(4));
    EXPECT_TRUE(oFirma()->ZAWIESZONA(5));
    EXPECT_FALSE(oFirma()->ZAWIESZONA().isEmpty());
}

TEST_F(FirmaWFolderze, MissingTablesLeaveDefaultsAndTheCallersAreaSelected)
{
    const int przed = m_firm->areas().selected();
    ASSERT_TRUE(WybierzTaFirme());
    ASSERT_TRUE(oFirma() && oUstawieniaFirmy());
    // The ledger flag is derived only from a row that was found. Without the table it stays false,
    // unlike a row with no form set, which turns it on.
    EXPECT_FALSE(oFirma()->pkpir || oFirma()->ryczalt || oFirma()->kartaPodatkowa);
    EXPECT_FALSE(oUstawieniaFirmy()->PNIDAKJN.isValid());
    EXPECT_EQ(oUstawieniaFirmy()->REJVBRT, 0);
    // The load restores the caller's work area on its way out.
    EXPECT_EQ(m_firm->areas().selected(), przed);

    // With no current firm the load gives up at once and leaves the objects as they were.
    FirmContext::setCurrent(nullptr);
    EXPECT_FALSE(WybierzTaFirme());
}

TEST_F(FirmaWFolderze, ReadingTheFirmMakesNoTableTheDictionaryDeclares)
{
    // The dictionary knows the table but no file exists, so the load must look for the file before
    // it opens anything.
    TableDefinition firma;
    firma.name = QStringLiteral("FIRMA");
    firma.fields = {dbf::Field::number(QStringLiteral("ROK"), 4)};
    ASSERT_TRUE(TableDictionary::instance().add(firma));
    ASSERT_TRUE(WybierzTaFirme());
    EXPECT_FALSE(QFileInfo::exists(m_firm->dbfPath(firma)));
    // The dictionary is shared by the whole process; a leftover entry would change how later loads
    // find FIRMA.
    TableDictionary::instance().remove(u"FIRMA");
}

} // namespace
