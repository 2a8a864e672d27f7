/*
 * Shows one of two bitmaps as a button and runs the owner's action on a click. Both bitmaps are
 * loaded in the constructor; enable() and disable() swap them and set the flag that lbClick
 * checks.
 */
#include "annual/shell/widgets/PrzyciskGrafika.h"

#include "annual/shell/widgets/ZasobyProgramu.h"

namespace kl {

PrzyciskGrafika::PrzyciskGrafika(QWidget *rodzic, QPointF pozycja, QSizeF rozmiar,
                                 std::array<int, 2> aCaption, const Value &flagaBitmapy)
    : StatykaSkalowalna(rodzic, pozycja, rozmiar), aCaption(aCaption)
{
    // Must come before the bitmaps are made, because it sets the source of those requested with
    // the bitmap flag.
    zainstalujZasobyProgramu();
    oBmpEnabled = BITMAPA(aCaption[0], std::nullopt, flagaBitmapy);
    oBmpDisabled = BITMAPA(aCaption[1], std::nullopt, flagaBitmapy);
    ustawTyp(TypObraz);
    ustawTlo(KolorTla);
    if (oBmpEnabled.SoftwareScaled())
        ustawSkalowanieObrazu(true);
    setCaption(oBmpEnabled.pixmap());
    // The cursor library's hand pointer.
    setCursor(Qt::PointingHandCursor);
    create();
}

PrzyciskGrafika &PrzyciskGrafika::enable()
{
    // The picture is set only on a real change of state, so repeated calls cost nothing.
    if (!lIsEnabled) {
        lIsEnabled = true;
        setCaption(oBmpEnabled.pixmap());
    }
    return *this;
}

PrzyciskGrafika &PrzyciskGrafika::disable()
{
    if (lIsEnabled) {
        lIsEnabled = false;
        setCaption(oBmpDisabled.pixmap());
    }
    return *this;
}

void PrzyciskGrafika::lbClick()
{
    if (!lIsEnabled)
        return;
    // The action may remove the button, so it runs on a copy.
    if (auto akcja = activate)
        akcja();
}

} // namespace kl
