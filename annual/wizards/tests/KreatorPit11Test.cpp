/*
 * Drives the wizard that collects PIT-11 and PIT-40A/11A slips and sums them into PIT-37
 * positions. Slips are either typed through the grid and its detail windows or built as nested
 * values and stored in aPit11 beforehand. A Przebieg script works the pages while the wizard is
 * being constructed, after which the stored slips and the return are compared. Where a sum lands
 * depends on the person and on the filing mode: on a joint set the spouse's figures go to other
 * columns of the taxpayer's return. The set and the main window are global, so the fixture puts
 * them up and closes them around each test.
 */
#include "annual/wizards/KreatorPit11.h"
#include "annual/compose/KrokKreatora.h"
#include "annual/compose/POLEOBROTOWE.h"
#include "annual/compose/tests/PrzebiegTestowy.h"
#include "annual/engine/CPole.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/tests/PorzadkiFormularza.h"
#include "annual/forms/pit37/Pit37.h"
#include "annual/profile/YearProfile.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "annual/wizards/Kreatory.h"
#include "annual/wizards/PrzegladarkaPit11.h"
#include "annual/wizards/PrzegladarkaPit11Zrodla.h"
#include "annual/wizards/tests/StronaKreatora.h"
#include "suite/functions/ScriptedDialogs.h"
#include "testsupport/Snapshot.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace kl;
using kl::test::linie;

namespace {

using Przebieg = kl::test::PrzebiegTestowy<KreatorPit11>;

// The parse result is dereferenced at once, so the text has to be a valid number. It takes a
// decimal point, whereas the boxes of the windows are typed with a comma.
Decimal d(const char *s)
{
    return *Decimal::parse(std::string_view(s));
}

// Slips as the detail windows leave them: every amount a number, the
// contributions and exempt revenues a number only where one was typed.
struct Kwota {
    // Row and column count from 1, the same way as in the pole() calls on the detail windows.
    int wiersz, kolumna;
    const char *kwota;
};

// With zera an untouched cell holds 0, without it the cell stays undefined, which is how "nothing
// typed" is told from a typed zero.
Value tabela(int wiersze, int kolumny, bool zera)
{
    ValueList t;
    for (int w = 0; w < wiersze; ++w) {
        ValueList r;
        for (int k = 0; k < kolumny; ++k)
            r.push_back(zera ? Value(0) : Value());
        t.push_back(Value::array(std::move(r)));
    }
    return Value::array(std::move(t));
}

// The table comes in as const, yet its cells are changed: items() reaches the contents behind the
// handle. Row 9, column 6 is therefore items()[8], then items()[5].
void ustaw(const Value &t, int wiersz, int kolumna, const char *kwota)
{
    t.items()[size_t(wiersz - 1)].items()[size_t(kolumna - 1)] = d(kwota);
}

Value pit11(const QString &opis, std::initializer_list<Kwota> kwoty, const char *spoleczne = nullptr,
            std::initializer_list<Kwota> zwolnione = {})
{
    // Amounts have 15 rows of 7 columns, contributions 2 rows (social, then health) and exempt
    // revenues 4 rows of 2. Only the amounts start as zeros.
    const Value t1 = tabela(15, 7, true), t2 = tabela(2, 1, false), t3 = tabela(4, 2, false);
    for (const Kwota &k : kwoty)
        ustaw(t1, k.wiersz, k.kolumna, k.kwota);
    // Without a contribution the cell stays undefined rather than becoming 0.
    if (spoleczne)
        ustaw(t2, 1, 1, spoleczne);
    for (const Kwota &k : zwolnione)
        ustaw(t3, k.wiersz, k.kolumna, k.kwota);
    // A slip has four parts: description, type (1 for PIT-11, 2 for PIT-40A/11A), the tables of a
    // PIT-11 and the tables of a PIT-40A/11A. The part that belongs to the other type is an empty
    // array.
    return Value::array({Value(opis), Value(1), Value::array({t1, t2, t3}), Value::array()});
}

Value pit40A(const QString &opis, std::initializer_list<Kwota> kwoty, const char *spoleczne = nullptr)
{
    // Row 1 is the pension and row 2 the benefit; column 1 is the revenue and column 2 the
    // advance.
    const Value t1 = tabela(2, 2, true), t2 = tabela(2, 1, false);
    for (const Kwota &k : kwoty)
        ustaw(t1, k.wiersz, k.kolumna, k.kwota);
    if (spoleczne)
        ustaw(t2, 1, 1, spoleczne);
    return Value::array({Value(opis), Value(2), Value::array(), Value::array({t1, t2})});
}

// A slip whose detail window was never opened.
Value pusty(const QString &opis = QStringLiteral("Formularz PIT-11"))
{
    // Both table parts are empty, so the sums have to cope with tables that are absent, not merely
    // full of zeros.
    return Value::array({Value(opis), Value(1), Value::array(), Value::array()});
}

// A position of a person's return: person, position, sub-field.
struct Miejsce {
    // Plain positions are read with sub-field 1. Contributions use sub-field 3: 122/3 for the
    // taxpayer and 123/3 for the spouse.
    int osoba, pozycja, sub;
};

// The control of the shown page: the pages left behind wait hidden for
// their deletion.
template <typename T> T *widoczny(KreatorPit11 &k)
{
    // The classes carry no meta-object of their own: a dynamic cast tells them.
    for (QWidget *w : k.drawingArea()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (auto *t = dynamic_cast<T *>(w); t && w->isVisible())
            return t;
    // ADD_FAILURE does not leave the function, so null goes back to the caller, where it is
    // asserted on before use.
    ADD_FAILURE() << "no control shown";
    return nullptr;
}

// Button 1 goes back, 2 goes forward or finishes, 3 cancels. A disabled button would swallow the
// click without a trace, so that is made a failure here. The assertions return from this helper
// only; the calling script carries on.
void kliknij(KreatorPit11 &k, int przycisk)
{
    QPushButton *p = k.aPrzycisk(przycisk);
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->isEnabled()) << przycisk;
    QTest::mouseClick(p, Qt::LeftButton);
}

// Replaces a box's text as the user would: select all, type.
void wpisz(QWidget *w, const QString &tekst)
{
    ASSERT_TRUE(w);
    w->setFocus();
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    // Typing nothing over a selection would leave the old text in place, so emptying a box takes a
    // Delete of its own.
    if (tekst.isEmpty())
        QTest::keyClick(w, Qt::Key_Delete);
    QTest::keyClicks(w, tekst);
}

void zdjecie(QWidget *okno, const QString &nazwa)
{
    EXPECT_FALSE(kl::test::saveSnapshot(okno, QStringLiteral("wizards/kreator_pit11_") + nazwa).isEmpty())
        << nazwa.toStdString();
}

// Opens the detail window of a grid row with its button.
OknoSzczegolowPit11 *otworz(PrzegladarkaPit11 *siatka, int wiersz)
{
    // Column 3 is "Dane", whose button opens the window. Grid rows count from 0, hence wiersz - 1.
    // The window is open but does not block, so the caller gets it back to type into.
    auto *przycisk = qobject_cast<QPushButton *>(siatka->tabela()->cellWidget(wiersz - 1, 3));
    if (!przycisk) {
        ADD_FAILURE() << "no button of row " << wiersz;
        return nullptr;
    }
    QTest::mouseClick(przycisk, Qt::LeftButton);
    return siatka->oknoSzczegolow();
}

void zatwierdz(OknoSzczegolowPit11 *okno)
{
    ASSERT_TRUE(okno);
    // Approving closes the window and the grid then reports none, so the pointer passed in must
    // not be used after this call.
    auto *ok = okno->drawingArea()->findChild<QPushButton *>(QStringLiteral("ok"));
    ASSERT_TRUE(ok);
    QTest::mouseClick(ok, Qt::LeftButton);
}

// Types a description into the "Opis" cell of a row (from 1).
void opisz(PrzegladarkaPit11 *siatka, int wiersz, const QString &tekst)
{
    QTableWidget *t = siatka->tabela();
    // The click at the middle of the cell makes it current; F2 then opens its editor.
    const QRect komorka = t->visualRect(t->model()->index(wiersz - 1, 1));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, komorka.center());
    QTest::keyClick(t, Qt::Key_F2);
    // The editor is a child of the viewport. Only a visible one counts, since an editor closed
    // earlier may still be waiting for its deletion.
    QLineEdit *edycja = nullptr;
    for (QLineEdit *e : t->viewport()->findChildren<QLineEdit *>())
        if (e->isVisible())
            edycja = e;
    ASSERT_TRUE(edycja);
    QTest::keyClick(edycja, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edycja, tekst);
    QTest::keyClick(edycja, Qt::Key_Return);
    // The view takes the edit over once the editor has seen the key.
    QCoreApplication::processEvents();
    EXPECT_EQ(t->item(wiersz - 1, 1)->text(), tekst);
}

