/*
 * Drives the wizard for special agricultural branches and its DS table through real forms, widgets
 * and key presses, then checks what ends up in the form store. The wizard tests build a set
 * holding a PIT-36 and a PIT/DS, put codes and sizes in its rows, set up a Przebieg whose callback
 * acts on the open wizard, and only then open it. The callback has run by the time the opening
 * call returns, so the store and the flags it set are checked straight after. The active set,
 * active form, main window and current firm are global state, which the fixture prepares and some
 * tests swap out and put back.
 */
#include "annual/wizards/KreatorDS.h"
#include "annual/compose/KrokKreatora.h"
#include "annual/compose/POLELICZBY.h"
#include "annual/compose/tests/PrzebiegTestowy.h"
#include "annual/engine/CPole.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzUruchom.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/sections/WejscieKreatoraDS.h"
#include "annual/engine/tests/PorzadkiFormularza.h"
#include "annual/engine/tests/ZainstalowanyProfil.h"
#include "annual/profile/YearProfile.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "annual/shell/widgets/KLProstaPrzegladarka.h"
#include "annual/wizards/Kreatory.h"
#include "annual/wizards/TabelaDS.h"
#include "annual/wizards/tests/FirmaTestowa.h"
#include "annual/wizards/tests/StronaKreatora.h"
#include "runtime/workarea/WorkArea.h"
#include "suite/core/widgets/browse/NAPIS.h"
#include "suite/functions/ScriptedDialogs.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableDictionary.h"
#include "suite/functions/tables/TableFunctions.h"
#include "testsupport/Snapshot.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kl;
using kl::test::kliknij;
using kl::test::linie;
using kl::test::pole;

