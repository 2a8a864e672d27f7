#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

namespace kl {

// The descriptor in front of the body of the sets that the 2018 to 2023
// programs wrote. This program never writes one; the serialiser must be able
// to rebuild it by its class name so that those files can be read. The class
// name and the member names are part of those files.
class KL_EXPORT ZestawFormularzy : public Object {
public:
    ZestawFormularzy();

    QString className() const override;
    void members(Members &m) override;

    ZestawFormularzy &init();

    // Name and the three times joined: the key change detection compares.
    QString Ciag() const;

    QString Nazwa;
    QString Plik;
    QString dataModyfikacji;
    QString dataUtworzenia;
    QString dataDrukowania;
};

} // namespace kl
