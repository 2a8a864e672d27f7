#pragma once

#include "runtime/Export.h"

#include <QString>

#include <memory>

namespace kl {

class KLZestawFormularzy;

// The controller of the open .pit document. So far only what the set's save
// stream and its printing need of it.
class KL_EXPORT Serializator {
public:
    // init: a new descriptor.
    Serializator();

    // The subfolder of the accounting program's year folder that holds the
    // sets kept for it.
    static QString WLPodkatalogKalmir();

    // The descriptor of the open set.
    const std::shared_ptr<KLZestawFormularzy> &Dane() const { return oDane; }
    // The open set's name: the descriptor's, else the set's suggestion,
    // else the year's default. Every print job's name starts with it.
    QString wezNazwe() const;

    std::shared_ptr<KLZestawFormularzy> oDane;
};

// The one document controller, from start-up until the process ends.
KL_EXPORT Serializator &oSerializator();

} // namespace kl
