/*
 * Drives the wizard that enters a public benefit organisation into the returns of a set, and
 * checks what the returns hold afterwards. A test prepares a set, hands a script of clicks and
 * checks to a Przebieg and constructs KreatorOPP; the script runs during that construction, so
 * results are read on the lines right after it. The fixture supplies a 2024 profile, a firm with
 * two organisations and a main window. The active set is global, so a test closes one set before
 * it goes on to the next. The last test needs no window and looks at the organisation table alone.
 */
#include "annual/engine/sections/KreatorOPP.h"
#include "annual/compose/KrokKreatora.h"
#include "annual/compose/POLEOPISU.h"
#include "annual/compose/tests/PrzebiegTestowy.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/tests/PorzadkiFormularza.h"
#include "annual/engine/tests/ZainstalowanyProfil.h"
#include "annual/forms/pit37/Pit37.h"
#include "annual/profile/YearProfile.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "annual/shell/widgets/KLProstaPrzegladarka.h"
#include "annual/wizards/KreatorOPPOkno.h"
#include "annual/wizards/Kreatory.h"
#include "annual/wizards/TabelaOPP.h"
#include "annual/wizards/tests/FirmaTestowa.h"
#include "annual/wizards/tests/StronaKreatora.h"
#include "runtime/dbf/DbfTable.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/core/widgets/browse/POLETEKSTOWE.h"
#include "suite/functions/ScriptedDialogs.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableDictionary.h"
#include "testsupport/Snapshot.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kl;
using kl::test::kliknij;
using kl::test::opis;
using kl::test::pole;

namespace {

using Przebieg = kl::test::PrzebiegTestowy<KreatorOPPOkno>;

// Kept as text, since a number would lose the leading zeros.
const QString krsPierwszej = QStringLiteral("0000270809");
// The quotes and Polish letters must survive the trip through the table, because the label on the
// page is compared with this very text.
const QString nazwaPierwszej = QStringLiteral("FUNDACJA POMOCY DZIECIOM \"ŹRÓDŁO\"");
const QString krsDrugiej = QStringLiteral("0000037904");
const QString nazwaDrugiej = QStringLiteral("STOWARZYSZENIE PRZYJACIÓŁ ŁĄK");

// A firm of 2024 in a temporary folder with two organisations in its list.
class Firma : public kl::test::FirmaTestowa {
public:
    QString plikOPP() { return firm().dbfPath(*TableDictionary::instance().find(u"OPP")); }
    // Makes the table first, because the open that follows needs the file. The order of the two
    // records matters: tests expect the first organisation to be taken at once and a single
    // Key_Down to reach the second.
    void wypelnij()
    {
        ASSERT_TRUE(opp::zapewnij());
        auto r = dbf::DbfTable::open(plikOPP(), {dbf::Share::Exclusive, false});
        ASSERT_TRUE(r) << r.error.toStdString();
        for (const auto &[krs, nazwa] :
             {std::pair{krsPierwszej, nazwaPierwszej}, std::pair{krsDrugiej, nazwaDrugiej}}) {
            ASSERT_TRUE(r.table->append());
            ASSERT_TRUE(r.table->put(r.table->fieldIndex(u"NR_KRS"), Value(krs)));
            ASSERT_TRUE(r.table->put(r.table->fieldIndex(u"NAZWA"), Value(nazwa)));
        }
        // The table is held exclusively here, so it has to be closed before anything else opens
        // it; a failed close counts as a failed test.
        ASSERT_TRUE(r.table->close());
    }
};

class ProfilPit37 : public kl::test::ZainstalowanyProfil {
public:
    ProfilPit37()
        : ZainstalowanyProfil(2024, [](YearProfile &p) {
              p.zmienFormularz(QStringLiteral("PIT37")).inicjalizuj = INICJALIZUJFORMULARZDANEPIT37;
          })
    {
    }
};

QStringList linie(Kreator &k)
{
    return kl::test::linie(k, {QStringLiteral("Cel szczegółowy")});
}

// Employment income that leaves 4440.00 of tax: 1.5 % of it is 66.60.
void dochody(FormularzDane &fd)
{
    // Worked through: 80000 less 3000 of costs and 10000 of contributions leaves 67000; 12 % of
    // that is 8040, and less the reducing amount of 3600 it gives the 4440. The 4000 is the
    // advance and does not enter that figure.
    fd.TSub(52, 1, QStringLiteral("80000.00"));
    fd.TSub(53, 1, QStringLiteral("3000.00"));
    fd.TSub(56, 1, QStringLiteral("4000"));
    fd.TSub(122, 2, QStringLiteral("10000.00"));
    fd.Oblicz();
}

// Index 0 is the taxpayer and 1 the spouse. sklada is 1 for one person, 2 for a joint return and 3
// for spouses filing separately. Flags start as false, so a case names only the returns it has.
struct Zestaw {
    int sklada = 1;
    std::array<bool, 2> pit28{}, pit36{}, pit36L{}, pit37{}, pit38{}, pit39{};
};

class KreatorOPPTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FORMULARZEINIT();
        // The tests compare positions in pixels, which hold only at scale 1.
        DPISCALE::ustawNScale(1.0);
        okno.resize(900, 1000);
        okno.show();
        GOkno().drawingArea = &okno;
        GOkno().okno = &okno;
        OknaRoku okna;
        zainstalujKreatory(okna);
        firma.wypelnij();
    }
    void TearDown() override
    {
        // A static of the class, so it would otherwise outlive this test and carry over into the
        // next.
        KreatorOPP::okno() = nullptr;
        kl::test::zamknijOknoGlowne();
    }

    std::shared_ptr<FormularzZestawienie> zestaw(const Zestaw &u)
    {
        auto z = std::make_shared<FormularzZestawienie>();
        z->nSklada = u.sklada;
        for (int o = 1; o <= 2; ++o) {
            // Persons are counted from 1 in the set but from 0 in the arrays, hence o - 1.
            z->lPit28[o] = u.pit28[size_t(o - 1)];
            z->lPit36[o] = u.pit36[size_t(o - 1)];
            z->lPit36L[o] = u.pit36L[size_t(o - 1)];
            z->lPit37[o] = u.pit37[size_t(o - 1)];
            z->lPit38[o] = u.pit38[size_t(o - 1)];
            z->lPit39[o] = u.pit39[size_t(o - 1)];
        }
        // The flags have to be in place by now, as the returns are made from them. The set is then
        // made the active one, since KreatorOPP is given no set of its own.
        z->StworzFormularze();
        oAktywneZestawienie() = z;
        return z;
    }

    // Members are built in this order and destroyed in reverse, so the profile is in place before
    // the firm and outlives the rest.
    ProfilPit37 profil;
    Firma firma;
    ScriptedDialogs dialogi;
    QWidget okno;
};

} // namespace

