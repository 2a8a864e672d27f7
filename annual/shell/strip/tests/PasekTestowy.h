#pragma once

#include "annual/engine/tests/PorzadkiFormularza.h"
#include "StronaTestowa.h"
#include "TestoweFormularze.h"

#include "annual/engine/FormularzOtwieranie.h"
#include "annual/engine/FormularzUruchom.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/shell/KLGrupaZakladek.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "annual/shell/widgets/PrzyciskGrafika.h"
#include "suite/core/display/DPISCALE.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace kl::test {

// The main window's drawing area (900 x 1000), a set with the taxpayer's
// PIT-37 and PIT-36, and a profile whose PIT-37 opener shows the test page
// on five pages, whose PIT/B opener opens copy n of the filer's PIT/B on the
// PIT-36 (a copy at the count first added) with the strip's attachment
// navigation, and whose detach window only counts its runs.
class PasekTestowy : public ::testing::Test {
protected:
    void SetUp() override { przygotuj(2024, 1.0, true); }

    void przygotuj(int rok, double skala, bool zOdlaczaniem)
    {
        FORMULARZEINIT();
        DPISCALE::ustawNScale(skala);
        ustawSzerokoscPulpitu(1000);
        obszar = std::make_unique<QWidget>();
        obszar->resize(900, 1000);
        obszar->show();
        GOkno().drawingArea = obszar.get();
        STWORZBITMAPYFORMULARZY();

        auto p = YearProfile::dlaRoku(rok);
        for (const FormularzRoku &f : p->formularze())
            p->zmienFormularz(f.cFormularz).inicjalizuj = deklarujTestowyFormularz;
        p->zmienFormularz(QStringLiteral("PIT37")).uruchom = [this](const ValueList &a) {
            return otworzFormularz(static_cast<int>(a.at(0).number().toInt64()),
                                   opis(QStringLiteral("PIT37"), QStringLiteral("PIT-37"), stron));
        };
        p->zmienFormularz(QStringLiteral("PITB")).uruchom = [this](const ValueList &a) {
            return otworzPitB(a);
        };
        // Without one, the strip waits for a detach window that has not landed.
        if (zOdlaczaniem)
            p->zmienOkna().OdlaczFormularz = [this] { ++odlaczenia; };
        else
            p->zmienOkna().OdlaczFormularz = nullptr;
        p->zamroz();
        poprzedni = zainstalujProfil(p);

        auto z = std::make_shared<FormularzZestawienie>();
        z->lPit37[1] = true;
        z->lPit36[1] = true;
        z->StworzFormularze();
        oAktywneZestawienie() = z;
    }

    void TearDown() override
    {
        kl::test::zamknijFormularzIZestaw();
        zainstalujProfil(poprzedni);
        // The shared bar goes with the area it stood on.
        obszar.reset();
    }

    OtwieranyFormularz opis(const QString &id, const QString &tytul, int ileStron)
    {
        OtwieranyFormularz o;
        o.cFormularz = id;
        o.typFormularza = id == QLatin1String("PITB") ? 6 : 2;
        o.tytul = tytul;
        o.strony = ileStron;
        o.zrobStrone = [](int, KLGrupaZakladek *Z, ZakladkaFormularza *Zz) {
            return zrobStroneTestowa(Z, Zz);
        };
        return o;
    }

    bool otworzPitB(const ValueList &a)
    {
        const int osoba = static_cast<int>(a.at(0).number().toInt64());
        const int zeznanie = static_cast<int>(a.at(1).number().toInt64());
        const int kopia = static_cast<int>(a.at(2).number().toInt64());
        otwarteKopie << kopia;
        auto &z = *oAktywneZestawienie();
        const QString doFormularza = zeznanie == 0 ? QStringLiteral("PIT36") : QStringLiteral("PIT36L");
        auto &licznik = zeznanie == 0 ? z.nPit36PitB : z.nPit36LPitB;
        if (kopia >= licznik[osoba + 1])
            z.DodajFormularz(osoba + 1, QStringLiteral("PITB"), doFormularza);
        stanFormularzy().DoKtoregoSkladaB = zeznanie;
        stanFormularzy().KtorySkladaB[static_cast<size_t>(osoba)] = kopia;
        OtwieranyFormularz o = opis(QStringLiteral("PITB"), QStringLiteral("PIT/B"), 2);
        o.kopia = kopia;
        o.doFormularza = doFormularza;
        o.iloscKopii = licznik[osoba + 1];
        o.otworzKopie = [osoba, zeznanie](int k) { return URUCHOMPITB(osoba, zeznanie, k); };
        return otworzFormularz(osoba, o);
    }

    // The form opened, its area active and page 1 holding the focus.
    void aktywuj()
    {
        obszar->activateWindow();
        QApplication::setActiveWindow(obszar.get());
        Z()->Wybrana()->setFocus();
        QApplication::processEvents();
    }

    static KLGrupaZakladek *Z() { return stanFormularzy().ZFormularz; }
    static PrzyciskGrafika *przycisk(int n) { return KLGrupaZakladek::aPrzycisk(n); }
    static void kliknij(int n)
    {
        ASSERT_NE(przycisk(n), nullptr);
        QTest::mouseClick(przycisk(n), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QApplication::processEvents();
    }
    // Enabled state of buttons from..to, as "1100".
    static QString stany(int od, int doN)
    {
        QString s;
        for (int n = od; n <= doN; ++n)
            s += przycisk(n)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
    // Where a bar control lies on the drawing area, in its pixels.
    QRect naObszarze(const QWidget *w) const
    {
        return QRect(w->mapTo(obszar.get(), QPoint(0, 0)), w->size());
    }
    static bool widoczny(const QWidget *w) { return w && w->isVisible(); }

    std::unique_ptr<QWidget> obszar;
    std::shared_ptr<const YearProfile> poprzedni;
    int stron = 5;
    int odlaczenia = 0;
    QList<int> otwarteKopie;
};

} // namespace kl::test
