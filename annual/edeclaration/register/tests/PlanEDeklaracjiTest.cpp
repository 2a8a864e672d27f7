// The register window of a set's e-declarations, on a set with a PIT-37 and
// a DSF-1 whose e-declarations the set builds, and the send state that each
// of them keeps in the set file.
#include "annual/edeclaration/register/PlanEDeklaracji.h"
#include "annual/document/Serializator.h"
#include "annual/edeclaration/EDeklaracja.h"
#include "annual/edeclaration/EDeklaracjaInterfejs.h"
#include "annual/edeclaration/EDeklaracjaUstawienia.h"
#include "annual/edeclaration/EDeklaracjaWysylka.h"
#include "annual/edeclaration/register/OknoRejestru.h"
#include "annual/edeclaration/tests/Slowniki.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzOtwieranie.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/profile/YearProfile.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/core/widgets/ribbon/MenuPodreczne.h"
#include "suite/functions/ScriptedDialogs.h"
#include "testsupport/Snapshot.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace kl;

namespace {

const QString kStworzono =
    QStringLiteral("Stworzono e-deklaracje na podstawie bieżących formularzy. Jeśli będziesz "
                   "chciał stworzyć je ponownie, wybierz opcję \"Stwórz\".");
const QString kWszystkieOdNowa = QStringLiteral(
    "Chcesz stworzyć wszystkie e-deklaracje ponownie. Może to spowodować utratę zawartych w nich "
    "danych oraz informacji o tym czy został wysłane. Czy chcesz kontynuować?");
const QString kWybranaOdNowa = QStringLiteral(
    "Chcesz stworzyć wybraną e-deklarację ponownie. Może to spowodować utratę zawartych w niej danych "
    "oraz informacji o tym czy została wysłana. Czy chcesz kontynuować?");
// The notice given when an e-declaration passes the check against its schema. The tests take it as
// proof that the check ran, so the schema folder set up below must be in place.
const QString kPrawidlowa = QStringLiteral("Struktura pliku XML jest prawidłowa");
// Follows the full name in the list when the form no longer agrees with the e-declaration made
// from it.
const QString kZmiana =
    QStringLiteral(" (wykryto zmianę - użyj przycisku \"Stwórz\" aby utworzyć nową e-deklarację)");

// The schemas of both forms in one folder as the program ships them: the
// official ones when they are among the shared schemas, else those written
// for the forms' tests, with the catalog of what they import.
class SchematyZestawu {
public:
    // Fills a temporary folder with one schema per form and a catalog, then points the program's
    // settings at it. A fixture holding this object as a member has the schemas ready before its
    // SetUp runs.
    SchematyZestawu()
    {
        const QString wspolne = QStringLiteral(KL_SHARED_DIR "/schemas");
        const QString pit37 = QStringLiteral(KL_SOURCE_DIR "/annual/forms/pit37/tests/schematy");
        const QString dsf1 = QStringLiteral(KL_SOURCE_DIR "/annual/forms/dsf1/tests/schematy");
        bool testowe = false;
        // The choice is made form by form, so an official schema and a test one can stand side by
        // side. A single fallback is enough to set the flag, and it stays set for the forms that
        // follow.
        const auto kopiuj = [&](const QString &nazwa, const QString &oficjalny, const QString &testowy) {
            const bool jest = QFileInfo::exists(wspolne + oficjalny);
            testowe = testowe || !jest;
            QFile::copy(jest ? wspolne + oficjalny : testowy, m_dir.filePath(nazwa + QStringLiteral(".xsd")));
        };
        kopiuj(QStringLiteral("PIT-37(30)"), QStringLiteral("/wzor/2024/10/29/13556/schemat.xsd"),
               pit37 + QStringLiteral("/PIT-37(30)_testowy.xsd"));
        kopiuj(QStringLiteral("DSF-1(2)"), QStringLiteral("/wzor/2024/01/31/13222/schemat.xsd"),
               dsf1 + QStringLiteral("/DSF-1(2)_testowy.xsd"));
        QString wpisy;
        // The test versions of the imported types are mapped only when a test schema is in use.
        // With both official schemas present the list stays empty and every import is resolved
        // through the shared catalog.
        if (testowe)
            for (const auto &[adres, plik] :
                 {std::pair{QStringLiteral("2022/09/13/eD/DefinicjeTypy/StrukturyDanych_v12-0E.xsd"),
                            dsf1 + QStringLiteral("/StrukturyDanych_testowe.xsd")},
                  std::pair{QStringLiteral("2022/09/13/eD/ORDZU/ORD-ZU_v12-0E.xsd"),
                            dsf1 + QStringLiteral("/ORD-ZU_testowe.xsd")}})
                wpisy += QStringLiteral("  <uri name=\"http://crd.gov.pl/xml/schematy/dziedzinowe/mf/%1\" "
                                        "uri=\"file://%2\"/>\n")
                             .arg(adres, plik);
        QFile katalog(m_dir.filePath(QStringLiteral("catalog.xml")));
        // The entries written here are tried first, and the shared catalog is consulted only for
        // addresses they do not cover, so the test types take precedence over shared ones of the
        // same address.
        katalog.open(QIODevice::WriteOnly);
        katalog.write(QStringLiteral("<catalog xmlns=\"urn:oasis:names:tc:entity:xmlns:xml:catalog\">\n%1"
                                     "  <nextCatalog catalog=\"%2/catalog.xml\"/>\n</catalog>\n")
                          .arg(wpisy, wspolne)
                          .toUtf8());
        katalog.close();
        // The whole settings object is saved before the one change, so the destructor can put
        // everything back by a single assignment.
        m_poprzednie = ustawieniaEDeklaracji();
        ustawieniaEDeklaracji().katalogSchematow = m_dir.path();
    }
    // The settings are restored in the body of the destructor, before the temporary folder goes
    // away with the members, so they never point to a deleted folder.
    ~SchematyZestawu() { ustawieniaEDeklaracji() = m_poprzednie; }

private:
    QTemporaryDir m_dir;
    EDeklaracjaUstawienia m_poprzednie;
};

// Runs the real register window on a set kept in memory. Much of what it relies on is global:
// environment, program folder, display scale, presenter, drawing area and active set. SetUp
// replaces these and TearDown has to give each of them back, or later tests would inherit them.
class PlanEDeklaracjiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(katalog.isValid());
        // User data and program files are sent to folders inside the temporary one, so the tests
        // neither read nor change what is on the machine. Both former values are kept for
        // TearDown.
        m_xdg = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", katalog.filePath(QStringLiteral("xdg")).toUtf8());
        m_katalogProgramu = KatalogProgramu();
        KatalogProgramu() = katalog.filePath(QStringLiteral("program"));
        kl::test::slownikiOficjalne();
        FORMULARZEINIT();
        // Scale and desktop width are fixed so that the layout checks give the same result on
        // every screen.
        DPISCALE::ustawNScale(1.0);
        ustawSzerokoscPulpitu(1000);
        pole.resize(900, 1000);
        // The form code draws on this widget of the fixture through a global pointer, which is why
        // TearDown sets the pointer to null before the widget is destroyed.
        GOkno().drawingArea = &pole;
        STWORZBITMAPYFORMULARZY();
        // Preview and notes would open a window of their own. The replacement only writes down
        // what was asked for, such as "uwagi DSF1 1", and the tests compare that log.
        m_prezenter = EDeklaracjaInterfejs::ustawPrezenter([this](EDeklaracjaInterfejs &w) {
            pokazane << (w.lUwagi ? QStringLiteral("uwagi ") : QStringLiteral("podgląd ")) +
                            w.oEDeklaracja->cNazwaID;
        });
        // The folder of the accounting program with its year subfolder. The copies of the set that
        // the register writes are looked for below it.
        firma = katalog.filePath(QStringLiteral("firma"));
        ASSERT_TRUE(QDir().mkpath(firma + QStringLiteral("/2024")));
    }

    // The menu observer goes first because the tests install one that refers to their local
    // variables, which are gone by now. The form is closed while its set still exists, and only
    // then are the form list and the active set and form released.
    void TearDown() override
    {
        MenuPodreczne::ustawObserwator({});
        EDeklaracjaInterfejs::ustawPrezenter(m_prezenter);
        zamknijForme();
        F().clear();
        oAktywneZestawienie().reset();
        oAktywnyFormularzDane().reset();
        GOkno().drawingArea = nullptr;
        ustawSzerokoscPulpitu(std::nullopt);
        DPISCALE::ustawNScale(std::nullopt);
        KatalogProgramu() = m_katalogProgramu;
        qputenv("XDG_DATA_HOME", m_xdg);
    }

    // Ends the form on screen, removes its controls if there are any, and lowers the flag that
    // says a form is open. It is also needed around saving and reading a set, so that no controls
    // remain for forms about to be replaced.
    static void zamknijForme()
    {
        ZAKONCZENIEFORMULARZA();
        if (stanFormularzy().ZFormularz)
            stanFormularzy().ZFormularz->usunWszystkie();
        stanFormularzy().JestFormularz = false;
    }

    // Łucja Wiśniewska of Bolesławiec with a PIT-37 on her employment and,
    // when asked, a DSF-1 on her income over a million; the set is open and
    // kept for the accounting program.
    std::shared_ptr<FormularzZestawienie> zestaw(bool zDsf1 = true)
    {
        // The set is kept in z as well as returned, because the other helpers find forms and
        // e-declarations through z. Calling this again replaces the set for all of them.
        z = std::make_shared<FormularzZestawienie>();
        auto &p = z->aDaneOsobowe[1];
        const std::pair<int, const char *> dane[] = {{1, "1234563218"},
                                                     {2, "Urząd Skarbowy w Bolesławcu"},
                                                     {3, "Wiśniewska"},
                                                     {4, "Łucja"},
                                                     {8, "01021980"},
                                                     {13, "80020112345"},
                                                     {14, "0"},
                                                     {15, "dolnośląskie"},
                                                     {16, "bolesławiecki"},
                                                     {17, "Bolesławiec"},
                                                     {18, "Źródlana"},
                                                     {19, "12"},
                                                     {20, "3"},
                                                     {21, "Bolesławiec"},
                                                     {22, "59-700"},
                                                     {23, "Bolesławiec"}};
        for (const auto &[i, tekst] : dane)
            p[i] = QString::fromUtf8(tekst);
        // The flags say which forms person 1 has, and StworzFormularze creates the forms from
        // them. They must be set before that call, and the amounts can be entered only after it.
        z->lPit37[1] = true;
        z->lDsf1[1] = zDsf1;
        z->StworzFormularze();
        wypelnijPit37();
        if (zDsf1)
            dochodDsf1(QStringLiteral("1234567.89"));
        // With this identifier and folder in place the register writes its copy for the accounting
        // program; the identifier becomes the first part of the file name.
        z->cWLUID = QStringLiteral("U1");
        z->cWLKatalogDanych = firma;
        oAktywneZestawienie() = z;
        return z;
    }

    // The year, the office, a filing settled individually, employment.
    void wypelnijPit37()
    {
        const auto pit37 = z->ZnajdzFormularz(1, QStringLiteral("PIT37"));
        ASSERT_TRUE(pit37);
        // The assertion leaves only this helper, so a set without a PIT-37 would report the
        // failure here while the calling test runs on.
        pit37->T(5, QStringLiteral("2024"));
        pit37->T(6, QStringLiteral("Urząd Skarbowy w Bolesławcu"));
        pit37->TSub(7, 1, QStringLiteral("1"));
        pit37->TSub(9, 1, QStringLiteral("1"));
        for (const auto &[poz, kwota] :
             {std::pair{52, "85000.00"}, {53, "3000.00"}, {54, "82000.00"}, {56, "5800"}, {122, "1200.50"}})
            pit37->T(poz, QString::fromLatin1(kwota));
    }

    void dochodDsf1(const QString &kwota)
    {
        const auto dsf1 = z->ZnajdzFormularz(1, QStringLiteral("DSF1"));
        // The amount needs a decimal point and no spaces, since the parsed value is used without a
        // check. Writing the field does not bring the rest of the form up to date, so the
        // calculation is started from that field afterwards.
        dsf1->P(20, *Decimal::parse(kwota.toStdString()));
        dsf1->Oblicz(20);
    }

    // Counts from 1, as the list rows and menu items in these tests do: ed(1) is the element at
    // index 0. A number out of range, zero included, throws and does not read past the list.
    std::shared_ptr<EDeklaracja> ed(int n) const { return z->aEDeklaracje.at(size_t(n - 1)); }

    // Looks only under the plan's drawing area, so buttons of the form widget cannot be mistaken
    // for the register's. A missing button records a failure and gives null, which kliknij then
    // catches.
    static QPushButton *przycisk(PlanEDeklaracji &plan, const QString &podpis)
    {
        for (QPushButton *p : plan.drawingArea()->findChildren<QPushButton *>())
            if (p->text() == podpis)
                return p;
        ADD_FAILURE() << "no button " << podpis.toStdString();
        return nullptr;
    }
    // Sends a real press and release, so a disabled button would not react, unlike with a direct
    // call of its slot.
    static void kliknij(QPushButton *p)
    {
        ASSERT_TRUE(p);
        QTest::mouseClick(p, Qt::LeftButton);
    }
    // The rectangle of a row is given in the coordinates of the viewport, so the click has to go
    // there and not to the list widget itself. Selecting by mouse sets off the same handling as a
    // user's click.
    static void kliknijWiersz(PlanEDeklaracji &plan, int n)
    {
        QTreeWidgetItem *e = plan.oLista->topLevelItem(n - 1);
        ASSERT_TRUE(e);
        QTest::mouseClick(plan.oLista->viewport(), Qt::LeftButton, {},
                          plan.oLista->visualItemRect(e).center());
    }
    // Returns the text of every row from top to bottom, so the tests can compare both the order
    // and the status words in front of the names.
    static QStringList wiersze(const PlanEDeklaracji &plan)
    {
        QStringList w;
        for (int i = 0; i < plan.oLista->topLevelItemCount(); ++i)
            w << plan.oLista->topLevelItem(i)->text(0);
        return w;
    }
    // Gives the selected row counting from 1, and 0 both when nothing is selected and when more
    // than one row is.
    static int zaznaczony(const PlanEDeklaracji &plan)
    {
        const auto wybrane = plan.oLista->selectedItems();
        return wybrane.size() == 1 ? plan.oLista->indexOfTopLevelItem(wybrane.front()) + 1 : 0;
    }
    // The set's e-declarations made on a first opening, the window closed.
    void stworzPrzezOkno()
    {
        // A first opening creates the e-declarations and brings up notices. Doing it here, then
        // starting a new script and emptying the log, lets a test begin with existing
        // e-declarations and nothing recorded.
        PlanEDeklaracji plan;
        ASSERT_TRUE(plan.init());
        plan.destroy();
        odNowa();
        pokazane.clear();
    }
    // A fresh script: the old one gives the presenter back first.
    void odNowa()
    {
        // Assigning a new script directly would construct it before the old one is destroyed, and
        // the old one, on its way out, would then undo the new one's registration.
        dialogi.reset();
        dialogi = std::make_unique<ScriptedDialogs>();
    }
    // Keys sent to a window reach its shortcuts only while it is active, and activation takes
    // effect through the event loop, so up to two seconds are allowed for it.
    static void aktywuj(QWidget *okno)
    {
        okno->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(okno, 2000));
    }
    // For code 050 the result is "2024/Kalmir/U1 050.pit" below the firm's folder: the set's
    // identifier, a space and the code.
    QString kopiaWL(const QString &kod) const
    {
        return firma + QStringLiteral("/2024/Kalmir/U1 ") + kod + QStringLiteral(".pit");
    }

    // Declared first and therefore destroyed last, so the files and folders are still there while
    // the other members are being taken down.
    QTemporaryDir katalog;
    QString firma;
    std::unique_ptr<ScriptedDialogs> dialogi = std::make_unique<ScriptedDialogs>();
    SchematyZestawu schematy;
    QWidget pole;
    std::shared_ptr<FormularzZestawienie> z;
    QStringList pokazane;

