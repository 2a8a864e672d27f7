// The data-entry wizards as the programs of the older tax years run them.

#include "annual/compose/KrokKreatora.h"
#include "annual/compose/POLEDATY.h"
#include "annual/compose/POLEOPISU.h"
#include "annual/compose/POLEZAZNACZENIA.h"
#include "annual/compose/tests/PrzebiegTestowy.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/sections/KreatorOPP.h"
#include "annual/engine/sections/KreatorUS.h"
#include "annual/engine/tests/PorzadkiFormularza.h"
#include "annual/engine/tests/ZainstalowanyProfil.h"
#include "annual/profile/YearProfile.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "annual/shell/startup/ZmienneProgramu.h"
#include "annual/shell/widgets/KLProstaPrzegladarka.h"
#include "annual/wizards/KreatorDO.h"
#include "annual/wizards/KreatorOPPOkno.h"
#include "annual/wizards/KreatorPit11.h"
#include "annual/wizards/KreatorUSOkno.h"
#include "annual/wizards/TabelaOPP.h"
#include "annual/wizards/tests/FirmaTestowa.h"
#include "annual/wizards/tests/StronaKreatora.h"
#include "runtime/Conversions.h"
#include "runtime/dbf/DbfTable.h"
#include "suite/core/documents/SLOWNIK.h"
#include "suite/core/widgets/browse/POLETEKSTOWE.h"
#include "suite/functions/EventLoop.h"
#include "suite/functions/ScriptedDialogs.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableDictionary.h"
#include "testsupport/Snapshot.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>

using namespace kl;
using kl::test::kliknij;
using kl::test::kliknijZaznaczenie;
using kl::test::opis;
using kl::test::pole;

namespace {

const QString schematy = QStringLiteral(KL_SHARED_DIR "/schemas");
// These are the first two rows of the office list, so a Down key on a new page leads from one name
// to the other.
const QString boleslawiec = QStringLiteral("URZĄD SKARBOWY W BOLESŁAWCU");
const QString bystrzyca = QStringLiteral("URZĄD SKARBOWY W BYSTRZYCY KŁODZKIEJ");
const QString sukcesUS =
    QStringLiteral("Pomyślnie wpisano dane o Urzędzie Skarbowym do zestawienia formularzy.");

// The organisation of the year's own list and the one of the shared list
// under the core settings folder.
const QString krsRoku = QStringLiteral("0000270809");
const QString nazwaRoku = QStringLiteral("FUNDACJA POMOCY DZIECIOM \"ŹRÓDŁO\"");
const QString krsRdzenia = QStringLiteral("0000111111");
const QString nazwaRdzenia = QStringLiteral("TOWARZYSTWO PRZYJACIÓŁ ŁĄK");

// The order matches the columns in the table of request positions further down, where an index
// into this list also picks the column.
const QStringList zwroty{"PIT28", "PIT36", "PIT36L", "PIT37", "PIT38", "PIT39"};

// Every form of the test profile: plain positions enough for the highest
// request position of any year, and no rules, so that what a wizard wrote
// stays as written.
constexpr int PozycjiFormularza = 600;
void deklarujFormularz(FormularzDane &fd)
{
    // 600 leaves room above 522, the highest position expected below (PIT-36 in 2022).
    fd.UstalLiczbePol(PozycjiFormularza);
    for (int p = 1; p <= PozycjiFormularza; ++p)
        fd.DodajPole(p, 1, p, 0);
}

// The profile of a tax year's program, with the forms above.
class ProfilRoku : public kl::test::ZainstalowanyProfil {
public:
    // The change is handed to the base class as a function on the year's profile. The forms the
    // year lists get the plain initialiser in place of their own, so the differences between years
    // seen in these tests come from the rest of the profile.
    explicit ProfilRoku(int rok)
        : ZainstalowanyProfil(rok, [](YearProfile &p) {
              for (const FormularzRoku &f : p.formularze())
                  p.zmienFormularz(f.cFormularz).inicjalizuj = deklarujFormularz;
          })
    {
    }
};

// Looks for a visible label with exactly this text among the direct children of the drawing area.
// A hidden label does not count, and null means there is none.
QLabel *napis(Kreator &k, const QString &tekst)
{
    for (QLabel *l : k.drawingArea()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (l->isVisible() && l->text() == tekst)
            return l;
    return nullptr;
}

QStringList linie(Kreator &k)
{
    return kl::test::linie(k, {QStringLiteral("Cel szczegółowy")});
}

// Replaces the text of a field as the user would: select all, type.
void wpisz(QWidget *w, const QString &tekst)
{
    // A failed ASSERT leaves this helper and not the calling test, which then goes on with the
    // field unchanged.
    ASSERT_TRUE(w);
    w->setFocus();
    // Emptying the field first keeps old text from mixing with the new or using up the length
    // limit.
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Delete);
    kl::test::piszKlawiszami(w, tekst);
}

QString tekst(Kreator &k, const QString &nazwa)
{
    auto *p = pole<QLineEdit>(k, nazwa);
    return p ? p->text() : QStringLiteral("<brak>");
}

// The positions of a form that hold anything, with what they hold.
std::map<int, QString> wypelnione(const FormularzDane &fd)
{
    // Positions run from 1 and blank ones are left out. Comparing the whole map with the expected
    // one therefore also catches a write to a position that should have stayed empty.
    std::map<int, QString> wynik;
    for (int p = 1; p <= PozycjiFormularza; ++p)
        if (const QString t = fd.PoleWszystkie(p); !t.isEmpty())
            wynik[p] = t;
    return wynik;
}

// Describes the set to build: the filing mode and, for each form, a pair of flags with the
// taxpayer at index 0 and the spouse at index 1. The defaults mean one person and no forms, so a
// designated initialiser names just what it needs, in the order declared here.
struct Zestaw {
    int sklada = 1;
    std::array<bool, 2> pit28{}, pit36{}, pit36L{}, pit37{}, pit38{}, pit39{};
};

// The main window's drawing area, a firm with the tax offices and both
// organisation lists: the year's table and the shared one under the core
// settings folder.
class KreatoryLat : public ::testing::Test {
protected:
    // No year is installed here: a test calls naRok() before it starts a wizard. The date
    // separator and the core folder are shared by the process, so their values are saved for the
    // teardown.
    void SetUp() override
    {
        SLOWNIK::ustawKatalog(schematy);
        kl::test::przygotujOknoGlowne(okno);
        m_separator = dateSeparator();
        m_katalogRdzenia = zmienneProgramu().KatalogRdzenia;
        // The slash at the end matters: the list path expected later is this value followed
        // directly by OPP/OPP.
        zmienneProgramu().KatalogRdzenia = rdzen.path() + QLatin1Char('/');
    }
    void TearDown() override
    {
        setDateSeparator(m_separator);
        zmienneProgramu().KatalogRdzenia = m_katalogRdzenia;
        KreatorUS::okno() = nullptr;
        KreatorOPP::okno() = nullptr;
        kl::test::zamknijOknoGlowne();
        // The profile goes last, after the main window has been closed under it.
        m_rok.reset();
    }