namespace {

using Przebieg = kl::test::PrzebiegTestowy<KreatorDS>;
using Firma = kl::test::FirmaTestowa;

const QString tytul = QStringLiteral("Kreator Działów Specjalnych Produkcji Rolnej");
const QString pierwszyTytul = QStringLiteral("01-12 Uprawy w szklarniach, tunelach foliowych ogrzewanych, "
                                             "uprawy grzybów, roślin in vitro, hodowla entomofagów");

// The branch code and size positions of the table of page 1 and of page 2.
constexpr int DzialStrony1 = 9;
// Both constants are one-based positions of the code column, and the size column is the next
// position: 9 goes with 10, 16 with 17. That is why the tests write the size to DzialStrony2 + 1.
constexpr int DzialStrony2 = 16;

// PIT-36 as far as a sent set needs it: its reference number is position 3.
void pit36(FormularzDane &fd)
{
    // The number of positions is set before the loop fills them, and it has to reach 3 for the
    // reference number to have somewhere to go.
    fd.UstalLiczbePol(3);
    for (int p = 1; p <= 3; ++p)
        fd.DodajPole(p, 1, p, 0);
}

// The profile of a tax year's program with a PIT-36 whose store can carry
// a reference number, when the year has none of its own.
class ProfilDS : public kl::test::ZainstalowanyProfil {
public:
    // The callback edits the year's profile as it is installed. A PIT-36 that already has an
    // initialiser keeps it, so pit36 fills a gap and does not replace a real layout.
    explicit ProfilDS(int rok)
        : ZainstalowanyProfil(rok, [](YearProfile &p) {
              FormularzRoku &f36 = p.zmienFormularz(QStringLiteral("PIT36"));
              if (!f36.inicjalizuj)
                  f36.inicjalizuj = pit36;
          })
    {
    }
};

// The result may be null when the page has no such control, so the tests that use the list
// directly assert it first.
KLProstaPrzegladarka *lista(Kreator &k)
{
    return pole<KLProstaPrzegladarka>(k, QStringLiteral("ListaDS"));
}

// The marked row's texts: code, name.
QStringList oznaczony(Kreator &k)
{
    KLProstaPrzegladarka *l = lista(k);
    // A mark that is negative or past the last row gives a text no real row has, so a comparison
    // fails with a readable message instead of indexing out of bounds.
    if (!l || l->rowPos() < 0 || size_t(l->rowPos()) >= l->wiersze().size())
        return {QStringLiteral("<brak>")};
    return l->wiersze()[size_t(l->rowPos())];
}

QString jednostka(Kreator &k)
{
    // A missing label gives "<brak>" and not an empty string, because an empty unit is the
    // expected result on a heading.
    auto *n = pole<NAPIS>(k, QStringLiteral("JednostkaMiary"));
    return n ? n->text() : QStringLiteral("<brak>");
}

POLELICZBY *rozmiar(Kreator &k)
{
    return pole<POLELICZBY>(k, QStringLiteral("Rozmiar"));
}

QPoint srodekWiersza(KLProstaPrzegladarka *l, int i)
{
    // The index counts visible rows from 0, and half a row is added to hit the middle: with rows
    // 20 high, row 2 is clicked 50 pixels below the top. This equals the table's row number only
    // while the list is not scrolled.
    const QRect r = l->obszarWierszy();
    return {r.left() + 40, r.top() + i * l->wysokoscWiersza() + l->wysokoscWiersza() / 2};
}

// The page and field of a sub-field of the store, as its page shows it.
std::pair<int, int> polozenie(const FormularzDane &fd, int pozycja, int subPole)
{
    // Position and sub-field count from 1 while both arrays count from 0, so position 9, row 3 is
    // read from aPole[8][2]. Neither argument is checked, so 0 must not be passed.
    const FormularzDanePole &p = fd.aPole[size_t(pozycja - 1)][size_t(subPole - 1)];
    return {p.nStrona, p.nPole};
}

class KreatorDSTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The window has to be made ready as the form's pane before it is registered as the main
        // window, and both before a test shows a form on it.
        kl::test::przygotujObszarFormularza(okno);
        GOkno().okno = &okno;
        OknaRoku okna;
        zainstalujKreatory(okna);
    }
    // Runs before the fixture's members are destroyed, so okno still exists while the main window
    // is being closed.
    void TearDown() override { kl::test::zamknijOknoGlowne(); }

    // One person with a PIT-36 and one PIT/DS of it. Shown: the PIT/DS on the
    // pane with its three pages; else only made the active form data, which
    // is all the opening looks at.
    std::shared_ptr<FormularzDane> zestaw(bool pokazany = true)
    {
        // The person's flags are filled in before StworzFormularze, which makes the forms they ask
        // for. Index 1 is the same person number that ZnajdzFormularz is given below.
        auto z = std::make_shared<FormularzZestawienie>();
        z->nSklada = 1;
        z->lPit36[1] = true;
        z->nPit36PitDS[1] = 1;
        z->StworzFormularze();
        oAktywneZestawienie() = z;
        std::shared_ptr<FormularzDane> fd = z->ZnajdzFormularz(1, QStringLiteral("PITDS"));
        // An EXPECT is used because ASSERT macros need a function returning void. The null pointer
        // is handed back instead, and the callers assert on it.
        EXPECT_TRUE(fd);
        if (!fd)
            return fd;
        // The helpers index aPole without a check, so the store must be long enough for the
        // positions used here, the highest being 17.
        EXPECT_GE(int(fd->aPole.size()), 28);
        // Every recomputation of the attachment is counted.
        FormularzDane::HakOblicz reguly = fd->bOblicz;
        // The form's own rules are copied into the wrapper and still run after the count, so
        // results stay those of the real form. The wrapper must be in place before the form is
        // shown or the wizard opened, or their recomputations would be missed.
        fd->bOblicz = [this, reguly](FormularzDane &d, int p, int s, bool a) {
            ++obliczen;
            if (reguly)
                reguly(d, p, s, a);
        };
        if (pokazany) {
            EXPECT_TRUE(URUCHOMPITDS(0, 0, 0));
            EXPECT_EQ(oAktywnyFormularzDane(), fd);
            EXPECT_EQ(F().size(), 3u);
        } else {
            // Nothing is put on the pane in this case, so cells have no page to be drawn on; a
            // test that looks at controls needs the shown variant.
            oAktywnyFormularzDane() = fd;
        }
        // Opening computes the form too: only the wizard's count from here.
        obliczen = 0;
        return fd;
    }

    // Opens the wizard as a click on the code cell of that row does.
    void otworz(const FormularzDane &fd, int pozycja, int wiersz)
    {
        // The wizard is addressed by page and field number, not by store position, so the row is
        // translated first.
        const auto [strona, pole] = polozenie(fd, pozycja, wiersz);
        OTWORZKREATORDS(strona, pole);
    }

    // Members are built in this order and destroyed in reverse, so the firm is there before the
    // dialogs and the window and outlasts them.
    Firma firma;
    ScriptedDialogs dialogi;
    QWidget okno;
    int obliczen = 0;
};