QString opis(const Value &slip)
{
    return slip.items()[0].text();
}

// The main window's drawing area, the set made the open one.
class KreatorPit11Test : public ::testing::Test {
protected:
    void SetUp() override { kl::test::przygotujOknoGlowne(okno); }
    void TearDown() override { kl::test::zamknijOknoGlowne(); }

    // PIT-37 for the persons listed (a joint return is the taxpayer's).
    std::shared_ptr<FormularzZestawienie> zestaw(int sklada, const std::vector<int> &pit37 = {1})
    {
        z = std::make_shared<FormularzZestawienie>();
        z->nSklada = sklada;
        z->cRok = QStringLiteral("2024");
        // The flags come before StworzFormularze, which makes the returns from them. A joint set
        // needs only person 1 here, as both spouses share that return.
        for (int osoba : pit37)
            z->lPit37[osoba] = true;
        z->StworzFormularze();
        oAktywneZestawienie() = z;
        return z;
    }
    // Looked up anew on each call and null when the set has no such return, which the failed save
    // test uses.
    std::shared_ptr<FormularzDane> pit37(int osoba) const
    {
        return z->ZnajdzFormularz(osoba, QStringLiteral("PIT37"));
    }
    Decimal w(const Miejsce &m) const { return pit37(m.osoba)->WSub(m.pozycja, m.sub); }

    // Runs the wizard to its result for the person, the slips as stored.
    void przejdz(int osoba)
    {
        // The page asking for whom appears only when more than one person is on offer, so it is
        // answered only then, by the mnemonic letter of the answer.
        Przebieg p([&](KreatorPit11 &k) {
            if (k.oKrok().id() == QLatin1String("DlaKogo")) {
                QTest::keyClick(k.oKrok().odpowiedz(1), osoba == 1 ? 'P' : 'M');
                kliknij(k, 2);
            }
            // The first click accepts the count, which starts from the number of stored slips; the
            // second accepts the grid and writes the sums.
            kliknij(k, 2);
            kliknij(k, 2);
            ASSERT_EQ(k.oKrok().id(), QStringLiteral("Koniec"));
            EXPECT_EQ(linie(k),
                      QStringList{QStringLiteral("Pomyślnie wpisano dane do zestawienia formularzy.")});
            // Closes the window from the result page, so the wizard's constructor can return.
            kliknij(k, 2);
        });
        KreatorPit11 k;
        EXPECT_TRUE(k.otwarty());
    }

    ScriptedDialogs dialogi;
    QWidget okno;
    std::shared_ptr<FormularzZestawienie> z;
};

} // namespace

