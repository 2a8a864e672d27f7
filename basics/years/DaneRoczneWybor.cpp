/*
 * Lets the user pick an accounting year in a small window. wybierzRok builds the window, fills its
 * list with the years that Zakres admits and ties the buttons to a WyborRoku, which holds the
 * widgets together with the block to call. A modal call waits for the window and then hands on the
 * year itself. In a non-modal one zatwierdz does so, and the choice is kept in otwarteWybory until
 * zwolnij removes it.
 */
#include "basics/years/DaneRoczne.h"

#include "runtime/Conversions.h"
#include "suite/core/fields/PoleZwijane.h"
#include "suite/core/widgets/OknoModalne.h"
#include "suite/core/widgets/PolozenieOdDolu.h"
#include "suite/core/widgets/PrzyciskZIkona.h"
#include "suite/core/widgets/browse/NAPIS.h"
#include "suite/functions/tables/FirmContext.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace kl {

namespace {

// The window of one choice with what its buttons act on. A non-modal choice
// stays among the open ones until one of its buttons or its frame closes it.
struct WyborRoku {
    OknoModalne okno;
    std::unique_ptr<PoleZwijane> pole;
    std::unique_ptr<PrzyciskZIkona> ok;
    std::unique_ptr<PrzyciskZIkona> anuluj;
    Value bContinue;
    bool modalny = false;
    // Not a number until zatwierdz sets it, which is how wybierzRok tells an accepted modal choice
    // from a cancelled one.
    Value nRok;

    void zatwierdz();
    void zamknij();
};

// Owns the non-modal choices once wybierzRok has returned; their button actions hold only plain
// pointers.
std::vector<std::shared_ptr<WyborRoku>> &otwarteWybory()
{
    static std::vector<std::shared_ptr<WyborRoku>> otwarte;
    return otwarte;
}

// Later, because the button whose action got here is the choice's own.
void zwolnij(WyborRoku *wybor)
{
    // The pointer is compared and not followed: a single year taken without a window was never
    // listed, and its choice is already gone when this runs from the timer.
    auto usun = [wybor] {
        auto &otwarte = otwarteWybory();
        otwarte.erase(std::remove_if(otwarte.begin(), otwarte.end(),
                                     [wybor](const auto &w) { return w.get() == wybor; }),
                      otwarte.end());
    };
    if (QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), usun);
    else
        usun();
}

QString tekstPola(const PoleZwijane &pole)
{
    if (const QComboBox *lista = pole.widget())
        return lista->currentText();
    // Without a combo box the text comes from the field's own lines. dana counts from 1, so 1
    // means linie().at(0), and a number outside the list gives an empty text.
    const int n = pole.dana();
    return n >= 1 && n <= pole.linie().size() ? pole.linie().at(n - 1) : QString();
}

void WyborRoku::zatwierdz()
{
    // Read before the window that holds the field is destroyed.
    nRok = val(tekstPola(*pole));
    okno.destroy();
    // A modal choice leaves the block to wybierzRok, otherwise it would be called twice.
    if (!modalny) {
        if (bContinue.isBlock())
            bContinue.eval({nRok});
        // Stays last: without an application object the choice is erased at once, and this object
        // may go with it.
        zwolnij(this);
    }
}

void WyborRoku::zamknij()
{
    // nRok is left unset, so a modal caller hands nothing on.
    okno.destroy();
    if (!modalny)
        zwolnij(this);
}

// The bounds of the years offered; either may be absent.
struct Zakres {
    std::optional<Decimal> od;
    std::optional<Decimal> doRoku;

    // The number 2022 offers 2022 and later. In a pair, an element that is no number leaves its
    // side open, so {"x", 2020} offers everything up to 2020. An array of another length sets no
    // bound.
    explicit Zakres(const Value &zakres)
    {
        if (zakres.isNumber()) {
            od = zakres.number();
        } else if (zakres.isArray() && zakres.size() == 2) {
            if (zakres.items()[0].isNumber())
                od = zakres.items()[0].number();
            if (zakres.items()[1].isNumber())
                doRoku = zakres.items()[1].number();
        }
    }
    // Both bounds are inclusive, and an absent one admits every year.
    bool obejmuje(const Decimal &rok) const { return !(od && rok < *od) && !(doRoku && rok > *doRoku); }
};

} // namespace

