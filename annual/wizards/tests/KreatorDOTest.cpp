/*
 * Drives the personal-data wizard with simulated clicks and keys and checks what it writes into
 * the set and the forms. A test sets up its Przebieg, which holds the script for the open wizard,
 * before it constructs KreatorDO, because the constructor runs the wizard and returns only when it
 * is over. Checks inside the script look at the pages, and checks after the constructor look at
 * the set. In aDaneOsobowe row 1 is the taxpayer and row 2 the spouse.
 */
#include "annual/wizards/KreatorDO.h"
#include "annual/compose/KrokKreatora.h"
#include "annual/compose/POLEDATY.h"
#include "annual/compose/POLEZAZNACZENIA.h"
#include "annual/compose/tests/PrzebiegTestowy.h"
#include "annual/engine/CPole.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzOtwieranie.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/sections/SprawdzanieIdentyfikatorow.h"
#include "annual/engine/tests/PorzadkiFormularza.h"
#include "annual/forms/dsf1/Dsf1Strony.h"
#include "annual/profile/YearProfile.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "annual/wizards/Kreatory.h"
#include "annual/wizards/POLEZWIJANE.h"
#include "annual/wizards/tests/StronaKreatora.h"
#include "suite/functions/ScriptedDialogs.h"
#include "testsupport/Snapshot.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kl;
using kl::test::kliknij;
using kl::test::linie;

namespace {

// The address fields by object name; the copy box on the spouse's page enables and disables them
// together.
const QStringList adres{"Kraj",   "Wojewodztwo", "Powiat",      "Gmina",      "Ulica",
                        "NrDomu", "NrLokalu",    "Miejscowosc", "KodPocztowy"};

using Przebieg = kl::test::PrzebiegTestowy<KreatorDO>;

// The control of the shown page: the pages left behind wait hidden for
// their deletion under the same names.
template <typename T = QWidget> T *pole(KreatorDO &k, const QString &nazwa)
{
    for (T *w : k.drawingArea()->findChildren<T *>(nazwa, Qt::FindDirectChildrenOnly))
        if (w->isVisible())
            return w;
    // ADD_FAILURE records the failure but does not leave the function, so null is returned and the
    // script goes on.
    ADD_FAILURE() << "no field " << nazwa.toStdString();
    return nullptr;
}

QString tekst(KreatorDO &k, const QString &nazwa)
{
    // Wojewodztwo is a combo box, so its text is read in another way than that of the line edits.
    if (nazwa == QLatin1String("Wojewodztwo")) {
        auto *p = pole<QComboBox>(k, nazwa);
        return p ? p->currentText() : QString();
    }
    auto *p = pole<QLineEdit>(k, nazwa);
    return p ? p->text() : QString();
}

// Replaces the text of a field as the user would: select all, type.
void wpisz(QWidget *w, const QString &tekst)
{
    // In a helper ASSERT_TRUE leaves only the helper; the calling test continues.
    ASSERT_TRUE(w);
    // The keys must reach the line edit inside the combo box, which therefore has to be editable.
    if (auto *c = qobject_cast<QComboBox *>(w))
        w = c->lineEdit();
    w->setFocus();
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    // Typed text replaces the selection, but with nothing to type the selected text has to be
    // deleted explicitly.
    if (tekst.isEmpty())
        QTest::keyClick(w, Qt::Key_Delete);
    kl::test::piszKlawiszami(w, tekst);
}

void wpisz(KreatorDO &k, const QString &nazwa, const QString &tekst)
{
    wpisz(pole(k, nazwa), tekst);
}

QDate data(KreatorDO &k)
{
    auto *d = pole<POLEDATY>(k, QStringLiteral("DataUrodzenia"));
    // A missing field gives the valid date 1.1.1 and not a null one, so it cannot pass where a
    // test expects an empty date.
    return d ? d->pobierzDana().date() : QDate(1, 1, 1);
}

void zdjecie(KreatorDO &k, const QString &nazwa)
{
    EXPECT_FALSE(kl::test::saveSnapshot(k.okno(), QStringLiteral("wizards/") + nazwa).isEmpty())
        << nazwa.toStdString();
}

// The main window's drawing area with DSF-1 of a set on screen.
class KreatorDOTest : public ::testing::Test {
protected:
    void SetUp() override { kl::test::przygotujOknoGlowne(okno); }
    void TearDown() override { kl::test::zamknijOknoGlowne(); }