TEST_F(KreatorOPPTest, OneReturnIsTheTargetWithoutAskingAndGetsTheAllowedAmount)
{
    auto z = zestaw({.pit37 = {true, false}});
    auto fd = z->ZnajdzFormularz(1, QStringLiteral("PIT37"));
    ASSERT_TRUE(fd);
    dochody(*fd);
    ASSERT_EQ(fd->W(137), Decimal(4440));
    // Set on the last line of the script. If the wizard opened no window, the checks inside would
    // never run, and only this flag would show it.
    bool przeszedl = false;
    Przebieg p([&](KreatorOPPOkno &k) {
        EXPECT_EQ(k.title(), QStringLiteral("Kreator OPP"));
        EXPECT_EQ(k.okno()->size(), QSize(545, 450));
        EXPECT_EQ(k.naglowek(), QStringLiteral("Wskaż Organizację Pożytku Publicznego"));
        EXPECT_EQ(k.oKrok().id(), QStringLiteral("WyborOPP"));
        auto *lista = pole<KLProstaPrzegladarka>(k, QStringLiteral("ListaOPP"));
        ASSERT_TRUE(lista);
        const int h = k.drawingArea()->height();
        // Both controls are measured from the bottom edge: the list ends 105 above it and is 265
        // high, so its top is at h - 370; the purpose box ends 60 above it.
        EXPECT_EQ(lista->geometry(), QRect(10, h - 105 - 265, 520, 265));
        auto *cel = pole<POLETEKSTOWE>(k, QStringLiteral("CelSzczegolowy"));
        ASSERT_TRUE(cel);
        EXPECT_EQ(cel->geometry(), QRect(10, h - 60 - 20, 520, 20));
        EXPECT_EQ(cel->maxLength(), 200);
        // The first organisation is taken at once.
        EXPECT_EQ(opis(k), nazwaPierwszej);
        // A purpose typed, then another organisation marked: the purpose
        // starts again empty.
        QTest::keyClicks(cel, QStringLiteral("na inny cel"));
        lista->setFocus();
        QTest::keyClick(lista, Qt::Key_Down);
        EXPECT_EQ(opis(k), nazwaDrugiej);
        EXPECT_TRUE(cel->text().isEmpty());
        QTest::keyClick(lista, Qt::Key_Up);
        EXPECT_EQ(opis(k), nazwaPierwszej);
        // The spaces at both ends are there to be trimmed: position 149 is expected to hold just
        // "leczenie Jana".
        QTest::keyClicks(cel, QStringLiteral("  leczenie Jana  "));
        EXPECT_FALSE(kl::test::saveSnapshot(k.okno(), QStringLiteral("kreator_opp")).isEmpty());
        // Button 2 goes forward and, on the last page, closes the window. Button 1 goes back and
        // is disabled once the data have been written.
        kliknij(k, 2);
        EXPECT_EQ(k.oKrok().id(), QStringLiteral("Koniec"));
        EXPECT_EQ(linie(k).value(0),
                  QStringLiteral(
                      "Pomyślnie wpisano dane o Organizacji Pożytku Publicznego do formularza podatkowego."));
        EXPECT_FALSE(k.aPrzycisk(1)->isEnabled());
        kliknij(k, 2);
        EXPECT_EQ(k.okno(), nullptr);
        przeszedl = true;
    });
    KreatorOPP kreator;
    EXPECT_TRUE(przeszedl);
    EXPECT_EQ(fd->Pole(147), krsPierwszej);
    EXPECT_EQ(fd->Pole(149), QStringLiteral("leczenie Jana"));
    // The rules brought the request for the largest amount down.
    EXPECT_EQ(fd->W(148), Decimal::fromParts(6660, 2));
}

