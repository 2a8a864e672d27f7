#pragma once

#include "runtime/Export.h"
#include "suite/core/widgets/ribbon/MenuPodreczne.h"

#include <QString>

#include <optional>

namespace kl {

class RIBBONBUTTON;

// The popup menus of the main window's ribbon buttons, built anew for each
// showing from the state of the program at that moment.

// Options: information notices, expert mode, additional summators, clearing
// the forms, copying the taxpayer's address, the settlement type.
KL_EXPORT MenuPodreczne menuOpcji();
// Open, then the recent sets newest first; none when the desktop's list of
// recently used files holds no set at all.
KL_EXPORT std::optional<MenuPodreczne> menuOtworz();
KL_EXPORT MenuPodreczne menuZapisz();
KL_EXPORT MenuPodreczne menuDrukuj();

// Shows the menu at the clicked button's lower-left corner.
KL_EXPORT void pokazMenu(MenuPodreczne &menu, RIBBONBUTTON *przycisk);
// The open command: the menu of recent sets, or straight the open dialog
// when there is no recent set.
KL_EXPORT void pokazMenuOtworz(RIBBONBUTTON *przycisk);

// The key a recent set is sorted by: its file's last-write date as eight
// digits, a space and the time of day; empty for a missing file.
KL_EXPORT QString kluczOstatniego(const QString &sciezka);

} // namespace kl