    // Makes a set and its forms and puts it in place as the active set. With sklada 1 only the
    // first person gets a DSF-1, with other values both do. The spouse's row is filled in either
    // case, so a test can check that it is left alone. The flags and the data are set before
    // StworzFormularze() creates the forms.
    std::shared_ptr<FormularzZestawienie> zestaw(int sklada)
    {
        auto z = std::make_shared<FormularzZestawienie>();
        z->nSklada = sklada;
        z->lDsf1[1] = true;
        z->lDsf1[2] = sklada != 1;
        // Cells used by these tests: 1 NIP, 3 surname, 4 first name, 8 birth date as day, month
        // and year without separators, 13 PESEL, 14 the identifier in use (0 NIP, 1 PESEL), 15
        // voivodeship, 18 street, 21 town, 23 post office, 24 country.
        z->aDaneOsobowe[1][1] = QStringLiteral("1234563218");
        z->aDaneOsobowe[1][3] = QStringLiteral("Wiśniewska");
        z->aDaneOsobowe[1][4] = QStringLiteral("Anna");
        z->aDaneOsobowe[1][8] = QStringLiteral("14051944");
        z->aDaneOsobowe[1][14] = QStringLiteral("0");
        z->aDaneOsobowe[1][21] = QStringLiteral("Kraków");
        z->aDaneOsobowe[1][23] = QStringLiteral("Kraków 1");
        z->aDaneOsobowe[2][3] = QStringLiteral("Wiśniewski");
        z->aDaneOsobowe[2][14] = QStringLiteral("1");
        // The same town in both rows, with the other address cells empty, makes the addresses
        // count as equal. The post office differs and does not prevent this.
        z->aDaneOsobowe[2][21] = QStringLiteral("Kraków");
        // A marker in a cell the wizard does not edit, to show that the rest of the row survives.
        z->aDaneOsobowe[2][30] = QStringLiteral("zostaje");
        z->StworzFormularze();
        oAktywneZestawienie() = z;
        return z;
    }

    ScriptedDialogs dialogi;
    QWidget okno;
};

} // namespace

