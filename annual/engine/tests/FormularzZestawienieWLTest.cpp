/*
 * Checks how a set of annual returns serves one partner of a firm: which returns it proposes,
 * which imports it starts, how it describes itself and how its identifier counts up. The fixture
 * writes small tables to a temporary folder and installs a 2024 profile whose import hooks append
 * to `wywolane`. A test sets `firma` and `rekord`, calls `zainicjuj` or `wypelnij`, then compares
 * the flags or the log. `zainicjuj` goes before `wypelnij`, because the imports depend on the
 * flags it sets.
 */
#include "TestoweFormularze.h"

#include "annual/edeclaration/EDeklaracja.h"
#include "annual/edeclaration/EDeklaracjaWysylka.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "runtime/dbf/DbfTable.h"
#include "suite/core/waiting/ObserwatorOkien.h"
#include "suite/functions/tables/FirmContext.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// A firm folder with the year's FIRMA (one row) and WSPOLNIK (partner 1
// taxed by the scale, partner 2 flat rate), made the current firm; the
// import records what it was asked.
class ZestawienieWL : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tables live in the year's subfolder, which must exist before `firma` and the
        // WSPOLNIK table create their files in it.
        QDir(katalog.path()).mkpath(QStringLiteral("2024"));
        firma(false, false);
        auto wspolnik = dbf::DbfTable::create(sciezka("WSPOLNIK.dbf"),
                                              {dbf::Field::text("IMIE", 20), dbf::Field::number("PIT5L", 1)},
                                              dbf::MemoKind::None);
        ASSERT_TRUE(wspolnik) << wspolnik.error.toStdString();
        // Record 1 gets PIT5L 0 and record 2 gets 2, so `rekord` = 1 leads to PIT-36 and `rekord`
        // = 2 to PIT-36L.
        for (int pit5l : {0, 2}) {
            ASSERT_TRUE(wspolnik.table->append());
            wspolnik.table->put(0, Value("Jan"));
            wspolnik.table->put(1, Value(pit5l));
        }
        wspolnik.table->close();

        FirmContext::Settings s;
        s.root = katalog.path();
        s.year = 2024;
        m_firma = std::make_unique<FirmContext>(s);
        // The current firm is set as a bare pointer: `m_firma` keeps the object alive, and
        // TearDown clears the pointer before that member is destroyed.
        FirmContext::setCurrent(m_firma.get());

        auto p = YearProfile::dlaRoku(2024);
        for (const FormularzRoku &f : p->formularze())
            p->zmienFormularz(f.cFormularz).inicjalizuj = deklarujTestowyFormularz;
        ImportowanieRoku &imp = p->zmienImportowanie();
        // Reads `rekord` when called, so a test can change which partner is found without building
        // the profile again; 0 means not found.
        imp.znajdzWspolnika = [this](const QString &k, const QString &i, const QString &n, const QString &nip,
                                     const QString &pesel) {
            wywolane << QStringList{"znajdz", k, i, n, nip, pesel}.join('|');
            return rekord;
        };
        imp.przygotujDlaKatalogu = [this](const QString &k) { wywolane << "przygotuj|" + k; };
        // Returns false, and the automatic fill is still expected to run both imports after it.
        imp.wczytajDaneFirmy = [this] {
            wywolane << QStringLiteral("wczytaj");
            return false;
        };
        imp.importujRyczaltWg = [this](int o, const QString &k, int r, bool najem) {
            wywolane << QStringLiteral("ryczalt|%1|%2|%3|%4").arg(o).arg(k).arg(r).arg(najem);
        };
        imp.importujKPIRWg = [this](int o, const QString &k, int r, int rodzaj) {
            wywolane << QStringLiteral("kpir|%1|%2|%3|%4").arg(o).arg(k).arg(r).arg(rodzaj);
        };
        // Freezing comes after the last hook is set; the profile installed until now is kept for
        // TearDown to put back.
        p->zamroz();
        m_poprzedni = zainstalujProfil(p);
    }
    void TearDown() override
    {
        zainstalujProfil(m_poprzedni);
        FirmContext::setCurrent(nullptr);
    }

    QString sciezka(const char *plik) const { return katalog.filePath(QStringLiteral("2024/") + plik); }
    // Called again within a test, it replaces the table SetUp made. It returns void because
    // ASSERT_TRUE needs that, and a failure here leaves only this helper, not the calling test.
    void firma(bool ryczalt, bool najem)
    {
        auto t = dbf::DbfTable::create(sciezka("FIRMA.dbf"),
                                       {dbf::Field::logical("RYCZALT"), dbf::Field::logical("RYCZALT_N")},
                                       dbf::MemoKind::None);
        ASSERT_TRUE(t) << t.error.toStdString();
        ASSERT_TRUE(t.table->append());
        t.table->put(0, Value(ryczalt));
        t.table->put(1, Value(najem));
        t.table->close();
    }
    bool zainicjuj()
    {
        return z.ZainicjujZintegrowanyZWL("UID-7", katalog.path(), "Jan", "Nowak", "1234563218",
                                          "80010112345");
    }
    bool wypelnij()
    {
        return z.AutomatycznieWypelnijDlaWL("UID-7", katalog.path(), "Jan", "Nowak", "1234563218",
                                            "80010112345");
    }

    QTemporaryDir katalog;
    FormularzZestawienie z;
    QStringList wywolane;
    int rekord = 1;
    std::unique_ptr<FirmContext> m_firma;
    std::shared_ptr<const YearProfile> m_poprzedni;
};

