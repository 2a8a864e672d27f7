#pragma once

#include "runtime/Export.h"

namespace kl {

class Sumator;

// The fixed part of a summator pane: the grey background, then the generic
// kind's own grid or one of the form-specific layouts with its captions and
// notes.
KL_EXPORT void RYSUJSUMATOR(Sumator &s);
// The small grid: a caption column of 400 and value columns of 250.
KL_EXPORT void RYSUJSUMATOROGOLNYMALY(Sumator &s);

} // namespace kl