TEST_F(KreatorDOTest, JointSetTakesBothPersonsIntoTheSetAndTheFormOnScreen)
{
    auto z = zestaw(2);
    // The argument counts persons from 0 while the set's rows count from 1, so 0 opens the form of
    // row 1.
    ASSERT_TRUE(rok2024::URUCHOMDSF1(0));
    // Set as the last step of the script, so a script that never ran or stopped at a failed
    // assertion is noticed after the constructor.
    bool przeszedl = false;
    Przebieg p([&](KreatorDO &k) {
        EXPECT_EQ(k.title(), QStringLiteral("Dane osobowe"));
        EXPECT_EQ(k.okno()->size(), QSize(545, 450));
        EXPECT_EQ(k.oKrok().id(), QStringLiteral("DanePodatnika"));
        EXPECT_TRUE(linie(k).contains(QStringLiteral("Proszę podać dane Podatnika")));
        EXPECT_TRUE(linie(k).contains(QStringLiteral("Dane adresowe")));
        EXPECT_EQ(tekst(k, "NIP"), QStringLiteral("1234563218"));
        EXPECT_EQ(tekst(k, "Nazwisko"), QStringLiteral("Wiśniewska"));
        EXPECT_EQ(data(k), QDate(1944, 5, 14));
        EXPECT_EQ(tekst(k, "Kraj"), QStringLiteral("Polska"));
        EXPECT_EQ(pole<QComboBox>(k, "Wojewodztwo")->count(), 16);
        // The list offers its 16 entries, but none is chosen for the user when the stored cell is
        // empty.
        EXPECT_EQ(tekst(k, "Wojewodztwo"), QString());
        EXPECT_EQ(k.okno()->focusWidget(), pole(k, "NIP"));
        // The layout's corners: row 1 at the top, row 6 with the town last.
        EXPECT_EQ(pole(k, "NIP")->geometry(), QRect(10, k.drawingArea()->height() - 350, 100, 20));
        EXPECT_EQ(pole(k, "KodPocztowy")->geometry().right() + 1, 530);
        EXPECT_EQ(pole(k, "Wojewodztwo")->geometry().top(), pole(k, "Powiat")->geometry().top());

        // The birth date follows the PESEL while it is typed.
        wpisz(k, "PESEL", "4405");
        // Four digits do not hold a whole date, so the date loaded from the set is cleared and not
        // kept.
        EXPECT_EQ(data(k), QDate());
        wpisz(k, "PESEL", "44051401359");
        // The first six digits, 440514, give year 44, month 05 and day 14; a month without an
        // added offset means the 1900s, hence 14 May 1944.
        EXPECT_EQ(data(k), QDate(1944, 5, 14));
        // The spaces around the surname are typed on purpose: the set must receive "Nowak" without
        // them.
        wpisz(k, "Nazwisko", "  Nowak ");
        wpisz(k, "Wojewodztwo", QStringLiteral("małopolskie"));
        wpisz(k, "Ulica", QStringLiteral("Długa"));
        zdjecie(k, "dane-osobowe-podatnik");
        // Button 2 goes forward and finishes on the last page, 1 goes back and 3 cancels.
        kliknij(k, 2);

        EXPECT_EQ(k.oKrok().id(), QStringLiteral("DaneMalzonka"));
        EXPECT_TRUE(linie(k).contains(QStringLiteral("Proszę podać dane Małżonka")));
        // The spouse's stored address equals the taxpayer's: it is copied.
        auto *kopiuj = pole<POLEZAZNACZENIA>(k, "KopiujDaneAdresowe");
        ASSERT_TRUE(kopiuj);
        EXPECT_EQ(kopiuj->text(), QStringLiteral("kopiuj dane adresowe Podatnika"));
        EXPECT_TRUE(kopiuj->isChecked());
        // While the address is copied its fields are locked, but the spouse's own data stay
        // editable.
        for (const QString &n : adres)
            EXPECT_FALSE(pole(k, n)->isEnabled()) << n.toStdString();
        EXPECT_TRUE(pole(k, "Imie")->isEnabled());
        EXPECT_EQ(tekst(k, "Nazwisko"), QStringLiteral("Wiśniewski"));
        EXPECT_EQ(data(k), QDate());
        wpisz(k, "Imie", QStringLiteral("Jan"));
        zdjecie(k, "dane-osobowe-malzonek");
        kliknij(k, 2);

        EXPECT_EQ(k.oKrok().id(), QStringLiteral("Koniec"));
        EXPECT_EQ(linie(k),
                  QStringList{QStringLiteral("Pomyślnie wpisano dane osobowe do zestawienia formularzy.")});
        EXPECT_FALSE(k.aPrzycisk(1)->isEnabled());
        EXPECT_EQ(k.aPrzycisk(2)->text(), QStringLiteral("Zakończ"));
        // Written as the page was built, before anything is pressed on it.
        EXPECT_EQ(z->aDaneOsobowe[1][3], QStringLiteral("Nowak"));
        zdjecie(k, "dane-osobowe-koniec");
        kliknij(k, 2);
        // Finishing closes the window at once, although k is still inside its constructor at this
        // point.
        EXPECT_EQ(k.okno(), nullptr);
        przeszedl = true;
    });
    KreatorDO k;
    EXPECT_TRUE(k.otwarty());
    EXPECT_TRUE(przeszedl);
    // Once the wizard has gone, the main window must be active and hold the focus again.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&okno));
    EXPECT_EQ(QApplication::focusWidget(), &okno);

    const DaneOsoby &p1 = z->aDaneOsobowe[1];
    EXPECT_EQ(p1[1], QStringLiteral("1234563218"));
    EXPECT_EQ(p1[13], QStringLiteral("44051401359"));
    EXPECT_EQ(p1[14], QStringLiteral("0")); // both given: the NIP
    EXPECT_EQ(p1[8], QStringLiteral("14051944"));
    EXPECT_EQ(p1[4], QStringLiteral("Anna"));
    EXPECT_EQ(p1[24], QStringLiteral("Polska"));
    EXPECT_EQ(p1[15], QStringLiteral("małopolskie"));
    EXPECT_EQ(p1[18], QStringLiteral("Długa"));
    EXPECT_EQ(p1[23], QStringLiteral("Kraków 1")); // the post office is not this wizard's
    const DaneOsoby &p2 = z->aDaneOsobowe[2];
    EXPECT_EQ(p2[4], QStringLiteral("Jan"));
    EXPECT_EQ(p2[14], QStringLiteral("1")); // no identifier given: kept
    // A missing birth date is stored as eight spaces, the same width as a date such as 14051944,
    // and not as an empty string.
    EXPECT_EQ(p2[8], QStringLiteral("        "));
    EXPECT_EQ(p2[15], QStringLiteral("małopolskie")); // from the taxpayer page
    EXPECT_EQ(p2[18], QStringLiteral("Długa"));
    EXPECT_EQ(p2[24], QStringLiteral("Polska"));
    EXPECT_EQ(p2[30], QStringLiteral("zostaje"));

    // The taxpayer's DSF-1 on screen shows the new surname at once.
    ASSERT_TRUE(oAktywnyFormularzDane());
    // The surname is checked both in the form's data and in the control on its first page, so a
    // recalculation that did not reach the screen would fail here.
    EXPECT_EQ(oAktywnyFormularzDane()->Pole(8), QStringLiteral("Nowak"));
    EXPECT_EQ(oAktywnyFormularzDane()->Pole(15), QStringLiteral("Długa"));
    EXPECT_EQ(F()[0]->pole(11)->trescwpisana(), QStringLiteral("Nowak"));
    kl::test::saveSnapshot(&okno, QStringLiteral("wizards/dane-osobowe-dsf1"));
    // The spouse's DSF-1 takes the spouse's data.
    ASSERT_TRUE(rok2024::URUCHOMDSF1(1));
    EXPECT_EQ(oAktywnyFormularzDane()->Pole(9), QStringLiteral("Jan"));
    EXPECT_EQ(oAktywnyFormularzDane()->Pole(15), QStringLiteral("Długa"));
}

