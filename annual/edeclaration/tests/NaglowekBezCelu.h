#pragma once

#include "annual/edeclaration/EDeklaracjaNaglowek.h"

#include <QString>

#include <gtest/gtest.h>

namespace kl::test {

// The codes one tax year's edition puts in a form's header.
struct WydanieNaglowka {
    int rok;
    const char *kod, *wariant, *wersja;
};

// A header made for a form that names no purpose, year or office of its
// own: the form's code and the edition's codes and variant, no tax code, no
// kind of liability and no purpose asked for.
inline void sprawdzNaglowekBezCelu(const EDeklaracjaNaglowek &n, const QString &kodFormularza,
                                   const WydanieNaglowka &w)
{
    const auto kod = n.KodFormularza();
    ASSERT_TRUE(kod);
    EXPECT_EQ(kod->cKodFormularza, kodFormularza);
    EXPECT_EQ(kod->cKodSystemowy, QString::fromLatin1(w.kod));
    EXPECT_EQ(kod->cWersjaSchemy, QString::fromLatin1(w.wersja));
    EXPECT_TRUE(kod->cKodPodatku.isEmpty());
    EXPECT_TRUE(kod->cRodzajZobowiazania.isEmpty());
    EXPECT_EQ(n.cWariantFormularza, QString::fromLatin1(w.wariant));
    EXPECT_FALSE(n.lCelZlozeniaWymagany);
}

} // namespace kl::test
