/*
 * Builds the main window's toolbar anew from the stored list of command names.
 * zaladujPasekNarzedzi drops the old strip, gives the new one its room above the drawing area, and
 * turns each stored name into a button by way of the command table, skipping entries that fail a
 * check. The edit button and the status group follow, whose labels are kept in members of the
 * window. It may run repeatedly, even from a button of the strip it replaces, and it puts the
 * firm's selected work area back when done.
 */
#include "accounting/shell/okno/ModulyOkna.h"
#include "accounting/shell/okno/ObrazyOkna.h"
#include "accounting/shell/okno/Okno.h"
#include "accounting/shell/okno/OknoEdycjiPaskaNarzedzi.h"
#include "accounting/shell/okno/TabelaFunkcji.h"
#include "accounting/shell/okno/UstawieniaPaska.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "runtime/FunctionRegistry.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/core/mainwindow/OKNOEDYCJINOTATEK.h"
#include "suite/core/mainwindow/XBPTOOLBAR.h"
#include "suite/core/options/OPCJERDZENIA.h"
#include "suite/core/widgets/CZCIONKA.h"
#include "suite/core/widgets/PodzialOkna.h"
#include "suite/core/widgets/browse/BITMAPA.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/tables/FirmContext.h"

#include <QPointer>

#include <cmath>

