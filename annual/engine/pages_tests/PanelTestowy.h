/*
 * Gives tests a working form panel: a window, a set with one PIT-37 and a profile whose openers
 * are replaced by ones that show test pages or just record their arguments. A test opens the form
 * with `otworz`, sends keys and mouse events straight to the selected tab and reads the results
 * from counters, lists or the drawn surface. Helpers turn page points into pixels with the page's
 * current scale and scroll, so they need an open form. The profile and the active set are global;
 * the setup remembers the former profile and the teardown puts it back.
 */
#pragma once

#include "annual/engine/tests/PorzadkiFormularza.h"
#include "StronaTestowa.h"
#include "TestoweFormularze.h"

#include "annual/engine/FormularzOtwieranie.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/printer/Kolory.h"
#include "suite/printer/PrzestrzenPrezentacji.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace kl::test {

// The main window's drawing area, a set with a PIT-37 and a profile whose
// PIT-37 opener shows the test page twice and whose PIT/B opener only
// records its arguments; PIT-38's opener has not landed.
class Panel : public ::testing::Test {
protected:
    // The openers are replaced before the profile is frozen and installed, and the set is built
    // after that, because its forms are declared through the installed profile.
    void SetUp() override
    {
        kl::test::przygotujObszarFormularza(okno);

        auto p = YearProfile::dlaRoku(2024);
        for (const FormularzRoku &f : p->formularze())
            p->zmienFormularz(f.cFormularz).inicjalizuj = deklarujTestowyFormularz;
        p->zmienFormularz(QStringLiteral("PIT37")).uruchom = [this](const ValueList &a) {
            uruchomione << QStringLiteral("PIT37 %1").arg(a.at(0).number().toString());
            return otworzFormularz(static_cast<int>(a.at(0).number().toInt64()), opisPit37());
        };
        // Opens nothing: it joins the arguments with commas behind "PITB " and reports success.
        p->zmienFormularz(QStringLiteral("PITB")).uruchom = [this](const ValueList &a) {
            QStringList t;
            for (const Value &v : a)
                t << v.number().toString();
            uruchomione << QStringLiteral("PITB ") + t.join(QLatin1Char(','));
            return true;
        };
        p->zamroz();
        poprzedni = zainstalujProfil(p);

        auto z = std::make_shared<FormularzZestawienie>();
        z->lPit37[1] = true;
        z->StworzFormularze();
        oAktywneZestawienie() = z;
    }
    // The forms and the set are closed while the test profile is still installed; the former one
    // returns after that.
    void TearDown() override
    {
        kl::test::zamknijFormularzIZestaw();
        zainstalujProfil(poprzedni);
    }

    OtwieranyFormularz opisPit37()
    {
        OtwieranyFormularz o;
        o.cFormularz = QStringLiteral("PIT37");
        o.typFormularza = 2;
        o.tytul = QStringLiteral("PIT-37");
        o.strony = 2;
        o.kolor = kolorRGB(220, 199, 182);
        o.zrobStrone = [this](int, KLGrupaZakladek *Z, ZakladkaFormularza *Zz) {
            auto f = zrobStroneTestowa(Z, Zz);
            // The page's own background routine is copied first. The wrapper below counts a
            // drawing and then calls the copy; calling `f->Tlo` from inside it would call itself
            // without end.
            auto tlo = f->Tlo;
            f->Tlo = [this, tlo](Formularz &s) {
                ++rysowaniaTla;
                tlo(s);
            };
            // Writes a change as number, field and whether a tab was passed. Number 3, field 12
            // with a tab gives "3:12:1", and a missing number is written as 0.
            f->Zmiana = [this](std::optional<int> nr, int pole, KLGrupaZakladek *, ZakladkaFormularza *zz) {
                zmiany << QStringLiteral("%1:%2:%3").arg(nr.value_or(0)).arg(pole).arg(zz != nullptr);
            };
            return f;
        };
        o.uzupelnij = [this] { ++uzupelnienia; };
        return o;
    }

