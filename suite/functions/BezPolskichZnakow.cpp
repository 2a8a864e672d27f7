/*
 * Replaces Polish letters one for one, so the length stays the same.
 */
#include "suite/functions/BezPolskichZnakow.h"

namespace kl {

QString BEZPOLSKICHZNAKOW(const QString &text)
{
    // The strings pair by index: ł and l are both at 3.
    static const QString polskie = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
    static const QString zwykle = QStringLiteral("acelnoszzACELNOSZZ");
    QString wynik = text;
    for (QChar &c : wynik) {
        const qsizetype i = polskie.indexOf(c);
        if (i >= 0)
            c = zwykle.at(i);
    }
    return wynik;
}

} // namespace kl