TEST_F(KreatorPit11Test, OnePersonEntersSlipsInTheGridAndTheyAreSummedIntoThePit37)
{
    zestaw(1);
    // Position 59 starts with a figure of its own; the check at the end expects 0, because the
    // second slip becomes a PIT-40A/11A.
    pit37(1)->P(59, d("777")); // no pension slip: kept
    Przebieg p([&](KreatorPit11 &k) {
        EXPECT_EQ(k.title(), QStringLiteral("Wprowadzanie danych na podstawie PIT-11, PIT-40A/11A"));
        EXPECT_EQ(k.naglowek(), QStringLiteral("PIT-11, PIT-40A/11A"));
        EXPECT_EQ(k.okno()->size(), QSize(545, 450));
        EXPECT_EQ(k.aDlaKogo, std::vector<int>{1});
        // One person: no choice, straight to the count.
        ASSERT_EQ(k.oKrok().id(), QStringLiteral("LiczbaFormularzyPodatnika"));
        EXPECT_EQ(linie(k), QStringList{QStringLiteral(
                                "Proszę podać liczbę formularzy PIT-11, PIT-40A/11A dla podatnika:")});
        auto *liczba = widoczny<POLEOBROTOWE>(k);
        ASSERT_TRUE(liczba);
        EXPECT_EQ(liczba->value(), 1);
        // The count can be no higher than 99.
        EXPECT_EQ(liczba->maximum(), 99);
        EXPECT_EQ(liczba->geometry(),
                  QRect(350, k.drawingArea()->height() - (k.currentSize().height() - 110) - 20, 150, 20));
        EXPECT_EQ(k.okno()->focusWidget(), liczba);
        EXPECT_FALSE(k.aPrzycisk(1)->isEnabled());
        zdjecie(k.okno(), "liczba");
        kliknij(k, 2);

        ASSERT_EQ(k.oKrok().id(), QStringLiteral("DaneFormularzyPodatnika"));
        EXPECT_EQ(linie(k), QStringList{QStringLiteral("Wypełnij wszystkie formularze podatnika:")});
        auto *siatka = widoczny<PrzegladarkaPit11>(k);
        ASSERT_TRUE(siatka);
        EXPECT_EQ(siatka->geometry(), QRect(10, k.drawingArea()->height() - 360, 530, 300));
        EXPECT_EQ(siatka->ilosc(), 1);
        QTableWidget *t = siatka->tabela();
        QStringList naglowki;
        for (int c = 0; c < t->columnCount(); ++c)
            naglowki << t->horizontalHeaderItem(c)->text();
        EXPECT_EQ(naglowki, (QStringList{"Lp", "Opis", "Typ", "Dane"}));
        EXPECT_EQ(t->item(0, 1)->text(), QStringLiteral("Formularz PIT-11"));
        opisz(siatka, 1, QStringLiteral("Huta S.A."));

        // Back to the count: a second slip, the first one's edits kept.
        kliknij(k, 1);
        ASSERT_EQ(k.oKrok().id(), QStringLiteral("LiczbaFormularzyPodatnika"));
        wpisz(widoczny<POLEOBROTOWE>(k), QStringLiteral("2"));
        kliknij(k, 2);
        // Going back and forward builds the page again, so grid and table must both be fetched
        // anew; the earlier pointers belong to a page that was left behind.
        siatka = widoczny<PrzegladarkaPit11>(k);
        ASSERT_TRUE(siatka);
        ASSERT_EQ(siatka->ilosc(), 2);
        t = siatka->tabela();
        EXPECT_EQ(t->item(0, 1)->text(), QStringLiteral("Huta S.A."));
        EXPECT_EQ(t->item(1, 0)->text(), QStringLiteral("2"));

        OknoSzczegolowPit11 *okno11 = otworz(siatka, 1);
        ASSERT_TRUE(dynamic_cast<PrzegladarkaPit11Zrodla *>(okno11));
        EXPECT_EQ(okno11->title(), QStringLiteral("Huta S.A."));
        // The 50 per cent columns only for work and copyright.
        EXPECT_TRUE(okno11->pole(1, 3, 6));
        // pole() takes table, row and column and gives null where the window has no box. That is
        // how the test tells which cells can be typed into.
        EXPECT_TRUE(okno11->pole(1, 9, 7));
        EXPECT_FALSE(okno11->pole(1, 4, 6));
        EXPECT_FALSE(okno11->pole(3, 1, 2));
        wpisz(okno11->pole(1, 1, 1), QStringLiteral("5000,50"));
        wpisz(okno11->pole(1, 1, 2), QStringLiteral("250"));
        // Column 3 is worked out from the two typed before: 5000.50 less 250 is 4750.50, shown
        // with a comma.
        EXPECT_EQ(okno11->pole(1, 1, 3)->text(), QStringLiteral("4750,50"));
        wpisz(okno11->pole(1, 1, 5), QStringLiteral("400"));
        wpisz(okno11->pole(2, 1, 1), QStringLiteral("685,40"));
        wpisz(okno11->pole(2, 2, 1), QStringLiteral("388,17"));
        wpisz(okno11->pole(3, 1, 1), QStringLiteral("100"));
        zdjecie(okno11->okno(), "pit11");
        zatwierdz(okno11);
        EXPECT_EQ(siatka->oknoSzczegolow(), nullptr);

        // The second slip becomes a PIT-40A/11A with a benefit.
        auto *typ = qobject_cast<QComboBox *>(siatka->tabela()->cellWidget(1, 2));
        ASSERT_TRUE(typ);
        EXPECT_EQ(typ->currentText(), QStringLiteral("PIT-11"));
        typ->setFocus();
        QTest::keyClick(typ, Qt::Key_Down);
        EXPECT_EQ(typ->currentText(), QStringLiteral("PIT-40A/11A"));
        OknoSzczegolowPit11 *okno40 = otworz(siatka, 2);
        ASSERT_TRUE(dynamic_cast<PrzegladarkaPit40A11AZrodla *>(okno40));
        wpisz(okno40->pole(1, 2, 1), QStringLiteral("300"));
        wpisz(okno40->pole(1, 2, 2), QStringLiteral("30"));
        zdjecie(okno40->okno(), "pit40a");
        zatwierdz(okno40);
        zdjecie(k.okno(), "dane");
        kliknij(k, 2);

        ASSERT_EQ(k.oKrok().id(), QStringLiteral("Koniec"));
        EXPECT_EQ(linie(k), QStringList{QStringLiteral("Pomyślnie wpisano dane do zestawienia formularzy.")});
        EXPECT_FALSE(k.aPrzycisk(1)->isEnabled());
        EXPECT_EQ(k.aPrzycisk(2)->text(), QStringLiteral("Zakończ"));
        zdjecie(k.okno(), "koniec");
        // Finishing destroys the window during the script, which the next check sees as a null
        // okno().
        kliknij(k, 2);
        EXPECT_EQ(k.okno(), nullptr);
    });
    KreatorPit11 k;
    EXPECT_TRUE(k.otwarty());
    // The main window becomes active through the event loop, so the focus is checked only after
    // the wait.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&okno));
    EXPECT_EQ(QApplication::focusWidget(), &okno);

    ASSERT_EQ(z->aPit11[1].size(), 2u);
    EXPECT_EQ(opis(z->aPit11[1][0]), QStringLiteral("Huta S.A."));
    // Item 1 of a slip is its type, so the choice made in the combo box has reached the stored
    // slip.
    EXPECT_EQ(z->aPit11[1][1].items()[1].number(), Decimal(2));
    EXPECT_TRUE(z->aPit11[2].empty());
    const auto f = pit37(1);
    EXPECT_EQ(f->W(52), d("5000.50"));
    EXPECT_EQ(f->W(53), d("250"));
    EXPECT_EQ(f->W(56), d("400"));
    EXPECT_EQ(f->W(76), d("300")); // the benefit with the empty "Inne źródła"
    EXPECT_EQ(f->W(80), d("30"));
    EXPECT_EQ(f->WSub(122, 3), d("685.40")); // health insurance goes nowhere
    // In the exempt rows the taxpayer and the spouse alternate: the taxpayer's row 1 lands on 42
    // and row 4 on 48, while the spouse's row 2 lands on 45.
    EXPECT_EQ(f->W(42), d("100"));
    EXPECT_EQ(f->W(44), d("0"));
    EXPECT_EQ(f->W(59), d("0")); // a PIT-40A/11A with figures writes its pension row too
    EXPECT_EQ(f->Pole(52), QStringLiteral("5000.50"));
}

