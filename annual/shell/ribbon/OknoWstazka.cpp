/*
 * Connects the main window to its ribbon: the button methods build a fresh menu and show it at the
 * button, Korekta passes on the result of the correction, and resize hands the window's parts to
 * ulozOkno.
 */
#include "annual/shell/Okno.h"

#include "annual/shell/ribbon/KorektaZestawienia.h"
#include "annual/shell/ribbon/MenuOkna.h"
#include "annual/shell/ribbon/UkladOkna.h"
#include "annual/shell/tree/MenuFormularzy.h"
#include "annual/shell/widgets/PrzyciskGrafika.h"
#include "suite/core/widgets/PodzialOkna.h"

#include <QLabel>

namespace kl {

Okno &Okno::resize(QSize stary, QSize nowy)
{
    // Collected anew on each call, so parts created since the last layout are included; ulozOkno
    // skips the null ones.
    CzesciOkna czesci;
    czesci.okno = this;
    czesci.panel = oPanel;
    czesci.drzewo = oMenu;
    czesci.sponsor = oSponsor;
    czesci.podzial = oSplitBar;
    czesci.przyciski = {aPrzycisk[0], aPrzycisk[1]};
    czesci.uaktualnijTlo = [this] { UaktualnijTlo(); };
    // oRibbon is passed by reference, because the first layout builds the ribbon and stores it
    // there.
    ulozOkno(czesci, oRibbon, stary, nowy);
    return *this;
}

void Okno::Opcje(RIBBONBUTTON *przycisk)
{
    MenuPodreczne menu = menuOpcji();
    pokazMenu(menu, przycisk);
}

void Okno::Otworz(RIBBONBUTTON *przycisk)
{
    pokazMenuOtworz(przycisk);
}

void Okno::Zapisz(RIBBONBUTTON *przycisk)
{
    MenuPodreczne menu = menuZapisz();
    pokazMenu(menu, przycisk);
}

void Okno::Drukuj(RIBBONBUTTON *przycisk)
{
    MenuPodreczne menu = menuDrukuj();
    pokazMenu(menu, przycisk);
}

bool Okno::Korekta()
{
    return KorektaZestawienia();
}

} // namespace kl
