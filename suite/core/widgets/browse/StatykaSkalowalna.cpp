/*
 * Keeps a static's position and size in logical units and works out the pixel geometry from them
 * afresh in umiesc after each change of position, size or scale, so rounding errors do not add up.
 * Painting fills the background first, if there is one, and then draws the picture for TypObraz. A
 * click is a left press remembered in m_wcisniety and a release inside the widget, which reaches
 * naKlikniecie through the virtual lbClick.
 */
#include "suite/core/widgets/browse/StatykaSkalowalna.h"

#include "suite/core/display/DPISCALE.h"
#include "suite/core/widgets/PolozenieOdDolu.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include <cmath>

namespace kl {

StatykaSkalowalna::StatykaSkalowalna(QWidget *rodzic, QPointF pozycja, QSizeF rozmiar)
    : QWidget(rodzic), m_pozycja(pozycja), m_rozmiar(rozmiar), m_skala(DPISCALE::nScale())
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    m_tlo = kolorSystemowy(KolorTla);
    umiesc();
}

void StatykaSkalowalna::umiesc()
{
    // Rounded to whole pixels: at scale 1.25 the default size of 80 by 24 becomes 100 by 30.
    const QSize piksele(int(std::lround(m_rozmiar.width() * m_skala)),
                        int(std::lround(m_rozmiar.height() * m_skala)));
    const QPoint miejsce(int(std::lround(m_pozycja.x() * m_skala)),
                         int(std::lround(m_pozycja.y() * m_skala)));
    // Without a parent there is no bottom edge to count from, so only the size is applied.
    if (parentWidget())
        umiescOdDolu(this, miejsce, piksele);
    else
        QWidget::resize(piksele);
}

void StatykaSkalowalna::setPos(QPointF pozycja)
{
    m_pozycja = pozycja;
    umiesc();
}

void StatykaSkalowalna::setSize(QSizeF rozmiar)
{
    m_rozmiar = rozmiar;
    umiesc();
}

void StatykaSkalowalna::ustawNScale(double skala)
{
    // A zero or negative scale is ignored and the previous one stays in force.
    if (skala <= 0)
        return;
    m_skala = skala;
    umiesc();
}

void StatykaSkalowalna::ustawTyp(int typ)
{
    m_typ = typ;
    update();
}

void StatykaSkalowalna::setCaption(const QPixmap &obraz)
{
    m_obraz = obraz;
    update();
}

void StatykaSkalowalna::ustawSkalowanieObrazu(bool skaluj)
{
    m_skalujObraz = skaluj;
    update();
}

std::optional<QColor> StatykaSkalowalna::kolorSystemowy(int kod)
{
    if (kod == KolorPrzezroczysty)
        return std::nullopt;
    // Every other code the programs pass is the dialog background.
    if (qApp)
        return QApplication::palette().color(QPalette::Window);
    // Without an application object there is no palette to ask, so a fixed light grey is used.
    return QColor(240, 240, 240);
}

void StatykaSkalowalna::ustawTlo(int kod)
{
    m_tlo = kolorSystemowy(kod);
    update();
}

void StatykaSkalowalna::ustawTlo(const QColor &kolor)
{
    m_tlo = kolor;
    update();
}

void StatykaSkalowalna::helpLink(const QString &tekst)
{
    m_pomoc = tekst;
    setToolTip(tekst);
    setStatusTip(tekst);
}

void StatykaSkalowalna::tabStop(bool tak)
{
    setFocusPolicy(tak ? Qt::TabFocus : Qt::NoFocus);
}

bool StatykaSkalowalna::tabStop() const
{
    return focusPolicy() & Qt::TabFocus;
}

StatykaSkalowalna &StatykaSkalowalna::create()
{
    // The attribute is set once show() or hide() was called. A static hidden by such a call stays
    // hidden; one that was never shown lacks the attribute and is shown here.
    if (!testAttribute(Qt::WA_WState_ExplicitShowHide) || !isHidden())
        show();
    return *this;
}

void StatykaSkalowalna::lbClick()
{
    // The action may remove the static, so it runs on a copy.
    if (auto akcja = naKlikniecie)
        akcja();
}

void StatykaSkalowalna::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_tlo)
        p.fillRect(rect(), *m_tlo);
    if (m_typ != TypObraz || m_obraz.isNull())
        return;
    if (m_skalujObraz) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(rect(), m_obraz);
    } else {
        p.drawPixmap(0, 0, m_obraz);
    }
}

void StatykaSkalowalna::mousePressEvent(QMouseEvent *zdarzenie)
{
    if (zdarzenie->button() == Qt::LeftButton) {
        m_wcisniety = true;
        zdarzenie->accept();
        return;
    }
    QWidget::mousePressEvent(zdarzenie);
}

void StatykaSkalowalna::mouseReleaseEvent(QMouseEvent *zdarzenie)
{
    if (zdarzenie->button() == Qt::LeftButton && m_wcisniety) {
        // Cleared for a release outside too, so a press dragged off the static is forgotten
        // without a click.
        m_wcisniety = false;
        zdarzenie->accept();
        if (rect().contains(zdarzenie->position().toPoint()))
            lbClick();
        return;
    }
    QWidget::mouseReleaseEvent(zdarzenie);
}

} // namespace kl