TEST_F(KreatorDOTest, SpouseWithTheCopyClearedKeepsAnAddressOfItsOwn)
{
    // With 3, as with 2, both persons get a form, so the spouse's page is shown.
    auto z = zestaw(3);
    z->aDaneOsobowe[2][21] = QStringLiteral("Tarnów"); // differs: not copied
    Przebieg p([&](KreatorDO &k) {
        kliknij(k, 2);
        auto *kopiuj = pole<POLEZAZNACZENIA>(k, "KopiujDaneAdresowe");
        ASSERT_TRUE(kopiuj);
        EXPECT_FALSE(kopiuj->isChecked());
        EXPECT_TRUE(pole(k, "Miejscowosc")->isEnabled());
        EXPECT_EQ(tekst(k, "Miejscowosc"), QStringLiteral("Tarnów"));
        // Ticking disables the address, clearing enables it again.
        QTest::mouseClick(kopiuj, Qt::LeftButton, {}, QPoint(8, kopiuj->height() / 2));
        EXPECT_FALSE(pole(k, "Miejscowosc")->isEnabled());
        QTest::mouseClick(kopiuj, Qt::LeftButton, {}, QPoint(8, kopiuj->height() / 2));
        EXPECT_TRUE(pole(k, "Miejscowosc")->isEnabled());
        // Typed before going back, so the check of cell 18 at the end also shows that the page's
        // values survive being rebuilt.
        wpisz(k, "Ulica", QStringLiteral("Krótka"));
        // Back and forward again: the page is built anew, the choice kept.
        kliknij(k, 1);
        EXPECT_EQ(k.oKrok().id(), QStringLiteral("DanePodatnika"));
        kliknij(k, 2);
        EXPECT_FALSE(pole<POLEZAZNACZENIA>(k, "KopiujDaneAdresowe")->isChecked());
        EXPECT_TRUE(pole(k, "Ulica")->isEnabled());
        kliknij(k, 2);
        // The script ends without pressing the last button; the set already holds the data,
        // because they are written when this page is built.
        EXPECT_EQ(k.oKrok().id(), QStringLiteral("Koniec"));
    });
    KreatorDO k;
    EXPECT_EQ(z->aDaneOsobowe[2][21], QStringLiteral("Tarnów"));
    EXPECT_EQ(z->aDaneOsobowe[2][18], QStringLiteral("Krótka"));
    // The spouse's street must not find its way into the taxpayer's row.
    EXPECT_EQ(z->aDaneOsobowe[1][18], QString());
}

