/*
 * Converts just the leading ASCII digits of the trimmed text, so "14 dni" gives 14, while "0" and
 * "-5" give 30.
 */
#include "suite/core/options/interwalPowiadomien.h"

namespace kl {

namespace {

constexpr int kDomyslnyInterwal = 30;

} // namespace

int interwalPowiadomien(const QString &tekst)
{
    const QString t = tekst.trimmed();
    qsizetype n = 0;
    while (n < t.size() && t.at(n).isDigit() && t.at(n).unicode() < 128)
        ++n;
    bool ok = false;
    const int dni = n > 0 && n <= 9 ? t.left(n).toInt(&ok) : 0;
    return ok && dni > 0 ? dni : kDomyslnyInterwal;
}

} // namespace kl
