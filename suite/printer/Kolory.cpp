/*
 * Keeps numbered colours and RGB values in one int and turns either into a QColor. Bit 30 marks
 * RGB, so RGB black differs from the number 0.
 */
#include "suite/printer/Kolory.h"

namespace kl {

namespace {
constexpr int FLAGA_RGB = 0x40000000;
}

int kolorRGB(int r, int g, int b)
{
    // Each component keeps its low 8 bits: (255, 128, 0) gives 0x40FF8000.
    return FLAGA_RGB | ((r & 0xff) << 16) | ((g & 0xff) << 8) | (b & 0xff);
}

bool jestKoloremRGB(int kolor)
{
    // Small negative numbers such as -2 also have bit 30 set, so the sign is tested to keep them
    // numbered colours.
    return (kolor & FLAGA_RGB) != 0 && kolor > 0;
}

QColor kolorQt(int kolor, const QColor &tlo)
{
    if (jestKoloremRGB(kolor))
        return QColor((kolor >> 16) & 0xff, (kolor >> 8) & 0xff, kolor & 0xff);
    switch (kolor) {
    case -2:
        return QColor(255, 255, 255);
    case -1:
        return QColor(0, 0, 0);
    case 0:
        // Zero stands for the background the caller passes in.
        return tlo;
    case 1:
        return QColor(0, 0, 255);
    case 2:
        return QColor(255, 0, 0);
    case 3:
        return QColor(255, 0, 255);
    case 4:
        return QColor(0, 255, 0);
    case 5:
        return QColor(0, 255, 255);
    case 6:
        return QColor(255, 255, 0);
    case 7:
        return QColor(0, 0, 0);
    case 8:
        return QColor(128, 128, 128);
    case 9:
        return QColor(0, 0, 128);
    case 10:
        return QColor(128, 0, 0);
    case 11:
        return QColor(128, 0, 128);
    case 12:
        return QColor(0, 128, 0);
    case 13:
        return QColor(0, 128, 128);
    case 14:
        return QColor(128, 128, 0);
    case 15:
        return QColor(192, 192, 192);
    default:
        return QColor(0, 0, 0);
    }
}

} // namespace kl