    // The year's program: its profile, its wizards installed.
    void naRok(int rok)
    {
        // A form or set of the previous year is closed while the profile it was made under is
        // still installed.
        kl::test::zamknijFormularzIZestaw();
        GOkno().drawingArea = &okno;
        // Destroys the old profile before the next is built. Assigning make_unique alone would
        // construct the new one first and destroy the old one after it, so the two would overlap.
        m_rok.reset();
        m_rok = std::make_unique<ProfilRoku>(rok);
    }

    std::shared_ptr<FormularzZestawienie> zestaw(const Zestaw &u)
    {
        auto z = std::make_shared<FormularzZestawienie>();
        z->nSklada = u.sklada;
        for (int o = 1; o <= 2; ++o) {
            // The set counts persons from 1 and the arrays from 0: the spouse is o = 2 and i = 1.
            const size_t i = size_t(o - 1);
            z->lPit28[o] = u.pit28[i];
            z->lPit36[o] = u.pit36[i];
            z->lPit36L[o] = u.pit36L[i];
            z->lPit37[o] = u.pit37[i];
            z->lPit38[o] = u.pit38[i];
            z->lPit39[o] = u.pit39[i];
        }
        z->StworzFormularze();
        oAktywneZestawienie() = z;
        return z;
    }
    // A PIT-37 for each person of the filing mode.
    std::shared_ptr<FormularzZestawienie> zestaw(int sklada)
    {
        // A joint return is one form, so the second flag is set in mode 3 alone: modes 1 and 2
        // give {true, false}, mode 3 gives {true, true}.
        return zestaw({.sklada = sklada, .pit37 = {true, sklada == 3}});
    }
    // A set whose PIT-37 was sent: it has its reference number.
    static void wyslij(FormularzZestawienie &z)
    {
        // The PIT-37 keeps its reference number in position 3. The last check makes sure the set
        // really counts as sent, or the tests built on it would prove nothing.
        std::shared_ptr<FormularzDane> pit37 = z.ZnajdzFormularz(1, QStringLiteral("PIT37"));
        ASSERT_TRUE(pit37);
        pit37->T(3, QStringLiteral("ab12cd34ef56"));
        ASSERT_TRUE(z.JestNumerReferencyjny());
    }