    // The window surface as the tab shows it, y downwards.
    QImage ekran() const { return *stanFormularzy().oPSForm->obraz(); }
    // Where a page point of page 1 shows on the window surface: one pixel in
    // from the left, above the horizontal bar.
    QPoint naEkranie(double x, double y) const
    {
        const Formularz &f = *F().front();
        const double g = SCROLLGRUBOSC();
        // Scales the point to the drawn page, takes off the scroll and adds one pixel and the
        // scroll bar's thickness, measured upwards from the bottom. The next step turns it round:
        // y = 0 unscrolled lands on row height - 2 - g.
        const double wy = y * f.wY / f.pY - f.Y + 1 + g;
        return QPoint(static_cast<int>(std::lround(x * f.wX / f.pX - f.X + 1)),
                      static_cast<int>(std::lround(okno.height() - 1 - wy)));
    }
    int atramentWokol(const QImage &img, QPoint p, int r) const
    {
        // Counts ink in a square of 2r + 1 pixels a side, so r = 2 looks at 25 pixels. Positions
        // outside the image are skipped, and a point far off it gives 0.
        int ile = 0;
        for (int y = p.y() - r; y <= p.y() + r; ++y)
            for (int x = p.x() - r; x <= p.x() + r; ++x)
                if (x >= 0 && y >= 0 && x < img.width() && y < img.height())
                    ile += jestAtrament(img.pixel(x, y));
        return ile;
    }

    // A real key press on the selected page's tab.
    void nacisnij(int key, Qt::KeyboardModifiers mod = Qt::NoModifier, const QString &tekst = {})
    {
        // The event goes straight to the selected tab and is handled before the call returns, so a
        // test can check the result at once.
        QWidget *cel = stanFormularzy().ZFormularz->Wybrana();
        QKeyEvent e(QEvent::KeyPress, key, mod, tekst);
        QApplication::sendEvent(cel, &e);
    }
    // Sends each character as a key press with key code 0, so the receiver has just the text to go
    // by.
    void pisz(const QString &tekst)
    {
        for (QChar c : tekst)
            nacisnij(0, Qt::NoModifier, QString(c));
    }
    // The form opened, its window active and page 1 holding the focus.
    void otworz()
    {
        ASSERT_TRUE(otworzFormularz(0, opisPit37()));
        // A widget gets the keyboard focus only in an active window, so activation comes before
        // `setFocus`. The pending events are then processed so that the focus has arrived when it
        // is checked.
        okno.activateWindow();
        QApplication::setActiveWindow(&okno);
        stanFormularzy().ZFormularz->Wybrana()->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(stanFormularzy().ZFormularz->Wybrana()->hasFocus());
    }
    // A page point of page 1 in the selected tab's own pixels (y downwards).
    QPointF naZakladce(double x, double y) const
    {
        // The same scaling as for the window surface, but measured from the tab's own height and
        // left unrounded, as mouse events take fractional positions.
        const Formularz &f = *F().front();
        const double g = SCROLLGRUBOSC();
        const QWidget *z = stanFormularzy().ZFormularz->Wybrana();
        return QPointF(x * f.wX / f.pX - f.X + 1, z->height() - (y * f.wY / f.pY - f.Y + 1 + g));
    }
    void mysz(QEvent::Type typ, QPointF p, Qt::MouseButtons przyciski = Qt::LeftButton)
    {
        QWidget *z = stanFormularzy().ZFormularz->Wybrana();
        // Qt reports a move with no button of its own; the buttons held during it travel in the
        // separate set of pressed buttons.
        QMouseEvent e(typ, p, z->mapToGlobal(p), typ == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      przyciski, Qt::NoModifier);
        QApplication::sendEvent(z, &e);
    }
    void kliknij(double x, double y)
    {
        const QPointF p = naZakladce(x, y);
        mysz(QEvent::MouseButtonPress, p);
        // Once the release is reported no button is held any more, hence the empty set.
        mysz(QEvent::MouseButtonRelease, p, Qt::NoButton);
    }
    // Pages count from 1, so 1 is the first element. The number is not checked and must be that of
    // an open page.
    Formularz &strona(int n) const { return *F()[static_cast<size_t>(n - 1)]; }

    QWidget okno;
    std::shared_ptr<const YearProfile> poprzedni;
    QStringList uruchomione;
    QStringList zmiany;
    int rysowaniaTla = 0;
    int uzupelnienia = 0;
};

} // namespace kl::test
