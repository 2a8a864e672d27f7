#pragma once

#include "runtime/Export.h"

#include <QString>

// The outside libraries' start-up services that the initialisation calls,
// in the small form this program needs of them.
namespace kl {

// CURDIREX: the current folder, absolute, with "/" separators and no
// trailing one.
KL_EXPORT QString CURDIREX();

// DRUKARKAINIT: the printing library starts from a fresh choice (no printer
// chosen before, portrait).
KL_EXPORT void DRUKARKAINIT();
// DRUKARKASTWORZ: printer devices are made per print job here (the printer
// choice makes its output), so at start-up this records that printing is
// ready and whether the printer's limits are to be ignored.
KL_EXPORT void DRUKARKASTWORZ();
struct KL_EXPORT StanDrukowania {
    bool gotowe = false;
    bool ignorujOgraniczenia = false;
};
KL_EXPORT const StanDrukowania &stanDrukowania();

// XQLENGINE: the query layer's functions become callable by name from
// stored texts. XDLENGINE: the table dictionary is made ready for the
// modules' declarations.
KL_EXPORT void XQLENGINE();
KL_EXPORT void XDLENGINE();

} // namespace kl