private:
    // Process-wide values as they were before the test, kept for TearDown to put back.
    QByteArray m_xdg;
    QString m_katalogProgramu;
    EDeklaracjaInterfejs::Prezenter m_prezenter;
};

} // namespace

// Checks the send state on its own, without window or set. The numbers -1 and 6 lie just outside
// the known range and must give an empty word. Status 4 and 5 both count as sent and confirmed,
// although 5 means that another program did the sending.
TEST(EDeklaracjaWysylkaTest, NewStateIsClearedAndAnswersByStatus)
{
    EDeklaracjaWysylka w;
    EXPECT_EQ(w.PobierzStatusDoListy(), QString());
    EXPECT_FALSE(w.CzyWyslanaIPotwierdzona());
    EXPECT_EQ(w.dDataPodpisu, QDate::currentDate());
    EXPECT_EQ(w.dDataWysylki, QDate::currentDate());
    EXPECT_EQ(w.nTypPodpisu, 0);

    const std::pair<int, const char *> slowa[] = {{-1, ""},
                                                  {0, ""},
                                                  {1, "podpisana"},
                                                  {2, "wysłana, jeszcze nie zatwierdzona"},
                                                  {3, "błąd w przetwarzaniu"},
                                                  {4, "zatwierdzona"},
                                                  {5, "wysłana zewnętrznie"},
                                                  {6, ""}};
    for (const auto &[status, slowo] : slowa) {
        w.nStatus = status;
        EXPECT_EQ(w.PobierzStatusDoListy(), QString::fromUtf8(slowo)) << status;
        EXPECT_EQ(w.CzyWyslanaIPotwierdzona(), status == 4 || status == 5) << status;
    }

    // Cleared, every member is as new; the link stays until Init.
    auto e = std::make_shared<EDeklaracja>();
    w.UstawDlaEDeklaracji(e);
    // Every member is given a value that differs from its initial one, so a member forgotten by
    // the clearing would be found below.
    w.cPodpisanaB64 = w.cDeklaracja = w.cCzasPodpisu = w.cCzasWysylki = QStringLiteral("x");
    w.cGS_URL = w.cGS_RefID = w.cGS_Opis = w.cGS_UPO = QStringLiteral("x");
    w.nStatus = w.nTypPodpisu = w.nGS_Status = 4;
    w.dDataPodpisu = w.dDataWysylki = QDate(2020, 1, 1);
    w.StworzWOparciuOEDeklaracje();
    for (const QString *t : {&w.cDeklaracja, &w.cPodpisanaB64, &w.cCzasPodpisu, &w.cCzasWysylki, &w.cGS_URL,
                             &w.cGS_RefID, &w.cGS_Opis, &w.cGS_UPO})
        EXPECT_TRUE(t->isEmpty());
    EXPECT_EQ(w.nStatus + w.nTypPodpisu + w.nGS_Status, 0);
    EXPECT_EQ(w.dDataPodpisu, QDate::currentDate());
    EXPECT_EQ(w.dDataWysylki, QDate::currentDate());
    // The clearing leaves the link to the e-declaration alone because the state still belongs to
    // it. Init goes further and drops the link too.
    EXPECT_EQ(w.oEDek.lock(), e);
    w.Init();
    EXPECT_EQ(w.oEDek.lock(), nullptr);
}

