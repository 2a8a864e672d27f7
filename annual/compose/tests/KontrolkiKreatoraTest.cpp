/*
 * Drives a small wizard with simulated keys, clicks and direct setters, and checks what its input
 * controls accept and what value they hand back. The wizard's first page creates the controls and
 * files them with the page step; the test reads their values mainly through that step. It then
 * goes forward to a closing page and back again, which runs the page builder a second time, so the
 * newly built controls must show the values filed before.
 */
#include "annual/compose/Kreator.h"
#include "annual/compose/KrokKreatora.h"
#include "annual/compose/POLEDATY.h"
#include "annual/compose/POLELICZBY.h"
#include "annual/compose/POLEOBROTOWE.h"
#include "annual/compose/POLEOPISU.h"
#include "annual/compose/POLEWYBIORCZE.h"
#include "annual/compose/POLEZAZNACZENIA.h"
#include "suite/core/widgets/PolozenieOdDolu.h"
#include "suite/core/widgets/browse/POLETEKSTOWE.h"
#include "testsupport/Snapshot.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// One page with a control of each kind, filed by name, and a closing page.
class KreatorPol : public Kreator {
public:
    KreatorPol()
    {
        init(QStringLiteral("Pola"), QSize(545, 450), Value(), QStringLiteral("Kontrolki"));
        strona();
    }
    void strona()
    {
        KrokKreatora &k = oKrok();
        k.ustawID(QStringLiteral("Dane"));
        // Hands the step the function that builds this page, so that stepping back from the
        // closing page can build it again.
        k.ustawObecny([this] { strona(); });
        k.dodajLinie(QStringLiteral("Wpisz dane"));
        QWidget *o = drawingArea();
        // Positions count from the bottom of the drawing area, so y 300 is the top row here and y
        // 90 the lowest. The last argument lists the characters the field accepts.
        nip = new POLEWYBIORCZE(o, QPoint(20, 300), QSize(200, 22), QStringLiteral("0123456789-"));
        data = new POLEDATY(o, QPoint(20, 270), QSize(120, 22));
        kwota = new POLELICZBY(o, QPoint(20, 240), QSize(120, 22), 2);
        ile = new POLEOBROTOWE(o, QPoint(20, 210), QSize(80, 22), 1, 5);
        opis = new POLEOPISU(o, QPoint(20, 120), QSize(300, 80));
        znacznik = new POLEZAZNACZENIA(o, QPoint(20, 90), QSize(200, 22), QStringLiteral("Zaznacz"));
        nazwisko = new POLETEKSTOWE(o, QPointF(250, 300), QSizeF(200, 22), 10);
        nazwisko->create();
        nip->create();
        data->create();
        kwota->create();
        ile->create();
        opis->create();
        znacznik->create();
        // Filed without a name, so its value is the page's own answer, read by dozor() with the
        // page ID alone. The other controls need the ID and their name.
        k.dodajPole(nip);
        k.dodajDoPol(QStringLiteral("data"), data);
        k.dodajDoPol(QStringLiteral("kwota"), kwota);
        k.dodajDoPol(QStringLiteral("ile"), ile);
        k.dodajDoPol(QStringLiteral("opis"), opis);
        k.dodajDoPol(QStringLiteral("znacznik"), znacznik);
        k.dodajDoPol(QStringLiteral("nazwisko"), nazwisko);
        k.utworz();
        k.ustawDalej([this](bool) { koniec(); });
    }
    void koniec()
    {
        KrokKreatora &k = oKrok();
        k.ustawID(QStringLiteral("Koniec"));
        k.ustawKoniec();
        k.dodajLinie(QStringLiteral("Gotowe"));
        k.utworz();
        k.ustawDalej([this](bool) { destroy(); });
    }

    // These are set again whenever strona() runs, so a pointer copied before a page change no
    // longer stands for the control on screen.
    POLEWYBIORCZE *nip = nullptr;
    POLEDATY *data = nullptr;
    POLELICZBY *kwota = nullptr;
    POLEOBROTOWE *ile = nullptr;
    POLEOPISU *opis = nullptr;
    POLEZAZNACZENIA *znacznik = nullptr;
    POLETEKSTOWE *nazwisko = nullptr;
};

Value pole(const KreatorPol &k, const char *nazwa)
{
    // Also answers for a page that has been left, since the step keeps the filed values; the test
    // relies on this on the closing page.
    return k.oKrok().dozor(QStringLiteral("Dane"), QString::fromLatin1(nazwa));
}

} // namespace