    // Adds one row to a table that already exists, finding the fields by name so that their order
    // does not matter. The table is opened exclusively, so it has to be closed again before a
    // wizard reads it.
    static void organizacje(const QString &plik, const QString &krs, const QString &nazwa)
    {
        auto r = dbf::DbfTable::open(plik, {dbf::Share::Exclusive, false});
        ASSERT_TRUE(r) << r.error.toStdString();
        ASSERT_TRUE(r.table->append());
        ASSERT_TRUE(r.table->put(r.table->fieldIndex(u"NR_KRS"), Value(krs)));
        ASSERT_TRUE(r.table->put(r.table->fieldIndex(u"NAZWA"), Value(nazwa)));
        ASSERT_TRUE(r.table->close());
    }
    QString plikOPPRoku() { return firma.firm().dbfPath(opp::definicja()); }
    void wypelnijOPPRoku()
    {
        ASSERT_TRUE(opp::zapewnij());
        organizacje(plikOPPRoku(), krsRoku, nazwaRoku);
    }
    void wypelnijOPPRdzenia()
    {
        ASSERT_TRUE(QDir(rdzen.path()).mkpath(QStringLiteral("OPP")));
        const QString plik = rdzen.path() + QStringLiteral("/OPP/OPP.dbf");
        auto r = dbf::DbfTable::create(plik, {dbf::Field::text(QStringLiteral("NR_KRS"), 10),
                                              dbf::Field::text(QStringLiteral("NAZWA"), 200)});
        ASSERT_TRUE(r) << r.error.toStdString();
        // Closed here because organizacje() opens the same file in exclusive mode.
        ASSERT_TRUE(r.table->close());
        organizacje(plik, krsRdzenia, nazwaRdzenia);
    }

    kl::test::FirmaTestowa firma;
    QTemporaryDir rdzen;
    ScriptedDialogs dialogi;
    QWidget okno;

private:
    std::unique_ptr<ProfilRoku> m_rok;
    QChar m_separator;
    QString m_katalogRdzenia;
};

} // namespace