class KreatorDSProfil : public KreatorDSTest {
protected:
    // Being a member, the profile is installed before SetUp runs. The base fixture has none, which
    // lets the test over several years install its own in each round.
    ProfilDS profil{2024};
};

} // namespace

TEST(TabelaDS, MadeWholeFromTheOfficialListAndKeptAfterwards)
{
    Firma f;
    QString blad;
    ASSERT_TRUE(ds::zapewnij(&blad)) << blad.toStdString();
    const QString plik = f.firm().dbfPath(*TableDictionary::instance().find(u"DS"));
    EXPECT_TRUE(QFileInfo::exists(plik));
    // The finished table must not leave a temporary file beside it.
    EXPECT_TRUE(
        QDir(QFileInfo(plik).absolutePath()).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());

    ASSERT_GT(OTWORZZBIOR(QStringLiteral("DS")), 0);
    WorkArea *a = f.firm().areas().current();
    QStringList kody, naglowki, jednostki;
    int odstepy = 0;
    QMap<QString, QStringList> dzialy;
    int wierszy = 0;
    for (a->goTop(); !a->eof(); a->skip(1)) {
        ++wierszy;
        const QString dzial = a->get(u"DZIAL").text().trimmed();
        const QString nazwa = a->get(u"NAZWA").text().trimmed();
        const QString jm = a->get(u"JM").text().trimmed();
        // DZIAL tells three kinds of row apart: "-" is a gap with no name, empty is a heading with
        // no unit, and anything else is the code of a branch.
        if (dzial == QLatin1String("-")) {
            ++odstepy;
            EXPECT_TRUE(nazwa.isEmpty());
        } else if (dzial.isEmpty()) {
            naglowki << nazwa;
            EXPECT_TRUE(jm.isEmpty()) << nazwa.toStdString();
        } else {
            kody << dzial;
            // The map would silently keep the last of two equal codes; the list filled on the line
            // above keeps both, so a duplicate shows up when the codes are compared.
            dzialy.insert(dzial, {nazwa, jm});
        }
    }
    // The totals must agree with each other: 2 gaps, 14 headings and 46 codes make 62 rows.
    EXPECT_EQ(wierszy, 62);
    EXPECT_EQ(odstepy, 2);
    EXPECT_EQ(naglowki.size(), 14);
    EXPECT_EQ(naglowki.value(0), pierwszyTytul);
    EXPECT_EQ(naglowki.value(13), QStringLiteral("Pozostała hodowla poza gospodarstwem rolnym"));
    QStringList oczekiwane;
    // Code numbers have holes between the groups, so ranges are listed: 8 + 3 + 4 + 2 + 14 + 15
    // gives 46. Each number is padded to two digits, so 1 becomes "01", and the comparison covers
    // order as well as content.
    for (const auto &[od, do_] : {std::pair{1, 8}, {21, 23}, {31, 34}, {41, 42}, {51, 64}, {71, 85}})
        for (int n = od; n <= do_; ++n)
            oczekiwane << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(kody, oczekiwane);
    const QMap<QString, QStringList> probki{
        {QStringLiteral("01"), {QStringLiteral("Rośliny ozdobne"), QStringLiteral("m2")}},
        {QStringLiteral("08"),
         {QStringLiteral("Hodowla entomofagów (powierzchnia upraw roślin żywicielskich)"),
          QStringLiteral("m2")}},
        {QStringLiteral("23"),
         {QStringLiteral("Pozostałe bydło rzeźne, z wyjątkiem opasów"), QStringLiteral("szt.")}},
        {QStringLiteral("60"),
         {QStringLiteral("Drób nieśny - kury (produkcja jaj konsumpcyjnych)"), QStringLiteral("szt.")}},
        {QStringLiteral("80"), {QStringLiteral("Jedwabniki (produkcja kokonów)"), QStringLiteral("dm3")}},
        {QStringLiteral("81"), {QStringLiteral("Pasieki"), QStringLiteral("rodzina (-ny)")}},
        {QStringLiteral("82"),
         {QStringLiteral("Hodowla dżdżownic (powierzchnia łoża hodowlanego)"), QStringLiteral("m2")}},
        {QStringLiteral("83"), {QStringLiteral("Ryby akwariowe"), QStringLiteral("dm3")}},
        {QStringLiteral("85"), {QStringLiteral("Koty rasowe"), QStringLiteral("szt.")}},
    };
    for (auto it = probki.cbegin(); it != probki.cend(); ++it)
        EXPECT_EQ(dzialy.value(it.key()), it.value()) << it.key().toStdString();

    // A table that exists is the user's: it is not made again.
    a->goTop();
    // The first row is changed under a record lock and the table closed, so the second zapewnij
    // meets a file that exists and is not in use. Had it been built again, the first heading would
    // be back in that row.
    ASSERT_TRUE(RECLOCK());
    a->put(u"NAZWA", Value(QStringLiteral("ZMIENIONY")));
    RECUNLOCK();
    ZAMKNIJZBIOR();
    ASSERT_TRUE(ds::zapewnij());
    ASSERT_GT(OTWORZZBIOR(QStringLiteral("DS")), 0);
    a = f.firm().areas().current();
    a->goTop();
    EXPECT_EQ(a->get(u"NAZWA").text().trimmed(), QStringLiteral("ZMIENIONY"));
    ZAMKNIJZBIOR();
}