// Reads the taxpayer's flags only (index 1): PIT-28, PIT-36, PIT-36L, then the WL flags in the
// same order. "101/101" means PIT-28 and PIT-36L, both set and proposed.
QString flagi(const FormularzZestawienie &z)
{
    return QStringLiteral("%1%2%3/%4%5%6")
        .arg(z.lPit28[1])
        .arg(z.lPit36[1])
        .arg(z.lPit36L[1])
        .arg(z.lPit28WL[1])
        .arg(z.lPit36WL[1])
        .arg(z.lPit36LWL[1]);
}

} // namespace

TEST_F(ZestawienieWL, FormsAreProposedFromTheFirmAndThePartner)
{
    struct Przypadek {
        bool ryczalt, najem;
        int rekord;
        const char *flagi; // PIT-28, PIT-36, PIT-36L / the same proposals
    };
    // RYCZALT gives PIT-28 alone, even for the flat-rate partner in record 2. Otherwise PIT5L
    // picks PIT-36 or PIT-36L and RYCZALT_N adds PIT-28, so {false, true, 2} gives 101.
    const Przypadek przypadki[] = {
        {true, true, 2, "100/100"},   {false, true, 2, "101/101"},  {false, true, 1, "110/110"},
        {false, false, 2, "001/001"}, {false, false, 1, "010/010"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(p.ryczalt).arg(p.najem).arg(p.rekord).toStdString());
        firma(p.ryczalt, p.najem);
        rekord = p.rekord;
        z.lPit37[1] = true;
        EXPECT_TRUE(zainicjuj());
        EXPECT_EQ(flagi(z), QString::fromLatin1(p.flagi));
        EXPECT_FALSE(z.lPit37[1]); // the set was emptied first
    }
    EXPECT_EQ(wywolane.last(), "znajdz|" + katalog.path() + "|Jan|Nowak|1234563218|80010112345");
    EXPECT_EQ(z.cWLUID, QStringLiteral("UID-7"));
    EXPECT_EQ(z.cWLWspolnikPESEL, QStringLiteral("80010112345"));
    EXPECT_TRUE(z.CzyJestWL());

    // Without the company table: PIT-36 (or PIT-36L) and no rental PIT-28.
    QFile::remove(sciezka("FIRMA.dbf"));
    rekord = 2;
    zainicjuj();
    EXPECT_EQ(flagi(z), QStringLiteral("001/001"));
    // Partner not found: nothing proposed, the values kept.
    rekord = 0;
    // The result is true here as well, so it does not tell whether a partner was found or anything
    // proposed.
    EXPECT_TRUE(zainicjuj());
    EXPECT_EQ(flagi(z), QStringLiteral("000/000"));
    EXPECT_EQ(z.cWLKatalogDanych, katalog.path());
}

TEST_F(ZestawienieWL, AutomaticFillImportsWhereBothFlagsHold)
{
    // `rekord` is still 1, so the flags come out as 110/110 and both imports have a reason to run.
    firma(false, true);
    zainicjuj(); // PIT-36 and PIT-28 proposed
    wywolane.clear();
    // The import runs behind the waiting window.
    struct Okna : ObserwatorOkien {
        // Refers to `wywolane` itself, so window events and import calls land in one list and
        // their relative order can be compared.
        QStringList &zapis;
        ObserwatorOkien *poprzedni;
        explicit Okna(QStringList &z) : zapis(z), poprzedni(ustawObserwatoraOkien(this)) {}
        ~Okna() override { ustawObserwatoraOkien(poprzedni); }
        void otworz(const QString &tekst, int) override { zapis << "okno|" + tekst; }
        void krok() override {}
        void zamknij() override { zapis << "zamknij"; }
    } okna(wywolane);
    EXPECT_TRUE(wypelnij());
    const QString k = katalog.path();
    // The partner is looked up before the window opens, and the window closes only after the last
    // import.
    EXPECT_EQ(wywolane, (QStringList{"znajdz|" + k + "|Jan|Nowak|1234563218|80010112345",
                                     "okno|Trwa importowanie danych z programu", "przygotuj|" + k, "wczytaj",
                                     "ryczalt|0|" + k + "|1|1", "kpir|0|" + k + "|1|0", "zamknij"}));

    // The user cleared PIT-28 in the wizard; its proposal flag stays.
    z.lPit28[1] = false;
    wywolane.clear();
    wypelnij();
    EXPECT_EQ(wywolane.filter("ryczalt").size(), 0);
    EXPECT_EQ(wywolane.filter("kpir").size(), 1);

    // Without a partner the fill ends after the lookup: "znajdz" is the one entry, no window
    // opens, and the result is still true.
    rekord = 0;
    wywolane.clear();
    EXPECT_TRUE(wypelnij());
    EXPECT_EQ(wywolane.size(), 1);
}