// The link back to the e-declaration must not be written with the state, so the hooks move it to a
// shared list for that time. Putting back takes the last entry, which means the objects have to be
// restored in the reverse of the order in which they were prepared.
TEST(EDeklaracjaWysylkaTest, SerialisationHooksPutTheLinkAsideOnAStack)
{
    auto e1 = std::make_shared<EDeklaracja>();
    auto e2 = std::make_shared<EDeklaracja>();
    EDeklaracjaWysylka w1, w2, bez;
    w1.UstawDlaEDeklaracji(e1);
    w2.UstawDlaEDeklaracji(e2);
    // An entry that belongs to someone else lies at the bottom of the list. It must survive, so
    // the hooks may only remove what they added.
    ValueList lista{Value(QStringLiteral("cudzy"))};
    w1.PrzygotujDoSerializacji(lista);
    w2.PrzygotujDoSerializacji(lista);
    bez.PrzygotujDoSerializacji(lista);
    // One foreign entry and three links. The object without an e-declaration adds an entry as
    // well, for otherwise its restore would take the link of w2.
    EXPECT_EQ(lista.size(), 4u);
    EXPECT_TRUE(w1.oEDek.expired() && w2.oEDek.expired());
    bez.PoprawPoSerializacji(lista);
    w2.PoprawPoSerializacji(lista);
    w1.PoprawPoSerializacji(lista);
    EXPECT_EQ(w1.oEDek.lock(), e1);
    EXPECT_EQ(w2.oEDek.lock(), e2);
    EXPECT_TRUE(bez.oEDek.expired());
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].text(), QStringLiteral("cudzy"));
}