TEST(TabelaDS, WithoutAFirmNothingIsMade)
{
    QString blad;
    // No Firma object exists in this test, so there is no place to make the table. The failure has
    // to come with a message, as the wizard reports such a case to the user.
    EXPECT_FALSE(ds::zapewnij(&blad));
    EXPECT_FALSE(blad.isEmpty());
}

TEST_F(KreatorDSProfil, AStoredBranchIsMarkedWithItsUnitAndSize)
{
    auto fd = zestaw();
    ASSERT_TRUE(fd);
    // The first two members are what is put in the form; the other three are what the wizard
    // should show for them: the marked row, its unit and the size.
    struct Przypadek {
        QString kod;
        QString ile;
        QStringList wiersz;
        QString jm;
        QString pokazany;
    };
    const Przypadek przypadki[] = {
        {QStringLiteral("05"),
         QStringLiteral("250"),
         {QStringLiteral("05"), QStringLiteral("Rośliny pozostałe")},
         QStringLiteral("m2"),
         QStringLiteral("250.00")},
        {QStringLiteral("81"),
         QStringLiteral("12"),
         {QStringLiteral("81"), QStringLiteral("Pasieki")},
         QStringLiteral("rodzina (-ny)"),
         QStringLiteral("12.00")},
        {QStringLiteral("83"),
         QStringLiteral("7.5"),
         {QStringLiteral("83"), QStringLiteral("Ryby akwariowe")},
         QStringLiteral("dm3"),
         QStringLiteral("7.50")},
        // Codes the list has not, and none: the first row, a heading.
        {QStringLiteral("99"), QString(), {QString(), pierwszyTytul}, QString(), QStringLiteral("0.00")},
        {QString(), QString(), {QString(), pierwszyTytul}, QString(), QStringLiteral("0.00")},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.kod.toStdString());
        // The form is shared by all cases, so the three rows are emptied first and nothing from
        // the previous case can be picked up.
        for (int w = 1; w <= 3; ++w) {
            fd->TSub(DzialStrony2, w, QString());
            fd->TSub(DzialStrony2 + 1, w, QString());
        }
        fd->TSub(DzialStrony2, 2, c.kod);
        fd->TSub(DzialStrony2 + 1, 2, c.ile);
        // If the wizard did not open, the checks in the callback would not run at all and the test
        // would pass, hence the flag.
        bool otwarty = false;
        Przebieg p([&](KreatorDS &k) {
            otwarty = true;
            EXPECT_EQ(k.nPoleDzialu(), DzialStrony2);
            EXPECT_EQ(k.nSubPoleDzialu(), 2);
            EXPECT_EQ(k.oKrok().id(), QStringLiteral("WyborDS"));
            EXPECT_EQ(oznaczony(k), c.wiersz);
            EXPECT_EQ(jednostka(k), c.jm);
            ASSERT_TRUE(rozmiar(k));
            // The size is shown with two decimals whatever the store holds: "7.5" appears as
            // "7.50", and an empty value as "0.00".
            EXPECT_EQ(rozmiar(k)->text(), c.pokazany);
            // Buttons are numbered from 1: back, forward, cancel.
            kliknij(k, 3);
        });
        otworz(*fd, DzialStrony2, 2);
        EXPECT_TRUE(otwarty);
        // Cancelled: nothing written.
        EXPECT_EQ(fd->Pole(DzialStrony2, 2), c.kod);
    }
}

