#include "annual/shell/ZmiennePubliczne.h"

namespace kl {

bool &POKAZUJ_INFORMACJE()
{
    static bool pokazuj = true;
    return pokazuj;
}

QString &KatalogProgramu()
{
    static QString katalog;
    return katalog;
}

} // namespace kl

#include <QWidget>

namespace kl {

GlowneOkno &GOkno()
{
    static GlowneOkno okno;
    return okno;
}

void GlowneOkno::UaktualnijTlo()
{
    if (drawingArea)
        drawingArea->update();
}

} // namespace kl
