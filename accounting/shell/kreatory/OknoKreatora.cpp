/*
 * Provides the common frame of the non-modal wizard windows and manages their lifetime. A subclass
 * constructor calls init, which creates the window, adds the fixed parts around the subclass's
 * content, lays them out and shows the result. Resizing leads to dostosuj and closing to zamknij.
 * Once the window is destroyed, usunPozniej queues the deletion of the object.
 */
#include "accounting/shell/kreatory/OknoKreatora.h"

#include "accounting/shell/kreatory/CzesciKreatora.h"
#include "accounting/shell/kreatory/ObrazyKreatorow.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/core/options/OPCJERDZENIA.h"
#include "suite/core/widgets/OknaPulpitu.h"
#include "suite/core/widgets/PolozenieOdDolu.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QPushButton>
#include <QWidget>

#include <cmath>

namespace kl::wertola {

namespace k = czesciKreatora;

namespace {

// Converts pixels to units so that centring works in the same measure as the window size: 1000
// pixels at scale 1.25 are 800 units. For an MDI area the viewport is measured, not the frame
// around it.
QSize obszarWJednostkach(const QWidget *obszar)
{
    const QWidget *widok = obszar;
    if (auto *mdi = qobject_cast<const QMdiArea *>(obszar))
        widok = mdi->viewport();
    const double s = DPISCALE::nScale();
    return {int(std::lround(widok->width() / s)), int(std::lround(widok->height() / s))};
}

} // namespace

OknoKreatora::~OknoKreatora() = default;

void OknoKreatora::init(const QString &cTytul, int nRysunek, std::optional<QString> cNaglowek)
{
    zainstalujObrazyKreatorow();
    const QString naglowek = cNaglowek.value_or(cTytul);
    QWidget *obszar = publiczne().obszarRoboczy.data();
    const QSize rozmiar(szerokosc, wysokosc);
    // Centred in the main window's drawing area (from its bottom-left).
    QPoint pozycja;
    if (obszar)
        pozycja = SRODEKOKNA(obszarWJednostkach(obszar), rozmiar);
    OknoNormalne::init(obszar, pozycja, rozmiar, cTytul);
    // The handlers are set before create, so events raised during creation already reach them.
    resize = [this] { dostosuj(); };
    close = [this] { zamknij(); };
    zniszczone = [this] { usunPozniej(); };
    create();
    if (status() != 1) {
        bezOkna();
        return;
    }
    if (QWidget *w = okno())
        w->setWindowIcon(QIcon(obrazKreatora(1)));
    QWidget *da = drawingArea();

    oLewyPanel = new kl::StatykaSkalowalna(da, {0, 45}, {70, 230});
    if (Opcje() && Opcje()->darkMode)
        oLewyPanel->ustawTlo(QColor(45, 45, 45));
    else
        oLewyPanel->ustawTlo(k::KolorOkna);
    oLewyPanel->create();

    oRysunek = new kl::RYSUNEK(oLewyPanel, {20, 170}, nRysunek, Value(k::TrybRysunku));

    if (!naglowek.isEmpty())
        oTytul = k::naglowek(da, naglowek);

    // Must precede the button check below, because content may supply its own button.
    content();

    oLinia = k::linia(da, szerokosc);

    if (!oPrzyciskZamknij)
        oPrzyciskZamknij = k::przyciskZamknij(da, [this] { zamknij(); });

    OknoNormalne::minSize(drawingAreaCurrentSize());
    dostosuj();
    show();
}

void OknoKreatora::bezOkna()
{
    usunPozniej();
}

void OknoKreatora::usunPozniej()
{
    // Several paths can lead here for one object; the flag prevents a second queued delete.
    if (m_usuwany)
        return;
    m_usuwany = true;
    // Not at once: the caller may be inside this object's own code.
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [this] { delete this; }, Qt::QueuedConnection);
}

OknoKreatora &OknoKreatora::show()
{
    OknoNormalne::show();
    setAppFocus();
    return *this;
}

void OknoKreatora::zamknij()
{
    destroy();
}

// May run before the parts exist or after they are gone, hence the null checks.
void OknoKreatora::dostosuj()
{
    const QSize obszar = drawingAreaCurrentSize();
    const double w = obszar.width();
    const double h = obszar.height();
    if (oLinia)
        oLinia->setSize({w, 2});
    if (oLewyPanel)
        oLewyPanel->setSize({70, h});
    // size is in pixels while the helper takes units, so it is divided by the scale.
    if (oRysunek)
        umiescSkalowanyOdDolu(oRysunek, {20, h - 60 - 43}, QSizeF(oRysunek->size()) / DPISCALE::nScale());
    // setPos takes pixels. At width 500 the result is px(390), the starting position.
    if (oPrzyciskZamknij)
        oPrzyciskZamknij->setPos(QPoint(k::px(w - 110), k::px(10)));
    if (oTytul)
        umiescSkalowanyOdDolu(oTytul, {80, h - 10 - 43}, QSizeF(oTytul->size()) / DPISCALE::nScale());
}

} // namespace kl::wertola