TEST_F(KreatorDSProfil, PickingABranchWritesTheRowRecomputesAndRedraws)
{
    auto fd = zestaw();
    ASSERT_TRUE(fd);
    fd->TSub(DzialStrony1, 3, QStringLiteral("05"));
    fd->TSub(DzialStrony1 + 1, 3, QStringLiteral("250"));
    fd->UaktualnijFormularz();
    // The form was refreshed just before, so the picture already holds 05 and 250. A difference
    // found at the end then comes from the wizard's write, not from these starting values.
    const QImage przed = okno.grab().toImage();
    bool przeszedl = false;
    Przebieg p([&](KreatorDS &k) {
        EXPECT_EQ(k.title(), tytul);
        EXPECT_EQ(k.okno()->size(), QSize(545, 450));
        EXPECT_EQ(k.naglowek(), QStringLiteral("Działy Specjalne Produkcji Rolnej"));
        EXPECT_EQ(linie(k), QStringList{QStringLiteral("Proszę wskazać Dział Specjalny Produkcji Rolnej.")});
        KLProstaPrzegladarka *l = lista(k);
        ASSERT_TRUE(l);
        const int h = k.drawingArea()->height();
        // Places are measured from the bottom edge. With a drawing area 400 high, the list would
        // start at 400 - 110 - 250 = 40 and the size field at 400 - 75 - 20 = 305.
        EXPECT_EQ(l->geometry(), QRect(10, h - 110 - 250, 520, 250));
        EXPECT_EQ(rozmiar(k)->geometry(), QRect(110, h - 75 - 20, 350, 20));
        // The list has the focus on opening, so the arrow keys can move the mark without a click.
        // Two steps down lead from 05 to 07.
        EXPECT_EQ(k.okno()->focusWidget(), l);
        EXPECT_EQ(oznaczony(k), (QStringList{QStringLiteral("05"), QStringLiteral("Rośliny pozostałe")}));
        QTest::keyClick(l, Qt::Key_Down);
        QTest::keyClick(l, Qt::Key_Down);
        EXPECT_EQ(oznaczony(k), (QStringList{QStringLiteral("07"),
                                             QStringLiteral("Uprawy roślin in vitro (powierzchnia półek)")}));
        EXPECT_EQ(jednostka(k), QStringLiteral("m2"));
        POLELICZBY *r = rozmiar(k);
        QTest::mouseClick(r, Qt::LeftButton);
        // The old size is selected so that typing replaces it; otherwise the new digits would be
        // added to 250.00.
        r->selectAll();
        QTest::keyClicks(r, QStringLiteral("12.5"));
        EXPECT_FALSE(kl::test::saveSnapshot(k.okno(), QStringLiteral("kreator_ds_wybor")).isEmpty());
        // The count is taken right before the step forward, so an increase can only come from
        // writing the row.
        const int przed = obliczen;
        kliknij(k, 2);
        EXPECT_EQ(k.oKrok().id(), QStringLiteral("Koniec"));
        EXPECT_EQ(linie(k),
                  (QStringList{QStringLiteral("Pomyślnie wpisano dane o Dziale Specjalnym Produkcji "
                                              "Rolnej do formularza podatkowego."),
                               QString()}));
        // Written as the page is built, and the way back is shut.
        EXPECT_EQ(fd->Pole(DzialStrony1, 3), QStringLiteral("07"));
        EXPECT_GT(obliczen, przed);
        EXPECT_FALSE(k.aPrzycisk(1)->isEnabled());
        EXPECT_FALSE(kl::test::saveSnapshot(k.okno(), QStringLiteral("kreator_ds_koniec")).isEmpty());
        kliknij(k, 2);
        EXPECT_EQ(k.okno(), nullptr);
        przeszedl = true;
    });
    otworz(*fd, DzialStrony1, 3);
    EXPECT_TRUE(przeszedl);
    EXPECT_EQ(fd->Pole(DzialStrony1, 3), QStringLiteral("07"));
    // The store gets "12.5" without padding, although the wizard's field shows two decimals for a
    // stored size.
    EXPECT_EQ(fd->Pole(DzialStrony1 + 1, 3), QStringLiteral("12.5"));
    // The other rows are left alone.
    EXPECT_TRUE(fd->Pole(DzialStrony1, 1).isEmpty());
    EXPECT_TRUE(fd->Pole(DzialStrony1, 2).isEmpty());
    // The page shows the row, and the pane was drawn again.
    CPole *kod = fd->aPole[DzialStrony1 - 1][2].Kontrolka();
    // Index 9 is position 10, the size, and index 2 is the third row; the code is one position
    // lower. These are the controls on the shown page, so they prove the page was refreshed and
    // not just the store.
    CPole *ile = fd->aPole[DzialStrony1][2].Kontrolka();
    ASSERT_TRUE(kod && ile);
    EXPECT_EQ(kod->tresc, QStringLiteral("07"));
    EXPECT_EQ(ile->tresc.trimmed(), QStringLiteral("12.5"));
    EXPECT_NE(okno.grab().toImage(), przed);
    EXPECT_EQ(dialogi.shown(), std::vector<ShownDialog>{});
    kl::test::saveSnapshot(&okno, QStringLiteral("wizards/kreator-ds-pitds"));
}

