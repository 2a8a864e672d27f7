#pragma once

#include "runtime/Export.h"

class QScrollBar;
class QWidget;

namespace kl {

class EDeklaracjaInterfejs;

// The modal preview window "E-Deklaracja": the explanatory text, the rows
// in a scrollable area and the "Zamknij" button. It is what shows an
// EDeklaracjaInterfejs when a widget application runs.
class KL_EXPORT EDeklaracjaOkno {
public:
    // Builds the window from the rows and runs it until it is closed. With
    // `poOtwarciu` given, it is called once the window is shown (tests close
    // it from there).
    static void Uruchom(EDeklaracjaInterfejs &w, void (*poOtwarciu)(QWidget *okno) = nullptr);
    // The area's inner panel is placed by the scroll bar's value.
    static void PrzesunScroll(QWidget *zewnetrze, QWidget *wnetrze, QScrollBar *scroll);
};

} // namespace kl
