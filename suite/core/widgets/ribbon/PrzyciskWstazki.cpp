/*
 * Paints one ribbon button and turns mouse input into its click. Caption, picture and usability
 * are read from m_przycisk at each paint, and m_namalowanyUzywalny remembers the usability last
 * painted, so that odswiez repaints only after a change. Hovering and pressing only set flags and
 * ask for a repaint; a release inside the button ends in kliknij.
 */
#include "suite/core/widgets/ribbon/PrzyciskWstazki.h"

#include "suite/core/display/DPISCALE.h"
#include "suite/core/widgets/ribbon/ObrazyWstazki.h"
#include "suite/core/widgets/ribbon/RIBBON.h"
#include "suite/core/widgets/ribbon/RIBBONBUTTON.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kl {

namespace {

int skaluj(double dlugosc)
{
    return int(std::lround(DPISCALE::Scale(dlugosc)));
}

} // namespace

PrzyciskWstazki::PrzyciskWstazki(RIBBONBUTTON &przycisk, RIBBON &wstazka, QWidget *rodzic)
    : QWidget(rodzic), m_przycisk(przycisk), m_wstazka(wstazka)
{
    setAttribute(Qt::WA_Hover);
    setObjectName(przycisk.name);
}

void PrzyciskWstazki::ustawMaly(bool maly)
{
    if (m_maly == maly)
        return;
    m_maly = maly;
    update();
}

int PrzyciskWstazki::potrzebnaSzerokosc(bool maly) const
{
    const QFontMetrics fm(font());
    // The 10 matches the small layout in paintEvent: 4 before the picture, 4 between picture and
    // text, 2 left over at the right.
    if (maly)
        return skaluj(16) + skaluj(10) + fm.horizontalAdvance(m_przycisk.name);
    // A two-word caption may break into two lines under the picture.
    int tekst = fm.horizontalAdvance(m_przycisk.name);
    const QStringList slowa = m_przycisk.name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (slowa.size() > 1) {
        int najlepszy = tekst;
        // Tries each gap between words; the wider line decides, and the narrowest result wins.
        // Words of 30, 20 and 40 with spaces of 5 give max(30, 65) = 65, then max(55, 40) = 55, so
        // 55 is kept.
        for (int i = 1; i < slowa.size(); ++i) {
            const int w = std::max(fm.horizontalAdvance(slowa.mid(0, i).join(QLatin1Char(' '))),
                                   fm.horizontalAdvance(slowa.mid(i).join(QLatin1Char(' '))));
            najlepszy = std::min(najlepszy, w);
        }
        tekst = najlepszy;
    }
    return std::max(skaluj(48), tekst + skaluj(10));
}

void PrzyciskWstazki::odswiez()
{
    if (m_przycisk.czyMoznaUzyc() != m_namalowanyUzywalny)
        update();
}

void PrzyciskWstazki::paintEvent(QPaintEvent *)
{
    const bool uzywalny = m_przycisk.czyMoznaUzyc();
    m_namalowanyUzywalny = uzywalny;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (uzywalny && (m_nadNim || m_wcisniety)) {
        p.setPen(QColor(200, 160, 60));
        p.setBrush(m_wcisniety ? QColor(250, 210, 120) : QColor(253, 235, 180));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    }
    const int rozmiar = m_maly ? skaluj(16) : skaluj(32);
    QPixmap obraz = obrazWstazki(m_przycisk.obrazTeraz(), rozmiar);
    if (!uzywalny && !m_przycisk.imageDisabled) {
        QPainter szary(&obraz);
        // SourceIn replaces the colour but keeps the picture's alpha, so the fill leaves a flat
        // grey silhouette instead of a grey square.
        szary.setCompositionMode(QPainter::CompositionMode_SourceIn);
        szary.fillRect(obraz.rect(), QColor(170, 170, 170));
    }
    const QColor kolor = uzywalny ? m_wstazka.kolorTekstu() : QColor(150, 150, 150);
    p.setPen(kolor);
    if (m_maly) {
        const int x = skaluj(4);
        p.drawPixmap(x, (height() - rozmiar) / 2, obraz);
        p.drawText(QRect(x + rozmiar + skaluj(4), 0, width() - x - rozmiar - skaluj(4), height()),
                   Qt::AlignLeft | Qt::AlignVCenter, m_przycisk.name);
        return;
    }
    const int gora = skaluj(4);
    p.drawPixmap((width() - rozmiar) / 2, gora, obraz);
    // At scale 1 the caption starts at 4 + 32 + 3 = 39 and wraps in the height that remains.
    const int tekstY = gora + rozmiar + skaluj(3);
    p.drawText(QRect(skaluj(2), tekstY, width() - skaluj(4), height() - tekstY),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_przycisk.name);
}

void PrzyciskWstazki::enterEvent(QEnterEvent *)
{
    m_nadNim = true;
    update();
}

void PrzyciskWstazki::leaveEvent(QEvent *)
{
    m_nadNim = false;
    // A press does not survive a leave event; a later release then finds the flag false and does
    // nothing.
    m_wcisniety = false;
    update();
}

void PrzyciskWstazki::mousePressEvent(QMouseEvent *e)
{
    // An unusable button never gets m_wcisniety set, which also keeps the release from clicking
    // it.
    if (e->button() != Qt::LeftButton || !m_przycisk.czyMoznaUzyc())
        return;
    m_wcisniety = true;
    update();
}

void PrzyciskWstazki::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton || !m_wcisniety)
        return;
    // Reset before kliknij, so the widget's state is settled when the action runs and nothing here
    // touches it afterwards.
    m_wcisniety = false;
    update();
    if (rect().contains(e->position().toPoint()))
        m_przycisk.kliknij();
}

} // namespace kl
