#pragma once

#include "runtime/Export.h"

#include <QString>

#include <optional>

namespace kl {

class Formularz;

// A person's row of surname, first name and date of birth.

// The short form, without an address: "PIT/O" starts the surname at x 165
// (from the 2023 program on), any other kind at 235.
KL_EXPORT void FORMULARZWYSWIETLDANEIDENTYFIKACYJNEKROTKO(Formularz &strona, double &y, int &nr,
                                                          const std::optional<QString> &rodzaj = {});
KL_EXPORT void FORMULARZDODAJPOLADANYCHIDENTYFIKACYJNYCHKROTKO(Formularz &strona, double &y, int &n,
                                                               const std::optional<QString> &rodzaj = {},
                                                               std::optional<bool> lEdycja = {});

// The full form, the address block following: "PIT-37" starts the surname
// and the address rows at x 165, any other kind at 235.
KL_EXPORT void FORMULARZWYSWIETLDANEIDENTYFIKACYJNE(Formularz &strona, double &y, int &nr,
                                                    const std::optional<QString> &rodzaj = {});
KL_EXPORT void FORMULARZDODAJPOLADANYCHIDENTYFIKACYJNYCH(Formularz &strona, double &y, int &n,
                                                         const std::optional<QString> &rodzaj = {},
                                                         std::optional<bool> lEdycja = {});

} // namespace kl
