#pragma once

#include "annual/edeclaration/EDeklaracjaNaglowek.h"

#include <QString>

#include <cstddef>
#include <memory>

namespace kl {

// The codes of one tax year's edition of a form whose header names no
// purpose, year or office of its own.
struct WydanieNaglowkaBezCelu {
    int rok;
    const char *kodSystemowy;
    const char *wariant;
    const char *wersjaSchemy;
};

// The edition of a tax year in a form's table of editions (the newest
// first); the newest one for any other year.
template <typename Wydanie, std::size_t N>
inline const Wydanie &wydanieRoku(const Wydanie (&wydania)[N], int rok)
{
    for (const Wydanie &w : wydania)
        if (w.rok == rok)
            return w;
    return wydania[0];
}

// The header of a form that names no purpose, year or office of its own
// (an attachment, a statement): only the form's codes and the variant of the
// tax year's edition `w`, then the base's completion.
template <typename Wydanie>
inline void StworzNaglowekBezCelu(EDeklaracjaNaglowek &n, const QString &kodFormularza,
                                  const QString &rodzajZobowiazania, const Wydanie &w)
{
    auto kod = std::make_shared<EDeklaracjaNaglowekKodFormularza>();
    kod->Stworz(kodFormularza, QString::fromLatin1(w.kodSystemowy), rodzajZobowiazania, QString(),
                QString::fromLatin1(w.wersjaSchemy));
    n.oKodFormularza = Value(kod);
    n.cWariantFormularza = QString::fromLatin1(w.wariant);
    n.lCelZlozeniaWymagany = false;
    n.EDeklaracjaNaglowek::Stworz();
}

} // namespace kl
