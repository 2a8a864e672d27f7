/*
 * Filters the events of the whole application and decides which of them reach their targets.
 * eventFilter translates a Qt event into a code with two parameters and hands it to obsluz, whose
 * true result drops the event. wyslijZdarzenie feeds the same path from other code by posting user
 * events, with a placeholder receiver standing in when no target is given. uruchom pumps the queue
 * until the end code sets m_koniec, the flag shared by the filter and the loop.
 */
#include "accounting/shell/petla/PetlaGlowna.h"

#include "accounting/shell/kreatory/HistoriaZmian.h"
#include "accounting/shell/kreatory/Nowosci.h"
#include "accounting/shell/kreatory/PowiadomienieOAktualizacjach.h"
#include "accounting/shell/kreatory/PowiadomienieOArchiwum.h"
#include "accounting/shell/okno/Okno.h"
#include "accounting/shell/petla/KodyKlawiszy.h"
#include "accounting/shell/petla/PubliczneFormularza.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "runtime/expr/Expression.h"
#include "suite/application/APLIKACJA.h"
#include "suite/application/focus/IgnorowanieFokusu.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/dragdrop/DRAGANDDROP.h"
#include "suite/core/options/OPCJERDZENIA.h"
#include "suite/core/plan/PLAN.h"
#include "suite/core/plan/RamkaPlanu.h"
#include "suite/core/plan/ZdarzeniaKontrolek.h"
#include "suite/core/shell/ObiektWatkuGui.h"
#include "suite/core/shortcuts/SKROTYKLAWISZOWE.h"
#include "suite/core/users/KONTROLAUZYTKOWNIKOW.h"
#include "suite/core/widgets/browse/PrzegladarkaSkalowalna.h"
#include "suite/functions/Dialogs.h"

#include <QApplication>
#include <QCursor>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QThread>
#include <QWheelEvent>
#include <QWidget>

#include <exception>
#include <memory>

