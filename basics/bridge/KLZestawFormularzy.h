#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

namespace kl {

// The descriptor stored in front of a set's body in a .pit file. The class
// name and the member names are part of the file: the serialiser rebuilds
// the descriptor by them, so neither may be renamed.
class KL_EXPORT KLZestawFormularzy : public Object {
public:
    KLZestawFormularzy();

    QString className() const override;
    void members(Members &m) override;

    // Puts every member back to the value of a new descriptor.
    KLZestawFormularzy &init();

    // The fingerprint of a save: name and the three times joined. Two
    // descriptors with equal fingerprints describe the same save, so the
    // program tells by it whether the file was saved again since it was read.
    QString Ciag() const;

    QString Nazwa;
    QString Plik;
    // Times as "yyyy.mm.dd hh:mm:ss" text, which sorts in time order.
    QString dataModyfikacji;
    QString dataUtworzenia;
    QString dataDrukowania;
    // The file is the automatic copy kept for the accounting program.
    bool lAutomatycznyZapisWL = false;
};

} // namespace kl
