/*
 * Runs the GUI thread's event loop and routes what the whole program shares: posted blocks,
 * shortcut keys, the wheel and the main window's focus. A PetlaGlowna object works as an event
 * filter from construction to destruction, so its handling also applies before uruchom() starts
 * and inside other loops. Blocks arrive through wykonajWWatkuOkien() as events to one lasting
 * receiver object; keys and wheel turns act on the state from stanFormularzy().
 */
#include "annual/shell/PetlaGlowna.h"

#include "annual/document/Serializator.h"
#include "annual/engine/KlawiszeFormularza.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/shell/KLGrupaZakladek.h"
#include "annual/shell/SuwakFormularza.h"
#include "annual/shell/ZakladkaFormularza.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "suite/core/shell/ObiektWatkuGui.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>

#include <cstring>

namespace kl {

namespace {

// The user event 8 of the loop: a block and its argument.
class ZdarzenieBloku : public QEvent {
public:
    static QEvent::Type typ()
    {
        // Registered once and then reused. Qt may give another number if the suggested one is
        // taken, so events are compared with typ(), not with User + 8.
        static const int t = QEvent::registerEventType(QEvent::User + 8);
        return QEvent::Type(t);
    }
    ZdarzenieBloku(std::function<void(const Value &)> b, Value a)
        : QEvent(typ()), blok(std::move(b)), argument(std::move(a))
    {
    }
    std::function<void(const Value &)> blok;
    Value argument;
};

// Where the loop posts its blocks: one object of the GUI thread.
QObject *odbiorcaBlokow()
{
    static QObject *odbiorca = nowyObiektWatkuGui();
    return odbiorca;
}

bool oknoWidoczne()
{
    const QWidget *okno = GOkno().okno.data();
    return okno && okno->isVisible();
}

} // namespace

void wykonajWWatkuOkien(std::function<void(const Value &)> blok, Value argument)
{
    // An empty block, or one handed over without an application object, is dropped silently.
    if (!blok || !QCoreApplication::instance())
        return;
    // Qt's event queue takes ownership of the event and deletes it after delivery.
    QCoreApplication::postEvent(odbiorcaBlokow(), new ZdarzenieBloku(std::move(blok), std::move(argument)));
}

PetlaGlowna::PetlaGlowna()
{
    odbiorcaBlokow()->installEventFilter(this);
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

PetlaGlowna::~PetlaGlowna()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    odbiorcaBlokow()->removeEventFilter(this);
}

void PetlaGlowna::uruchom()
{
    while (oknoWidoczne()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // processEvents() leaves deleteLater() requests pending here, as no exec() loop is
        // running; without this line such objects would pile up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void PetlaGlowna::obsluzKlawisz(int kod)
{
    Serializator &serializator = oSerializator();
    StanFormularzy &s = stanFormularzy();
    switch (kod) {
    case klawisz::CTRL_N:
        serializator.Nowy();
        break;
    case klawisz::CTRL_O:
        serializator.Otworz();
        break;
    case klawisz::CTRL_S:
        serializator.Zapisz();
        break;
    case klawisz::CTRL_P:
        serializator.Drukuj();
        break;
    case klawisz::PAGE_DOWN:
        if (s.ZFormularz)
            s.ZFormularz->nastepna();
        break;
    case klawisz::PAGE_UP:
        if (s.ZFormularz)
            s.ZFormularz->poprzednia();
        break;
    default:
        break;
    }
    // The shortcut may have closed the form or replaced the handler.
    if (s.JestFormularz && s.ObslugaKlawiatury) {
        // Called through a copy, since the block may replace ObslugaKlawiatury while it is still
        // running. Shortcuts get here too: Ctrl+S saves and is then passed on as well.
        const auto blok = s.ObslugaKlawiatury;
        blok(kod);
    }
}

void PetlaGlowna::obsluzKolko(int obrot)
{
    SuwakFormularza *v = stanFormularzy().oScrV;
    if (!v)
        return;
    // A positive turn lowers the position: from 300, a turn of 120 asks for 180. The position is
    // read back afterwards, and the notification goes out only if it really changed.
    const double przed = v->pozycja();
    v->ustawPozycje(przed - obrot);
    if (v->pozycja() != przed && v->powiadomienie)
        v->powiadomienie(v->pozycja(), 7);
}

bool PetlaGlowna::eventFilter(QObject *cel, QEvent *zdarzenie)
{
    // Tested ahead of the modal check, so blocks still run while a modal window is open. Returning
    // true ends delivery, so a block seen by the application's filter does not run again through
    // the receiver's.
    if (zdarzenie->type() == ZdarzenieBloku::typ()) {
        auto *z = static_cast<ZdarzenieBloku *>(zdarzenie);
        if (z->blok)
            z->blok(z->argument);
        return true;
    }
    // A modal window's own loop takes its events without the main loop.
    if (QApplication::activeModalWidget())
        return false;
    switch (zdarzenie->type()) {
    case QEvent::FocusIn: {
        StanFormularzy &s = stanFormularzy();
        if (cel == GOkno().okno.data() && s.JestFormularz && s.ZFormularz && s.ZFormularz->Wybrana()) {
            // Set before the handler is called, so it can already see the flag.
            s.TylkoUstawFocus = true;
            if (const auto obsluga = s.ZFormularz->Wybrana()->naFocus)
                obsluga();
        }
        return false;
    }
    case QEvent::Wheel: {
        // An event its target ignores is offered to the parent widgets and passes this filter
        // again; those wDrodze() recognises must not move the slider a second time.
        if (m_droga.wDrodze(cel, zdarzenie))
            return false;
        obsluzKolko(static_cast<QWheelEvent *>(zdarzenie)->angleDelta().y());
        return false;
    }
    case QEvent::KeyPress: {
        auto *klawisz = static_cast<QKeyEvent *>(zdarzenie);
        if (m_droga.wDrodze(cel, zdarzenie))
            return false;
        // A code of 0 stands for a key with no handling here.
        if (const int kod = kodKlawisza(*klawisz))
            obsluzKlawisz(kod);
        // Keeps the key press from labels. The test is on the meta-object's name, so a QLabel
        // subclass without Q_OBJECT matches as well.
        return std::strcmp(cel->metaObject()->className(), "QLabel") == 0;
    }
    default:
        return false;
    }
}

} // namespace kl