TEST_F(KreatorPit11Test, JointSetOffersBothSpousesAndPutsTheSpouseInTheSpouseColumns)
{
    zestaw(2);
    // A marker in the taxpayer's work revenue: a run for the spouse that touched it would change
    // the 999.
    pit37(1)->P(52, d("999"));
    // The taxpayer's slip of 4000 is already stored but must not be summed, as the run is for the
    // spouse alone.
    z->aPit11[1] = {pit11("podatnik", {{1, 1, "4000"}})};
    Przebieg p([&](KreatorPit11 &k) {
        // Both answers lead to person 1, because a joint set has a single PIT-37.
        EXPECT_EQ(k.aDlaKogo, (std::vector<int>{1, 1}));
        ASSERT_EQ(k.oKrok().id(), QStringLiteral("DlaKogo"));
        EXPECT_EQ(linie(k),
                  QStringList{QStringLiteral("Dla kogo chcesz uzupełnić formularze PIT-11, PIT-40A/11A?")});
        EXPECT_EQ(k.oKrok().odpowiedz(1)->text(), QStringLiteral("&Podatnika"));
        EXPECT_EQ(k.oKrok().odpowiedz(2)->text(), QStringLiteral("&Małżonka"));
        EXPECT_TRUE(k.oKrok().odpowiedz(1)->isChecked());
        zdjecie(k.okno(), "dlakogo");
        QTest::keyClick(k.oKrok().odpowiedz(1), 'M');
        EXPECT_TRUE(k.oKrok().odpowiedz(2)->isChecked());
        kliknij(k, 2);

        ASSERT_EQ(k.oKrok().id(), QStringLiteral("LiczbaFormularzyMalzonka"));
        EXPECT_EQ(linie(k), QStringList{QStringLiteral(
                                "Proszę podać liczbę formularzy PIT-11, PIT-40A/11A dla małżonka:")});
        EXPECT_TRUE(k.aPrzycisk(1)->isEnabled());
        // Nothing is stored for the spouse yet, so the count offered is accepted and gives one
        // empty slip to fill in.
        kliknij(k, 2);
        ASSERT_EQ(k.oKrok().id(), QStringLiteral("DaneFormularzyMalzonka"));
        EXPECT_EQ(linie(k), QStringList{QStringLiteral("Wypełnij wszystkie formularze małżonka:")});
        auto *siatka = widoczny<PrzegladarkaPit11>(k);
        ASSERT_TRUE(siatka);
        OknoSzczegolowPit11 *okno11 = otworz(siatka, 1);
        ASSERT_TRUE(okno11);
        wpisz(okno11->pole(1, 1, 1), QStringLiteral("1000"));
        wpisz(okno11->pole(1, 6, 1), QStringLiteral("300")); // a contract: to the personal activity row
        wpisz(okno11->pole(2, 1, 1), QStringLiteral("100"));
        wpisz(okno11->pole(3, 2, 1), QStringLiteral("20"));
        zatwierdz(okno11);
        kliknij(k, 2);
        ASSERT_EQ(k.oKrok().id(), QStringLiteral("Koniec"));
        kliknij(k, 2);
    });
    KreatorPit11 k;
    ASSERT_EQ(z->aPit11[2].size(), 1u);
    ASSERT_EQ(z->aPit11[1].size(), 1u);
    EXPECT_EQ(opis(z->aPit11[1][0]), QStringLiteral("podatnik"));
    const auto f = pit37(1);
    // The spouse's work revenue goes to 87 where the taxpayer's goes to 52, and the contributions
    // to 123/3 instead of 122/3.
    EXPECT_EQ(f->W(87), d("1000"));
    EXPECT_EQ(f->W(97), d("300"));
    EXPECT_EQ(f->WSub(123, 3), d("100"));
    EXPECT_EQ(f->W(45), d("20"));
    EXPECT_EQ(f->W(52), d("999")); // the taxpayer's columns are not this run's
    EXPECT_EQ(f->WSub(122, 3), d("0"));
}