void DaneRoczne::wybierzRok(const Value &zakres, const Value &bContinue, bool modalny,
                            const QString &komunikat)
{
    // Shared, so that a modal choice ends with this call while a non-modal one lives on in
    // otwarteWybory. The actions below capture the plain pointer, because a shared one stored
    // inside the choice would keep it alive for good.
    auto wybor = std::make_shared<WyborRoku>();
    WyborRoku *w = wybor.get();
    w->bContinue = bContinue;
    w->modalny = modalny;
    const std::vector<Decimal> lata = dostepneLata();

    int wysokosc = 75;
    if (!komunikat.isEmpty())
        wysokosc += 30;
    w->okno.init(QSize(430, wysokosc), QStringLiteral("Wybierz rok księgowy"));
    w->okno.create();
    QWidget *obszar = w->okno.drawingArea();

    // Positions count from the bottom. With a message the height is 105, the message sits at 75
    // and the list row at 45; without one the height is 75 and the list row is again at 45.
    int wiersz = wysokosc - 30;
    if (!komunikat.isEmpty()) {
        if (obszar)
            new NAPIS(obszar, QPointF(10, wiersz), komunikat);
        wiersz -= 30;
    }
    if (obszar)
        new NAPIS(obszar, QPointF(10, wiersz), QStringLiteral("Rok księgowy"));
    w->pole = std::make_unique<PoleZwijane>(obszar, QPoint(150, wiersz - 170), QSize(270, 190));
    w->pole->create();
    // The size given includes the opened list: the closed field keeps only
    // its top line.
    if (QComboBox *lista = w->pole->widget()) {
        const int h = lista->sizeHint().height();
        // Keeps the top edge at wiersz + 20: with wiersz 45 and a height of 25 the field reaches
        // from 40 to 65.
        umiescOdDolu(lista, QPoint(150, wiersz - 170 + 190 - h), QSize(270, h));
    }

    const Zakres granice(zakres);
    const Decimal biezacy(RokKsiegowy());
    int ilosc = 0;
    // The first admitted year is preselected, and the firm's current year takes over if it is
    // among those offered. ilosc doubles as the position, counted from 1, that ustawDana takes.
    for (const Decimal &rok : lata) {
        if (!granice.obejmuje(rok))
            continue;
        w->pole->addItem(strTrim(rok));
        ++ilosc;
        if (ilosc == 1)
            w->pole->ustawDana(1);
        if (rok == biezacy)
            w->pole->ustawDana(ilosc);
    }

    const int szerokosc = w->okno.drawingAreaCurrentSize().width();
    // Two buttons of 100 and a gap of 10 make 210; in an area 430 wide they start at 110.
    const int x = (szerokosc - 210) / 2;
    w->ok = std::make_unique<PrzyciskZIkona>(obszar, QPoint(x, 10), QSize(100, 25), QStringLiteral("OK"), 9);
    w->anuluj = std::make_unique<PrzyciskZIkona>(obszar, QPoint(x + 110, 10), QSize(100, 25),
                                                 QStringLiteral("Anuluj"), 24);
    w->ok->activate = [w] { w->zatwierdz(); };
    w->anuluj->activate = [w] { w->zamknij(); };
    // Closing by the frame counts as cancelling.
    w->okno.close = [w] { w->zamknij(); };

    const auto dalej = [w] {
        if (w->bContinue.isBlock() && w->nRok.isNumber())
            w->bContinue.eval({w->nRok});
    };
    // The block is not called, and the choice, never listed as open, is freed on return.
    if (ilosc == 0) {
        w->okno.destroy();
        return;
    }
    if (ilosc == 1) {
        // Nothing to choose: the one year is taken without showing the window.
        w->zatwierdz();
        if (modalny)
            dalej();
        return;
    }
    if (modalny) {
        w->okno.show();
        w->okno.wykonaj();
        dalej();
        return;
    }
    // Without a window system there is no window whose OK could answer.
    if (w->okno.status() == 0)
        return;
    // Listed before the call returns, since the local reference ends there and the buttons still
    // need the object.
    otwarteWybory().push_back(wybor);
    w->okno.show();
    if (QComboBox *lista = w->pole->widget())
        lista->setFocus();
}

} // namespace kl
