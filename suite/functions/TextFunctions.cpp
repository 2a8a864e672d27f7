/*
 * Tests prefixes and pads or cuts texts to a fixed width; a width of zero or less gives an empty
 * text.
 */
#include "suite/functions/TextFunctions.h"

namespace kl {

bool STARTSWITH(const QString &text, const QString &part)
{
    return text.startsWith(part, Qt::CaseSensitive);
}

QString FILL(const QString &text, int width)
{
    if (width <= 0)
        return {};
    return text.leftJustified(width, QLatin1Char(' '), true);
}

} // namespace kl