// Sets of stored slips run through the wizard: where the sums land.
TEST_F(KreatorPit11Test, SlipSetsAreSummedIntoTheirPositions)
{
    struct Oczekiwanie {
        Miejsce m;
        const char *kwota;
    };
    // One run of the wizard: the filing mode, the persons with a PIT-37, the person the run is
    // for, the slips stored for that person and the positions to check.
    struct Przypadek {
        const char *nazwa;
        int sklada;
        std::vector<int> pit37;
        int osoba;
        // A function rather than a finished list, so a case can alter a slip after building it, as
        // the damaged one does.
        std::function<ValueList()> slipy;
        std::vector<Oczekiwanie> oczekiwane;
    };
    const std::vector<Przypadek> przypadki{
        {"work under 26 counts as work",
         1,
         {1},
         1,
         [] {
             // Rows 1 and 2 are both work, so 1000 and 500 make 1500 in 52. The advance of row 3
             // goes to 56 with theirs. Position 76 turns from 999 into 0: an opened PIT-11 writes
             // its row of other sources even when it is empty.
             return ValueList{pit11("A", {{1, 1, "1000"}, {2, 1, "500"}, {3, 5, "20"}})};
         },
         {{{1, 52, 1}, "1500"}, {{1, 56, 1}, "20"}, {{1, 76, 1}, "0"}}},
        {"two employers of one person add up",
         1,
         {1},
         1,
         [] {
             // Sums run across slips column by column: 3000 + 2000.55 is 5000.55 in 52, 400 +
             // 300.10 is 700.10 in 122/3, and the exempt 10 + 5 is 15 in 42.
             return ValueList{
                 pit11("A", {{1, 1, "3000"}, {1, 2, "250"}, {1, 5, "300"}}, "400", {{1, 1, "10"}}),
                 pit11("B", {{1, 1, "2000.55"}, {1, 2, "250"}, {1, 5, "200"}}, "300.10",
                       {{1, 1, "5"}, {4, 1, "7"}})};
         },
         {{{1, 52, 1}, "5000.55"},
          {{1, 53, 1}, "500"},
          {{1, 56, 1}, "500"},
          {{1, 122, 3}, "700.10"},
          {{1, 42, 1}, "15"},
          {{1, 48, 1}, "7"}}},
        {"costs of foreign pensions go to other sources",
         1,
         {1},
         1,
         [] {
             // Row 4 shares its target with row 15: the revenue 200 goes to 76, the costs 50 to
             // 77, and the advances 9 and 1 make 10 in 80.
             return ValueList{pit11("A", {{4, 1, "200"}, {4, 2, "50"}, {4, 5, "9"}, {15, 5, "1"}})};
         },
         {{{1, 76, 1}, "200"}, {{1, 77, 1}, "50"}, {{1, 80, 1}, "10"}}},
        {"benefits of two PIT-40A/11A and other sources share a position",
         1,
         {1},
         1,
         [] {
             // Both kinds of slip feed one position: 300 + 200 + 1000 is 1500 in 76. Only Z1 has
             // an advance, so 80 gets 30.
             return ValueList{pit40A("Z1", {{2, 1, "300"}, {2, 2, "30"}}), pit40A("Z2", {{2, 1, "200"}}),
                              pit11("A", {{15, 1, "1000"}})};
         },
         {{{1, 76, 1}, "1500"}, {{1, 80, 1}, "30"}, {{1, 59, 1}, "0"}}},
        {"only PIT-40A/11A slips leave the employment rows alone",
         1,
         {1},
         1,
         [] {
             // With no PIT-11 among the slips, 52 and 53 are not written and keep the 999 put
             // there beforehand. The contribution of 55 still replaces the 999 in 122/3.
             return ValueList{pit40A("E", {{1, 1, "24000"}, {1, 2, "1800"}}, "55")};
         },
         {{{1, 59, 1}, "24000"},
          {{1, 61, 1}, "1800"},
          {{1, 52, 1}, "999"},
          {{1, 53, 1}, "999"},
          {{1, 122, 3}, "55"},
          {{1, 42, 1}, "0"}}},
        {"revenue with 50 per cent costs",
         1,
         {1},
         1,
         [] {
             // Column 6 is the revenue with 50 per cent costs and column 7 those costs; for row 1
             // they go to 57 and 58, apart from 52. Row 4 has no such boxes in the window, yet
             // stored figures there still count, towards 76 and 77.
             return ValueList{pit11("A", {{1, 6, "2000"},
                                          {1, 7, "1000"},
                                          {9, 6, "700"},
                                          {6, 6, "400"},
                                          {6, 7, "200"},
                                          {4, 6, "100"},
                                          {4, 7, "40"}})};
         },
         {{{1, 57, 1}, "2000"},
          {{1, 58, 1}, "1000"},
          {{1, 74, 1}, "700"},
          {{1, 67, 1}, "400"},
          {{1, 68, 1}, "200"},
          {{1, 52, 1}, "0"},
          {{1, 76, 1}, "100"},
          {{1, 77, 1}, "40"}}},
        {"apprenticeships and maternity benefits merge into their rows",
         1,
         {1},
         1,
         [] {
             // Rows 10 and 11 give 150 in 81, rows 12 to 14 give 60 in 82, and rows 5 and 8 give 9
             // in 62. The advance of row 11 and the costs of row 14 join the shared positions 80
             // and 77.
             return ValueList{pit11("A", {{10, 1, "100"},
                                          {11, 1, "50"},
                                          {11, 5, "5"},
                                          {12, 1, "10"},
                                          {13, 1, "20"},
                                          {14, 1, "30"},
                                          {14, 2, "3"},
                                          {8, 1, "8"},
                                          {5, 1, "1"}})};
         },
         {{{1, 81, 1}, "150"}, {{1, 82, 1}, "60"}, {{1, 80, 1}, "5"}, {{1, 77, 1}, "3"}, {{1, 62, 1}, "9"}}},
        {"a slip never opened adds nothing",
         1,
         {1},
         1,
         [] { return ValueList{pusty()}; },
         {{{1, 52, 1}, "999"}, {{1, 76, 1}, "999"}, {{1, 122, 3}, "0"}, {{1, 46, 1}, "0"}}},
        {"figures that are not numbers are skipped",
         1,
         {1},
         1,
         [] {
             Value s = pit11("A", {{1, 1, "100"}});
             // This is the costs cell of row 1. Holding no number it contributes nothing, and 53
             // keeps its 999 instead of turning to 0.
             s.items()[2].items()[0].items()[0].items()[1] = QStringLiteral("abc");
             s.items()[2].items()[1] = Value(5); // a damaged contributions table
             return ValueList{s};
         },
         {{{1, 52, 1}, "100"}, {{1, 53, 1}, "999"}, {{1, 122, 3}, "0"}}},
        {"separately, the spouse fills the taxpayer columns of the spouse's return",
         3,
         {1, 2},
         2,
         [] {
             // Filing separately, the spouse is the main person of a return of their own, so the
             // sums use 52 and 122/3 there, not 87, and the taxpayer's return keeps its 999.
             return ValueList{pit11("M", {{1, 1, "800"}}, "80")};
         },
         {{{2, 52, 1}, "800"},
          {{2, 122, 3}, "80"},
          {{1, 52, 1}, "999"},
          {{1, 122, 3}, "999"},
          {{2, 87, 1}, "0"}}},
        {"jointly, the taxpayer keeps the taxpayer columns",
         2,
         {1},
         1,
         [] {
             // The mirror of the previous case: row 9 goes to 69, 70 and 73, while 104 and 123/3,
             // the spouse's side of the same return, keep their 999.
             return ValueList{pit11("P", {{9, 1, "600"}, {9, 2, "300"}, {9, 5, "27"}}, "60")};
         },
         {{{1, 69, 1}, "600"},
          {{1, 70, 1}, "300"},
          {{1, 73, 1}, "27"},
          {{1, 122, 3}, "60"},
          {{1, 104, 1}, "999"},
          {{1, 123, 3}, "999"}}},
    };
    // Filled with 999 before each run, so an expected 999 means "not written" and an expected 0
    // means "written as zero". A slip that was never opened shows both: 52 and 76 keep their 999,
    // while 122/3 becomes 0.
    const std::vector<Miejsce> zapelnione{{1, 52, 1},  {1, 53, 1},  {1, 76, 1},
                                          {1, 104, 1}, {1, 122, 3}, {1, 123, 3}};
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        zestaw(c.sklada, c.pit37);
        // What the return held before: each written position is replaced.
        for (int osoba : c.pit37)
            for (const Miejsce &m : zapelnione)
                pit37(osoba)->PSub(m.pozycja, m.sub, d("999"));
        // Called once per case; the list is kept to compare with what the wizard stores
        // afterwards.
        const ValueList slipy = c.slipy();
        z->aPit11[c.osoba] = slipy;
        przejdz(c.osoba);
        for (const Oczekiwanie &o : c.oczekiwane)
            EXPECT_EQ(w(o.m), d(o.kwota)) << o.m.osoba << " " << o.m.pozycja << "/" << o.m.sub;
        // The stored slips are the grid's copies, equal to what was stored.
        ASSERT_EQ(z->aPit11[c.osoba].size(), slipy.size());
        EXPECT_EQ(opis(z->aPit11[c.osoba].back()), opis(slipy.back()));
        // The open set and the form area are global, so both are put back to their starting state
        // before the next case.
        kl::test::zamknijFormularzIZestaw();
        kl::test::przygotujObszarFormularza(okno);
    }
}

