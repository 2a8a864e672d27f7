/*
 * Gives the ribbon tests a main window, sets in four states and the Wstazka fixture that joins
 * them. SetUp prepares the forms, the scale, the window and the profile; a test then puts a set in
 * place with ustaw and reads what the ribbon did from otwarte, menu and kotwicaMenu. The profile's
 * windows are lambdas that record their names, and shown menus come to an observer that can choose
 * an item at once. The active set, the profile and the observer are shared by the program, so
 * TearDown clears them or puts the former ones back.
 */
#pragma once

#include "annual/engine/tests/PorzadkiFormularza.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzOtwieranie.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/forms/dsf1/Dsf1.h"
#include "annual/profile/YearProfile.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "annual/shell/ribbon/UkladOkna.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/core/widgets/OknoSkalowalne.h"
#include "suite/core/widgets/PodzialOkna.h"
#include "suite/core/widgets/PolozenieOdDolu.h"
#include "suite/core/widgets/ribbon/MenuPodreczne.h"
#include "suite/core/widgets/ribbon/RIBBON.h"
#include "suite/core/widgets/ribbon/RIBBONBUTTON.h"
#include "suite/functions/ScriptedDialogs.h"

#include <QResizeEvent>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace kl::test {

// A main window made as the program's window makes its parts, with plain
// widgets in place of the forms tree, the sponsor picture and the picture
// buttons; every change of size lays it out as the program's window does.
class OknoTestowe : public OknoSkalowalne {
public:
    OknoTestowe()
    {
        QSizeF rozmiar(1024, 768);
        setGeometry(0, 0, int(rozmiar.width()), int(rozmiar.height()));
        // Comes before H is read, since H is the height of the drawing area.
        drawingArea()->setGeometry(rect());
        const double H = drawingAreaCurrentSize().height();
        podzial = new PodzialOkna(this);
        umiescOdDolu(podzial, QPoint(int(ScaleSize(200)), 0), QSize(12, int(ScaleSize(H))));
        panel = new QWidget(this);
        umiescOdDolu(panel, QPoint(0, 0), ScaleSize(QSizeF(200, H)));
        drzewo = new QWidget(panel);
        umiescOdDolu(drzewo, QPoint(0, 0), ScaleSize(QSizeF(200, H)));
        // The loop variable refers to the array's own pointer, so each new widget is stored in
        // przyciski.
        for (QWidget *&p : przyciski) {
            p = new QWidget(panel);
            umiescOdDolu(p, QPoint(0, 0), ScaleSize(QSizeF(100, 78)));
        }
        sponsor = new QWidget(panel);
        sponsor->resize(ScaleSize(QSizeF(200, 110)));
        podzial->ustawPoprzednika(panel);
        podzial->ustawNastepnika(drawingArea());
        // At scale 1 the panel covers x from 0 to 200 and the divider 200 to 212, so the drawing
        // area starts at 212 and is 1024 - 208 = 816 wide.
        umiescOdDolu(drawingArea(), QPoint(int(ScaleSize(200)) + 12, 0),
                     QSize(int(ScaleSize(rozmiar.width() - 208)), int(ScaleSize(H - 100))));
        // After a drag the drawing area takes the width the panel leaves, such as 1024 - 200 - 8 =
        // 816. The layout then gets the same size as old and new, since the window itself has not
        // changed.
        podzial->poPrzesunieciu = [this] {
            drawingArea()->resize(width() - panel->width() - 8, drawingArea()->height());
            uloz(size(), size());
        };
    }

    void uloz(QSize stary, QSize nowy)
    {
        CzesciOkna c;
        c.okno = this;
        c.panel = panel;
        c.drzewo = drzewo;
        c.sponsor = sponsor;
        c.podzial = podzial;
        c.przyciski = przyciski;
        // The request to refresh the background is only counted, so a test can check that it was
        // made.
        c.uaktualnijTlo = [this] { ++uaktualnieniaTla; };
        ulozOkno(c, wstazka, stary, nowy);
    }

    RIBBONBUTTON *przycisk(const QString &nazwa) const
    {
        return wstazka ? wstazka->przycisk(nazwa) : nullptr;
    }

    // Starts as null and is handed to ulozOkno at each layout; while it is null, przycisk finds
    // nothing. The widgets below belong to their Qt parents, so the window deletes them.
    RIBBON *wstazka = nullptr;
    QWidget *panel = nullptr;
    QWidget *drzewo = nullptr;
    QWidget *sponsor = nullptr;
    PodzialOkna *podzial = nullptr;
    std::array<QWidget *, 2> przyciski{};
    int uaktualnieniaTla = 0;

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        // The base class handles the new size first, and the parts are then laid out from the
        // event's old and new sizes.
        OknoSkalowalne::resizeEvent(e);
        uloz(e->oldSize(), e->size());
    }
};

// The four states of the open set the ribbon tells apart.
enum class StanZestawu { Brak, Niezainicjalizowany, Edytowalny, Zlozony };

inline const char *nazwaStanu(StanZestawu s)
{
    switch (s) {
    case StanZestawu::Brak:
        return "no set";
    case StanZestawu::Niezainicjalizowany:
        return "set not initialised";
    case StanZestawu::Edytowalny:
        return "set editable";
    case StanZestawu::Zlozony:
        return "set filed";
    }
    // Reached only by a value outside the four states.
    return "";
}