TEST_F(KreatoryLat, PersonalData2018AsksForThePostOfficeAndCopiesIt)
{
    naRok(2018);
    auto z = zestaw(2);
    for (int o : {1, 2}) {
        // Slots 21, 22 and 23 hold the town, the postcode and the post office. Both persons get
        // the same values, which makes the spouse page start with copying ticked.
        z->aDaneOsobowe[o][21] = QStringLiteral("Kraków");
        z->aDaneOsobowe[o][22] = QStringLiteral("30-001");
        z->aDaneOsobowe[o][23] = QStringLiteral("Kraków 1");
    }
    // Stored as day, month and year without separators: 14051944 is 14 May 1944, the date the
    // field shows below.
    z->aDaneOsobowe[1][8] = QStringLiteral("14051944");
    // Starting from a dot makes the change to a dash by the 2018 wizard visible.
    setDateSeparator(QLatin1Char('.'));
    bool przeszedl = false;
    kl::test::PrzebiegTestowy<KreatorDO> p([&](KreatorDO &k) {
        ASSERT_EQ(k.oKrok().id(), QStringLiteral("DanePodatnika"));
        const int h = k.drawingArea()->height();
        // Row 6 makes room for the post office at its end.
        EXPECT_EQ(pole(k, "Miejscowosc")->geometry(), QRect(10, h - 170, 220, 20));
        // Three fields share the row with gaps of 20: the town ends at 230, the postcode runs from
        // 250 to 330 and the post office from 350 to 530.
        EXPECT_EQ(pole(k, "KodPocztowy")->geometry(), QRect(250, h - 170, 80, 20));
        ASSERT_TRUE(pole(k, "Poczta"));
        EXPECT_EQ(pole(k, "Poczta")->geometry(), QRect(350, h - 170, 180, 20));
        EXPECT_EQ(pole<QLineEdit>(k, "Poczta")->maxLength(), 100);
        ASSERT_TRUE(napis(k, QStringLiteral("Poczta")));
        EXPECT_EQ(napis(k, QStringLiteral("Poczta"))->geometry().left(), 350);
        // QRect::bottom() is top + height - 1, so adding 1 gives the first line below the label,
        // which is the upper edge of the field.
        EXPECT_EQ(napis(k, QStringLiteral("Poczta"))->geometry().bottom() + 1, h - 170);
        EXPECT_EQ(napis(k, QStringLiteral("Kod pocztowy"))->geometry().left(), 250);
        EXPECT_EQ(tekst(k, "Poczta"), QStringLiteral("Kraków 1"));
        EXPECT_EQ(pole<POLEDATY>(k, "DataUrodzenia")->pobierzDana().date(), QDate(1944, 5, 14));
        // The year converts birth dates in its own format.
        EXPECT_EQ(dateSeparator(), QLatin1Char('-'));
        wpisz(pole(k, "Poczta"), QStringLiteral("Kraków 5"));
        // The number fits the stored birth date, since 440514 stands for 14 May 1944. The final 9
        // is the check digit: the weighted sum of the first ten digits is 101, and 10 - 1 = 9.
        wpisz(pole(k, "PESEL"), QStringLiteral("44051401359"));
        EXPECT_FALSE(kl::test::saveSnapshot(k.okno(), QStringLiteral("kreator_do_2018")).isEmpty());
        kliknij(k, 2);

        // The stored addresses agree, post office included: copied.
        ASSERT_EQ(k.oKrok().id(), QStringLiteral("DaneMalzonka"));
        auto *kopiuj = pole<POLEZAZNACZENIA>(k, "KopiujDaneAdresowe");
        ASSERT_TRUE(kopiuj);
        EXPECT_TRUE(kopiuj->isChecked());
        ASSERT_TRUE(pole(k, "Poczta"));
        EXPECT_FALSE(pole(k, "Poczta")->isEnabled());
        // Copying locks the post office field and unticking frees it. The box ends up ticked
        // again, so the spouse gets the value just typed on the taxpayer page.
        kliknijZaznaczenie(kopiuj);
        EXPECT_TRUE(pole(k, "Poczta")->isEnabled());
        kliknijZaznaczenie(kopiuj);
        EXPECT_FALSE(pole(k, "Poczta")->isEnabled());
        kliknij(k, 2);
        ASSERT_EQ(k.oKrok().id(), QStringLiteral("Koniec"));
        EXPECT_EQ(linie(k),
                  QStringList{QStringLiteral("Pomyślnie wpisano dane osobowe do zestawienia formularzy.")});
        kliknij(k, 2);
        przeszedl = true;
    });
    // The constructor runs the wizard, and the callback with it, so the results can be read
    // straight afterwards.
    KreatorDO k;
    EXPECT_TRUE(przeszedl);
    // Written after the postcode, the spouse's from the taxpayer page.
    EXPECT_EQ(z->aDaneOsobowe[1][23], QStringLiteral("Kraków 5"));
    EXPECT_EQ(z->aDaneOsobowe[2][23], QStringLiteral("Kraków 5"));
    EXPECT_EQ(z->aDaneOsobowe[1][22], QStringLiteral("30-001"));
    EXPECT_EQ(z->aDaneOsobowe[1][8], QStringLiteral("14051944"));
    // No birth date was entered for the spouse. The slot then holds eight blanks, the width of a
    // date such as 14051944, and not an empty string.
    EXPECT_EQ(z->aDaneOsobowe[2][8], QStringLiteral("        "));
    EXPECT_EQ(dateSeparator(), QLatin1Char('-'));
}

TEST_F(KreatoryLat, PersonalData2018SpouseWithAnotherPostOfficeKeepsItsOwn)
{
    naRok(2018);
    auto z = zestaw(3);
    z->aDaneOsobowe[1][23] = QStringLiteral("Kraków 1");
    z->aDaneOsobowe[2][23] = QStringLiteral("Kraków 2"); // the only difference
    kl::test::PrzebiegTestowy<KreatorDO> p([&](KreatorDO &k) {
        kliknij(k, 2);
        ASSERT_EQ(k.oKrok().id(), QStringLiteral("DaneMalzonka"));
        auto *kopiuj = pole<POLEZAZNACZENIA>(k, "KopiujDaneAdresowe");
        ASSERT_TRUE(kopiuj);
        // One differing slot is enough to turn copying off; the other address slots were left
        // unset for both persons.
        EXPECT_FALSE(kopiuj->isChecked());
        ASSERT_TRUE(pole(k, "Poczta"));
        EXPECT_TRUE(pole(k, "Poczta")->isEnabled());
        EXPECT_EQ(tekst(k, "Poczta"), QStringLiteral("Kraków 2"));
        wpisz(pole(k, "Poczta"), QStringLiteral("Kraków 3"));
        kliknij(k, 2);
        ASSERT_EQ(k.oKrok().id(), QStringLiteral("Koniec"));
    });
    KreatorDO k;
    EXPECT_EQ(z->aDaneOsobowe[1][23], QStringLiteral("Kraków 1"));
    EXPECT_EQ(z->aDaneOsobowe[2][23], QStringLiteral("Kraków 3"));
}

