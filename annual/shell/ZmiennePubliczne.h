#pragma once

#include "runtime/Export.h"

#include <QPointer>
#include <QString>

#include <array>
#include <functional>

class QWidget;

namespace kl {

class MenuFormularzy;
class PrzyciskGrafika;

// The program-wide variables of the annual program that the model reads.

// Whether notices about capped values are shown; true at start, not saved.
KL_EXPORT bool &POKAZUJ_INFORMACJE();
// The program folder; the other years' programs are looked for in it.
KL_EXPORT QString &KatalogProgramu();

// The accounting program's firm root folder as the command line handed it
// over (-f); empty when not given.
KL_EXPORT QString &cKatalogZDanymiFirmy();

// The main window as the model and the document see it. The window (Okno)
// fills it when it is built; without a window (tests, start-up) every call
// is safe and only records what it would show.
struct KL_EXPORT GlowneOkno {
    // The window itself, its form area (on which the form pane's surface and
    // the tab strip lie), the forms tree and the attach and detach buttons.
    QPointer<QWidget> okno;
    QWidget *drawingArea = nullptr;
    // Set and cleared by the window, which outlives every caller.
    MenuFormularzy *oMenu = nullptr;
    std::array<PrzyciskGrafika *, 2> aPrzycisk{};
    // The handler for gaining the input focus, which every new form page
    // replaces.
    std::function<void()> naFocus;
    // The window's title setter; the title last set is kept in tytul.
    std::function<void(const QString &)> ustawTytul;
    QString tytul;

    MenuFormularzy *menuFormularzy() const { return oMenu; }
    // The set's display name into the title ("name - program").
    void ustawNazwe(const QString &nazwa);
    // Repaints the window's background.
    void UaktualnijTlo();
};
KL_EXPORT GlowneOkno &GOkno();

// The program's name as the title shows it, "Kalmir 2024".
KL_EXPORT QString NazwaProgramu();

} // namespace kl