namespace kl::wertola {

namespace {

using namespace kodZdarzenia;

// Where an event posted with no window lands: an object of the GUI thread
// that no window is, so the loop sees the event as targetless.
QObject *odbiorcaBezCelu()
{
    // A function-local static is initialised once even when several threads post at the same time,
    // so every caller gets the same receiver.
    static QObject *odbiorca = nowyObiektWatkuGui();
    return odbiorca;
}

// Set on an event posted without a target: it is for the application window,
// which is looked up on the GUI thread when the event arrives.
class ZdarzenieDoOknaAplikacji : public ZdarzenieUzytkownika {
public:
    using ZdarzenieUzytkownika::ZdarzenieUzytkownika;
};

// A stand-in for XBPCLOSEST: the nearest enclosing object (the object itself
// included) of the class.
template <class T> T *najblizszy(QObject *o)
{
    for (; o; o = o->parent())
        if (auto *t = dynamic_cast<T *>(o))
            return t;
    return nullptr;
}

// The nearest enclosing dialog: the top-level window or the MDI child
// window a widget lies in.
QWidget *najblizszeOkno(QObject *o)
{
    // Parents that are not widgets are stepped over. An MDI child is not a window to Qt, so it
    // needs its own test; without it the search would run on to the main window.
    for (; o; o = o->parent()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w)
            continue;
        if (w->isWindow() || qobject_cast<QMdiSubWindow *>(w))
            return w;
    }
    return nullptr;
}

// A browse column: the header area of one of the browse's columns, or a
// widget that says it is one.
bool jestKolumna(QObject *o)
{
    if (o->property("XBPCUSTOMCOLUMN").toBool())
        return true;
    // The nearest enclosing browse decides: its columns are numbered from 1, and a match is the
    // header widget itself or anything inside it. The search does not go on to a browse further
    // out.
    for (QObject *p = o->parent(); p; p = p->parent()) {
        if (auto *b = dynamic_cast<PrzegladarkaSkalowalna *>(p)) {
            for (int i = 1; i <= b->colCount(); ++i) {
                QWidget *k = b->naglowekKolumny(i);
                if (k && (k == o || k->isAncestorOf(qobject_cast<QWidget *>(o))))
                    return true;
            }
            return false;
        }
    }
    return false;
}

// Focus on a child counts as focus on the widget; a null widget, or no focus anywhere, gives
// false.
bool maFokus(QWidget *w)
{
    QWidget *f = QApplication::focusWidget();
    return w && f && (f == w || w->isAncestorOf(f));
}

// The result is the key under which the right is looked up as well as text for the user. For the
// window "Skróty klawiszowe" and the button "Usuń" it reads: Wywołanie w oknie "Skróty klawiszowe"
// funkcji "Usuń". Renaming a window or a button therefore changes which right is tested.
QString akcjaPrzycisku(const PLAN &okno, const QString &caption)
{
    return QStringLiteral("Wywołanie w oknie \"") + okno.nazwaOkna + QStringLiteral("\" funkcji \"") +
           caption.trimmed() + QLatin1Char('"');
}

// The caption of a button that the rights test applies to; empty when none.
QString testowanyCaption(const QString &caption)
{
    const QString c = caption.trimmed();
    return c == QStringLiteral("Wyjście") ? QString() : c;
}

// False, with the failure message shown, when the user may not.
bool dozwolone(const QString &akcja)
{
    if (KONTROLAUZYTKOWNIKOW::dostep(akcja))
        return true;
    NIEPOWODZENIE(SKROTYKLAWISZOWE::komunikatUprawnien(akcja));
    return false;
}

void ustawWskaznik(QWidget *w, const Value &mp1)
{
    // Zero or a value that is not a number removes the widget's own pointer, so it shows its
    // parent's again.
    if (!mp1.isNumber() || mp1.number() == Decimal(0)) {
        w->unsetCursor();
        return;
    }
    // The system pointers by their Windows numbers; small numbers are the
    // GUI layer's own shapes.
    const qint64 n = mp1.number().toInt64();
    Qt::CursorShape ksztalt = Qt::ArrowCursor;
    switch (n) {
    case 32512:
        ksztalt = Qt::ArrowCursor;
        break;
    case 32513:
        ksztalt = Qt::IBeamCursor;
        break;
    case 32514:
        ksztalt = Qt::WaitCursor;
        break;
    case 32515:
        ksztalt = Qt::CrossCursor;
        break;
    case 32649:
        ksztalt = Qt::PointingHandCursor;
        break;
    case 32650:
        ksztalt = Qt::BusyCursor;
        break;
    // A number from 1 to Qt::LastCursor is taken as the Qt shape itself, so 4 gives the I-beam;
    // anything else keeps the arrow set above.
    default:
        if (n > 0 && n <= Qt::LastCursor)
            ksztalt = Qt::CursorShape(n);
        break;
    }
    w->setCursor(QCursor(ksztalt));
}

} // namespace

ZdarzenieUzytkownika::ZdarzenieUzytkownika(int n, Value a, Value b)
    : QEvent(typ()), numer(n), mp1(std::move(a)), mp2(std::move(b))
{
}

QEvent::Type ZdarzenieUzytkownika::typ()
{
    // The type is registered once and kept, because eventFilter recognises user events by
    // comparing against this same value before it casts them.
    static const QEvent::Type t = QEvent::Type(QEvent::registerEventType());
    return t;
}

void wyslijZdarzenie(int numerUzytkownika, Value mp1, Value mp2, QObject *cel)
{
    // With no application object there is no queue to post to, so the event and its parameters are
    // dropped.
    if (!QCoreApplication::instance())
        return;
    if (cel) {
        // postEvent takes ownership of the event and may be called from any thread, so the event
        // has to be on the heap.
        QCoreApplication::postEvent(
            cel, new ZdarzenieUzytkownika(numerUzytkownika, std::move(mp1), std::move(mp2)));
        return;
    }
    QCoreApplication::postEvent(
        odbiorcaBezCelu(), new ZdarzenieDoOknaAplikacji(numerUzytkownika, std::move(mp1), std::move(mp2)));
}

void PetlaGlowna::wyslijZdarzenie(int numerUzytkownika, Value mp1, Value mp2, QObject *cel)
{
    kl::wertola::wyslijZdarzenie(numerUzytkownika, std::move(mp1), std::move(mp2), cel);
}