TEST_F(KreatoryLat, SlipAndPersonalDataWizardsOpenOnASentSetIn2018And2019)
{
    // otwieraWyslany says whether the wizards open on a set that has its reference number, petlaDO
    // which event loop the personal data wizard uses. In the rows below the two go together:
    // EVENTLOOPEX where it opens, EVENTLOOP where it refuses.
    struct Przypadek {
        int rok;
        bool otwieraWyslany;
        KreatorDO::Petla petlaDO;
    };
    const Przypadek przypadki[] = {
        {2018, true, &EVENTLOOPEX}, {2019, true, &EVENTLOOPEX}, {2020, false, &EVENTLOOP},
        {2023, false, &EVENTLOOP},  {2024, false, &EVENTLOOP},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.rok);
        naRok(c.rok);
        EXPECT_EQ(KreatorDO::petla(), c.petlaDO);
        EXPECT_EQ(KreatorPit11::petla(), &EVENTLOOP);
        auto z = zestaw(1);
        z->aDaneOsobowe[1][4] = QStringLiteral("Anna");
        wyslij(*z);
        // These stay null if no callback runs, so the checks below can tell a wizard that did not
        // open from one that opened on another page.
        QString stronaDO, stronaPit11;
        kl::test::PrzebiegTestowy<KreatorDO> p([&](KreatorDO &k) {
            stronaDO = k.oKrok().id();
            // Only 2018 asks for the post office.
            EXPECT_EQ(pole(k, "Poczta") != nullptr, c.rok == 2018);
            EXPECT_EQ(pole(k, "Miejscowosc")->width(), c.rok == 2018 ? 220 : 420);
            wpisz(pole(k, "Imie"), QStringLiteral("Ewa"));
            kliknij(k, 2);
            EXPECT_EQ(k.oKrok().id(), QStringLiteral("Koniec"));
        });
        kl::test::PrzebiegTestowy<KreatorPit11> q([&](KreatorPit11 &k) { stronaPit11 = k.oKrok().id(); });
        {
            KreatorDO k;
            EXPECT_EQ(k.otwarty(), c.otwieraWyslany);
        }
        {
            KreatorPit11 k;
            EXPECT_EQ(k.otwarty(), c.otwieraWyslany);
        }
        EXPECT_EQ(stronaDO, c.otwieraWyslany ? QStringLiteral("DanePodatnika") : QString());
        EXPECT_EQ(stronaPit11, c.otwieraWyslany ? QStringLiteral("LiczbaFormularzyPodatnika") : QString());
        EXPECT_EQ(z->aDaneOsobowe[1][4], c.otwieraWyslany ? QStringLiteral("Ewa") : QStringLiteral("Anna"));
        // Only the 2018 program sets a date format of its own.
        EXPECT_EQ(dateSeparator() == QLatin1Char('-'), c.rok == 2018 && c.otwieraWyslany);
        // 2018 leaves a dash behind. Without this reset the check for 2019 would still find it and
        // fail.
        setDateSeparator(QLatin1Char('.'));
    }
}

TEST_F(KreatoryLat, TaxOffice2018ListReachesLowerAndWritingEndsOnAClosingPage)
{
    naRok(2018);
    for (int sklada : {1, 3}) {
        SCOPED_TRACE(sklada);
        auto z = zestaw(sklada);
        z->aDaneOsobowe[1][2] = QStringLiteral("stary");
        bool przeszedl = false;
        kl::test::PrzebiegTestowy<KreatorUSOkno> p([&](KreatorUSOkno &k) {
            ASSERT_EQ(k.oKrok().id(), QStringLiteral("WyborUS"));
            // Separate filing adds the tick boxes, which costs the list 40 in height and moves the
            // description down by 40.
            const int przesuniecie = sklada == 3 ? 40 : 0;
            const int h = k.drawingArea()->height();
            auto *lista = pole<KLProstaPrzegladarka>(k, QStringLiteral("ListaUS"));
            ASSERT_TRUE(lista);
            // The top edge is the same as in the years that leave 55 below the list: 25 + 310 and
            // 55 + 280 both make 335. The extra 30 extends the list downwards.
            EXPECT_EQ(lista->geometry(), QRect(10, h - 25 - (310 - przesuniecie), 520, 310 - przesuniecie));
            EXPECT_EQ(pole(k, QStringLiteral("Opis"))->geometry(),
                      QRect(10, h - (320 - przesuniecie) - 40, 500, 40));
            EXPECT_EQ(opis(k), boleslawiec);
            QTest::keyClick(lista, Qt::Key_Down);
            EXPECT_EQ(opis(k), bystrzyca);
            // The window has to be active before the click, or finding it active after the write
            // would say nothing about the write.
            ASSERT_TRUE(QTest::qWaitForWindowActive(k.okno()));
            kliknij(k, 2);

            // Written, and said on a closing page that cannot be left back.
            ASSERT_TRUE(k.okno());
            EXPECT_EQ(k.oKrok().id(), QStringLiteral("Koniec"));
            EXPECT_TRUE(k.oKrok().koniec());
            EXPECT_EQ(linie(k), QStringList{sukcesUS});
            EXPECT_FALSE(k.aPrzycisk(1)->isEnabled());
            EXPECT_EQ(k.aPrzycisk(2)->text(), QStringLiteral("Zakończ"));
            // The office is already in the set while the closing page is still open, so leaving
            // that page is not what saves it.
            EXPECT_EQ(z->aDaneOsobowe[1][2], bystrzyca);
            // The write left the keys with the wizard.
            QApplication::processEvents();
            EXPECT_EQ(QApplication::activeWindow(), k.okno());
            if (sklada == 1) {
                EXPECT_FALSE(kl::test::saveSnapshot(k.okno(), QStringLiteral("kreator_us_2018")).isEmpty());
            }
            kliknij(k, 2);
            EXPECT_EQ(k.okno(), nullptr);
            przeszedl = true;
        });
        KreatorUS us;
        EXPECT_TRUE(przeszedl);
        EXPECT_TRUE(us.wpisano());
        // With one person the spouse's slot stays empty. In mode 3 both boxes were left ticked, so
        // both persons get the office.
        EXPECT_EQ(z->aDaneOsobowe[2][2], sklada == 3 ? bystrzyca : QString());
        // Closed, the wizard hands the keys to the main window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&okno));
        EXPECT_EQ(QApplication::focusWidget(), &okno);
        kl::test::zamknijFormularzIZestaw();
        GOkno().drawingArea = &okno;
    }
}

