#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"

#include <QString>

#include <array>

namespace kl {

// Over the person's (1 taxpayer, 2 spouse) PIT/ZG attachments of the open
// set bound to a main return ("PIT36L", "PIT38", "PIT39"): the revenue, the
// cost and the tax paid abroad of that return's positions; zeros without.
KL_EXPORT std::array<Decimal, 3> POBIERZPRZYCHODIKOSZTYIPODATEKZPITZG(int osoba, const QString &zwrot);

} // namespace kl
