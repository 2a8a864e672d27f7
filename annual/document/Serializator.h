#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

// The controller of the open .pit document. So far only what the set's save
// stream needs of it.
class KL_EXPORT Serializator {
public:
    // The subfolder of the accounting program's year folder that holds the
    // sets kept for it.
    static QString WLPodkatalogKalmir();
};

} // namespace kl
