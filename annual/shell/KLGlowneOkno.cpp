/*
 * Sizes, places and steers the annual program's main window. init fixes the starting size, the
 * centred place and the minimum size; create then builds the subclass's menu, maximises the window
 * and registers it as the owner of later dialogs. Frame presses come to wndProc, and both its
 * close zone and closeEvent leave closing to naZamkniecie.
 */
#include "annual/shell/KLGlowneOkno.h"

#include "annual/engine/FormularzOtwieranie.h"
#include "annual/profile/YearProfile.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/core/widgets/OknaPulpitu.h"

#include <QCloseEvent>
#include <QGuiApplication>

namespace kl {

namespace {

QSize wPikselach(QSizeF rozmiar)
{
    return QSize(qRound(DPISCALE::Scale(rozmiar.width())), qRound(DPISCALE::Scale(rozmiar.height())));
}

} // namespace

KLGlowneOkno::KLGlowneOkno() : OknoSkalowalne(nullptr) {}

QSizeF KLGlowneOkno::domyslnyRozmiar(int szerokoscPulpitu)
{
    // The older years' programs always start at the smaller size.
    if (profil().rok() >= 2022 && szerokoscPulpitu >= 1024)
        return QSizeF(1024, 768);
    return QSizeF(800, 600);
}

KLGlowneOkno &KLGlowneOkno::init(std::optional<QSizeF> rozmiar)
{
    m_rozmiar = rozmiar ? *rozmiar : domyslnyRozmiar(szerokoscPulpitu());
    const QSize piksele = wPikselach(m_rozmiar);
    QSize pulpit = rozmiarPulpitu();
    if (pulpit.isEmpty())
        pulpit = QSize(szerokoscPulpitu(), piksele.height());
    const QPoint odDolu = SRODEKOKNA(pulpit, piksele);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // The centre point is measured from the bottom of the desktop, while Qt wants the top edge: on
    // a desktop 1080 high, a window 768 high with y 156 gets 1080 - 156 - 768 = 156.
    setGeometry(odDolu.x(), pulpit.height() - odDolu.y() - piksele.height(), piksele.width(), piksele.height());
    setMinimumSize(piksele);
    return *this;
}

KLGlowneOkno &KLGlowneOkno::create()
{
    StworzMenu();
    setWindowState(Qt::WindowMaximized);
    setFocus(Qt::OtherFocusReason);
    // The owner of the program's later modal dialogs.
    GOkno().okno = this;
    return *this;
}

void KLGlowneOkno::wndProc(int komunikat, QPoint pozycja)
{
    // The frame's left-button press; the only message looked at.
    if (komunikat != 161)
        return;
    const QRect ramka = frameGeometry();
    const int W = ramka.width();
    const int H = ramka.height();
    double bw = 50;
    double bh = GETWINDOWTITLEBUTTONSIZE().height();
    // From the window's bottom-left corner, y upwards.
    const int x = pozycja.x() - ramka.left();
    const int y = ramka.top() + H - pozycja.y();
    const double skala = DPISCALE::nScale();
    bw *= skala;
    bh *= skala;
    // Below the title strip nothing is handled; y grows upwards, so the strip is the part above H
    // - bh.
    if (y <= H - bh)
        return;
    // In a frame 1024 wide at scale 1, close takes x from 974 to 1024, maximise or restore from
    // 924 and minimise from 874. A shared edge belongs to the zone tested first, so x 974 closes.
    if (x >= W - bw && x <= W) {
        if (naZamkniecie)
            naZamkniecie();
        return;
    }
    if (x >= W - 2 * bw && x <= W - bw) {
        if (windowState() & Qt::WindowMaximized)
            setWindowState(windowState() & ~Qt::WindowMaximized);
        else
            setWindowState(Qt::WindowMaximized);
        update();
        return;
    }
    if (x >= W - 3 * bw && x <= W - 2 * bw)
        setWindowState(Qt::WindowMinimized);
}

void KLGlowneOkno::closeEvent(QCloseEvent *zdarzenie)
{
    // The handler decides; it hides the window when the set was closed.
    zdarzenie->ignore();
    if (naZamkniecie)
        naZamkniecie();
    else
        hide();
}

} // namespace kl