// Returned by reference to one shared table, so an entry replaced by a caller stays replaced for
// later start-up events.
PetlaGlowna::OknaStartowe &PetlaGlowna::oknaStartowe()
{
    static OknaStartowe okna{
        [] { new PowiadomienieOAktualizacjach(); },
        [] { new HistoriaZmian(); },
        [] { new PowiadomienieOArchiwum(); },
        [] { return Nowosci::czyPokazac(); },
        [] { new Nowosci(); },
    };
    return okna;
}

PetlaGlowna::PetlaGlowna()
{
    // Creates the placeholder receiver now, before the filter starts comparing targets with it.
    odbiorcaBezCelu();
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

PetlaGlowna::~PetlaGlowna()
{
    // The application object may already be gone when the loop object is destroyed, hence the
    // test.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void PetlaGlowna::uruchom()
{
    // An end event taken meanwhile by a modal window's loop ends this one at
    // once.
    while (!m_koniec) {
        // Sleeps until something arrives, so an idle loop uses no processor time. Qt does not
        // carry out deferred deletions when processEvents is called from a hand-written loop like
        // this one, so they are flushed separately; without that, objects given to deleteLater
        // would pile up.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Clearing the flag consumes the end event, so the next run does not stop immediately.
    m_koniec = false;
}

bool PetlaGlowna::eventFilter(QObject *cel, QEvent *zdarzenie)
{
    const QEvent::Type typ = zdarzenie->type();
    // User events are served ahead of the modal-window test below, so ending the loop or running a
    // block works while a dialog is open.
    if (typ == ZdarzenieUzytkownika::typ()) {
        auto *z = static_cast<ZdarzenieUzytkownika *>(zdarzenie);
        if (cel == odbiorcaBezCelu()) {
            QObject *okno = publiczne().GOkno.data();
            // The marked event is sent again as a plain user event. That passes through this
            // filter a second time, now with the window as its target, and ends in obsluz.
            // sendEvent returns after delivery, so a copy on the stack is enough.
            if (okno && dynamic_cast<ZdarzenieDoOknaAplikacji *>(z)) {
                // Addressed to the application window: it goes there now.
                ZdarzenieUzytkownika kopia(z->numer, z->mp1, z->mp2);
                QCoreApplication::sendEvent(okno, &kopia);
                return true;
            }
            // With no application window, the end code is the one that still acts; the other
            // events are swallowed here.
            if (BAZA_UZYTKOWNIKA + z->numer == KONIEC)
                m_koniec = true;
            return true;
        }
        return obsluz(BAZA_UZYTKOWNIKA + z->numer, z->mp1, z->mp2, cel, zdarzenie);
    }
    // Modal windows and wizards run their own loops: their keys, focus and
    // wheel pass untouched.
    if (QApplication::activeModalWidget())
        return false;
    switch (typ) {
    case QEvent::FocusIn:
        return obsluz(FOKUS, {}, {}, cel, zdarzenie);
    case QEvent::KeyPress: {
        if (m_droga.wDrodze(cel, zdarzenie))
            return false;
        // A key without a code, such as Shift pressed alone, goes straight to its target and is
        // not offered to the shortcuts.
        const int kod = kodKlawisza(*static_cast<QKeyEvent *>(zdarzenie));
        if (kod == 0)
            return false;
        return obsluz(KLAWISZ, kod, {}, cel, zdarzenie);
    }
    case QEvent::Wheel: {
        // The wheel passed on from a column has had its treatment.
        if (zdarzenie == m_przekierowane || m_droga.wDrodze(cel, zdarzenie))
            return false;
        auto *k = static_cast<QWheelEvent *>(zdarzenie);
        // mp1 carries the position within the target and mp2 the rotation, each as a pair x, y;
        // obsluz reads the second item of mp2 as the vertical turn.
        const QPointF p = k->position();
        return obsluz(KOLKO, Value::array({int(p.x()), int(p.y())}),
                      Value::array({k->angleDelta().x(), k->angleDelta().y()}), cel, zdarzenie);
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        auto *d = static_cast<QDropEvent *>(zdarzenie);
        const int kod = typ == QEvent::DragEnter  ? UPUSZCZENIE_1
                        : typ == QEvent::DragMove ? UPUSZCZENIE_2
                                                  : UPUSZCZENIE_3;
        const QPointF p = d->position();
        // Only the text form of the dragged data is passed on; data without text arrives as an
        // empty string.
        const Value dane = d->mimeData() ? Value(d->mimeData()->text()) : Value();
        return obsluz(kod, dane, Value::array({int(p.x()), int(p.y())}), cel, zdarzenie);
    }
    default:
        // These event types are obtained by calls at run time, so they cannot be case labels and
        // are compared here.
        if (typ == ZdarzeniaKontrolek::aktywacja())
            return obsluz(AKTYWACJA, {}, {}, cel, zdarzenie);
        if (typ == ZdarzeniaKontrolek::wyborWPrzegladzie())
            return obsluz(WYBOR_W_PRZEGLADZIE, {}, {}, cel, zdarzenie);
        return false;
    }
}

// True means the target's own handler must not run. The end code is honoured before the test for a
// null target, so it works without one; every other code needs a target.
bool PetlaGlowna::obsluz(int kod, const Value &mp1, const Value &mp2, QObject *cel, QEvent *zdarzenie)
{
    if (kod == KONIEC)
        m_koniec = true;
    if (!cel)
        return false;
    auto *okno = qobject_cast<QWidget *>(cel);
    PubliczneFormularza &f = publiczneFormularza();
    switch (kod) {
    case PAUZA:
        QThread::msleep(500);
        return false;
    case FOKUS:
        return ignoreFocus(cel);
    case KLAWISZ:
        if (f.JestFormularz) {
            const auto opcje = Opcje();
            if (opcje && opcje->interfejs == QStringLiteral("MDI") && f.OknoFormularza) {
                // The form's key block runs when the focus is in the form window or in one of its
                // tab pages. Filosc and the size of the array both bound the search. Whatever the
                // block does, the key then goes on to the shortcuts, whose answer decides whether
                // it is dropped.
                bool doFormularza = maFokus(f.OknoFormularza);
                for (int i = 0; !doFormularza && i < f.Filosc && i < f.ZFormularz.zakladka.size(); ++i)
                    doFormularza = maFokus(f.ZFormularz.zakladka[i]);
                if (doFormularza && f.ObslugaKlawiatury.isBlock())
                    evaluateBlock(f.ObslugaKlawiatury, {mp1});
            }
        }
        return SKROTYKLAWISZOWE::obsluz(int(mp1.number().toInt64()), mp2, cel);
    case AKTYWACJA: {
        if (!publiczne().wersjaSieciowa)
            return false;
        // The button must be exactly three parents below its list window. Any other nesting, or a
        // button whose caption is exempt, lets the activation through untested.
        QObject *trzeci = cel->parent() ? cel->parent()->parent() : nullptr;
        trzeci = trzeci ? trzeci->parent() : nullptr;
        auto *plan = dynamic_cast<PLAN *>(trzeci);
        auto *przycisk = qobject_cast<QAbstractButton *>(cel);
        if (!plan || !przycisk)
            return false;
        const QString caption = testowanyCaption(przycisk->text());
        if (caption.isEmpty())
            return false;
        return !dozwolone(akcjaPrzycisku(*plan, caption));
    }
    case WYBOR_W_PRZEGLADZIE: {
        if (!publiczne().wersjaSieciowa)
            return false;
        auto *przegladarka = dynamic_cast<PrzegladarkaSkalowalna *>(cel);
        QObject *drugi = cel->parent() ? cel->parent()->parent() : nullptr;
        auto *plan = dynamic_cast<PLAN *>(drugi);
        if (!przegladarka || !plan || !plan->Ramka)
            return false;
        // Choosing a row can do the same as pressing a button, so it needs the same right. The
        // button is found by comparing its block with the row-choice block: where "Edytuj" and the
        // row choice share one block, choosing a row asks for the right to "Edytuj". The first
        // refused match drops the event; no match lets it through.
        const Value blok = plan->blokWyboru(cel);
        if (!blok.isBlock())
            return false;
        for (PrzyciskRamki *p : plan->Ramka->Przycisk) {
            if (!p || !(p->activate == blok))
                continue;
            const QString caption = testowanyCaption(p->caption());
            if (caption.isEmpty())
                continue;
            if (!dozwolone(akcjaPrzycisku(*plan, caption)))
                return true;
        }
        return false;
    }
    case WSKAZNIK:
        if (okno)
            ustawWskaznik(okno, mp1);
        return false;
    case ODSWIEZ_PRZEGLAD:
        // The qualified call runs this class's own refreshAll even if a derived browse overrides
        // it.
        if (auto *p = dynamic_cast<PrzegladarkaSkalowalna *>(cel))
            p->PrzegladarkaSkalowalna::refreshAll();
        return false;
    case KOLKO: {
        // Scrolls the open form when the wheel turned in the form's own window. Turning away from
        // the user gives a positive rotation, hence the minus: one notch of 120 at position 300
        // asks for 180. The scroll block runs only if the position really changed, so nothing is
        // redrawn for a bar already at its end.
        if (f.JestFormularz && f.OknoFormularza && najblizszeOkno(cel) == najblizszeOkno(f.OknoFormularza)) {
            if (SuwakFormularza *v = f.oScrV) {
                const int przed = v->value();
                const int obrot = mp2.size() >= 2 ? int(mp2.items()[1].number().toInt64()) : 0;
                if (v->ustawPozycje(przed - obrot) && v->value() != przed && v->scroll.isBlock())
                    evaluateBlock(v->scroll, {Value::array({Value(), 7})});
            }
        }
        if (jestKolumna(cel)) {
            auto *przegladarka = cel->parent() ? najblizszy<PrzegladarkaSkalowalna>(cel->parent()) : nullptr;
            if (przegladarka && zdarzenie) {
                // The wheel scrolls the whole browse, not the column.
                std::unique_ptr<QEvent> kopia(zdarzenie->clone());
                // sendEvent brings the copy back through this filter, where the stored pointer
                // lets it pass. Otherwise a form in the same window would scroll twice for one
                // notch. The pointer is cleared before the copy is destroyed.
                m_przekierowane = kopia.get();
                QCoreApplication::sendEvent(przegladarka, kopia.get());
                m_przekierowane = nullptr;
            }
            // The column itself does not get the wheel, even when no browse was found to pass it
            // to.
            return true;
        }
        return false;
    }
    case UPUSZCZENIE_1:
    case UPUSZCZENIE_2:
    case UPUSZCZENIE_3:
        return DRAGANDDROP::Handle(kod, mp1, mp2, cel);
    case OKNA_STARTOWE: {
        const bool diagnostyka = DIAGNOSTYKA().wlaczona();
        if (diagnostyka)
            DIAGNOSTYKA().trace(QStringLiteral("+OknaStartowe"));
        OknaStartowe &o = oknaStartowe();
        // An empty entry is skipped, so a replaced table may leave windows out. The archive notice
        // is also left out when the program was started with -f, and the news window opens only
        // after its own check agrees.
        if (o.aktualizacje)
            o.aktualizacje();
        if (o.historiaZmian)
            o.historiaZmian();
        const bool trybBiura = oApp() && oApp()->parametr(QStringLiteral("-f"));
        if (!trybBiura && o.archiwum)
            o.archiwum();
        if (o.czyNowosci && o.czyNowosci() && o.nowosci)
            o.nowosci();
        if (diagnostyka)
            DIAGNOSTYKA().trace(QStringLiteral("-OknaStartowe"));
        return false;
    }
    case BLOK: {
        if (!mp1.isBlock())
            return false;
        QString blad;
        // A block can fail through its result or by throwing. Both end up as text for the trace,
        // and catching here keeps the exception from passing through Qt's event delivery.
        try {
            const EvalResult r = evaluateBlock(mp1, {mp2});
            if (!r.ok())
                blad = r.error->toString();
        } catch (const std::exception &e) {
            blad = QString::fromUtf8(e.what());
        }
        if (!blad.isEmpty() && DIAGNOSTYKA().wlaczona())
            DIAGNOSTYKA().trace(QStringLiteral("blok w watku okien: ") + blad);
        return false;
    }
    default:
        return false;
    }
}

} // namespace kl::wertola
