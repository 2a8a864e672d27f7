#pragma once

#include "runtime/Export.h"
#include "suite/core/widgets/browse/PrzegladarkaSkalowalna.h"

#include <functional>

namespace kl {

class WorkArea;

// A browse's moves over a work area's records, the area asked for at every
// move (null: no records). A skip stops on the last and the first record;
// it reports the records actually moved.
KL_EXPORT PrzegladarkaSkalowalna::Nawigacja nawigacjaObszaru(std::function<WorkArea *()> obszar);

} // namespace kl
