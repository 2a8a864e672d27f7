/*
 * Builds a modal wizard window on a 500 by 270 frame: strip, picture, heading, the subclass's
 * content(), a line and a close button, then shows it. Both the close hook and the default button
 * go through the virtual zamknij(), so one override catches either path.
 */
#include "accounting/shell/kreatory/CzesciKreatora.h"
#include "accounting/shell/kreatory/ObrazyKreatorow.h"
#include "accounting/shell/kreatory/OknoKreatora.h"

#include <QWidget>

namespace kl::wertola {

namespace k = czesciKreatora;

OknoKreatoraModalne::~OknoKreatoraModalne() = default;

void OknoKreatoraModalne::init(const QString &cTytul, int nRysunek, std::optional<QString> cNaglowek)
{
    zainstalujObrazyKreatorow();
    // A heading that is given but empty stays empty; the title stands in just when none is given.
    const QString naglowek = cNaglowek.value_or(cTytul);
    OknoModalne::init(QSize(k::px(500), k::px(270)), cTytul);
    close = [this] { zamknij(); };
    create();
    QWidget *da = drawingArea();
    if (!da)
        return;

    // The modal window keeps the system colour whatever the dark mode.
    auto *panel = new kl::StatykaSkalowalna(da, {0, 45}, {70, 230});
    panel->ustawTlo(k::KolorOkna);
    panel->create();
    new kl::RYSUNEK(panel, {20, 170}, nRysunek, Value(k::TrybRysunku));

    k::naglowek(da, naglowek);

    content();

    k::linia(da, 500);

    // content() has already run, so a button it put here is kept.
    if (!oPrzyciskZamknij)
        oPrzyciskZamknij = k::przyciskZamknij(da, [this] { zamknij(); });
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
