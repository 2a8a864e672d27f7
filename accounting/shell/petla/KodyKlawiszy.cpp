/*
 * Turns a Qt key and its modifiers into one integer: it finds the Windows virtual-key code first,
 * then adds a fixed base and one bit for each modifier held. The event overload unpacks the
 * QKeyEvent and calls the integer overload, so both give the same code for the same key.
 */
#include "accounting/shell/petla/KodyKlawiszy.h"

#include <QKeyEvent>

namespace kl::wertola {

namespace {

int kodWirtualny(int k)
{
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return 0x41 + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return 0x30 + (k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return 0x70 + (k - Qt::Key_F1);
    // Qt reports Shift+Tab as Key_Backtab, so it shares the code of Tab and the Shift bit tells
    // the two apart.
    switch (k) {
    case Qt::Key_Backspace:
        return 0x08;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 0x09;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 0x0D;
    case Qt::Key_Escape:
        return 0x1B;
    case Qt::Key_Space:
        return 0x20;
    case Qt::Key_PageUp:
        return 0x21;
    case Qt::Key_PageDown:
        return 0x22;
    case Qt::Key_End:
        return 0x23;
    case Qt::Key_Home:
        return 0x24;
    case Qt::Key_Left:
        return 0x25;
    case Qt::Key_Up:
        return 0x26;
    case Qt::Key_Right:
        return 0x27;
    case Qt::Key_Down:
        return 0x28;
    case Qt::Key_Insert:
        return 0x2D;
    case Qt::Key_Delete:
        return 0x2E;
    default:
        return 0;
    }
}

} // namespace

int kodKlawisza(int klawisz, int modyfikatory)
{
    const int vk = kodWirtualny(klawisz);
    if (vk == 0)
        return 0;
    // F2 is 0x70 + 1 = 113, which gives 65649; Ctrl+F2 adds 0x200000 and gives 2162801.
    int kod = 65536 + vk;
    if (modyfikatory & Qt::ShiftModifier)
        kod += 0x100000;
    if (modyfikatory & Qt::ControlModifier)
        kod += 0x200000;
    if (modyfikatory & Qt::AltModifier)
        kod += 0x400000;
    return kod;
}

int kodKlawisza(const QKeyEvent &z)
{
    return kodKlawisza(z.key(), int(z.modifiers() & ~Qt::KeypadModifier));
}

} // namespace kl::wertola