// The kind of signature is named beside the status only for status 1. The longer text depends on
// the kind for every positive status, so status 2 with kind 2 reads the same as status 1 with kind
// 2, and the unknown kind 7 reads like kind 0. Zero and negative statuses give the not-yet-signed
// text.
TEST(PlanEDeklaracjiTeksty, StatusAndSignatureTextsAndTheDigest)
{
    const std::tuple<int, int, const char *, const char *> przypadki[] = {
        {0, 0, "", "E-deklaracja nie została jeszcze podpisana."},
        {1, 0, "Podpisana", "E-deklaracja wysłana zewnętrznie. Nie ma konieczności podpisu."},
        {1, 1, "Podpisana (e-podpis)", "E-deklaracja została podpisana e-podpisem i jest gotowa do wysyłki."},
        {1, 2, "Podpisana (dane)",
         "E-deklaracja została podpisana przy pomocy danych i jest gotowa do wysyłki."},
        {1, 3, "Podpisana (import, e-podpis)",
         "Podpisana (e-podpisem) e-deklaracja została zaimportowana i jest gotowa do wysyłki."},
        {1, 4, "Podpisana (import, dane)",
         "Podpisana (przy pomocy danych) e-deklaracja została zaimportowana i jest gotowa do wysyłki."},
        {1, 7, "Podpisana", "E-deklaracja wysłana zewnętrznie. Nie ma konieczności podpisu."},
        {2, 2, "Wysłana", "E-deklaracja została podpisana przy pomocy danych i jest gotowa do wysyłki."},
        {3, 1, "Błąd w przetwarzaniu", "E-deklaracja została podpisana e-podpisem i jest gotowa do wysyłki."},
        {4, 3, "Potwierdzona",
         "Podpisana (e-podpisem) e-deklaracja została zaimportowana i jest gotowa do wysyłki."},
        {5, 0, "Potwierdzona (wysłana zew.)",
         "E-deklaracja wysłana zewnętrznie. Nie ma konieczności podpisu."},
        {6, 0, "", "E-deklaracja wysłana zewnętrznie. Nie ma konieczności podpisu."},
        {-1, 0, "", "E-deklaracja nie została jeszcze podpisana."},
    };
    for (const auto &[status, typ, tekst, podpis] : przypadki) {
        EXPECT_EQ(PlanEDeklaracji::StatusNaTekst(status, typ), QString::fromUtf8(tekst))
            << status << '/' << typ;
        EXPECT_EQ(PlanEDeklaracji::StatusPodpisuNaTekst(status, typ), QString::fromUtf8(podpis))
            << status << '/' << typ;
    }
    // The receipt's digest of the document as received: 32 hex digits.
    EXPECT_EQ(PlanEDeklaracji::obliczHash("abc"), QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
    // Both values are the published MD5 results for "abc" and for no bytes at all. The function
    // therefore does give a digest for empty input; leaving the field blank when there is no
    // signed document is up to its caller.
    EXPECT_EQ(PlanEDeklaracji::obliczHash({}), QStringLiteral("D41D8CD98F00B204E9800998ECF8427E"));
}

// With no active set init gives up before building anything: no list, no dialog, and a status of
// 0, the same as after closing. The members can still be called afterwards and report that nothing
// is chosen.
TEST_F(PlanEDeklaracjiTest, WithoutASetThereIsNoWindow)
{
    PlanEDeklaracji plan;
    EXPECT_EQ(plan.init(), nullptr);
    EXPECT_EQ(plan.status(), 0);
    EXPECT_EQ(plan.oLista, nullptr);
    EXPECT_TRUE(dialogi->shown().empty());
    EXPECT_FALSE(plan.WybierzBiezacaEDeklaracje());
}

// The e-declarations come in the order of the forms, PIT-37 before DSF-1. The first row is
// selected and checked without any click, so its notice follows the one about the creation.
TEST_F(PlanEDeklaracjiTest, FirstOpeningCreatesAllAndChecksTheFirst)
{
    zestaw();
    PlanEDeklaracji plan;
    ASSERT_EQ(plan.init(), &plan);
    EXPECT_EQ(plan.status(), 1);
    EXPECT_EQ(plan.title(), QStringLiteral("Zestawienie e-deklaracji"));
    ASSERT_EQ(z->aEDeklaracje.size(), 2u);
    EXPECT_EQ(ed(1)->cNazwaID, QStringLiteral("PIT37 1"));
    EXPECT_EQ(ed(2)->cNazwaID, QStringLiteral("DSF1 1"));
    // The notice of the creation, then the check of the first line.
    EXPECT_EQ(dialogi->texts(DialogKind::Notice), (QStringList{kStworzono, kPrawidlowa}));
    EXPECT_TRUE(dialogi->texts(DialogKind::Failure).isEmpty())
        << dialogi->texts(DialogKind::Failure).join('|').toStdString();
    EXPECT_TRUE(dialogi->texts(DialogKind::Question).isEmpty());
    EXPECT_EQ(wiersze(plan), (QStringList{ed(1)->PobierzNazweDoListy(), ed(2)->PobierzNazweDoListy()}));
    EXPECT_TRUE(wiersze(plan)[0].startsWith(ed(1)->cNazwaPelna));
    EXPECT_EQ(zaznaczony(plan), 1);
    EXPECT_EQ(plan.oWybranaEDeklaracja, ed(1));
    EXPECT_EQ(plan.oPrzyciskWielofunkcyjny->text(), QStringLiteral("Podpisz i wyślij"));
    // The notes of the first e-declaration that has any are shown.
    QStringList uwagi;
    // Works out the expected log from the data itself: the loop stops at the first e-declaration
    // with notes, so there is one entry at most and none if neither has notes.
    for (const auto &e : z->aEDeklaracje)
        if (!e->ListaUwag().isEmpty()) {
            uwagi << QStringLiteral("uwagi ") + e->cNazwaID;
            break;
        }
    EXPECT_EQ(pokazane, uwagi);
    // The copy for the accounting program, labelled as created.
    EXPECT_TRUE(QFileInfo::exists(kopiaWL(QStringLiteral("050"))));
    EXPECT_EQ(z->cWLKodInformacji, QStringLiteral("050"));

    // The buttons in their order, the list above them.
    QStringList podpisy;
    // The buttons are found in the order of their creation, so this list checks both captions and
    // order.
    for (QPushButton *p : plan.drawingArea()->findChildren<QPushButton *>())
        podpisy << p->text();
    EXPECT_EQ(podpisy,
              (QStringList{"Stwórz", "Podgląd", "Sprawdź", "Uwagi", "XML", "Podpisz i wyślij", "Zamknij"}));
    const QRect lista = plan.oLista->geometry();
    // Strictly below the list: a button whose top touched the list's last row of pixels would
    // fail.
    for (QPushButton *p : plan.drawingArea()->findChildren<QPushButton *>())
        EXPECT_GT(p->geometry().top(), lista.bottom()) << p->text().toStdString();
    EXPECT_FALSE(kl::test::saveSnapshot(plan.okno(), QStringLiteral("plan_edeklaracji")).isEmpty());

    // "Zamknij" ends the window.
    kliknij(przycisk(plan, QStringLiteral("Zamknij")));
    EXPECT_EQ(plan.status(), 0);
}

// The caption depends on the status of the selected row: up to 0 it offers signing and sending, at
// 1 sending, at 2 the request for confirmation, and from 3 on the view of the send state.
TEST_F(PlanEDeklaracjiTest, MultifunctionButtonFollowsTheStatusOfTheLineMarked)
{
    zestaw();
    stworzPrzezOkno();
    PlanEDeklaracji plan;
    ASSERT_TRUE(plan.init());
    const std::pair<int, const char *> przypadki[] = {
        {-1, "Podpisz i wyślij"}, {0, "Podpisz i wyślij"}, {1, "Wyślij"},      {2, "Potwierdź"},
        {3, "Stan wysyłki"},      {4, "Stan wysyłki"},     {5, "Stan wysyłki"}};
    for (const auto &[status, podpis] : przypadki) {
        // Row 1 is held at status 0 and clicked after each case. The caption then has to change
        // back, so no case can pass on a caption left from the one before.
        ed(2)->Wysylka()->nStatus = status;
        ed(1)->Wysylka()->nStatus = 0;
        kliknijWiersz(plan, 2);
        EXPECT_EQ(plan.oPrzyciskWielofunkcyjny->text(), QString::fromUtf8(podpis)) << status;
        kliknijWiersz(plan, 1);
        EXPECT_EQ(plan.oPrzyciskWielofunkcyjny->text(), QStringLiteral("Podpisz i wyślij"));
    }
    // The list shows the status word; the window's refresh keeps the line.
    ed(2)->Wysylka()->nStatus = 2;
    kliknijWiersz(plan, 2);
    // The rows are filled again from the set, and the selection must still be on the second one,
    // or the next action of the user would hit another e-declaration.
    plan.uaktualnijListe();
    EXPECT_EQ(zaznaczony(plan), 2);
    EXPECT_TRUE(wiersze(plan)[1].startsWith(QStringLiteral("(wysłana, jeszcze nie zatwierdzona) ") +
                                            ed(2)->cNazwaPelna));
    EXPECT_EQ(plan.oPrzyciskWielofunkcyjny->text(), QStringLiteral("Potwierdź"));
    // Getting the focus back (a signing or send window closed) refreshes
    // the list and the button.
    ed(2)->Wysylka()->nStatus = 5;
    QEvent powrot(QEvent::WindowActivate);
    // Sent directly to the window, so the refresh is complete when the call returns and the test
    // does not depend on the desktop giving focus.
    QApplication::sendEvent(plan.okno(), &powrot);
    EXPECT_TRUE(wiersze(plan)[1].startsWith(QStringLiteral("(wysłana zewnętrznie) ")));
    EXPECT_EQ(plan.oPrzyciskWielofunkcyjny->text(), QStringLiteral("Stan wysyłki"));
    ed(2)->Wysylka()->nStatus = 2;
    plan.uaktualnijListe();
    // With no line selected the button keeps its last caption.
    plan.oLista->clearSelection();
    // Status 4 would turn the caption into "Stan wysyłki" if a row were still selected. That it
    // stays at "Potwierdź" proves the update changes nothing without a selection.
    ed(2)->Wysylka()->nStatus = 4;
    plan.uaktualnijPrzyciski();
    EXPECT_EQ(plan.oPrzyciskWielofunkcyjny->text(), QStringLiteral("Potwierdź"));
    // The failed choice also clears the e-declaration remembered from before, so no later action
    // can fall back on it.
    EXPECT_FALSE(plan.WybierzBiezacaEDeklaracje());
    EXPECT_EQ(plan.oWybranaEDeklaracja, nullptr);
    EXPECT_TRUE(dialogi->shown().empty());
}

TEST_F(PlanEDeklaracjiTest, ReopeningReportsChangedAndNewFormsAndKeepsSendStates)
{
    // One e-declaration, its form changed: the one-declaration advice.
    zestaw(false);
    stworzPrzezOkno();
    ASSERT_EQ(z->aEDeklaracje.size(), 1u);
    // Kept to compare the object itself: a reopening may report changes, but it must not replace
    // an e-declaration, since its send state would be lost with it.
    const auto pit37 = ed(1);
    pit37->Wysylka()->nStatus = 2;
    pit37->Wysylka()->cGS_RefID = QStringLiteral("REF-1");
    // The form is changed after its e-declaration was made, and that difference is what the next
    // opening has to detect.
    z->ZnajdzFormularz(1, QStringLiteral("PIT37"))->T(164, QStringLiteral("600 100 200"));
    {
        PlanEDeklaracji plan;
        ASSERT_TRUE(plan.init());
        EXPECT_EQ(
            dialogi->texts(DialogKind::Notice),
            QStringList{QStringLiteral("Wykryto zmianę w formularzu/ach, której nie ma w istniejących "
                                       "e-deklaracjach.\r\n\r\nJeśli chcesz przegenerować e-deklaracje, "
                                       "wybierz opcję \"Stwórz\".")});
        EXPECT_TRUE(pokazane.isEmpty()); // no notes after a change report
        EXPECT_EQ(ed(1), pit37);
        EXPECT_EQ(pit37->Wysylka()->nStatus, 2);
        EXPECT_EQ(pit37->Wysylka()->cGS_RefID, QStringLiteral("REF-1"));
        ASSERT_EQ(wiersze(plan).size(), 1);
        // The row is put together from the status word in brackets, the full name and the note
        // about the change, in that order.
        EXPECT_TRUE(wiersze(plan)[0].startsWith(QStringLiteral("(wysłana, jeszcze nie zatwierdzona) ") +
                                                pit37->cNazwaPelna + kZmiana));
        EXPECT_EQ(plan.oPrzyciskWielofunkcyjny->text(), QStringLiteral("Potwierdź"));
    }

    // A DSF-1 added: new and changed at once, with the several-declarations
    // advice; the new one comes last, unsigned.
    odNowa();
    // Adding the form also sets the person's flag for it, as the next assertion confirms, so the
    // set and its forms stay in agreement.
    z->DodajFormularz(1, QStringLiteral("DSF1"));
    ASSERT_TRUE(z->lDsf1[1]);
    dochodDsf1(QStringLiteral("1500000"));
    // The PIT-37 shown on screen by the opening took its phone number back:
    // the change is made once more.
    z->ZnajdzFormularz(1, QStringLiteral("PIT37"))->T(164, QStringLiteral("600 100 200"));
    const QString rada = QStringLiteral("\r\n\r\nJeśli chcesz przegenerować wszystkie e-deklaracje, wybierz "
                                        "opcję \"Stwórz\\Wszystkie\".\r\nJeśli chcesz przegenerować tylko "
                                        "zmienioną e-deklaracje, wybierz ją, a następnie opcję "
                                        "\"Stwórz\\Wybraną\".");
    {
        PlanEDeklaracji plan;
        ASSERT_TRUE(plan.init());
        // Both findings share one notice, and the advice now tells "Wszystkie" from "Wybraną"
        // because there is more than one e-declaration to choose from.
        EXPECT_EQ(
            dialogi->texts(DialogKind::Notice),
            QStringList{QStringLiteral("Wykryto nowy formularz/e, którego nie ma w zestawieniu e-deklaracji "
                                       "(został dodany) oraz wykryto zmianę w formularzach, której nie ma w "
                                       "istniejących e-deklaracjach.") +
                        rada});
        ASSERT_EQ(z->aEDeklaracje.size(), 2u);
        EXPECT_EQ(ed(1), pit37);
        EXPECT_EQ(ed(2)->cNazwaID, QStringLiteral("DSF1 1"));
        // The new e-declaration starts unsigned and does not take over the state of the PIT-37,
        // which is still at status 2.
        EXPECT_EQ(ed(2)->Wysylka()->nStatus, 0);
        EXPECT_TRUE(wiersze(plan)[1].startsWith(ed(2)->cNazwaPelna));
        kliknijWiersz(plan, 2);
        EXPECT_EQ(plan.oPrzyciskWielofunkcyjny->text(), QStringLiteral("Podpisz i wyślij"));
    }

    // The PIT-37 made again in its place and the DSF-1 taken off the list:
    // only the DSF-1 is new once more.
    z->StworzEDeklaracje(z->ZnajdzFormularz(1, QStringLiteral("PIT37")));
    // The DSF-1 is the last of the two, so this removes it while its form stays in the set, and
    // the next opening sees a form without an e-declaration.
    z->aEDeklaracje.pop_back();
    odNowa();
    PlanEDeklaracji plan;
    ASSERT_TRUE(plan.init());
    EXPECT_EQ(
        dialogi->texts(DialogKind::Notice),
        QStringList{QStringLiteral("Wykryto nowy formularz/e, którego nie ma w zestawieniu e-deklaracji "
                                   "(został dodany).") +
                    rada});
    // The PIT-37 was made again from the form as it stands now, so nothing differs any more and
    // its row loses the note.
    EXPECT_FALSE(wiersze(plan)[0].contains(kZmiana));
}

TEST_F(PlanEDeklaracjiTest, CreateOffersTheMenuAndRecreatesTheSelectedInPlace)
{
    zestaw();
    stworzPrzezOkno();
    PlanEDeklaracji plan;
    ASSERT_TRUE(plan.init());
    const auto pit37 = ed(1);
    const auto dsf1 = ed(2);
    // A signed state with a stored document, so that the accepted recreation further down visibly
    // loses both.
    dsf1->Wysylka()->nStatus = 1;
    dsf1->Wysylka()->cPodpisanaB64 = QStringLiteral("PD94");
    QStringList menu;
    int wybor = 0;
    // The observer stands in for the user at the popup menu: it records the captions, checks which
    // button the menu hangs on, and picks the item numbered from 1. With 0 nothing would be
    // picked.
    MenuPodreczne::ustawObserwator([&](MenuPodreczne &m, QWidget *kotwica) {
        for (const auto &p : m.items())
            menu << p.caption;
        EXPECT_EQ(kotwica, przycisk(plan, QStringLiteral("Stwórz")));
        if (wybor)
            m.wybierz(wybor);
    });

    // "W~ybraną" on the DSF-1, declined: the list is only refreshed.
    kliknijWiersz(plan, 2);
    // Stays at 2 for the keyboard step below as well, where the menu opens once more and the same
    // item is picked.
    wybor = 2;
    dialogi->answer(false);
    kliknij(przycisk(plan, QStringLiteral("Stwórz")));
    EXPECT_EQ(menu, (QStringList{"~Wszystkie", "W~ybraną"}));
    EXPECT_EQ(dialogi->texts(DialogKind::Question), QStringList{kWybranaOdNowa});
    EXPECT_EQ(ed(2), dsf1);
    EXPECT_EQ(zaznaczony(plan), 2);

    // Accepted: a new one in its place, unsigned; the line stays selected,
    // it is checked and the copy is written.
    QFile::remove(kopiaWL(QStringLiteral("050")));
    odNowa();
    dialogi->answer(true);
    aktywuj(plan.okno());
    // F3 has to do the same as the "Stwórz" button, menu and question included. The window is made
    // active first because keyboard shortcuts depend on it.
    QTest::keyClick(plan.okno(), Qt::Key_F3);
    ASSERT_EQ(z->aEDeklaracje.size(), 2u);
    // Another object in the same place: the recreation replaces the e-declaration and does not
    // reset the old one, so pointers held from before no longer belong to the set.
    EXPECT_NE(ed(2), dsf1);
    EXPECT_EQ(ed(2)->cNazwaID, QStringLiteral("DSF1 1"));
    EXPECT_EQ(ed(2)->Wysylka()->nStatus, 0);
    EXPECT_TRUE(ed(2)->Wysylka()->cPodpisanaB64.isEmpty());
    EXPECT_EQ(ed(1), pit37);
    EXPECT_EQ(zaznaczony(plan), 2);
    EXPECT_EQ(plan.oPrzyciskWielofunkcyjny->text(), QStringLiteral("Podpisz i wyślij"));
    EXPECT_EQ(dialogi->texts(DialogKind::Notice), QStringList{kPrawidlowa});
    // The earlier copy was deleted before this step, so the file can only come from the recreation
    // just made.
    EXPECT_TRUE(QFileInfo::exists(kopiaWL(QStringLiteral("050"))));

    // "~Wszystkie", declined and then accepted.
    wybor = 1;
    // Set without telling the window. The status word in the row after the refusal shows that the
    // list is refreshed even when nothing is created.
    pit37->Wysylka()->nStatus = 1;
    odNowa();
    dialogi->answer(false);
    kliknij(przycisk(plan, QStringLiteral("Stwórz")));
    EXPECT_EQ(dialogi->texts(DialogKind::Question), QStringList{kWszystkieOdNowa});
    EXPECT_EQ(ed(1), pit37);
    EXPECT_TRUE(wiersze(plan)[0].startsWith(QStringLiteral("(podpisana) ")));
    odNowa();
    dialogi->answer(true);
    kliknij(przycisk(plan, QStringLiteral("Stwórz")));
    ASSERT_EQ(z->aEDeklaracje.size(), 2u);
    EXPECT_NE(ed(1), pit37);
    EXPECT_EQ(ed(1)->Wysylka()->nStatus, 0);
    EXPECT_FALSE(wiersze(plan)[0].startsWith(QStringLiteral("(")));
    // Both e-declarations are new objects by now, so the selection can only have been kept by its
    // position in the list.
    EXPECT_EQ(zaznaczony(plan), 2);
    EXPECT_EQ(dialogi->texts(DialogKind::Notice), QStringList{kPrawidlowa});

    // Where one was sent the set asks once more; declined there, the list
    // stays as it was and no copy is written.
    ed(2)->Wysylka()->nStatus = 2;
    const auto wyslana = ed(2);
    QFile::remove(kopiaWL(QStringLiteral("050")));
    odNowa();
    // The first answer goes to the register's own question, the second to the one the set asks
    // because a sent e-declaration would be lost.
    dialogi->answer({true, false});
    kliknij(przycisk(plan, QStringLiteral("Stwórz")));
    EXPECT_EQ(dialogi->texts(DialogKind::Question).size(), 2);
    EXPECT_EQ(ed(2), wyslana);
    EXPECT_TRUE(wiersze(plan)[1].startsWith(QStringLiteral("(wysłana, jeszcze nie zatwierdzona) ")));
    EXPECT_FALSE(QFileInfo::exists(kopiaWL(QStringLiteral("050"))));
    EXPECT_TRUE(dialogi->texts(DialogKind::Notice).isEmpty());
    // Taken back to unsent so that the following steps do not run into the set's extra question.
    wyslana->Wysylka()->nStatus = 0;

    // The DSF-1's form taken out of the set: it may only be removed.
    z->OdlaczFormularz(1, QStringLiteral("DSF1"));
    // The e-declaration is tied to its form by name, and this confirms that the name no longer
    // leads to a form. Making it again is therefore impossible and removal is what is left to
    // offer.
    ASSERT_FALSE(z->ZnajdzFormularzEDeklaracji(QStringLiteral("DSF1 1")));
    wybor = 2;
    kliknijWiersz(plan, 2);
    odNowa();
    // One answer for each of the two clicks: the first keeps the e-declaration, the second removes
    // it. Both times the same question must be asked.
    dialogi->answer({false, true});
    kliknij(przycisk(plan, QStringLiteral("Stwórz")));
    EXPECT_EQ(z->aEDeklaracje.size(), 2u);
    kliknij(przycisk(plan, QStringLiteral("Stwórz")));
    const QString usun =
        QStringLiteral("Nie znaleziono formularza w zestawieniu, którego dotyczy ta e-deklaracja "
                       "DSF1 1. Czy chcesz usunąć e-deklarację?");
    EXPECT_EQ(dialogi->texts(DialogKind::Question), (QStringList{usun, usun}));
    ASSERT_EQ(z->aEDeklaracje.size(), 1u);
    EXPECT_EQ(wiersze(plan).size(), 1);
    // The removed row was the selected one, so the selection moves to the row that remains.
    EXPECT_EQ(zaznaczony(plan), 1);

    // With one e-declaration "Stwórz" asks at once, with no menu.
    menu.clear();
    odNowa();
    dialogi->answer(true);
    const auto jedyna = ed(1);
    kliknij(przycisk(plan, QStringLiteral("Stwórz")));
    // Choosing between all and one makes no sense for a single e-declaration, so no menu may
    // appear. The question is the one for all of them, even though just one is made again.
    EXPECT_TRUE(menu.isEmpty());
    EXPECT_EQ(dialogi->texts(DialogKind::Question), QStringList{kWszystkieOdNowa});
    ASSERT_EQ(z->aEDeklaracje.size(), 1u);
    EXPECT_NE(ed(1), jedyna);
}

// The notes are emptied before the window opens, since notes created with the e-declarations would
// be shown at once and would blur the log.
TEST_F(PlanEDeklaracjiTest, PreviewNotesCheckAndFileActOnTheSelectedOnly)
{
    zestaw();
    stworzPrzezOkno();
    for (const auto &e : z->aEDeklaracje)
        e->aUwagi = Value::array();
    PlanEDeklaracji plan;
    ASSERT_TRUE(plan.init());
    EXPECT_TRUE(pokazane.isEmpty());

    kliknijWiersz(plan, 2);
    kliknij(przycisk(plan, QStringLiteral("Podgląd")));
    kliknij(przycisk(plan, QStringLiteral("Uwagi")));
    kliknij(przycisk(plan, QStringLiteral("Sprawdź")));
    // One entry only: with no notes the second button gives a notice in place of a window, and the
    // check gives a notice as well.
    EXPECT_EQ(pokazane, QStringList{QStringLiteral("podgląd DSF1 1")});
    EXPECT_EQ(dialogi->texts(DialogKind::Notice),
              (QStringList{QStringLiteral("Do tej e-deklaracji nie ma żadnych uwag"), kPrawidlowa}));

    // Notes of the second line are what the opening shows, and its line
    // says it has them.
    ed(2)->DodajUwageWlasna(QStringLiteral("Sprawdź urząd skarbowy."));
    pokazane.clear();
    plan.uaktualnijListe();
    EXPECT_TRUE(wiersze(plan)[1].endsWith(QStringLiteral(" (UWAGI)")));
    // This looks through all e-declarations and finds the second, because the first has no notes.
    // The button after it works on the selected row, which here is the same one, hence two equal
    // entries.
    plan.pokazUwagiJezeliSa();
    kliknij(przycisk(plan, QStringLiteral("Uwagi")));
    EXPECT_EQ(pokazane, (QStringList{QStringLiteral("uwagi DSF1 1"), QStringLiteral("uwagi DSF1 1")}));

    // The unsigned XML of the selected one goes to the file chosen.
    const QString plik = katalog.filePath(QStringLiteral("dsf1.xml"));
    // Replaces the file dialog by a fixed answer. The hook is shared by all e-declarations and
    // refers to a local variable here, so the former one is put back right after the save.
    const auto poprzedni = EDeklaracja::ustawWyborPliku([&](const QString &) { return plik; });
    plan.zapiszPlik();
    EDeklaracja::ustawWyborPliku(poprzedni);
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(QStringLiteral("DSF-1")));

    // Without a selected line none of them does anything.
    plan.oLista->clearSelection();
    pokazane.clear();
    odNowa();
    // The buttons stay clickable without a selection, so each action has to check for itself. An
    // empty log and an empty script prove that each one stopped at once.
    for (const char *p : {"Podgląd", "Uwagi", "Sprawdź"})
        kliknij(przycisk(plan, QString::fromUtf8(p)));
    plan.zapiszPlik();
    EXPECT_TRUE(pokazane.isEmpty());
    EXPECT_TRUE(dialogi->shown().empty());
}

