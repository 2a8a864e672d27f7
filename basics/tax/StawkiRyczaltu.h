#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

namespace kl {

// The lump-sum rates of an accounting year (table ROK) and the two numberings
// of a rate: the slot that register entries and ledger accounts store (1..10)
// and the position in the drop-down list (1..10, also the K_7..K_16 amount
// column). None of these functions writes data.

// Fills stawki with a new array of the nine rates at list positions 1..9 and
// answers how many are not zero. An empty table or "ROK" reads ROK of the
// current firm; any other text names a table (by name or path) opened through
// the work-area context. An undefined or empty rok is RokKsiegowy(). A firm
// that keeps neither the lump-sum nor the private-rental register, a year
// without a row and a table that cannot be opened give nine zeros and 0.
KL_EXPORT Decimal POBIERZSTAWKI(Value &stawki, const QString &tabela = {}, const Value &rok = Value());

// The current year's register layout: the 18 pairs {"STAWKARn", value} and
// {"SUMARn", value}, n = 1..9 interleaved; an empty array when the year has
// no ROK row. The selected work area is selected again afterwards.
KL_EXPORT Value POBIERZSTRUKTURERYCZALTU();

// Rate slot to list position: 1..4 stay, 5 is position 10, 6..10 are 5..9,
// anything outside 1..10 is position 10.
KL_EXPORT int STAWKARYCZALTUBAZADOCOMBO(int slot);
KL_EXPORT int STAWKARYCZALTUBAZADOCOMBO(const Value &slot);
// List position to rate slot: 10 is slot 5, 5..9 (and above 10) add one,
// below 5 stays unchanged.
KL_EXPORT int STAWKARYCZALTUCOMBODOBAZA(int pozycja);
KL_EXPORT int STAWKARYCZALTUCOMBODOBAZA(const Value &pozycja);

// The slot's rate as display text ("8.5%"); "" when the slot maps to no rate
// of stawki. An empty stawki is filled with the current year's rates first,
// so a caller that passes its variable keeps them for its next calls.
KL_EXPORT QString STAWKARYCZALTUFORMATUJ(int slot, Value &stawki);
KL_EXPORT QString STAWKARYCZALTUFORMATUJ(int slot);

// The revenue of the current lump-sum register entry taxed at the rate given
// in percent: the book value of the slot of the first list position that
// holds that rate this year; 0 when no used position holds it.
KL_EXPORT Decimal KWOTAPRZYCHODUOPODATKOWAWGSTAWKI(const Decimal &stawka);

} // namespace kl
