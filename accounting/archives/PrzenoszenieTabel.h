#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl::wertola {

// The migration of the monthly fixed-asset archives of the years 2000 to
// 2018: the old names ("ŚrodkiTrwałe-<month name>.zip",
// "$rodkiTrwale-<MM>.zip") become "ST-<MM>.zip", each is unpacked into its
// month folder "ST-<MM>" without index files, and the archives go. An
// archive is deleted only once each of its files was found in the month
// folder with its size; one that fails to unpack stays where it is (the
// clearing of the year folder's zips spares it) for a later run, as does an
// old-named one that could not be renamed because its month's new name was
// taken. The step
// shows nothing. The maintenance run calls it at every start.
class KL_EXPORT PrzenoszenieTabel {
public:
    PrzenoszenieTabel() = delete;

    // korzen: the firm root (KatalogKorzenia). The number of archives
    // unpacked.
    static int wykonaj(const QString &korzen);

    static constexpr int PIERWSZY_ROK = 2000;
    static constexpr int OSTATNI_ROK = 2018;
};

} // namespace kl::wertola