// A set with the taxpayer's DSF-1; filed: the form holds a reference number.
inline std::shared_ptr<FormularzZestawienie> zestaw(StanZestawu s)
{
    if (s == StanZestawu::Brak)
        return nullptr;
    auto z = std::make_shared<FormularzZestawienie>();
    // Returned before StworzFormularze, so this set exists but has no forms and does not count as
    // initialised.
    if (s == StanZestawu::Niezainicjalizowany)
        return z;
    // The flag has to be set before StworzFormularze, which makes the forms the flags ask for. The
    // reference number then goes into field 2 of the finished form, and that alone tells a filed
    // set from an editable one.
    z->lDsf1[1] = true;
    z->StworzFormularze();
    if (s == StanZestawu::Zlozony)
        z->ZnajdzFormularz(1, QStringLiteral("DSF1"))->T(2, QStringLiteral("8f2a77c1d0e94b3a"));
    return z;
}

// The shown window, a profile whose windows record that they were opened,
// and the menus handed to the test instead of the user.
class Wstazka : public ::testing::Test {
protected:
    void SetUp() override
    {
        FORMULARZEINIT();
        // Scale and desktop width come before the window, whose constructor already sizes its
        // parts with ScaleSize.
        DPISCALE::ustawNScale(1.0);
        ustawSzerokoscPulpitu(1280);
        okno = std::make_unique<OknoTestowe>();
        okno->show();
        GOkno().drawingArea = okno->drawingArea();
        STWORZBITMAPYFORMULARZY();
        instalujProfil(true);
        poprzedniObserwator = MenuPodreczne::ustawObserwator([this](MenuPodreczne &m, QWidget *kotwica) {
            // The copy is taken before an item is chosen, so the test sees the menu as it was
            // shown. Without wybor the menu is only recorded.
            menu = m;
            kotwicaMenu = kotwica;
            if (wybor)
                m.wybierz(*wybor);
        });
    }
    void TearDown() override
    {
        // The observer holds this and goes first. Forms and set are closed while the window they
        // were shown in still exists, and the profile is put back last.
        MenuPodreczne::ustawObserwator(poprzedniObserwator);
        kl::test::zamknijFormularzIZestaw();
        okno.reset();
        zainstalujProfil(poprzedniProfil);
    }

    // Windows that have landed record their opening; without them the
    // program's profile has none of them.
    void instalujProfil(bool zOknami, int rok = 2024)
    {
        auto p = YearProfile::dlaRoku(rok);
        // The older years' programs declare no DSF-1 of their own yet; the
        // test sets use the model's.
        if (rok < 2023 && p->formularz(QStringLiteral("DSF1")))
            p->zmienFormularz(QStringLiteral("DSF1")).inicjalizuj = INICJALIZUJFORMULARZDANEDSF1;
        if (zOknami) {
            OknaRoku &o = p->zmienOkna();
            o.KreatorDO = [this] { otwarte << QStringLiteral("KreatorDO"); };
            o.KreatorPit11 = [this] { otwarte << QStringLiteral("KreatorPit11"); };
            o.KreatorDzieci = [this] { otwarte << QStringLiteral("KreatorDzieci"); };
            o.ImportowanieWybor = [this] { otwarte << QStringLiteral("ImportowanieWybor"); };
            o.PlanEDeklaracji = [this] { otwarte << QStringLiteral("PlanEDeklaracji"); };
            o.KreatorDodajUsunMalzonka = [this] { otwarte << QStringLiteral("KreatorDodajUsunMalzonka"); };
            o.OknoNowegoZestawu = [this](bool, bool) { otwarte << QStringLiteral("OknoNowegoZestawu"); };
        } else {
            // None of the other subsystems' windows has landed.
            OknaRoku &o = p->zmienOkna();
            // The profile's own window for a new set is carried over the reset, so that one entry
            // stays as the year defines it.
            const auto nowyZestaw = o.OknoNowegoZestawu;
            o = OknaRoku{};
            o.OknoNowegoZestawu = nowyZestaw;
        }
        // Changes to the profile have to come before this call.
        p->zamroz();
        auto poprzedni = zainstalujProfil(p);
        // Only the first call keeps the former profile, so a test may install several and TearDown
        // still returns to the one from before the test.
        if (!poprzedniProfil)
            poprzedniProfil = poprzedni;
    }

    // Assigns the set directly, past the serializer, so the former one is let go without a
    // question.
    void ustaw(StanZestawu s) { oAktywneZestawienie() = zestaw(s); }

    std::unique_ptr<OknoTestowe> okno;
    ScriptedDialogs dialogi;
    QStringList otwarte;
    std::optional<MenuPodreczne> menu;
    QWidget *kotwicaMenu = nullptr;
    // Position, counted from 1, that the observer chooses in each shown menu; it stays in force
    // until a test changes it.
    std::optional<int> wybor;

private:
    std::shared_ptr<const YearProfile> poprzedniProfil;
    MenuPodreczne::Obserwator poprzedniObserwator;
};

} // namespace kl::test
