#include "accounting/shell/kreatory/ObrazyKreatorow.h"
#include "accounting/shell/kreatory/OknoKreatora.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/core/widgets/CZCIONKA.h"

#include <QPalette>
#include <QWidget>

#include <cmath>

namespace kl::wertola {

namespace {

constexpr int kTypLinii = 17;
constexpr int kKolorOkna = 0;
// The picture control's display mode for the strip's picture.
constexpr int kTrybRysunku = 2;

int px(double jednostki)
{
    return int(std::lround(DPISCALE::Scale(jednostki)));
}

} // namespace

OknoKreatoraModalne::~OknoKreatoraModalne() = default;

void OknoKreatoraModalne::init(const QString &cTytul, int nRysunek, std::optional<QString> cNaglowek)
{
    zainstalujObrazyKreatorow();
    const QString naglowek = cNaglowek.value_or(cTytul);
    OknoModalne::init(QSize(px(500), px(270)), cTytul);
    close = [this] { zamknij(); };
    create();
    QWidget *da = drawingArea();
    if (!da)
        return;

    // The modal window keeps the system colour whatever the dark mode.
    auto *panel = new kl::StatykaSkalowalna(da, {0, 45}, {70, 230});
    panel->ustawTlo(kKolorOkna);
    panel->create();
    new kl::RYSUNEK(panel, {20, 170}, nRysunek, Value(kTrybRysunku));

    auto *tytul = new kl::NAPIS(da, {80, 220}, naglowek, QSizeF(380, 40));
    tytul->setFont(CZCIONKA::Stworz({}, 36));
    tytul->show();

    content();

    auto *linia = new kl::StatykaSkalowalna(da, {0, 43}, {500, 2});
    linia->ustawTyp(kTypLinii);
    linia->ustawTlo(da->palette().color(QPalette::Mid));
    linia->create();

    if (!oPrzyciskZamknij) {
        oPrzyciskZamknij = std::make_unique<kl::PrzyciskZIkona>(
            da, QPoint(px(390), px(10)), QSize(px(100), px(25)), QStringLiteral("Zamknij"), 24);
        oPrzyciskZamknij->activate = [this] { zamknij(); };
    }
    show();
}

OknoKreatoraModalne &OknoKreatoraModalne::show()
{
    OknoModalne::show();
    if (QWidget *w = okno()) {
        w->activateWindow();
        w->raise();
    }
    return *this;
}

void OknoKreatoraModalne::zamknij()
{
    destroy();
}

} // namespace kl::wertola
