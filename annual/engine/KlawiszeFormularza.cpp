/*
 * Turns a Qt key press into one integer code, and a character code back into its character. Named
 * keys are matched first, then Ctrl with a letter, and only what is left is read as text and
 * encoded in Windows 1250.
 */
#include "annual/engine/KlawiszeFormularza.h"

#include "runtime/CodePage.h"

#include <QKeyEvent>

namespace kl {

int kodKlawisza(const QKeyEvent &e)
{
    const Qt::KeyboardModifiers m = e.modifiers();
    const bool ctrl = m & Qt::ControlModifier;
    const bool shift = m & Qt::ShiftModifier;
    switch (e.key()) {
    case Qt::Key_Escape:
        return klawisz::ESC;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Ctrl is tested first, so Ctrl+Shift+Enter gives CTRL_ENTER.
        return ctrl ? klawisz::CTRL_ENTER : shift ? klawisz::LF : klawisz::ENTER;
    case Qt::Key_Tab:
        return shift ? klawisz::SHIFT_TAB : klawisz::TAB;
    case Qt::Key_Backtab:
        return klawisz::SHIFT_TAB;
    case Qt::Key_Up:
        return klawisz::GORA;
    case Qt::Key_Down:
        return klawisz::DOL;
    case Qt::Key_Left:
        return klawisz::LEWO;
    case Qt::Key_Right:
        return klawisz::PRAWO;
    case Qt::Key_Home:
        return klawisz::HOME;
    case Qt::Key_End:
        return klawisz::END;
    case Qt::Key_Delete:
        return klawisz::DELETE;
    case Qt::Key_Backspace:
        return klawisz::BACKSPACE;
    case Qt::Key_Insert:
        return shift ? klawisz::SHIFT_INSERT : klawisz::INSERT;
    case Qt::Key_PageUp:
        return klawisz::PAGE_UP;
    case Qt::Key_PageDown:
        return klawisz::PAGE_DOWN;
    default:
        break;
    }
    // Other keys held with Ctrl end here with 0 and never reach the text branch.
    if (ctrl) {
        switch (e.key()) {
        case Qt::Key_C:
            return klawisz::CTRL_C;
        case Qt::Key_V:
            return klawisz::CTRL_V;
        case Qt::Key_N:
            return klawisz::CTRL_N;
        case Qt::Key_O:
            return klawisz::CTRL_O;
        case Qt::Key_P:
            return klawisz::CTRL_P;
        case Qt::Key_S:
            return klawisz::CTRL_S;
        default:
            return 0;
        }
    }
    const QString t = e.text();
    // Rejects empty text, control characters and characters that take two UTF-16 units.
    if (t.size() != 1 || t.at(0) < QLatin1Char(' '))
        return 0;
    if (!representable(CodePage::Cp1250, t))
        return 0;
    const QByteArray b = encode(CodePage::Cp1250, t);
    // The unsigned cast keeps the upper half positive: "ą" gives 185, not -71.
    return b.size() == 1 ? static_cast<unsigned char>(b.at(0)) : 0;
}

// Only the low byte is used, so check jestDrukowalny first: GORA, 65537, would be decoded as 1.
QChar znakKlawisza(int kod)
{
    const char c = static_cast<char>(kod);
    const QString t = decode(CodePage::Cp1250, &c, 1);
    return t.isEmpty() ? QChar() : t.at(0);
}

} // namespace kl