TEST_F(KreatorDOTest, SinglePersonGoesStraightToTheResultAndLeavesTheSpouseRow)
{
    auto z = zestaw(1);
    // With seven characters the stored date cannot be read, so the date field starts empty.
    z->aDaneOsobowe[1][8] = QStringLiteral("1405194"); // not eight characters
    z->aDaneOsobowe[1][24] = QStringLiteral("Niemcy");
    // A copy of the whole spouse row, compared at the end to show that no cell of it changed.
    const DaneOsoby malzonek = z->aDaneOsobowe[2];
    Przebieg p([&](KreatorDO &k) {
        EXPECT_EQ(data(k), QDate());
        EXPECT_EQ(tekst(k, "Kraj"), QStringLiteral("Niemcy"));
        // Voivodeships are offered for Poland only; another country leaves the list empty but the
        // field open for typing.
        EXPECT_EQ(pole<QComboBox>(k, "Wojewodztwo")->count(), 0);
        // The list follows the country; what was typed stays.
        wpisz(k, "Wojewodztwo", QStringLiteral("Bayern"));
        // The country is recognised regardless of letter case and of the spaces around it.
        wpisz(k, "Kraj", QStringLiteral("  POLSKA "));
        EXPECT_EQ(pole<QComboBox>(k, "Wojewodztwo")->count(), 16);
        // Index 4 is the fifth entry: in Polish order ł comes after l, so łódzkie follows
        // lubelskie and lubuskie.
        EXPECT_EQ(pole<QComboBox>(k, "Wojewodztwo")->itemText(4), QStringLiteral("łódzkie"));
        EXPECT_EQ(tekst(k, "Wojewodztwo"), QStringLiteral("Bayern"));
        wpisz(k, "Kraj", QStringLiteral("Czechy"));
        EXPECT_EQ(pole<QComboBox>(k, "Wojewodztwo")->count(), 0);
        // With the NIP emptied only the PESEL remains, so cell 14 turns from 0 to 1, and the birth
        // date is taken from the PESEL.
        wpisz(k, "NIP", QString());
        wpisz(k, "PESEL", QStringLiteral("44051401359"));
        kliknij(k, 2);
        EXPECT_EQ(k.oKrok().id(), QStringLiteral("Koniec"));
        kliknij(k, 2);
    });
    KreatorDO k;
    EXPECT_EQ(z->aDaneOsobowe[1][14], QStringLiteral("1")); // only the PESEL
    EXPECT_EQ(z->aDaneOsobowe[1][1], QString());
    EXPECT_EQ(z->aDaneOsobowe[1][8], QStringLiteral("14051944"));
    EXPECT_EQ(z->aDaneOsobowe[1][24], QStringLiteral("Czechy"));
    EXPECT_EQ(z->aDaneOsobowe[1][15], QStringLiteral("Bayern"));
    EXPECT_EQ(z->aDaneOsobowe[2], malzonek);
}

TEST_F(KreatorDOTest, IdentifierFieldsTakeOnlyTheirCharactersAndTheFormChecksTheRest)
{
    auto z = zestaw(1);
    Przebieg p([&](KreatorDO &k) {
        wpisz(k, "NIP", QStringLiteral("12a3-456 78901234"));
        // The letter and the space are dropped and the hyphen stays; the text then ends at 13
        // characters, which loses the final 34.
        EXPECT_EQ(tekst(k, "NIP"), QStringLiteral("123-456789012"));
        // The weighted sum of the first nine digits is 6+10+21+8+15+24+15+12+7 = 118, and 118
        // modulo 11 is 8, so the last digit should be 8 and not 9.
        wpisz(k, "NIP", QStringLiteral("1234563219")); // a wrong check digit
        wpisz(k, "PESEL", QStringLiteral("44-051401358x9"));
        // Only digits are kept and only eleven of them, so the final 9 is lost. The weighted sum
        // of the first ten is 101, which calls for check digit 9, and the 8 left here is wrong.
        EXPECT_EQ(tekst(k, "PESEL"), QStringLiteral("44051401358"));
        kliknij(k, 2);
        kliknij(k, 2);
    });
    KreatorDO k;
    // Kept as typed; the form's own checks tell the user what is wrong.
    EXPECT_EQ(z->aDaneOsobowe[1][1], QStringLiteral("1234563219"));
    EXPECT_EQ(z->aDaneOsobowe[1][13], QStringLiteral("44051401358"));
    std::shared_ptr<FormularzDane> dsf1 = z->ZnajdzFormularz(1, QStringLiteral("DSF1"));
    ASSERT_TRUE(dsf1);
    // The form takes over the set's data here; without this step the checks below would not see
    // the typed numbers.
    dsf1->UaktualnijFormularz();
    EXPECT_EQ(dsf1->Pole(1, 2), QStringLiteral("1234563219"));
    FORMULARZDANESPRAWDZNIP(*dsf1, 1, 2);
    FORMULARZDANESPRAWDZPESEL(*dsf1, 10, 1, 1, 3);
    // The notices are recorded in the order of the calls above: first the NIP, then the PESEL.
    const QStringList teksty = dialogi.texts(DialogKind::Notice);
    ASSERT_EQ(teksty.size(), 2);
    EXPECT_TRUE(teksty[0].startsWith(QStringLiteral("Wprowadzony numer NIP jest nieprawidłowy.")))
        << teksty[0].toStdString();
    EXPECT_TRUE(teksty[1].startsWith(QStringLiteral("Wprowadzony numer PESEL jest nieprawidłowy.")))
        << teksty[1].toStdString();
}

