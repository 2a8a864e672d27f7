#pragma once

#include "runtime/Export.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace kl {

class PrzestrzenPrezentacji;
class WyjscieDruku;

// A print job as the forms' printing runs it: the output is chosen, named,
// measured, drawn on sheet by sheet and ended. The output chosen stays in
// oDruk until the job ends.

// What the user chose: a system printer by name, or a PDF file.
struct KL_EXPORT WyborDrukarki {
    bool pdf = false;
    QString drukarka; // empty: the system's default printer
    QString plik;     // the PDF file
    bool zacieniowanie = true;
    bool mono = false;
    // An output of the chooser's own (a preview, a test's recorder), taken
    // as it is in place of the printer or the PDF file.
    std::shared_ptr<WyjscieDruku> wyjscie;
};

// The printer library's publics.
struct KL_EXPORT StanDrukarki {
    // The name proposed for the next job (or its PDF file).
    QString NazwaWydruku;
    // 1 portrait, 2 landscape.
    int orientacja = 1;
    bool lDrukPDF = false;
    bool DrukarkaZacieniowanie = true;
    bool DrukarkaMono = false;
    // The choice made last; the next choice starts from it unless reset.
    std::optional<WyborDrukarki> DrukarkaOstatniaObiekt;
    // The printer choice; by default the system's print dialog. Tests and
    // unattended runs put their own here. None: the user gave up.
    std::function<std::optional<WyborDrukarki>(const StanDrukarki &)> wybor;
    // Which pages of a form (n from 1) the job prints: 0 leaves one out. By
    // default every page; tests put their own here.
    std::function<int(int)> strony;
    bool strona = false;
};
KL_EXPORT StanDrukarki &stanDrukarki();

KL_EXPORT void ZRESETUJDOWYBORUDRUKARKI();
KL_EXPORT void DRUKARKAUSTALORIENTACJEPREFEROWANA(int orientacja);
KL_EXPORT void PROPONOWANANAZWAWYDRUKU(const QString &nazwa);
// The user chooses the output; false when the user gave up. The output is
// then in oDruk.
KL_EXPORT bool WYBORDRUKARKI();
// The printable area of the chosen paper in tenths of a millimetre:
// elements 3 and 4 (from 1) its left and top offsets, 5 and 6 its size.
KL_EXPORT std::array<double, 6> DRUKARKAPAPERSIZE();
// Narrows the area, in place, to the proportions of a sheet of w x h units.
KL_EXPORT void PRZYGOTUJPOLEWYDRUKU(std::array<double, 6> &pole, int tryb, double w, double h);
KL_EXPORT bool DRUKROZPOCZNIJ();
// The job's drawing surface, in tenths of a millimetre from the sheet's
// lower-left corner; none without a job.
KL_EXPORT PrzestrzenPrezentacji *przestrzenDruku();
KL_EXPORT void DRUKARKAPOCZATEK(PrzestrzenPrezentacji *ps);
KL_EXPORT void DRUKARKAWZNOW(PrzestrzenPrezentacji *ps);
// Non-zero: page n (from 1) is printed. Every page is, unless strony says
// otherwise.
KL_EXPORT int DRUKARKANASTEPNASTRONA(PrzestrzenPrezentacji *ps, int n, bool lDrukuj);
KL_EXPORT void DRUKARKASTWORZNASTEPNASTRONE();
KL_EXPORT void DRUKARKAKONIEC(PrzestrzenPrezentacji *ps);
// Ends the job and empties oDruk; false when the output could not be
// written whole.
KL_EXPORT bool DRUKZAKONCZ();

} // namespace kl
