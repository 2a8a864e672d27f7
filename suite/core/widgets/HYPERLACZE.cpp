/*
 * A label that gets its link look and its size once, in the constructor, and acts on mouse
 * release.
 */
#include "suite/core/widgets/HYPERLACZE.h"

#include "suite/core/display/DPISCALE.h"
#include "suite/core/widgets/PolozenieOdDolu.h"

#include <QMouseEvent>

namespace kl {

HYPERLACZE::HYPERLACZE(QWidget *rodzic, QPointF pozycja, const QString &tekst) : QLabel(tekst, rodzic)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, p.color(QPalette::Link));
    setPalette(p);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const double skala = DPISCALE::nScale();
    // Font metrics are in device pixels and are divided back to logical units: at scale 1.5 a text
    // 148 pixels wide gives (148 + 2) / 1.5 = 100. The underlined font must be set before this
    // measuring.
    umiescSkalowanyOdDolu(this, pozycja,
                          QSizeF((fontMetrics().horizontalAdvance(tekst) + 2) / skala,
                                 std::max(16.0, fontMetrics().height() / skala)));
}

void HYPERLACZE::mouseReleaseEvent(QMouseEvent *zdarzenie)
{
    // Releasing outside the label abandons the click.
    if (zdarzenie->button() == Qt::LeftButton && rect().contains(zdarzenie->position().toPoint())) {
        zdarzenie->accept();
        // The action may close the window, so it runs on a copy.
        if (auto blok = activate)
            blok();
        return;
    }
    QLabel::mouseReleaseEvent(zdarzenie);
}

} // namespace kl