// An empty list of e-declarations is taken as a first opening. As there are no forms to build
// from, it is still empty afterwards, and so the second opening tries again and shows the same
// notice.
TEST_F(PlanEDeklaracjiTest, SetWithoutMainFormsCreatesNothingOnEveryOpening)
{
    z = std::make_shared<FormularzZestawienie>();
    z->StworzFormularze();
    oAktywneZestawienie() = z;
    for (int i = 0; i < 2; ++i) {
        odNowa();
        PlanEDeklaracji plan;
        ASSERT_TRUE(plan.init());
        EXPECT_EQ(dialogi->texts(DialogKind::Notice), QStringList{kStworzono});
        EXPECT_EQ(plan.oLista->topLevelItemCount(), 0);
        EXPECT_EQ(plan.oPrzyciskWielofunkcyjny->text(), QStringLiteral("Podpisz i wyślij"));
    }
    PlanEDeklaracji plan;
    ASSERT_TRUE(plan.init());
    int menu = 0;
    int wybor = 1;
    // The item is read from the variable at the time of the call, so changing it between the two
    // clicks makes the observer pick first "Wszystkie" and then "Wybraną".
    MenuPodreczne::ustawObserwator([&](MenuPodreczne &m, QWidget *) {
        ++menu;
        m.wybierz(wybor);
    });
    odNowa();
    kliknij(przycisk(plan, QStringLiteral("Stwórz")));
    wybor = 2;
    kliknij(przycisk(plan, QStringLiteral("Stwórz")));
    for (const char *p : {"Podgląd", "Uwagi", "Sprawdź", "Podpisz i wyślij"})
        kliknij(przycisk(plan, QString::fromUtf8(p)));
    // The menu opens with no e-declarations too; just the case of exactly one goes without it.
    EXPECT_EQ(menu, 2);
    EXPECT_TRUE(dialogi->shown().empty()); // "~Wszystkie" asks nothing when there are none
    EXPECT_TRUE(z->aEDeklaracje.empty());
    EXPECT_TRUE(pokazane.isEmpty());
}