TEST_F(KreatorPit11Test, CorrectingAStoredSlipReplacesTheSumsAndFewerSlipsDropTheRest)
{
    zestaw(1);
    // The advances and contributions differ per slip, so it can be seen which slips a later sum
    // still includes. Revenue is 3000 + 2000 + 7 = 5007.
    z->aPit11[1] = {pit11("A", {{1, 1, "3000"}, {1, 5, "300"}}, "400"), pit11("B", {{1, 1, "2000"}}, "100"),
                    pit11("C", {{1, 1, "7"}})};
    przejdz(1);
    ASSERT_EQ(pit37(1)->W(52), d("5007"));
    // Saving the same slips again gives the same sums.
    przejdz(1);
    // Still 5007 and not 10014: a run replaces the earlier sums instead of adding to them.
    ASSERT_EQ(pit37(1)->W(52), d("5007"));

    Przebieg p([&](KreatorPit11 &k) {
        auto *liczba = widoczny<POLEOBROTOWE>(k);
        ASSERT_TRUE(liczba);
        EXPECT_EQ(liczba->value(), 3);
        // Lowering the count from 3 to 2 drops the last slip, "C", together with its 7.
        wpisz(liczba, QStringLiteral("2"));
        kliknij(k, 2);
        auto *siatka = widoczny<PrzegladarkaPit11>(k);
        ASSERT_TRUE(siatka);
        ASSERT_EQ(siatka->ilosc(), 2);
        OknoSzczegolowPit11 *okno11 = otworz(siatka, 2);
        ASSERT_TRUE(okno11);
        EXPECT_EQ(okno11->pole(1, 1, 1)->text(), QStringLiteral("2000,00"));
        EXPECT_EQ(okno11->pole(1, 1, 2)->text(), QString()); // a zero amount shows empty
        EXPECT_EQ(okno11->pole(2, 1, 1)->text(), QStringLiteral("100,00"));
        EXPECT_EQ(okno11->pole(2, 2, 1)->text(), QString()); // nothing typed
        wpisz(okno11->pole(1, 1, 1), QStringLiteral("2500"));
        // Empties the contribution box, which is not the same as typing 0 into it.
        wpisz(okno11->pole(2, 1, 1), QString());
        zatwierdz(okno11);
        kliknij(k, 2);
        kliknij(k, 2);
    });
    KreatorPit11 k;
    const auto f = pit37(1);
    // 3000 + 2500 without the dropped 7. Slip B no longer has a contribution, so 122/3 falls from
    // 500 to the 400 of slip A.
    EXPECT_EQ(f->W(52), d("5500"));
    EXPECT_EQ(f->W(56), d("300"));
    EXPECT_EQ(f->WSub(122, 3), d("400"));
    ASSERT_EQ(z->aPit11[1].size(), 2u);
    const Value &b = z->aPit11[1][1];
    // Read as: PIT-11 tables, amounts, row 1, column 1.
    EXPECT_EQ(b.items()[2].items()[0].items()[0].items()[0].number(), d("2500"));
    // A cleared contribution box holds no value again.
    EXPECT_TRUE(b.items()[2].items()[1].items()[0].items()[0].isUndefined());
}

