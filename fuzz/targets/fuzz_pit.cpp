#include "ZestawienieFuzz.h"

#include "annual/engine/FormularzZestawienie.h"
#include "runtime/Serializer.h"

#include <cstddef>
#include <cstdint>

using namespace kl;

// The body of a .pit file as the document hands it to a new set: the stored
// value list read by the serialiser, then Importuj. Whatever the list holds,
// the set either takes it or refuses it; it never crashes.

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return przygotujFuzzZestawienia();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    QString error;
    auto lista = Serializer::read(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)), &error);
    if (!lista)
        return 0;
    FormularzZestawienie z;
    if (z.Importuj(*lista, QStringLiteral("/nonexistent/fuzz.pit"))) {
        // What was taken in must go out again.
        (void)Serializer::write(Value(z.Eksportuj()), &error);
    }
    return 0;
}