// Each field gets its own value, so two fields swapped in the file would be noticed, and the
// second e-declaration has a different status to show that the states are not mixed up.
TEST_F(PlanEDeklaracjiTest, SendStateComesBackFromTheSetFile)
{
    zestaw();
    stworzPrzezOkno();
    // Holds on to the old send object after the set is replaced, as the pattern with which the one
    // read from the file is compared.
    const auto w = ed(1)->Wysylka();
    w->cPodpisanaB64 = QStringLiteral("PD94bWwgdmVyc2lvbj0iMS4wIj8+");
    w->nStatus = 4;
    w->nTypPodpisu = 2;
    w->dDataPodpisu = QDate(2025, 3, 14);
    w->cCzasPodpisu = QStringLiteral("09:15:02");
    w->dDataWysylki = QDate(2025, 3, 15);
    w->cCzasWysylki = QStringLiteral("10:00:59");
    w->cGS_URL = QStringLiteral("https://bramka.e-deklaracje.test/uslugi/dokumenty");
    w->cGS_RefID = QStringLiteral("c8a1e2f0b7d94c5e8f6a3b2c1d0e9f8a");
    w->nGS_Status = 200;
    w->cGS_Opis = QStringLiteral("Przetwarzanie dokumentu zakończone poprawnie, pobierz UPO");
    w->cGS_UPO = QStringLiteral("<Potwierdzenie><NrReferencyjny>c8a1</NrReferencyjny></Potwierdzenie>");
    ed(2)->Wysylka()->nStatus = 5;

    const QString plik = katalog.filePath(QStringLiteral("zestaw.pit"));
    ASSERT_TRUE(oSerializator().Zapisz(plik, true));
    // The form is closed and the active set and form are released before reading, so whatever is
    // active afterwards was brought in by the reading.
    zamknijForme();
    oAktywneZestawienie().reset();
    oAktywnyFormularzDane().reset();
    ASSERT_TRUE(oSerializator().Otworz(plik));
    // The screen is cleared once more after the reading, before the set just read is taken over
    // into z and checked.
    zamknijForme();
    z = oAktywneZestawienie();
    ASSERT_TRUE(z);
    ASSERT_EQ(z->aEDeklaracje.size(), 2u);
    const auto r = ed(1)->Wysylka();
    ASSERT_TRUE(r);
    // A different object: equal values below then prove they were read back and not simply kept in
    // memory. The link to the owner is not part of the file's data and must have been made again.
    EXPECT_NE(r, w);
    EXPECT_EQ(r->oEDek.lock(), ed(1));
    // The pointers to members let one loop compare all the text fields, so a new text field of the
    // send state should be added to this list.
    for (const auto m :
         {&EDeklaracjaWysylka::cDeklaracja, &EDeklaracjaWysylka::cPodpisanaB64,
          &EDeklaracjaWysylka::cCzasPodpisu, &EDeklaracjaWysylka::cCzasWysylki, &EDeklaracjaWysylka::cGS_URL,
          &EDeklaracjaWysylka::cGS_RefID, &EDeklaracjaWysylka::cGS_Opis, &EDeklaracjaWysylka::cGS_UPO})
        EXPECT_EQ((*r).*m, (*w).*m);
    EXPECT_EQ(r->nStatus, 4);
    EXPECT_EQ(r->nTypPodpisu, 2);
    EXPECT_EQ(r->nGS_Status, 200);
    EXPECT_EQ(r->dDataPodpisu, QDate(2025, 3, 14));
    EXPECT_EQ(r->dDataWysylki, QDate(2025, 3, 15));
    EXPECT_TRUE(r->CzyWyslanaIPotwierdzona());
    EXPECT_EQ(ed(2)->Wysylka()->nStatus, 5);

    // The register shows them as they were read.
    odNowa();
    PlanEDeklaracji plan;
    ASSERT_TRUE(plan.init());
    EXPECT_TRUE(wiersze(plan)[0].startsWith(QStringLiteral("(zatwierdzona) ")));
    EXPECT_TRUE(wiersze(plan)[1].startsWith(QStringLiteral("(wysłana zewnętrznie) ")));
    EXPECT_EQ(plan.oPrzyciskWielofunkcyjny->text(), QStringLiteral("Stan wysyłki"));
}