TEST_F(KreatorPit11Test, AFailedSaveLeavesTheStoredSlipsAndTheReturnsAsTheyWere)
{
    // The spouse's flag says PIT-37, but the return is not in the set.
    zestaw(3, {1, 2});
    // Taken out after the set was made, so the flag still promises a return that the save will not
    // find.
    z->aFormularzDane.erase(std::find(z->aFormularzDane.begin(), z->aFormularzDane.end(), pit37(2)));
    ASSERT_FALSE(pit37(2));
    pit37(1)->P(52, d("999"));
    const Value zapisany = pit11("M", {{1, 1, "800"}}, "80");
    z->aPit11[2] = {zapisany};
    Przebieg p([&](KreatorPit11 &k) {
        // The offer follows the flags, so the spouse can still be chosen and the failure comes
        // only at the save.
        EXPECT_EQ(k.aDlaKogo, (std::vector<int>{1, 2}));
        QTest::keyClick(k.oKrok().odpowiedz(1), 'M');
        kliknij(k, 2);
        kliknij(k, 2);
        auto *siatka = widoczny<PrzegladarkaPit11>(k);
        ASSERT_TRUE(siatka);
        opisz(siatka, 1, QStringLiteral("zmieniony"));
        // Leaving the grid is the moment of saving; with no return to write to, it ends on the
        // failure page.
        kliknij(k, 2);
        ASSERT_EQ(k.oKrok().id(), QStringLiteral("Koniec"));
        EXPECT_EQ(linie(k),
                  QStringList{QStringLiteral("Nie udało się wprowadzić danych do zestawienia formularzy.")});
        // The way back stays open.
        EXPECT_TRUE(k.aPrzycisk(1)->isEnabled());
        zdjecie(k.okno(), "blad");
        kliknij(k, 1);
        EXPECT_EQ(k.oKrok().id(), QStringLiteral("DaneFormularzyMalzonka"));
        siatka = widoczny<PrzegladarkaPit11>(k);
        ASSERT_TRUE(siatka);
        // The edit lives on in the wizard after the failure, although the set did not receive it.
        EXPECT_EQ(siatka->tabela()->item(0, 1)->text(), QStringLiteral("zmieniony"));
        // Cancels, so the changed description is dropped for good.
        kliknij(k, 3);
    });
    KreatorPit11 k;
    ASSERT_EQ(z->aPit11[2].size(), 1u);
    EXPECT_TRUE(z->aPit11[2][0] == zapisany);
    // The equality above compares two values that may share one array, and would then hold even
    // after an edit in place. The description shows that the contents are the old ones too.
    EXPECT_EQ(opis(zapisany), QStringLiteral("M"));
    EXPECT_TRUE(z->aPit11[1].empty());
    EXPECT_EQ(pit37(1)->W(52), d("999"));
}

TEST_F(KreatorPit11Test, CancellingKeepsTheStoredSlipsUntouched)
{
    zestaw(1);
    const Value zapisany = pit11("A", {{1, 1, "3000"}});
    z->aPit11[1] = {zapisany};
    pit37(1)->P(52, d("999"));
    Przebieg p([&](KreatorPit11 &k) {
        kliknij(k, 2);
        auto *siatka = widoczny<PrzegladarkaPit11>(k);
        ASSERT_TRUE(siatka);
        OknoSzczegolowPit11 *okno11 = otworz(siatka, 1);
        ASSERT_TRUE(okno11);
        wpisz(okno11->pole(1, 1, 1), QStringLiteral("1"));
        // The grid now holds 1 while the set still holds 3000, since figures reach the set only
        // when the grid page is left forward.
        zatwierdz(okno11);
        // Cancelling a detail window keeps the grid's figures too.
        okno11 = otworz(siatka, 1);
        ASSERT_TRUE(okno11);
        EXPECT_EQ(okno11->pole(1, 1, 1)->text(), QStringLiteral("1,00"));
        wpisz(okno11->pole(1, 1, 1), QStringLiteral("2"));
        QTest::mouseClick(okno11->drawingArea()->findChild<QPushButton *>(QStringLiteral("anuluj")),
                          Qt::LeftButton);
        EXPECT_EQ(siatka->oknoSzczegolow(), nullptr);
        // Opened once more only to read the figure: the 2 that was cancelled has not replaced the
        // 1.
        EXPECT_EQ(otworz(siatka, 1)->pole(1, 1, 1)->text(), QStringLiteral("1,00"));
        zatwierdz(siatka->oknoSzczegolow());
        kliknij(k, 3);
        EXPECT_EQ(k.okno(), nullptr);
    });
    KreatorPit11 k;
    ASSERT_EQ(z->aPit11[1].size(), 1u);
    EXPECT_TRUE(z->aPit11[1][0] == zapisany);
    // Looks at the amount itself, as a change made in place could pass the equality check above
    // unnoticed.
    EXPECT_EQ(zapisany.items()[2].items()[0].items()[0].items()[0].number(), d("3000"));
    EXPECT_EQ(pit37(1)->W(52), d("999"));
}

