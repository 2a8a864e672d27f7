/*
 * Builds the list windows and turns row selections and function keys into actions. Init enters
 * each window in a process-wide list, where a later Init with the same identifier finds it and
 * raises it instead. A selection travels as an event that the browse sends itself and eventFilter
 * answers with the stored block; a key activates the frame button carrying its code.
 */
#include "suite/core/plan/PLAN.h"

#include "runtime/expr/Expression.h"
#include "suite/core/plan/RamkaPlanu.h"
#include "suite/core/plan/ZdarzeniaKontrolek.h"
#include "suite/core/widgets/browse/PrzegladarkaSkalowalna.h"

#include <QApplication>
#include <QKeyEvent>
#include <QList>

namespace kl {

namespace {
QList<QPointer<PLAN>> &otwarteOkna()
{
    static QList<QPointer<PLAN>> l;
    return l;
}
// The key code of the buttons: 65536 + the Windows virtual-key code.
int kodKlawisza(const QKeyEvent &k)
{
    // F5 gives 65536 + 112 + 4 = 65652; a key outside F1 to F24 gives 0, which matches no button.
    if (k.key() >= Qt::Key_F1 && k.key() <= Qt::Key_F24)
        return 65536 + 0x70 + (k.key() - Qt::Key_F1);
    return 0;
}
} // namespace

PLAN::PLAN() = default;

PLAN::~PLAN()
{
    // Has to happen in this destructor: QWidget's own clears the guarded pointers, and they would
    // no longer equal this.
    otwarteOkna().removeAll(QPointer<PLAN>(this));
}

bool PLAN::Init(QWidget *rodzic, QSize rozmiar, const QString &tytul, const Value &, int id)
{
    // Identifier 0 skips the search, so such windows can be open several times.
    if (id != 0) {
        if (PLAN *inne = otwarte(id); inne && inne != this) {
            inne->raise();
            inne->activateWindow();
            return false;
        }
    }
    identyfikator = id;
    if (nazwaOkna.isEmpty())
        nazwaOkna = tytul;
    setParent(rodzic, rodzic ? Qt::Widget : Qt::Window);
    setWindowTitle(tytul);
    resize(rozmiar);
    drawingarea = new QWidget(this);
    drawingarea->setGeometry(rect());
    otwarteOkna().append(this);
    return true;
}

PLAN *PLAN::otwarte(int id)
{
    for (const QPointer<PLAN> &p : otwarteOkna())
        if (p && p->identyfikator == id)
            return p;
    return nullptr;
}

void PLAN::ustawBlokWyboru(PrzegladarkaSkalowalna *p, Value blok)
{
    if (!p)
        return;
    m_blokiWyboru.insert(p, blok);
    p->installEventFilter(this);
    p->naItemSelected = [p] {
        // sendEvent delivers before it returns, so the event may live on the stack.
        QEvent zdarzenie(ZdarzeniaKontrolek::wyborWPrzegladzie());
        QCoreApplication::sendEvent(p, &zdarzenie);
    };
}

Value PLAN::blokWyboru(const QObject *p) const
{
    return m_blokiWyboru.value(p);
}

bool PLAN::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (zdarzenie->type() == ZdarzeniaKontrolek::wyborWPrzegladzie() && m_blokiWyboru.contains(obiekt)) {
        const Value blok = m_blokiWyboru.value(obiekt);
        if (blok.isBlock())
            evaluateBlock(blok);
        return true;
    }
    return QWidget::eventFilter(obiekt, zdarzenie);
}

void PLAN::keyPressEvent(QKeyEvent *zdarzenie)
{
    if (Ramka) {
        if (PrzyciskRamki *p = Ramka->przyciskKlawisza(kodKlawisza(*zdarzenie))) {
            p->aktywuj();
            return;
        }
    }
    QWidget::keyPressEvent(zdarzenie);
}

} // namespace kl
