/*
 * Builds the small pieces that wizard-style windows share: a heading, a separator line, a closing
 * button and a read-only text field. Callers pass the parent area and coordinates in units, with y
 * counted from the bottom. The button comes back as a unique_ptr, the other widgets as plain
 * pointers created under the given parent.
 */
#include "accounting/shell/kreatory/CzesciKreatora.h"

#include "suite/core/display/DPISCALE.h"
#include "suite/core/widgets/CZCIONKA.h"
#include "suite/core/widgets/POLEOPISU.h"
#include "suite/core/widgets/PrzyciskZIkona.h"
#include "suite/core/widgets/browse/NAPIS.h"
#include "suite/core/widgets/browse/StatykaSkalowalna.h"

#include <QPalette>
#include <QWidget>

#include <cmath>

namespace kl::wertola::czesciKreatora {

namespace {

// The recessed horizontal line of the core library's statics.
constexpr int kTypLinii = 17;

} // namespace

int px(double jednostki)
{
    return int(std::lround(DPISCALE::Scale(jednostki)));
}

kl::NAPIS *naglowek(QWidget *obszar, const QString &tekst)
{
    auto *napis = new kl::NAPIS(obszar, {80, 220}, tekst, QSizeF(380, 40));
    napis->setFont(CZCIONKA::Stworz({}, 36));
    napis->show();
    return napis;
}

kl::StatykaSkalowalna *linia(QWidget *obszar, double szerokosc)
{
    auto *l = new kl::StatykaSkalowalna(obszar, {0, 43}, {szerokosc, 2});
    l->ustawTyp(kTypLinii);
    l->ustawTlo(obszar->palette().color(QPalette::Mid));
    l->create();
    return l;
}

std::unique_ptr<kl::PrzyciskZIkona> przyciskZamknij(QWidget *obszar, std::function<void()> zamknij)
{
    // This constructor takes pixels, hence px on each number. In units the right edge is 390 + 100
    // = 490, ten short of a 500-wide area.
    auto przycisk = std::make_unique<kl::PrzyciskZIkona>(
        obszar, QPoint(px(390), px(10)), QSize(px(100), px(25)), QStringLiteral("Zamknij"), 24);
    przycisk->activate = std::move(zamknij);
    return przycisk;
}

QSizeF rozmiarTresci(const QSize &obszar)
{
    // A 500 x 270 area gives 410 x 175. Placed at y 45, the text then ends at 220, exactly where
    // naglowek puts the heading.
    return QSizeF(obszar.width() - 80 - 10, obszar.height() - 55 - 10 - 30);
}

kl::rdzen::POLEOPISU *trescPowiadomienia(QWidget *obszar, const QSize &rozmiar, const QString &tekst)
{
    auto *pole = new kl::rdzen::POLEOPISU(obszar, {80, 45}, rozmiarTresci(rozmiar));
    pole->editable(false);
    pole->border(false);
    pole->create();
    pole->ustawDana(tekst);
    return pole;
}

} // namespace kl::wertola::czesciKreatora
