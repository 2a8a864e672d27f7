#pragma once

#include "runtime/Export.h"

#include <QString>

#include <array>
#include <utility>
#include <vector>

namespace kl {

class PrzestrzenPrezentacji;

// One print job of the open forms: begun with the printer choice, any number
// of forms added while each is open on screen, ended once. The pages print
// through their own drawing code, in print colours.
class KL_EXPORT FormularzWydruk {
public:
    // INIT: sets nothing.
    FormularzWydruk() = default;

    // Printer choice, job name, printable area and print surface; false when
    // the user gave up the choice. With lPomijajDrukarke the printer chosen
    // already is used and nobody is asked.
    bool Rozpocznij(bool lPomijajDrukarke = false);
    // Every page of the form open on screen into the job; false when the
    // user declined to print a form with empty places.
    bool DrukujFormularz();
    // Ends the job; false, after a message, when its output could not be
    // written whole.
    bool Zakoncz();
    // The three for the form on screen; false only when the choice was given up.
    bool Drukuj(bool lPomijajDrukarke = false);

    // The printable area as the job corrected it: elements 3 and 4 (from 1)
    // the offsets, 5 and 6 the size, in tenths of a millimetre.
    const std::array<double, 6> &obszarWydruku() const { return PoleWydruku; }

private:
    bool lPomijajDrukarke = false;
    std::array<double, 6> PoleWydruku{};
    bool lPierwszaWydrukowana = false;
};

// The job name proposed to the printer library; the whole-set print sets it
// too.
KL_EXPORT QString &NazwaWydruku();
// The print surface of the running job; none between jobs.
KL_EXPORT PrzestrzenPrezentacji *&PrzestrzenDruku();

// What the open form's check block fills: element 1 the form's printed name
// (its flag unused), then one element per empty place, "w poz.1" with false;
// an element the user let stay empty becomes the empty text with true.
using WpisSprawdzenia = std::pair<QString, bool>;
KL_EXPORT std::vector<WpisSprawdzenia> &FormularzPoprawny();

// Drops the printer objects kept by the printer library after a change of
// printer; errors while doing so are ignored.
KL_EXPORT void ZMIANADRUKARKAKORZYSTAJZPRINTER();

} // namespace kl
