#include "ZestawienieFuzz.h"

#include "annual/edeclaration/XmlSerializator.h"

#include <QString>

#include <cstddef>
#include <cstdint>

using namespace kl;

// An e-declaration as the save stream keeps it: the XML text of its object
// tree, read back by the object serializer. Whatever the text holds, the
// reader rebuilds a tree of registered classes or nothing; what it rebuilt
// goes out again.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return przygotujFuzzZestawienia();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1 << 18)
        return 0;
    const QString tekst = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    XmlSerializator xml;
    if (const ObjectRef obiekt = xml.DeserializujMemo(tekst))
        (void)xml.Serializuj(obiekt, {});
    return 0;
}
