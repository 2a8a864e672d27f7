/*
 * Tests the wizard framework with a two-page sample: a two-way question, then a page with a text
 * field, a check box and a list. The sample counts page openings and removals and records the
 * answers passed on by the forward button. The tests walk forward, back and forward again, reading
 * answers through the page step both while a page is shown and after it has been left. They also
 * check the ways a window can be closed.
 */
#include "annual/compose/Kreator.h"
#include "annual/compose/KrokKreatora.h"
#include "suite/core/fields/PoleZwijane.h"
#include "testsupport/Snapshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// A two-page wizard: a question, then a page of fields.
class KreatorProby : public Kreator {
public:
    KreatorProby()
    {
        init(QStringLiteral("Próba"), QSize(545, 450), Value(), QStringLiteral("Nagłówek próby"));
        pytanie();
    }
    // Runs again when the user steps back, so it sets up the whole page, including its callbacks,
    // each time.
    void pytanie()
    {
        KrokKreatora &k = oKrok();
        k.ustawID(QStringLiteral("Pytanie"));
        k.ustawObecny([this] { pytanie(); });
        k.dodajLinie(QStringLiteral("Pierwsza linia"));
        // An empty line still counts, which is why the test expects two lines.
        k.dodajLinie(QString());
        k.dodajTakNie(QStringLiteral("&Jeden"), QStringLiteral("Dwa"), 'J', 'D');
        k.utworz();
        // Counts how often the question page is taken down, by a step forward or by closing the
        // window.
        k.bZniszcz = [this] { ++zdjete; };
        // The argument is true when the first answer is chosen. It is recorded before the next
        // page is built.
        k.ustawDalej([this](bool pierwsza) {
            dalejZ.push_back(pierwsza);
            pola();
        });
    }
    void pola()
    {
        KrokKreatora &k = oKrok();
        k.ustawID(QStringLiteral("Pola"));
        k.ustawObecny([this] { pola(); });
        // Marks the last page, whose forward button then reads Zakończ.
        k.ustawKoniec();
        tekst = new QLineEdit(drawingArea());
        tekst->setGeometry(20, 100, 200, 22);
        znacznik = new QCheckBox(QStringLiteral("Znacznik"), drawingArea());
        znacznik->setGeometry(20, 130, 200, 22);
        // The wizard owns this object. When the page is built again, the new list is constructed
        // first and the assignment then deletes the old one.
        lista = std::make_unique<PoleZwijane>(drawingArea(), QPoint(20, 200), QSize(200, 22));
        lista->addItem(QStringLiteral("a"));
        lista->addItem(QStringLiteral("b"));
        lista->create();
        k.dodajPole(tekst);
        k.dodajDoPol(QStringLiteral("znacznik"), znacznik);
        k.dodajDoPol(QStringLiteral("lista"), *lista);
        k.ustawGdyOtwarty([this] { ++otwarte; });
        k.utworz();
        k.ustawDalej([this](bool) { destroy(); });
    }

    int zdjete = 0;
    int otwarte = 0;
    std::vector<bool> dalejZ;
    QLineEdit *tekst = nullptr;
    QCheckBox *znacznik = nullptr;
    std::unique_ptr<PoleZwijane> lista;
};

} // namespace