TEST_F(KreatoryLat, TaxOfficeBefore2020ClosesTheListTableWithItsPage)
{
    for (int rok : {2019, 2020}) {
        SCOPED_TRACE(rok);
        naRok(rok);
        auto z = zestaw(3);
        kl::test::PrzebiegTestowy<KreatorUSOkno> p([&](KreatorUSOkno &k) {
            const int h = k.drawingArea()->height();
            // QPointer turns null when its widget is destroyed, so the test can follow the old
            // list beyond the life of its page.
            QPointer<KLProstaPrzegladarka> stara = pole<KLProstaPrzegladarka>(k, QStringLiteral("ListaUS"));
            ASSERT_TRUE(stara);
            EXPECT_EQ(stara->geometry(), QRect(10, h - 55 - 240, 520, 240));
            ASSERT_TRUE(stara->WorkSpace);
            // Copied now, because the number is needed after the page is gone to look for the
            // table among the open ones.
            const int numer = *stara->WorkSpace;
            kliknijZaznaczenie(pole<POLEZAZNACZENIA>(k, QStringLiteral("DlaPodatnika")));
            kliknijZaznaczenie(pole<POLEZAZNACZENIA>(k, QStringLiteral("DlaMalzonka")));
            kliknij(k, 2);
            ASSERT_EQ(k.oKrok().id(), QStringLiteral("BrakDlaKogo"));
            // Taken down, the page closed the table before the list goes.
            ASSERT_TRUE(stara);
            const std::vector<int> otwarte = firma.firm().areas().numbers();
            const bool zamknieta = std::find(otwarte.begin(), otwarte.end(), numer) == otwarte.end();
            // In 2019 the table is closed although the list widget still exists; in 2020 it is
            // still open at this point.
            EXPECT_EQ(zamknieta, rok == 2019);

            // Back: a new list opens, and the old one going later leaves it
            // open, whatever number it got.
            kliknij(k, 1);
            ASSERT_EQ(k.oKrok().id(), QStringLiteral("WyborUS"));
            // Carries out the deferred deletions that would otherwise wait for the event loop. The
            // old list is destroyed here, while the new one is already open and may have been
            // given the same table number.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(stara);
            auto *lista = pole<KLProstaPrzegladarka>(k, QStringLiteral("ListaUS"));
            ASSERT_TRUE(lista);
            ASSERT_TRUE(lista->obszar());
            EXPECT_EQ(opis(k), boleslawiec);
            QTest::keyClick(lista, Qt::Key_Down);
            EXPECT_EQ(opis(k), bystrzyca);
            // Going back ticked both boxes again, so this one click leaves the taxpayer as the
            // person to be written.
            kliknijZaznaczenie(pole<POLEZAZNACZENIA>(k, QStringLiteral("DlaMalzonka")));
            kliknij(k, 2);
            // Written: these years close at once.
            EXPECT_EQ(k.okno(), nullptr);
        });
        KreatorUS us;
        EXPECT_TRUE(us.wpisano());
        EXPECT_EQ(z->aDaneOsobowe[1][2], bystrzyca);
        EXPECT_EQ(z->aDaneOsobowe[2][2], QString());
        // Every table the wizard opened is closed again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The deferred deletions were run just before, so a list still waiting to be destroyed
        // cannot be what holds a table open.
        EXPECT_TRUE(firma.firm().areas().numbers().empty());
    }
}

