#include "suite/company/Firma.h"
#include "suite/company/WybierzTaFirme.h"

#include "runtime/dbf/DbfTable.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableFunctions.h"

#include <QDir>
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
        setOFirma(nullptr);
        setOUstawieniaFirmy(nullptr);
    }
    void TearDown() override
    {
        FirmContext::setCurrent(nullptr);
        setOFirma(nullptr);
        setOUstawieniaFirmy(nullptr);
    }

    // A table at that path with one row per element of wiersze.
    void tabela(const QString &sciezka, const std::vector<dbf::Field> &pola,
                const std::vector<std::vector<std::pair<QString, Value>>> &wiersze)
    {
        ASSERT_TRUE(dbf::DbfTable::create(sciezka, pola));
        ASSERT_GT(OTWORZZBIOR(sciezka), 0);
        for (const auto &w : wiersze) {
            ASSERT_TRUE(RECAPPEND());
            for (const auto &[pole, wartosc] : w)
                ASSERT_TRUE(m_firm->areas().current()->put(QStringView(pole), wartosc));
            RECUNLOCK();
        }
        ZAMKNIJZBIOR();
    }
    QString sciezka(const QString &wzgledna) const { return m_dir.path() + QLatin1Char('/') + wzgledna; }

    QTemporaryDir m_dir;
    std::unique_ptr<FirmContext> m_firm;
};

TEST_F(FirmaWFolderze, TaxationFormsComeFromTheYearsRow)
{
    using dbf::Field;
    struct Przypadek {
        bool ryczalt, karta, bez;
        bool oczRyczalt, oczKarta, oczPkpir;
    };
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
    tabela(sciezka("Tabele/USTAW.dbf"), {Field::logical("PNIDAKJN"), Field::number("REJVBRT", 3)},
           {{{"PNIDAKJN", Value(true)}, {"REJVBRT", Value(4)}}});
    ASSERT_TRUE(WybierzTaFirme());
    ASSERT_TRUE(oUstawieniaFirmy());
    EXPECT_TRUE(oUstawieniaFirmy()->PNIDAKJN.toBool());
    EXPECT_EQ(oUstawieniaFirmy()->REJVBRT, 4);
}

TEST_F(FirmaWFolderze, MissingTablesLeaveDefaultsAndTheCallersAreaSelected)
{
    const int przed = m_firm->areas().selected();
    ASSERT_TRUE(WybierzTaFirme());
    ASSERT_TRUE(oFirma() && oUstawieniaFirmy());
    EXPECT_FALSE(oFirma()->pkpir || oFirma()->ryczalt || oFirma()->kartaPodatkowa);
    EXPECT_FALSE(oUstawieniaFirmy()->PNIDAKJN.isValid());
    EXPECT_EQ(oUstawieniaFirmy()->REJVBRT, 0);
    EXPECT_EQ(m_firm->areas().selected(), przed);

    FirmContext::setCurrent(nullptr);
    EXPECT_FALSE(WybierzTaFirme());
}

} // namespace
