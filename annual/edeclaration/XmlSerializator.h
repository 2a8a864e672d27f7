#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>
#include <QStringList>

namespace kl {

// The core library's object serializer, as far as the save stream uses it:
// an object tree as an XML text and back. It belongs to the core library;
// until that offers it, the model keeps this one. Objects are rebuilt only
// of classes in the class registry; e-declarations get their preparation,
// restoration and after-reading hooks called, every one in the tree.
class KL_EXPORT XmlSerializator {
public:
    // The XML text of the object without the members named; empty when the
    // tree cannot be written (a cycle, nesting too deep).
    QString Serializuj(const ObjectRef &obiekt, const QStringList &pominiete);
    // The object rebuilt from such a text, or null when it cannot be.
    ObjectRef DeserializujMemo(const QString &tekst);

    static constexpr int MaksGlebokosc = 64;
};

} // namespace kl