TEST_F(KreatorOPPTest, TheChoiceListFollowsTheFilingMode)
{
    struct Przypadek {
        Zestaw zestaw;
        QStringList etykiety;
    };
    // The cases settle labels and order. One person gets no suffix. On a joint set PIT-37 has none
    // either, while the PIT-38s are told apart by person. Filing separately, the taxpayer's
    // returns come first, then the spouse's. Each case has at least two returns, because with a
    // single one the choice page is skipped.
    const Przypadek przypadki[] = {
        {{.sklada = 1, .pit36 = {true, false}, .pit38 = {true, false}},
         {QStringLiteral("Do wszystkich formularzy"), QStringLiteral("Formularz PIT-36"),
          QStringLiteral("Formularz PIT-38")}},
        {{.sklada = 3, .pit37 = {true, true}},
         {QStringLiteral("Do wszystkich formularzy"), QStringLiteral("Formularz PIT-37 podatnika"),
          QStringLiteral("Formularz PIT-37 małżonka")}},
        {{.sklada = 2, .pit37 = {true, false}, .pit38 = {true, true}},
         {QStringLiteral("Do wszystkich formularzy"), QStringLiteral("Formularz PIT-37"),
          QStringLiteral("Formularz PIT-38 podatnika"), QStringLiteral("Formularz PIT-38 małżonka")}},
        {{.sklada = 3, .pit28 = {true, true}, .pit36 = {true, true}, .pit39 = {false, true}},
         {QStringLiteral("Do wszystkich formularzy"), QStringLiteral("Formularz PIT-28 podatnika"),
          QStringLiteral("Formularz PIT-36 podatnika"), QStringLiteral("Formularz PIT-28 małżonka"),
          QStringLiteral("Formularz PIT-36 małżonka"), QStringLiteral("Formularz PIT-39 małżonka")}},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.etykiety.join(QLatin1Char('|')).toStdString());
        zestaw(c.zestaw);
        // The wizard's own entries and the texts of the combo box are gathered apart. If the box
        // is missing, naLiscie stays empty and the comparison after the run fails.
        QStringList etykiety, naLiscie;
        Przebieg p([&](KreatorOPPOkno &k) {
            for (const auto &w : k.aFormularze())
                etykiety << w.etykieta;
            EXPECT_EQ(k.oKrok().id(), QStringLiteral("WyborFormularza"));
            EXPECT_EQ(
                linie(k).value(0),
                QStringLiteral("Witamy w kreatorze dodawania informacji o Organizacji Pożytku Publicznego."));
            if (auto *c = pole<QComboBox>(k, QStringLiteral("WyborFormularza"))) {
                for (int i = 0; i < c->count(); ++i)
                    naLiscie << c->itemText(i);
                EXPECT_EQ(c->geometry().topLeft(), QPoint(10, k.drawingArea()->height() - 170 - 200));
            }
        });
        KreatorOPP kreator;
        EXPECT_EQ(etykiety, c.etykiety);
        EXPECT_EQ(naLiscie, c.etykiety);
        kl::test::zamknijFormularzIZestaw();
    }
}