TEST_F(ZestawienieWL, DescriptionNamesReturnsCorrectionsAndEDeclarations)
{
    const auto edeklaracja = [](int status) {
        auto ed = std::make_shared<EDeklaracja>();
        ed->Wysylka()->nStatus = status;
        return ed;
    };
    // A single taxpayer: a corrected PIT-36, a PIT-28, one of two e-declarations unsent.
    z.lPit36[1] = z.lPit28[1] = true;
    // The stores must exist before a value can be put into PIT-36. The later sets in this test
    // skip this step and are described from their flags alone.
    z.StworzFormularze();
    // The value 2 in position 10 is what marks PIT-36 as "(korekta)"; PIT-28 is left untouched and
    // gets no mark.
    z.ZnajdzFormularz(1, QStringLiteral("PIT36"))->T(10, QStringLiteral("2"));
    z.aEDeklaracje = {edeklaracja(4), edeklaracja(2)};
    z.OkreslInformacjeWL(QStringLiteral("050"), QStringLiteral(" Stworzono wszystkie e-deklaracje "));
    EXPECT_EQ(z.cWLOpis, QStringLiteral("PIT-36 (korekta), PIT-28. Z e-deklaracjami do wysyłki."));
    EXPECT_EQ(z.cWLKodInformacji, QStringLiteral("050"));
    EXPECT_EQ(z.cWLInformacjaSzczegolowa, QStringLiteral("Stworzono wszystkie e-deklaracje"));
    z.aEDeklaracje = {edeklaracja(5)};
    // Without arguments the earlier code and detail are not kept: they become "000" and an empty
    // text.
    z.OkreslInformacjeWL();
    EXPECT_EQ(z.cWLOpis, QStringLiteral("PIT-36 (korekta), PIT-28. Z wysłaną i potwierdzoną e-deklaracją."));
    EXPECT_EQ(z.cWLKodInformacji, QStringLiteral("000"));
    EXPECT_EQ(z.cWLInformacjaSzczegolowa, QString());

    FormularzZestawienie wspolnie;
    wspolnie.nSklada = 2;
    // With nSklada 2 the PIT-37 under index 1 is the joint return, while PIT-38 stays the
    // taxpayer's own and index 2 is the spouse.
    wspolnie.lPit37[1] = wspolnie.lPit38[1] = wspolnie.lPit28[2] = true;
    wspolnie.OkreslInformacjeWL();
    EXPECT_EQ(wspolnie.cWLOpis,
              QStringLiteral("Wspólnie z małżonkiem PIT-37. Indywidualnie PIT-38. Małżonek PIT-28."));

    FormularzZestawienie osobno;
    osobno.nSklada = 3;
    osobno.lPit37[1] = osobno.lPit37[2] = true;
    osobno.OkreslInformacjeWL();
    EXPECT_EQ(osobno.cWLOpis, QStringLiteral("Indywidualnie PIT-37. Małżonek PIT-37."));

    FormularzZestawienie pusty;
    pusty.OkreslInformacjeWL(QStringLiteral("000"), QStringLiteral("Wersja robocza"));
    EXPECT_EQ(pusty.cWLOpis, QString());
    EXPECT_EQ(pusty.cWLInformacjaSzczegolowa, QStringLiteral("Wersja robocza"));
}

TEST(ZestawienieWLIdentyfikator, NextIdentifierCountsAfterTheFirstUnderscore)
{
    // The suffix counts as a number, so 9 becomes 10. In "ABC_x_5" the part after the first
    // underscore, "x_5", is no number, so counting starts at 1 and that part is dropped. Blank
    // identifiers stay as they are.
    const std::pair<const char *, const char *> przypadki[] = {
        {"ABC", "ABC_1"},     {"ABC_1", "ABC_2"}, {"ABC_9", "ABC_10"},
        {"ABC_x_5", "ABC_1"}, {"   ", "   "},     {"", ""},
    };
    for (const auto &[przed, po] : przypadki) {
        FormularzZestawienie z;
        z.cWLUID = QString::fromLatin1(przed);
        z.NadajKolejnyWLUID();
        EXPECT_EQ(z.cWLUID, QString::fromLatin1(po)) << przed;
    }
}