TEST_F(KreatorDSProfil, TheSizeCellOpensTheRowOfItsCodeCell)
{
    auto fd = zestaw();
    ASSERT_TRUE(fd);
    std::pair<int, int> otwarty;
    // One callback serves all twelve openings: two pages, three rows, two cells in each. It
    // cancels, so the form stays as it was for the next one.
    Przebieg p([&](KreatorDS &k) {
        otwarty = {k.nPoleDzialu(), k.nSubPoleDzialu()};
        kliknij(k, 3);
    });
    for (const int pozycja : {DzialStrony1, DzialStrony2})
        for (int wiersz = 1; wiersz <= 3; ++wiersz)
            for (const int komorka : {pozycja, pozycja + 1}) {
                SCOPED_TRACE(QStringLiteral("%1.%2").arg(komorka).arg(wiersz).toStdString());
                // A size cell must lead back to its code: position 10, row 2 has to open as (9,
                // 2).
                const auto [strona, pole] = polozenie(*fd, komorka, wiersz);
                ASSERT_GE(strona, 1);
                ASSERT_LE(size_t(strona), F().size());
                CPole *c = F()[size_t(strona - 1)]->pole(pole);
                ASSERT_TRUE(c);
                ASSERT_TRUE(c->bWykonaj.isBlock());
                // Cleared before each click, because a cell that opened nothing would otherwise
                // pass with the pair left by the one before it.
                otwarty = {};
                // The cell's own action block is run, so the test covers the link from the form to
                // the wizard and not only the opening function.
                c->bWykonaj.eval();
                EXPECT_EQ(otwarty, std::make_pair(pozycja, wiersz));
            }
}

