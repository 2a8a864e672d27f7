/*
 * Builds the fixed Polish names of months, quarters and half-years, and the roman numerals, as
 * lists in calendar order. An entry's index is its period number minus one, so reordering a list
 * would mislabel periods for callers that index by number.
 */
#include "suite/application/NazwyOkresow.h"

namespace kl {

QStringList nazwyMiesiecy()
{
    return {QStringLiteral("Styczeń"),     QStringLiteral("Luty"),     QStringLiteral("Marzec"),
            QStringLiteral("Kwiecień"),    QStringLiteral("Maj"),      QStringLiteral("Czerwiec"),
            QStringLiteral("Lipiec"),      QStringLiteral("Sierpień"), QStringLiteral("Wrzesień"),
            QStringLiteral("Październik"), QStringLiteral("Listopad"), QStringLiteral("Grudzień")};
}

QStringList nazwyKwartalow()
{
    return {QStringLiteral("Kwartał I"), QStringLiteral("Kwartał II"), QStringLiteral("Kwartał III"),
            QStringLiteral("Kwartał IV")};
}

QStringList nazwyPolowRoku()
{
    return {QStringLiteral("I połowa roku"), QStringLiteral("II połowa roku")};
}

// Runs parallel to nazwyMiesiecy: index 2 is "III" here and "Marzec" there.
QStringList liczbyRzymskie()
{
    return {QStringLiteral("I"),  QStringLiteral("II"), QStringLiteral("III"), QStringLiteral("IV"),
            QStringLiteral("V"),  QStringLiteral("VI"), QStringLiteral("VII"), QStringLiteral("VIII"),
            QStringLiteral("IX"), QStringLiteral("X"),  QStringLiteral("XI"),  QStringLiteral("XII")};
}

} // namespace kl
