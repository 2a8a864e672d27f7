#pragma once

#include "runtime/Export.h"

#include <QString>

#include <optional>

namespace kl {

class Formularz;

// One amount per month in two half-year rows, each under its header of
// month names; rows 1 to 4 from the top, a range of them on request (from
// the 2021 program on).
KL_EXPORT void FORMULARZWYSWIETLRAMKEZMIESIACAMI(Formularz &strona, double &y, int &nr, const QString &opis,
                                                 std::optional<bool> lKwartaly = {},
                                                 std::optional<double> wysokosc = {},
                                                 std::optional<bool> lZaokraglenie = {},
                                                 std::optional<int> od = {},
                                                 std::optional<int> doWiersza = {});
KL_EXPORT void FORMULARZDODAJPOLARAMKIZMIESIACAMI(Formularz &strona, double &y, int &n,
                                                  std::optional<bool> lEdycja = {},
                                                  std::optional<double> wysokosc = {},
                                                  std::optional<bool> lKwoty = {}, std::optional<int> od = {},
                                                  std::optional<int> doWiersza = {});

} // namespace kl