TEST_F(KreatorPit11Test, WhoIsOfferedFollowsTheReturnsOfTheSet)
{
    struct Przypadek {
        const char *nazwa;
        int sklada;
        Para<bool> pit37, pit28;
        // One entry for each person on offer, naming whose return takes the sums: {1, 2} when both
        // file separately, {1, 1} when they share one, {2} when only the spouse has a PIT-37. One
        // entry goes straight to the count, none to the page with nothing to do.
        std::vector<int> dlaKogo;
        const char *strona;
    };
    const Przypadek przypadki[] = {
        {"one person with only a PIT-28", 1, {false, false}, {true, false}, {}, "NieMaJak"},
        {"separately, only the spouse has a PIT-37",
         3,
         {false, true},
         {true, false},
         {2},
         "LiczbaFormularzyMalzonka"},
        {"separately, both have a PIT-37", 3, {true, true}, {false, false}, {1, 2}, "DlaKogo"},
        {"jointly with the taxpayer's PIT-37", 2, {true, false}, {false, false}, {1, 1}, "DlaKogo"},
        {"jointly, the spouse's flag alone counts for nothing",
         2,
         {false, true},
         {true, false},
         {},
         "NieMaJak"},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        // StworzFormularze is left out on purpose of the check: the offer is made from the flags,
        // with no return data in the set.
        z = std::make_shared<FormularzZestawienie>();
        z->nSklada = c.sklada;
        z->lPit37 = c.pit37;
        z->lPit28 = c.pit28;
        oAktywneZestawienie() = z;
        bool przeszedl = false;
        Przebieg p([&](KreatorPit11 &k) {
            EXPECT_EQ(k.aDlaKogo, c.dlaKogo);
            EXPECT_EQ(k.oKrok().id(), QLatin1String(c.strona));
            if (k.oKrok().id() == QLatin1String("NieMaJak")) {
                EXPECT_EQ(linie(k),
                          QStringList{QStringLiteral("Nie jest potrzebne wypełnianie PIT-11, PIT-40A/11A "
                                                     "dla bieżącego zestawienia formularzy.")});
                EXPECT_FALSE(k.aPrzycisk(1)->isEnabled());
                EXPECT_EQ(k.aPrzycisk(2)->text(), QStringLiteral("Zakończ"));
                // Two cases end on this page, and the picture is taken for the first of them only,
                // so the second does not write over it.
                if (c.sklada == 1)
                    zdjecie(k.okno(), "niemajak");
                kliknij(k, 2);
                EXPECT_EQ(k.okno(), nullptr);
            }
            // Reached only if a window was opened, even in the cases where nothing is needed.
            przeszedl = true;
        });
        KreatorPit11 k;
        EXPECT_TRUE(przeszedl);
    }
}

TEST_F(KreatorPit11Test, OpensNothingWithoutASetOrWithASentOne)
{
    // Counts the windows opened over both attempts, first without a set and then with a sent one.
    int uruchomiono = 0;
    Przebieg p([&](KreatorPit11 &) { ++uruchomiono; });
    {
        KreatorPit11 k;
        EXPECT_FALSE(k.otwarty());
    }
    zestaw(1);
    // A number in this position makes the set count as sent.
    pit37(1)->T(3, QStringLiteral("ab12cd34ef56"));
    ASSERT_TRUE(z->JestNumerReferencyjny());
    {
        KreatorPit11 k;
        EXPECT_FALSE(k.otwarty());
    }
    EXPECT_EQ(uruchomiono, 0);
    // The refusal is silent: no message box is shown either.
    EXPECT_TRUE(dialogi.shown().empty());
}

TEST_F(KreatorPit11Test, TheYearProfileOpensTheWizard)
{
    OknaRoku okna;
    zainstalujKreatory(okna);
    // Checked before the call below, as the slot has to have been filled by zainstalujKreatory.
    ASSERT_TRUE(okna.KreatorPit11);
    zestaw(1);
    bool uruchomiono = false;
    Przebieg p([&](KreatorPit11 &) { uruchomiono = true; });
    okna.KreatorPit11();
    EXPECT_TRUE(uruchomiono);
}

TEST_F(KreatorPit11Test, TheReturnOnScreenShowsTheSums)
{
    zestaw(1);
    // The return goes on screen before the wizard runs, so the page already holds its old text and
    // has to be brought up to date.
    ASSERT_TRUE(rok2024::URUCHOMPIT37(0));
    // The form on screen and the set must share one data object, or the sums would go to data that
    // the page does not show.
    ASSERT_EQ(oAktywnyFormularzDane(), pit37(1));
    z->aPit11[1] = {pit11("A", {{1, 1, "1234.56"}, {1, 5, "123"}})};
    przejdz(1);
    // Position 52 is field 19 of page 2.
    ASSERT_GE(F().size(), 2u);
    // Pages are indexed from 0, so page 2 is F()[1]. The field shows the stored text with a
    // decimal point, not the comma used in the slip windows.
    EXPECT_EQ(F()[1]->pole(19)->trescwpisana(), QStringLiteral("1234.56"));
    kl::test::saveSnapshot(&okno, QStringLiteral("wizards/kreator_pit11_pit37"));
}