TEST_F(KreatorDOTest, CancellingLeavesTheSetAsItWas)
{
    auto z = zestaw(2);
    // Both rows are copied before the wizard opens, so the comparison covers every cell.
    const Para<DaneOsoby> przed = z->aDaneOsobowe;
    // The first pass cancels with the button and the second with Escape. Each changes both pages
    // first, so there is something to discard, and the second pass also shows that the wizard
    // opens again after a cancel.
    for (bool klawiszem : {false, true}) {
        Przebieg p([&](KreatorDO &k) {
            wpisz(k, "Nazwisko", QStringLiteral("Nowak"));
            kliknij(k, 2);
            wpisz(k, "Imie", QStringLiteral("Jan"));
            if (klawiszem)
                QTest::keyClick(pole(k, "Imie"), Qt::Key_Escape);
            else
                kliknij(k, 3);
            EXPECT_EQ(k.okno(), nullptr);
        });
        KreatorDO k;
        EXPECT_EQ(z->aDaneOsobowe, przed) << klawiszem;
        EXPECT_TRUE(QTest::qWaitForWindowActive(&okno));
        EXPECT_EQ(QApplication::focusWidget(), &okno);
    }
}

TEST_F(KreatorDOTest, OpensNothingWithoutASetOrWithASentOne)
{
    int uruchomiono = 0;
    // One counter serves both cases below; it must still be 0 at the end, since the script runs
    // only when a wizard opens.
    Przebieg p([&](KreatorDO &) { ++uruchomiono; });
    {
        // No set has been made active yet in this test.
        KreatorDO k;
        EXPECT_FALSE(k.otwarty());
    }
    auto z = zestaw(1);
    // A reference number in the form marks the set as sent, which the next line confirms before
    // the wizard is tried.
    z->ZnajdzFormularz(1, QStringLiteral("DSF1"))->T(2, QStringLiteral("ab12cd34ef56"));
    ASSERT_TRUE(z->JestNumerReferencyjny());
    const Para<DaneOsoby> przed = z->aDaneOsobowe;
    {
        KreatorDO k;
        EXPECT_FALSE(k.otwarty());
    }
    EXPECT_EQ(uruchomiono, 0);
    EXPECT_EQ(z->aDaneOsobowe, przed);
    // The refusal is silent: no dialog is shown in either case.
    EXPECT_TRUE(dialogi.shown().empty());
}

TEST_F(KreatorDOTest, TheYearProfileOpensTheWizard)
{
    OknaRoku okna;
    // Fills the year's callbacks; the wizard is then started through the callback and not by its
    // class, as the rest of the program would start it.
    zainstalujKreatory(okna);
    ASSERT_TRUE(okna.KreatorDO);
    // An active set that was not sent is needed, or the wizard would not open and the script would
    // not run.
    zestaw(1);
    bool uruchomiono = false;
    Przebieg p([&](KreatorDO &) { uruchomiono = true; });
    okna.KreatorDO();
    EXPECT_TRUE(uruchomiono);
}