TEST_F(KreatorDSProfil, AnEmptyRowGoesNowhereUntilABranchIsMarked)
{
    auto fd = zestaw();
    ASSERT_TRUE(fd);
    Przebieg p([&](KreatorDS &k) {
        KLProstaPrzegladarka *l = lista(k);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->rowPos(), 0);
        EXPECT_EQ(oznaczony(k), (QStringList{QString(), pierwszyTytul}));
        EXPECT_EQ(jednostka(k), QString());
        // A heading: neither the button, nor Enter, nor a double click.
        kliknij(k, 2);
        EXPECT_EQ(k.oKrok().id(), QStringLiteral("WyborDS"));
        QTest::keyClick(l, Qt::Key_Return);
        EXPECT_EQ(k.oKrok().id(), QStringLiteral("WyborDS"));
        // The list begins with a heading in row 0, a gap in row 1, a second heading in row 2 and
        // branch 01 in row 3; the clicks and the key presses below rely on this.
        QTest::mouseClick(l, Qt::LeftButton, {}, srodekWiersza(l, 2));
        QTest::mouseDClick(l, Qt::LeftButton, {}, srodekWiersza(l, 2));
        EXPECT_EQ(k.oKrok().id(), QStringLiteral("WyborDS"));
        EXPECT_EQ(oznaczony(k), (QStringList{QString(), QStringLiteral("Szklarnie ogrzewane")}));
        // The gap, drawn on its pale band once it is not marked.
        QTest::mouseClick(l, Qt::LeftButton, {}, srodekWiersza(l, 1));
        EXPECT_EQ(oznaczony(k), (QStringList{QString(), QString()}));
        kliknij(k, 2);
        EXPECT_EQ(k.oKrok().id(), QStringLiteral("WyborDS"));
        QTest::keyClick(l, Qt::Key_Down);
        const QImage obraz = l->grab().toImage();
        // The mark has moved on to row 2, so rows 1 and 3 are painted in their own colours. The
        // point is taken near the right edge, away from the texts at the left.
        const QPoint odstep(l->obszarWierszy().right() - 40, srodekWiersza(l, 1).y());
        EXPECT_EQ(obraz.pixelColor(odstep), QColor(230, 230, 230));
        const QPoint dzial(l->obszarWierszy().right() - 40, srodekWiersza(l, 3).y());
        EXPECT_EQ(obraz.pixelColor(dzial), QColor(Qt::white));
        // A branch: Enter goes forward.
        QTest::keyClick(l, Qt::Key_Down);
        EXPECT_EQ(oznaczony(k), (QStringList{QStringLiteral("01"), QStringLiteral("Rośliny ozdobne")}));
        QTest::keyClick(l, Qt::Key_Return);
        EXPECT_EQ(k.oKrok().id(), QStringLiteral("Koniec"));
        kliknij(k, 2);
    });
    otworz(*fd, DzialStrony1, 1);
    EXPECT_EQ(fd->Pole(DzialStrony1, 1), QStringLiteral("01"));
    // No size was typed, so the value read back as a number is zero, while the code was still
    // written.
    EXPECT_EQ(fd->WSub(DzialStrony1 + 1, 1), Decimal(0));
}

TEST_F(KreatorDSProfil, ASizeTypedAndEnteredIsTheOneWritten)
{
    auto fd = zestaw();
    ASSERT_TRUE(fd);
    fd->TSub(DzialStrony2, 1, QStringLiteral("41"));
    fd->TSub(DzialStrony2 + 1, 1, QStringLiteral("3"));
    Przebieg p([&](KreatorDS &k) {
        POLELICZBY *r = rozmiar(k);
        ASSERT_TRUE(r);
        r->setFocus();
        r->selectAll();
        QTest::keyClicks(r, QStringLiteral("120"));
        // Enter in the size field goes forward just as it does in the list, and the number typed
        // last must reach the form without the focus leaving the field first.
        QTest::keyClick(r, Qt::Key_Return);
        ASSERT_EQ(k.oKrok().id(), QStringLiteral("Koniec"));
        // Back is shut: the row is written once.
        kliknij(k, 1);
        EXPECT_EQ(k.oKrok().id(), QStringLiteral("Koniec"));
        kliknij(k, 2);
    });
    otworz(*fd, DzialStrony2, 1);
    EXPECT_EQ(fd->Pole(DzialStrony2, 1), QStringLiteral("41"));
    EXPECT_EQ(fd->WSub(DzialStrony2 + 1, 1), Decimal(120));
}