TEST_F(KreatorOPPTest, AllReturnsAreWrittenAndOneThatCannotBeIsReported)
{
    // Spouses filing separately: both PIT-37s get the request.
    auto z = zestaw({.sklada = 3, .pit37 = {true, true}});
    Przebieg p([&](KreatorOPPOkno &k) {
        kliknij(k, 2); // "Do wszystkich formularzy" is the first entry
        EXPECT_EQ(k.oKrok().id(), QStringLiteral("WyborOPP"));
        // Moves from the organisation taken at once to the second one, so the numbers checked
        // below prove that the marked row was used.
        QTest::keyClick(pole<KLProstaPrzegladarka>(k, QStringLiteral("ListaOPP")), Qt::Key_Down);
        kliknij(k, 2);
        EXPECT_EQ(linie(k).value(0),
                  QStringLiteral(
                      "Pomyślnie wpisano dane o Organizacji Pożytku Publicznego do formularza podatkowego."));
    });
    KreatorOPP kreator;
    for (int osoba : {1, 2}) {
        auto fd = z->ZnajdzFormularz(osoba, QStringLiteral("PIT37"));
        ASSERT_TRUE(fd);
        EXPECT_EQ(fd->Pole(147), krsDrugiej) << osoba;
        // No income was entered, so only the absence of the unreduced request is checked; the
        // exact amount belongs to the first test.
        EXPECT_NE(fd->W(148), Decimal(999999999)) << osoba;
    }
    kl::test::zamknijFormularzIZestaw();

    // A PIT-38 the set names but holds no data for cannot be written: the
    // failure is said, and the PIT-37 is written all the same.
    z = zestaw({.pit37 = {true, false}, .pit38 = {true, false}});
    QStringList koniec;
    Przebieg q([&](KreatorOPPOkno &k) {
        // The first click accepts the entry for all returns, the second the first organisation.
        // One failed return is enough for the failure message, and the way back stays open, unlike
        // after a success.
        kliknij(k, 2);
        kliknij(k, 2);
        koniec = linie(k);
        EXPECT_TRUE(k.aPrzycisk(1)->isEnabled());
    });
    KreatorOPP ponownie;
    EXPECT_EQ(
        koniec.value(0),
        QStringLiteral(
            "Nie udało się wprowadzić danych o Organizacji Pożytku Publicznego do formularza podatkowego."));
    EXPECT_EQ(z->ZnajdzFormularz(1, QStringLiteral("PIT37"))->Pole(147), krsPierwszej);
}

TEST_F(KreatorOPPTest, NoSetASentSetOrNoReturnForTheRequest)
{
    // Counts windows opened: neither a missing set nor a set with a reference number may raise it.
    int otwarte = 0;
    Przebieg p([&](KreatorOPPOkno &) { ++otwarte; });
    {
        KreatorOPP bezZestawu;
    }
    auto z = zestaw({.pit37 = {true, false}});
    z->ZnajdzFormularz(1, QStringLiteral("PIT37"))->T(3, QStringLiteral("ab12cd34ef56"));
    ASSERT_TRUE(z->JestNumerReferencyjny());
    {
        KreatorOPP wyslany;
    }
    EXPECT_EQ(otwarte, 0);
    kl::test::zamknijFormularzIZestaw();

    // An active set without returns is a different matter from no set: the window does open, on a
    // page that says why there is nothing to do.
    zestaw({});
    QStringList koniec;
    Przebieg q([&](KreatorOPPOkno &k) {
        EXPECT_EQ(k.oKrok().id(), QStringLiteral("BrakFormularzy"));
        koniec = linie(k);
    });
    KreatorOPP brak;
    EXPECT_EQ(koniec,
              (QStringList{QStringLiteral("Niestety, ale nie ma w obecnym zestawieniu formularzy, do których "
                                          "można by dodać informację"),
                           QStringLiteral("o Organizacjach Pożytku Publicznego.")}));
}

TEST(TabelaOPP, MadeEmptyWholeWhenMissingAndKeptAfterwards)
{
    Firma f;
    QString blad;
    ASSERT_TRUE(opp::zapewnij(&blad)) << blad.toStdString();
    const QString plik = f.plikOPP();
    ASSERT_TRUE(QFileInfo::exists(plik));
    // Nothing temporary may stay beside the table once it has been made.
    EXPECT_TRUE(
        QDir(QFileInfo(plik).absolutePath()).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
    f.wypelnij();
    // The second call meets a table that already holds records and must leave both of them there.
    ASSERT_TRUE(opp::zapewnij());
    auto r = dbf::DbfTable::open(plik);
    ASSERT_TRUE(r);
    EXPECT_EQ(r.table->recordCount(), 2);
}
