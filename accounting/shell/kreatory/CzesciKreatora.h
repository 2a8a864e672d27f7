#pragma once

#include "runtime/Export.h"

#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace kl {
class NAPIS;
class PrzyciskZIkona;
class StatykaSkalowalna;
namespace rdzen {
class POLEOPISU;
}
} // namespace kl

namespace kl::wertola::czesciKreatora {

// The parts the start-up and information windows build alike, in the
// window's units from the bottom-left of its drawing area.

// The colour code of the system's window background.
constexpr int KolorOkna = 0;
// The picture control's display mode for the strip's picture.
constexpr int TrybRysunku = 2;

// Units to pixels at the current scale.
KL_EXPORT int px(double jednostki);
// The large heading at the top.
KL_EXPORT kl::NAPIS *naglowek(QWidget *obszar, const QString &tekst);
// The recessed line above the buttons.
KL_EXPORT kl::StatykaSkalowalna *linia(QWidget *obszar, double szerokosc);
// The default "Zamknij" button at the bottom right of the starting size.
KL_EXPORT std::unique_ptr<kl::PrzyciskZIkona> przyciskZamknij(QWidget *obszar, std::function<void()> zamknij);
// The read-only, borderless text of a notice, right of the strip and above
// the buttons; rozmiarTresci is its size in a drawing area of that size.
KL_EXPORT QSizeF rozmiarTresci(const QSize &obszar);
KL_EXPORT kl::rdzen::POLEOPISU *trescPowiadomienia(QWidget *obszar, const QSize &rozmiar,
                                                   const QString &tekst);

} // namespace kl::wertola::czesciKreatora