TEST_F(KreatorDSProfil, NoWindowWithoutAShownPitDSOrForAFieldOfNoPosition)
{
    auto fd = zestaw();
    ASSERT_TRUE(fd);
    int otwarc = 0;
    Przebieg p([&](KreatorDS &) { ++otwarc; });
    // Page and field are valid ones, so each refusal below has a single cause: the wrong field,
    // the wrong form, no form or no set.
    const auto [strona, poleDzialu] = polozenie(*fd, DzialStrony1, 1);

    // A field the page has not.
    OTWORZKREATORDS(strona, 999);
    // Another form shown.
    oAktywnyFormularzDane() = oAktywneZestawienie()->ZnajdzFormularz(1, QStringLiteral("PIT36"));
    // Without this check a missing PIT-36 would make the case the same as the one with no form
    // shown.
    ASSERT_TRUE(oAktywnyFormularzDane());
    OTWORZKREATORDS(strona, poleDzialu);
    // No form shown.
    oAktywnyFormularzDane().reset();
    OTWORZKREATORDS(strona, poleDzialu);
    // No set.
    oAktywnyFormularzDane() = fd;
    // The local pointer keeps the set alive while the global one is empty, so it can be put back
    // afterwards.
    auto z = oAktywneZestawienie();
    oAktywneZestawienie().reset();
    OTWORZKREATORDS(strona, poleDzialu);
    EXPECT_EQ(otwarc, 0);
    EXPECT_TRUE(dialogi.shown().empty());

    oAktywneZestawienie() = z;
    // The same call opens the wizard once everything is back, which shows that the earlier silence
    // came from the missing parts. The form is not recomputed just because the wizard opened.
    OTWORZKREATORDS(strona, poleDzialu);
    EXPECT_EQ(otwarc, 1);
    EXPECT_EQ(obliczen, 0);

    // No list of branches can be had: said, and no window.
    FirmContext::setCurrent(nullptr);
    OTWORZKREATORDS(strona, poleDzialu);
    // The firm is put back before the checks, so a failed assertion cannot leave the test without
    // one.
    FirmContext::setCurrent(&firma.firm());
    EXPECT_EQ(otwarc, 1);
    // Unlike the silent refusals above, this one gives exactly one notice. Only its beginning is
    // compared, so whatever follows that sentence is left open.
    const QStringList powiadomienia = dialogi.texts(DialogKind::Notice);
    ASSERT_EQ(powiadomienia.size(), 1);
    EXPECT_TRUE(powiadomienia[0].startsWith(
        QStringLiteral("Niestety, ale nie odnaleziono informacji o Działach Specjalnych Produkcji Rolnej.")));
    EXPECT_TRUE(fd->Pole(DzialStrony1, 1).isEmpty());
}

TEST_F(KreatorDSTest, ASentSetOpensNothingButInThe2018And2019Programs)
{
    struct Przypadek {
        int rok;
        bool otwiera;
        QString naglowek;
    };
    const QString zwykly = QStringLiteral("Działy Specjalne Produkcji Rolnej");
    const Przypadek przypadki[] = {
        {2024, false, zwykly},
        {2023, false, zwykly},
        {2020, false, zwykly},
        {2019, true, zwykly},
        {2018, true, QStringLiteral("Kreator dodawania informacji o Działach Specjalnych Produkcji Rolnej")},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.rok);
        // A new profile is installed in each round and removed at its end, after the form pointers
        // declared later have been released.
        ProfilDS profil(c.rok);
        auto fd = zestaw(false);
        ASSERT_TRUE(fd);
        std::shared_ptr<FormularzDane> p36 =
            oAktywneZestawienie()->ZnajdzFormularz(1, QStringLiteral("PIT36"));
        ASSERT_TRUE(p36);
        // Not sent yet: every year opens it, with its own heading.
        QString naglowek;
        {
            // The inner scope ends this callback before the second one is set up, so the two
            // openings do not share a Przebieg.
            Przebieg p([&](KreatorDS &k) {
                naglowek = k.naglowek();
                kliknij(k, 3);
            });
            otworz(*fd, DzialStrony1, 2);
        }
        EXPECT_EQ(naglowek, c.naglowek);
        // Filling position 3 of the PIT-36 is what makes the set count as sent; the next line
        // confirms it, or a wizard that opened would prove nothing.
        p36->T(3, QStringLiteral("ab12cd34ef56"));
        ASSERT_TRUE(oAktywneZestawienie()->JestNumerReferencyjny());
        bool otwarty = false;
        {
            Przebieg p([&](KreatorDS &k) {
                otwarty = true;
                EXPECT_EQ(k.nPoleDzialu(), DzialStrony1);
                EXPECT_EQ(k.nSubPoleDzialu(), 2);
                kliknij(k, 3);
            });
            otworz(*fd, DzialStrony1, 2);
        }
        // A refusal for a sent set is silent: the wizard stays shut and no dialog appears.
        EXPECT_EQ(otwarty, c.otwiera);
        EXPECT_EQ(dialogi.shown(), std::vector<ShownDialog>{});
        // The form and set of this year are closed and the same window is made ready again, so the
        // next year starts from an empty pane.
        kl::test::zamknijFormularzIZestaw();
        kl::test::przygotujObszarFormularza(okno);
    }
}