TEST_F(KreatoryLat, OrganisationRequestPositionsOfEachYear)
{
    // The three positions of a form follow one another, so a change between years moves the whole
    // triple: PIT-36 has 520, 521 and 522 in 2022 but 500, 501 and 502 in 2023.
    struct Przypadek {
        int rok;
        // KRS, amount and purpose of PIT-28, PIT-36, PIT-36L, PIT-37, PIT-38, PIT-39.
        std::array<std::array<int, 3>, 6> pozycje;
    };
    const Przypadek przypadki[] = {
        {2024,
         {{{251, 252, 253}, {500, 501, 502}, {171, 172, 173}, {147, 148, 149}, {64, 65, 66}, {48, 49, 50}}}},
        {2023,
         {{{251, 252, 253}, {500, 501, 502}, {171, 172, 173}, {147, 148, 149}, {64, 65, 66}, {48, 49, 50}}}},
        {2022,
         {{{251, 252, 253}, {520, 521, 522}, {172, 173, 174}, {147, 148, 149}, {64, 65, 66}, {48, 49, 50}}}},
        {2021,
         {{{214, 215, 216}, {498, 499, 500}, {163, 164, 165}, {136, 137, 138}, {64, 65, 66}, {48, 49, 50}}}},
        {2020,
         {{{175, 176, 177}, {472, 473, 474}, {163, 164, 165}, {132, 133, 134}, {62, 63, 64}, {48, 49, 50}}}},
        {2019,
         {{{138, 139, 140}, {440, 441, 442}, {146, 147, 148}, {132, 133, 134}, {62, 63, 64}, {48, 49, 50}}}},
    };
    // Both lists are filled before the first year, so the choice between them has to come from the
    // year's profile and not from one of the tables being absent.
    wypelnijOPPRoku();
    wypelnijOPPRdzenia();
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.rok);
        naRok(c.rok);
        const bool listaRdzenia = c.rok >= 2019 && c.rok <= 2021;
        auto z = zestaw({.pit28 = {true, false},
                         .pit36 = {true, false},
                         .pit36L = {true, false},
                         .pit37 = {true, false},
                         .pit38 = {true, false},
                         .pit39 = {true, false}});
        bool przeszedl = false;
        kl::test::PrzebiegTestowy<KreatorOPPOkno> p([&](KreatorOPPOkno &k) {
            ASSERT_EQ(k.oKrok().id(), QStringLiteral("WyborFormularza"));
            // Six forms and one more entry for all of them together, which is the one selected at
            // the start.
            ASSERT_EQ(k.aFormularze().size(), 7u);
            EXPECT_EQ(pole<QComboBox>(k, QStringLiteral("WyborFormularza"))->currentText(),
                      QStringLiteral("Do wszystkich formularzy"));
            kliknij(k, 2);
            ASSERT_EQ(k.oKrok().id(), QStringLiteral("WyborOPP"));
            auto *lista = pole<KLProstaPrzegladarka>(k, QStringLiteral("ListaOPP"));
            ASSERT_TRUE(lista);
            // 2019 to 2021 list the shared organisations by name only and
            // set no search fields.
            EXPECT_EQ(lista->colCount(), listaRdzenia ? 1 : 2);
            EXPECT_EQ(lista->cFieldName.isUndefined(), listaRdzenia);
            ASSERT_FALSE(lista->wiersze().empty());
            const QStringList pierwszy =
                listaRdzenia ? QStringList{nazwaRdzenia} : QStringList{nazwaRoku, krsRoku};
            EXPECT_EQ(lista->wiersze().front(), pierwszy);
            EXPECT_EQ(opis(k), listaRdzenia ? nazwaRdzenia : nazwaRoku);
            if (c.rok == 2020) {
                EXPECT_FALSE(kl::test::saveSnapshot(k.okno(), QStringLiteral("kreator_opp_2020")).isEmpty());
            }
            auto *cel = pole<POLETEKSTOWE>(k, QStringLiteral("CelSzczegolowy"));
            ASSERT_TRUE(cel);
            // The blanks are typed on purpose: the forms must receive "leczenie" without them.
            QTest::keyClicks(cel, QStringLiteral("  leczenie  "));
            kliknij(k, 2);
            ASSERT_EQ(k.oKrok().id(), QStringLiteral("Koniec"));
            EXPECT_EQ(
                linie(k).value(0),
                QStringLiteral(
                    "Pomyślnie wpisano dane o Organizacji Pożytku Publicznego do formularza podatkowego."));
            kliknij(k, 2);
            przeszedl = true;
        });
        KreatorOPP kreator;
        EXPECT_TRUE(przeszedl);
        // The shared list shows no number column, yet the number written has to be the one
        // belonging to the selected row.
        const QString krs = listaRdzenia ? krsRdzenia : krsRoku;
        for (int i = 0; i < 6; ++i) {
            const QString &id = zwroty[i];
            SCOPED_TRACE(id.toStdString());
            const auto &[nrKrs, kwota, celPoz] = c.pozycje[size_t(i)];
            EXPECT_EQ(KreatorOPP::pozycje(id), c.pozycje[size_t(i)]);
            std::shared_ptr<FormularzDane> fd = z->ZnajdzFormularz(1, id);
            ASSERT_TRUE(fd);
            const std::map<int, QString> oczekiwane{
                {nrKrs, krs}, {kwota, QStringLiteral("999999999")}, {celPoz, QStringLiteral("leczenie")}};
            // Equality of the whole map means that these three positions are filled and the rest
            // of the 600 are empty.
            EXPECT_EQ(wypelnione(*fd), oczekiwane);
        }
    }
}