// The entry is filled in by the installing call, and the profile for 2024 is expected to have one
// too. Without a set it must return at once, or the test would hang here.
TEST_F(PlanEDeklaracjiTest, TheRibbonEntryRunsTheWindowUntilItIsClosed)
{
    OknaRoku okna;
    zainstalujPlanEDeklaracji(okna);
    ASSERT_TRUE(okna.PlanEDeklaracji);
    EXPECT_TRUE(YearProfile::dlaRoku(2024)->okna().PlanEDeklaracji);
    okna.PlanEDeklaracji(); // no set: returns at once
    EXPECT_TRUE(dialogi->shown().empty());

    zestaw();
    stworzPrzezOkno();
    // Once the window runs, F10 closes it.
    QStringList tytuly;
    // The entry does not return until the window is closed, so the closing has to be prepared
    // beforehand. The timer looks for the visible window every 20 ms and starts to act when it
    // appears.
    QTimer zamykanie;
    zamykanie.setInterval(20);
    QObject::connect(&zamykanie, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QStringLiteral("Zestawienie e-deklaracji")) {
                // Stopped before anything else: activating the window and sending the key both
                // process events, and the timer could otherwise fire again inside its own handler.
                zamykanie.stop();
                tytuly << w->windowTitle();
                aktywuj(w);
                QTest::keyClick(w, Qt::Key_F10);
                EXPECT_FALSE(w->isVisible());
                if (w->isVisible()) // a failed key must not leave the test waiting
                    for (QPushButton *p : w->findChildren<QPushButton *>())
                        if (p->text() == QStringLiteral("Zamknij"))
                            p->click();
                return;
            }
    });
    zamykanie.start();
    okna.PlanEDeklaracji();
    // Exactly one title means the window appeared, the handler ran once, and the entry returned
    // after the key had closed it.
    EXPECT_EQ(tytuly, QStringList{QStringLiteral("Zestawienie e-deklaracji")});
}
