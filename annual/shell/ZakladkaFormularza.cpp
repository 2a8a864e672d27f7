/*
 * Turns the Qt events of a page's tab into calls of the handlers set on it, skipping those that
 * are empty, and paints by copying the form surface held in stanFormularzy(). Pointer positions
 * are flipped to a lower-left origin on the way. A left press sets m_wcisniety, and the release
 * reads it to decide whether a click follows.
 */
#include "annual/shell/ZakladkaFormularza.h"

#include "annual/engine/KlawiszeFormularza.h"
#include "annual/engine/StanFormularzy.h"
#include "suite/printer/PrzestrzenPrezentacji.h"

#include <QMouseEvent>
#include <QPainter>

namespace kl {

ZakladkaFormularza::ZakladkaFormularza(QWidget *rodzic) : QWidget(rodzic)
{
    // Strong focus lets the tab receive keys, tracking reports moves with no button held, and the
    // opaque attribute obliges paintEvent to cover the whole widget itself.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QPointF ZakladkaFormularza::wGore(QPointF p) const
{
    // In a tab 400 high, y = 30 from the top becomes 370 from the bottom.
    return QPointF(p.x(), height() - p.y());
}

void ZakladkaFormularza::odswiez()
{
    // A call made from within naMalowanie is dropped: the surface is copied straight after that
    // handler, and another update would only bring on a further paint.
    if (!m_malowanie)
        update();
}

void ZakladkaFormularza::ustawWskaznik(int numer)
{
    setCursor(numer == 4 ? Qt::ClosedHandCursor : Qt::ArrowCursor);
}

void ZakladkaFormularza::paintEvent(QPaintEvent *)
{
    m_malowanie = true;
    if (naMalowanie)
        naMalowanie();
    m_malowanie = false;
    QPainter p(this);
    // Looked up after naMalowanie has returned, so the copy shows what the handler has just
    // changed.
    PrzestrzenPrezentacji *okno = stanFormularzy().oPSForm.get();
    const QImage *obraz = okno ? okno->obraz() : nullptr;
    if (!obraz) {
        p.fillRect(rect(), Qt::white);
        return;
    }
    // The window surface covers the drawing area from its lower-left corner,
    // where this tab's lower edge lies too.
    const int dol = obraz->height() - height();
    // With an image 1000 high and a tab 700 high, dol is 300 and rows 300 to 999 are shown.
    p.drawImage(QPoint(0, 0), *obraz, QRect(0, dol, width(), height()));
}

void ZakladkaFormularza::focusInEvent(QFocusEvent *)
{
    if (naFocus)
        naFocus();
}

void ZakladkaFormularza::focusOutEvent(QFocusEvent *)
{
    if (naUtrateFocusu)
        naUtrateFocusu();
}

void ZakladkaFormularza::mousePressEvent(QMouseEvent *e)
{
    const QPointF p = wGore(e->position());
    if (e->button() == Qt::LeftButton) {
        m_wcisniety = true;
        if (naWcisniecie)
            naWcisniecie(p);
    } else if (e->button() == Qt::RightButton && naWcisnieciePrawego) {
        naWcisnieciePrawego(p);
    }
}

void ZakladkaFormularza::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const QPointF p = wGore(e->position());
    // The release handler runs first, and also when the pointer has left the tab; the click needs
    // the pointer still inside.
    if (naZwolnienie)
        naZwolnienie(p);
    // A press and release on the tab make the click.
    if (m_wcisniety && rect().contains(e->position().toPoint()) && naKlik)
        naKlik(p);
    m_wcisniety = false;
}

void ZakladkaFormularza::mouseMoveEvent(QMouseEvent *e)
{
    if (naRuch)
        naRuch(wGore(e->position()));
}

void ZakladkaFormularza::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    // The second press of a double click still ends in a click.
    m_wcisniety = true;
    if (naPodwojnyKlik)
        naPodwojnyKlik(wGore(e->position()));
}

void ZakladkaFormularza::keyPressEvent(QKeyEvent *e)
{
    const StanFormularzy &s = stanFormularzy();
    const int kod = kodKlawisza(*e);
    // Keys that have no code, or come while there is no form or handler, get QWidget's default
    // treatment.
    if (kod == 0 || !s.JestFormularz || !s.ObslugaKlawiatury) {
        QWidget::keyPressEvent(e);
        return;
    }
    // Copied: the handler may replace itself while it runs.
    const StanFormularzy::BlokKlawisza obsluga = s.ObslugaKlawiatury;
    obsluga(kod);
}

void ZakladkaFormularza::resizeEvent(QResizeEvent *)
{
    if (naZmianeRozmiaru)
        naZmianeRozmiaru();
}

} // namespace kl