TEST(KontrolkiKreatora, EachControlGivesItsValueAndTakesItBack)
{
    KreatorPol k;
    ASSERT_TRUE(k.okno());
    EXPECT_EQ(polozenieOdDolu(k.nip), QPoint(20, 300));
    EXPECT_TRUE(k.nip->isVisible());

    // Typed as the user would: the field keeps only the characters it takes.
    QTest::keyClicks(k.nip, QStringLiteral("12a3-4x"));
    // Of 12a3-4x the letters a and x are dropped, while the digits and the hyphen stay.
    EXPECT_EQ(k.oKrok().dozor(QStringLiteral("Dane")), Value(QStringLiteral("123-4")));
    EXPECT_EQ(pole(k, "data"), Value(QDate())) << "an untouched date field is empty";
    EXPECT_EQ(pole(k, "kwota"), Value(Decimal())) << "an empty number is 0";
    QTest::keyClicks(k.kwota, QStringLiteral("12,505"));
    EXPECT_EQ(k.kwota->text(), QStringLiteral("12,50")) << "no more decimals than the field has";
    EXPECT_EQ(pole(k, "kwota"), Value(Decimal::parse(QStringView(u"12.50")).value()));
    // The field starts at its lower bound, 1, so one press of Up gives 2.
    EXPECT_EQ(pole(k, "ile"), Value(1));
    QTest::keyClick(k.ile, Qt::Key_Up);
    EXPECT_EQ(pole(k, "ile"), Value(2));
    QTest::keyClicks(k.opis, QStringLiteral("dwie"));
    QTest::keyClick(k.opis, Qt::Key_Return);
    QTest::keyClicks(k.opis, QStringLiteral("linie"));
    EXPECT_EQ(pole(k, "opis"), Value(QStringLiteral("dwie\nlinie")));
    QTest::keyClick(k.znacznik, Qt::Key_Space);
    EXPECT_EQ(pole(k, "znacznik"), Value(true));
    QTest::keyClicks(k.nazwisko, QStringLiteral("Kowalska-Nowak"));
    // Kowalska takes 8 characters, so a limit of 10 leaves room for the hyphen and the N.
    EXPECT_EQ(pole(k, "nazwisko"), Value(QStringLiteral("Kowalska-N"))) << "the core text field's own limit";
    k.data->ustawDana(QDate(2024, 3, 15));
    EXPECT_EQ(pole(k, "data"), Value(QDate(2024, 3, 15)));
    k.ile->ustawDana(9);
    EXPECT_EQ(pole(k, "ile"), Value(5)) << "kept to its bounds";
    k.nip->ustawDana(QStringLiteral("PL 526-00"));
    // A value set from code passes the same character filter as typing: P, L and the space are
    // lost.
    EXPECT_EQ(k.nip->text(), QStringLiteral("526-00"));
    EXPECT_FALSE(kl::test::saveSnapshot(k.okno(), QStringLiteral("kreator/kontrolki")).isEmpty());

    k.kwota->disable();
    EXPECT_FALSE(k.kwota->isEnabled());
    k.kwota->enable();

    // Forward and back: the page is built anew from what was filed.
    QTest::mouseClick(k.aPrzycisk(2), Qt::LeftButton);
    ASSERT_EQ(k.oKrok().id(), QStringLiteral("Koniec"));
    EXPECT_EQ(pole(k, "kwota"), Value(Decimal::parse(QStringView(u"12.50")).value()));
    QTest::mouseClick(k.aPrzycisk(1), Qt::LeftButton);
    ASSERT_EQ(k.oKrok().id(), QStringLiteral("Dane"));
    EXPECT_EQ(k.nip->text(), QStringLiteral("526-00"));
    EXPECT_EQ(k.data->date(), QDate(2024, 3, 15));
    // The page is filled from the stored number and not from the typed text, so 12,50 comes back
    // with a point.
    EXPECT_EQ(k.kwota->text(), QStringLiteral("12.50"));
    EXPECT_EQ(k.ile->value(), 5);
    EXPECT_EQ(k.opis->toPlainText(), QStringLiteral("dwie\nlinie"));
    EXPECT_TRUE(k.znacznik->isChecked());
    EXPECT_EQ(k.nazwisko->text(), QStringLiteral("Kowalska-N"));
    k.anuluj();
    EXPECT_FALSE(k.okno());
}