TEST(Kreator, PagesFileTheirAnswersAndStepBack)
{
    KreatorProby k;
    ASSERT_TRUE(k.okno());
    EXPECT_EQ(k.okno()->windowTitle(), QStringLiteral("Próba"));
    EXPECT_EQ(k.okno()->size(), QSize(545, 450));
    EXPECT_EQ(k.oKrok().IleLinii(), 2);
    EXPECT_TRUE(k.oKrok().dozor(QStringLiteral("Pola")).isUndefined()) << "never built";
    // The first answer is chosen from the start, so the page already has the value true.
    EXPECT_EQ(k.oKrok().dozor(QStringLiteral("Pytanie")), Value(true));
    EXPECT_FALSE(k.aPrzycisk(1)->isEnabled());
    EXPECT_EQ(k.aPrzycisk(2)->text(), QStringLiteral("Dalej >"));
    EXPECT_FALSE(kl::test::saveSnapshot(k.okno(), QStringLiteral("kreator/pytanie")).isEmpty());

    // D chooses the answer whose caption marks no key.
    QTest::keyClick(k.oKrok().odpowiedz(1), Qt::Key_D);
    EXPECT_TRUE(k.oKrok().odpowiedz(2)->isChecked());
    EXPECT_EQ(k.oKrok().dozor(QStringLiteral("Pytanie")), Value(false));
    QTest::mouseClick(k.aPrzycisk(2), Qt::LeftButton);
    EXPECT_EQ(k.dalejZ, std::vector<bool>({false}));
    EXPECT_EQ(k.zdjete, 1);
    EXPECT_EQ(k.oKrok().id(), QStringLiteral("Pola"));
    EXPECT_EQ(k.otwarte, 1);
    EXPECT_EQ(k.aPrzycisk(2)->text(), QStringLiteral("Zakończ"));
    EXPECT_TRUE(k.aPrzycisk(1)->isEnabled());
    EXPECT_EQ(k.oKrok().dozor(QStringLiteral("Pytanie")), Value(false));

    QTest::keyClicks(k.tekst, QStringLiteral("Kowalski"));
    // Clicks near the left edge, on the box itself. The control is 200 wide, and a click in the
    // empty space right of the caption would not toggle it.
    QTest::mouseClick(k.znacznik, Qt::LeftButton, {}, QPoint(8, k.znacznik->height() / 2));
    k.lista->widget()->setCurrentIndex(1);
    EXPECT_EQ(k.oKrok().dozor(QStringLiteral("Pola")), Value(QStringLiteral("Kowalski")));
    EXPECT_EQ(k.oKrok().dozor(QStringLiteral("Pola"), QStringLiteral("znacznik")), Value(true));
    // The list's value counts from 1, so row 1 is filed as 2.
    EXPECT_EQ(k.oKrok().dozor(QStringLiteral("Pola"), QStringLiteral("lista")), Value(2));

    // Back, and forward again: the page is built anew with what was entered.
    QTest::mouseClick(k.aPrzycisk(1), Qt::LeftButton);
    EXPECT_EQ(k.oKrok().id(), QStringLiteral("Pytanie"));
    EXPECT_TRUE(k.oKrok().odpowiedz(2)->isChecked());
    EXPECT_EQ(k.oKrok().dozor(QStringLiteral("Pola"), QStringLiteral("znacznik")), Value(true));
    // Here the marked letter in the caption is used, with Alt, while D above worked as a plain
    // key.
    QTest::keyClick(k.oKrok().odpowiedz(2), Qt::Key_J, Qt::AltModifier);
    EXPECT_TRUE(k.oKrok().odpowiedz(1)->isChecked());
    // Return on an answer goes forward like the button, so a second value is recorded.
    QTest::keyClick(k.oKrok().odpowiedz(1), Qt::Key_Return);
    EXPECT_EQ(k.dalejZ, std::vector<bool>({false, true}));
    ASSERT_EQ(k.oKrok().id(), QStringLiteral("Pola"));
    EXPECT_EQ(k.tekst->text(), QStringLiteral("Kowalski"));
    EXPECT_TRUE(k.znacznik->isChecked());
    EXPECT_EQ(k.lista->dana(), 2);
    EXPECT_EQ(k.otwarte, 2);

    // A disabled first button takes no step back, not even from the keyboard.
    k.aPrzycisk(1)->setEnabled(false);
    // Called directly, because a click on a disabled button would not reach the wizard at all.
    k.wstecz();
    EXPECT_EQ(k.oKrok().id(), QStringLiteral("Pola"));
    QTest::mouseClick(k.aPrzycisk(2), Qt::LeftButton);
    EXPECT_FALSE(k.okno());
    EXPECT_EQ(k.status(), 0);
}

// Escape and closing the frame must both drop the window at once. The wizard object outlives it,
// so its counters and answers can still be read.
TEST(Kreator, CancelAndTheFrameCloseTheWindow)
{
    {
        KreatorProby k;
        QTest::keyClick(k.oKrok().odpowiedz(1), Qt::Key_Escape);
        EXPECT_FALSE(k.okno());
        EXPECT_EQ(k.zdjete, 1) << "the page is taken down with the window";
    }
    {
        KreatorProby k;
        ASSERT_TRUE(k.okno());
        k.okno()->close();
        EXPECT_FALSE(k.okno());
        EXPECT_TRUE(k.oKrok().dozor(QStringLiteral("Pytanie")).isLogical()) << "answers stay readable";
    }
}
