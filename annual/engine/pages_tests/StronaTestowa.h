#pragma once

#include "annual/engine/Formularz.h"

#include <QImage>
#include <QRectF>

#include <memory>

namespace kl::test {

// A page with one field of every kind at known places, and a template of a
// ruling line near the top, one near the bottom and a shaded label box.
// Field numbers:
enum PoleTestowe {
    TEKST = 1,  // kind 0 "ABC"
    KWOTA,      // kind 3 "123.45", right-aligned
    GRZEBIEN,   // kind 1 comb of 5 boxes "123"
    DATA,       // kind 4 "01022024"
    MIESIAC,    // kind 5 "052024"
    WYBOR,      // kind 20, 3 options, "2"
    ZNACZNIK,   // kind 22 "1"
    SKRESLENIE, // kind 23, the identifier texts, "0"
    WYBOR_S,    // kind 21 "tak", struck
    OPIS,       // kind -1 "Info"
    ZASLEPKA,   // kind -2
    CALKOWITA,  // kind 6 "-5"
    ILE_POL = CALKOWITA,
};

inline constexpr double LINIA_GORNA = 2500;
inline constexpr double LINIA_DOLNA = 400;

std::shared_ptr<Formularz> zrobStroneTestowa(KLGrupaZakladek *Z = nullptr, ZakladkaFormularza *Zz = nullptr);

// Pixels of ink (the form's blue) inside a rectangle of page units, for a
// page drawn at scale 1 into a bitmap of the given height.
int atrament(const QImage &obraz, const QRectF &stronaLD, double wysokoscBitmapy, double skala = 1.0);
bool jestAtrament(QRgb p);

} // namespace kl::test
