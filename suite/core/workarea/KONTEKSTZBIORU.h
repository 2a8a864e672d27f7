#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

#include <vector>

namespace kl {

// The work-area context: opens a table of the open firm, or the DBF file at a
// path, on the row of a given accounting year, and closes it again. The
// contexts of one thread share one stack, so the context that closes need not
// be the one that opened.
class KL_EXPORT KontekstZbioru {
public:
    // Opens the table (a dictionary name, or a path with or without its
    // extension, matched without regard to case) selected. tryb 1 puts it on
    // the first row whose ROK_KS is rok; any other tryb leaves it on its first
    // row. False, with the table closed again and the selection as it was,
    // when it cannot be opened or has no such row.
    bool otworz(const QString &tabela, int tryb = 1, const Value &rok = Value());
    // Closes the table of the latest successful otworz still open; the area
    // selected before it is selected again. False when there is none.
    bool zamknij();

private:
    static std::vector<int> &otwarte();
};

// A context of the open firm.
KL_EXPORT KontekstZbioru KONTEKSTZBIORU();

} // namespace kl