namespace kl::wertola {

namespace {

// A module's window started from the status group: the function its module
// registered, or the notice that the module is not in this build.
void uruchomModul(const QString &funkcja)
{
    // ZMIENMIESIAC and ZMIENMAGAZYN have fallbacks from zarejestrujFunkcjeModulow that show the
    // same notice, so a click gets an answer even when no module has registered them.
    if (!FunctionRegistry::instance().call(funkcja))
        NIEPOWODZENIE(komunikatBrakuModulu(funkcja));
}

// The button gets its picture, help text and action before createButton places it in the status
// group. Callers that need no later access ignore the returned pointer.
XBPTOOLBARPUSHBUTTON *przyciskStatusu(XBPTOOLBAR *pasek, int obraz, BibliotekaObrazow biblioteka,
                                      const QString &pomoc, std::function<void()> akcja)
{
    auto *b = new XBPTOOLBARPUSHBUTTON(pasek);
    b->setCaption(obrazPaska(obraz, biblioteka));
    b->setHelpLink(pomoc);
    b->activate = std::move(akcja);
    pasek->createButton(b, XBPTOOLBAR::Status);
    return b;
}

// Font, text and autoSize are set before dopasuj(b) is called, and the label joins the strip last.
// The text colour is overridden with white only in dark mode; otherwise the palette stays as it
// is.
XBPTOOLBARSTATIC *tekstStatusu(XBPTOOLBAR *pasek, const QFont &czcionka, bool ciemny, int szerokosc, int b,
                               const QString &tekst, bool autoSize)
{
    auto *t = new XBPTOOLBARSTATIC(pasek);
    t->type = 1;
    t->options = 6;
    t->setFont(czcionka);
    if (ciemny) {
        QPalette p = t->palette();
        p.setColor(QPalette::WindowText, QColor(255, 255, 255));
        t->setPalette(p);
    }
    t->resize(szerokosc, b);
    t->setCaption(tekst);
    t->autoSize = autoSize;
    t->dopasuj(b);
    pasek->createButton(t, XBPTOOLBAR::Status);
    return t;
}

} // namespace

Okno &Okno::zaladujPasekNarzedzi()
{
    FirmContext *firma = FirmContext::current();
    // Opening the command table selects another work area, so the current selection is remembered
    // here and restored after the loop.
    const int wybrany = firma ? firma->areas().selected() : 0;
    const int B = XBPTOOLBAR::buttonSize();
    UstawieniaPaska ustawienia;

    // H0 is the old strip's height, 0 on the first build. With B = 40 the first build moves the
    // drawing area down by 40, a rebuild at 40 moves nothing, and a rebuild at 60 moves it by the
    // missing 20.
    int H0 = 0;
    if (oToolbar) {
        H0 = oToolbar->height();
        // A button of the old strip may be running this very rebuild.
        oToolbar->hide();
        // The strip is detached at once but destroyed later, from the event loop, so that a
        // running click handler can finish. The members pointing to its buttons and labels are
        // cleared with it, as they would otherwise dangle.
        oToolbar->setParent(nullptr);
        oToolbar->deleteLater();
        oToolbar = nullptr;
        oToolbarEditButton = nullptr;
        oOkres = oMagazyn = oEwidencja = oNotatki = nullptr;
    }

    QWidget *obszar = drawingArea();
    oToolbar = new XBPTOOLBAR(this);
    oToolbar->hide();
    // The strip sits directly above the drawing area. If that area still starts at y = 0 and B is
    // 40, this gives y = -40; the branch below shifts the area and sets the geometry again, to y =
    // 0.
    oToolbar->setGeometry(0, obszar->y() - B, obszar->x() + obszar->width(), B);
    if (B != H0) {
        // The drawing area gives the strip its room at its upper edge.
        ustawWysokoscGornegoPaska(wysokoscGornegoPaska() + (B - H0));
        // The area's lower edge stays in place: what is added to y is taken from the height, which
        // stops at 0. The side panel and split bar then copy the new y and height.
        obszar->setGeometry(obszar->x(), obszar->y() + (B - H0), obszar->width(),
                            std::max(0, obszar->height() - (B - H0)));
        if (oPanel)
            oPanel->setGeometry(oPanel->x(), obszar->y(), oPanel->width(), obszar->height());
        if (oSplitBar)
            oSplitBar->setGeometry(oSplitBar->x(), obszar->y(), oSplitBar->width(), obszar->height());
        oToolbar->setGeometry(0, obszar->y() - B, obszar->x() + obszar->width(), B);
    }

    const auto &opcje = Opcje();
    const double wielkosc = opcje ? opcje->wielkoscPaskaNarzedzi : 1;
    const bool ciemny = opcje && opcje->darkMode;
    // Sizes 2 and 1.5 both take the large pictures; 1.5 is told apart again below, where its
    // buttons get their own colour and options.
    const bool poltora = wielkosc == 1.5;
    const BibliotekaObrazow biblioteka =
        (wielkosc == 2 || poltora) ? BibliotekaObrazow::Duze : BibliotekaObrazow::Male;

    // A negative number means the table could not be opened. Command entries are then skipped, but
    // the strip still gets its edit button and status group.
    const int tabela = TabelaFunkcji::otworz();
    int K = 0;
    const int N = UstawieniaPaska::maxIlosc();
    // Positions count from 1 and the first empty one ends the list: with position 3 empty, an
    // entry at 4 is not shown.
    for (int i = 1; i <= N; ++i) {
        const QString wartosc = ustawienia.get(i);
        if (wartosc.isEmpty())
            break;
        // K counts the buttons since the last separator, so leading and doubled separators draw
        // nothing. The list Separator, A, Separator, Separator, B gives A, a line, B.
        if (wartosc == QLatin1String("Separator")) {
            if (K > 0) {
                oToolbar->createButton(nullptr, XBPTOOLBAR::Polecenia);
                K = 0;
            }
            continue;
        }
        if (tabela < 0)
            continue;
        const std::optional<Polecenie> polecenie = TabelaFunkcji::szukaj(wartosc);
        if (!polecenie)
            continue;
        // Any failure of this one entry leaves it out, quietly.
        try {
            // A command the user may not use is not offered, and its
            // condition is not even evaluated.
            if (!dostepDoPolecenia(wartosc, false))
                continue;
            // The condition is tested while the strip is built, so a change in what it depends on
            // shows at the next rebuild.
            if (!warunekSpelniony(polecenie->warunek))
                continue;
            const QPixmap obraz = obrazPaska(polecenie->image, biblioteka);
            if (obraz.isNull())
                continue;
            // The action is compiled once and the button keeps the block, which lets the table be
            // closed before any click. The button itself is created after all checks have passed,
            // so a rejected entry leaves no widget behind.
            const std::optional<Value> akcja = skompilujAkcje(polecenie->makro);
            if (!akcja)
                continue;
            auto *przycisk = new XBPTOOLBARPUSHBUTTON(oToolbar);
            przycisk->setCaption(obraz);
            przycisk->setHelpLink(wartosc);
            przycisk->activate = [nazwa = wartosc, blok = *akcja] { wykonajPolecenie(nazwa, blok); };
            if (poltora) {
                przycisk->setColorBG(-34);
                przycisk->setOptions(64);
            } else {
                przycisk->setColorBG(-255);
            }
            oToolbar->createButton(przycisk, XBPTOOLBAR::Polecenia);
            ++K;
        } catch (...) {
            continue;
        }
    }
    if (tabela >= 0 && firma) {
        firma->areas().close(tabela);
        firma->areas().select(wybrany);
    }
    // Divides the commands from the edit button, unless no button has been added since the last
    // separator.
    if (K > 0)
        oToolbar->createButton(nullptr, XBPTOOLBAR::Polecenia);

    auto *dodaj = new XBPTOOLBARPUSHBUTTON(oToolbar);
    QPixmap plus = BITMAPA(2).pixmap();
    if (plus.isNull())
        plus = obrazDodawania(B / 2);
    dodaj->setCaption(plus);
    dodaj->setHelpLink(QStringLiteral("Dodaj nową funkcję"));
    dodaj->nWidth = B / 2;
    dodaj->drawMode = 0;
    // The guarded pointer turns null when the button is destroyed, so the menu is never opened for
    // a dead widget.
    QPointer<XBPTOOLBARPUSHBUTTON> dodajP(dodaj);
    dodaj->activate = [dodajP] {
        if (dodajP)
            OknoEdycjiPaskaNarzedzi::dodajUsun(dodajP);
    };
    oToolbarEditButton = dodaj;
    oToolbar->createButton(dodaj, XBPTOOLBAR::Polecenia);

    const QFont czcionka = CZCIONKA::Stworz(QString(), int(std::lround(DPISCALE::Scale(22))));
    const ZmiennePubliczne &p = publiczne();
    przyciskStatusu(oToolbar, 185, biblioteka, QStringLiteral("Naciśnij jeśli chcesz zmienić okres księgowy"),
                    [] { uruchomModul(QStringLiteral("ZMIENMIESIAC")); });
    oOkres = tekstStatusu(oToolbar, czcionka, ciemny, 62, B,
                          tekstOkresu(p.MiesiacE, p.MiesiacKsiegowy, p.RokKsiegowy), true);
    oToolbar->createButton(nullptr, XBPTOOLBAR::Status);
    przyciskStatusu(oToolbar, 198, biblioteka,
                    QStringLiteral("Naciśnij jeśli chcesz zmienić domyślny magazyn"),
                    [] { uruchomModul(QStringLiteral("ZMIENMAGAZYN")); });
    // An empty text gives the label width 0 and no autoSize; otherwise it starts at 30 and may
    // grow. The register label below follows the same rule.
    const QString magazyn = wertola::tekstMagazynu();
    oMagazyn =
        tekstStatusu(oToolbar, czcionka, ciemny, magazyn.isEmpty() ? 0 : 30, B, magazyn, !magazyn.isEmpty());
    oToolbar->createButton(nullptr, XBPTOOLBAR::Status);
    // The hook is looked up at the click, so it may be set after the toolbar was built.
    przyciskStatusu(oToolbar, 197, biblioteka, QStringLiteral("Naciśnij jeśli chcesz zmienić ewidencję"), [] {
        if (modulyOkna().zmienPokazywanaEwidencje)
            modulyOkna().zmienPokazywanaEwidencje();
        else
            NIEPOWODZENIE(komunikatBrakuModulu(QStringLiteral("Ewidencje:ZmienPokazywana")));
    });
    const QString ewidencja = wertola::tekstEwidencji();
    oEwidencja = tekstStatusu(oToolbar, czcionka, ciemny, ewidencja.isEmpty() ? 0 : 30, B, ewidencja,
                              !ewidencja.isEmpty());
    oToolbar->createButton(nullptr, XBPTOOLBAR::Status);
    przyciskStatusu(oToolbar, 287, biblioteka, QStringLiteral("Naciśnij jeśli chcesz edytować notatki firmy"),
                    [] { OKNOEDYCJINOTATEK::otworz(); });
    // The label starts with twenty spaces; ustawNotatki is called at the very end, once oNotatki
    // points to the new label and the strip is shown and sized.
    oNotatki = tekstStatusu(oToolbar, czcionka, ciemny, 30, B, QString(20, QLatin1Char(' ')), true);

    oToolbar->show();
    oToolbar->resize();
    ustawNotatki();
    return *this;
}

} // namespace kl::wertola
