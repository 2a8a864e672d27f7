#include "accounting/shell/kreatory/OknoKreatora.h"

#include "accounting/shell/kreatory/ObrazyKreatorow.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/core/options/OPCJERDZENIA.h"
#include "suite/core/widgets/CZCIONKA.h"
#include "suite/core/widgets/OknaPulpitu.h"
#include "suite/core/widgets/PolozenieOdDolu.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QPushButton>
#include <QWidget>

#include <cmath>

namespace kl::wertola {

namespace {

// The recessed horizontal line of the core library's statics.
constexpr int kTypLinii = 17;
// The colour code of the system's window background.
constexpr int kKolorOkna = 0;
// The picture control's display mode for the strip's picture.
constexpr int kTrybRysunku = 2;

int px(double jednostki)
{
    return int(std::lround(DPISCALE::Scale(jednostki)));
}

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
        oLewyPanel->ustawTlo(kKolorOkna);
    oLewyPanel->create();

    oRysunek = new kl::RYSUNEK(oLewyPanel, {20, 170}, nRysunek, Value(kTrybRysunku));

    if (!naglowek.isEmpty()) {
        oTytul = new kl::NAPIS(da, {80, 220}, naglowek, QSizeF(380, 40));
        oTytul->setFont(CZCIONKA::Stworz({}, 36));
        oTytul->show();
    }

    content();

    oLinia = new kl::StatykaSkalowalna(da, {0, 43}, {double(szerokosc), 2});
    oLinia->ustawTyp(kTypLinii);
    oLinia->ustawTlo(da->palette().color(QPalette::Mid));
    oLinia->create();

    if (!oPrzyciskZamknij) {
        oPrzyciskZamknij = std::make_unique<kl::PrzyciskZIkona>(
            da, QPoint(px(390), px(10)), QSize(px(100), px(25)), QStringLiteral("Zamknij"), 24);
        oPrzyciskZamknij->activate = [this] { zamknij(); };
    }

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

void OknoKreatora::dostosuj()
{
    const QSize obszar = drawingAreaCurrentSize();
    const double w = obszar.width();
    const double h = obszar.height();
    if (oLinia)
        oLinia->setSize({w, 2});
    if (oLewyPanel)
        oLewyPanel->setSize({70, h});
    if (oRysunek)
        umiescSkalowanyOdDolu(oRysunek, {20, h - 60 - 43}, QSizeF(oRysunek->size()) / DPISCALE::nScale());
    if (oPrzyciskZamknij)
        oPrzyciskZamknij->setPos(QPoint(px(w - 110), px(10)));
    if (oTytul)
        umiescSkalowanyOdDolu(oTytul, {80, h - 10 - 43}, QSizeF(oTytul->size()) / DPISCALE::nScale());
}

} // namespace kl::wertola