TEST_F(KreatoryLat, OrganisationListOf2019To2021IsReadFromTheCoreFolderAndNotMade)
{
    // Just the shared list is made here, so a table of the year found later would have been
    // created during the run.
    wypelnijOPPRdzenia();
    for (int rok : {2019, 2021}) {
        SCOPED_TRACE(rok);
        naRok(rok);
        EXPECT_FALSE(opp::tabelaRoku());
        EXPECT_EQ(opp::tabelaListy(), rdzen.path() + QStringLiteral("/OPP/OPP"));
        // With a single PIT-37 there is no form to choose, so the wizard starts directly on the
        // list page.
        zestaw({.pit37 = {true, false}});
        QStringList nazwy;
        kl::test::PrzebiegTestowy<KreatorOPPOkno> p([&](KreatorOPPOkno &k) {
            ASSERT_EQ(k.oKrok().id(), QStringLiteral("WyborOPP"));
            auto *lista = pole<KLProstaPrzegladarka>(k, QStringLiteral("ListaOPP"));
            ASSERT_TRUE(lista);
            for (const QStringList &w : lista->wiersze())
                nazwy << w;
        });
        KreatorOPP kreator;
        EXPECT_EQ(nazwy, QStringList{nazwaRdzenia});
        // The year's own table is not made for a list that does not use it.
        EXPECT_FALSE(QFileInfo::exists(plikOPPRoku()));
    }
    // Without the core folder known there is no list, and nothing is made.
    zmienneProgramu().KatalogRdzenia.clear();
    // The 2021 profile is still installed, so the empty name results from the cleared folder and
    // not from a change of year.
    EXPECT_TRUE(opp::tabelaListy().isEmpty());
    naRok(2022);
    EXPECT_TRUE(opp::tabelaRoku());
    EXPECT_EQ(opp::tabelaListy(), QStringLiteral("OPP"));
}

TEST_F(KreatoryLat, The2018ProgramHasNoOrganisationWizard)
{
    naRok(2018);
    zestaw({.pit37 = {true, false}});
    int otwarte = 0;
    int wybrane = 0;
    kl::test::PrzebiegTestowy<KreatorOPPOkno> p([&](KreatorOPPOkno &) { ++otwarte; });
    {
        KreatorOPP kreator;
        EXPECT_EQ(kreator.wpisane(), 0);
    }
    {
        // The window class is tried directly too, so the refusal does not rest on KreatorOPP
        // alone. Inside this block okno hides the fixture's member of the same name.
        KreatorOPPOkno okno;
        EXPECT_FALSE(okno.otwarty());
    }
    // Not through a picker either.
    KreatorOPP::okno() = nullptr;
    // With the window hook emptied, the picker is another way to supply a choice. It would answer
    // with a request for PIT-37, a form the set has, so a result of zero means it was not asked.
    KreatorOPP::wybor() = [&](const QStringList &) {
        ++wybrane;
        return std::optional<WyborOPP>(WyborOPP{{QStringLiteral("PIT37")}, krsRoku, {}});
    };
    {
        KreatorOPP kreator;
        EXPECT_EQ(kreator.wpisane(), 0);
    }
    // The lambda refers to the local counter wybrane, so the static hook is emptied before the
    // test returns.
    KreatorOPP::wybor() = nullptr;
    EXPECT_EQ(otwarte, 0);
    EXPECT_EQ(wybrane, 0);
    EXPECT_FALSE(KreatorOPP::jestWProgramie());
    EXPECT_FALSE(KreatorOPP::pozycje(QStringLiteral("PIT37")));
    EXPECT_TRUE(dialogi.shown().empty());
}
