/*
 * Reads arbitrary bytes as a serialised value and, if that succeeds, writes the value back to
 * exercise both directions.
 */
#include "runtime/Serializer.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString error;
    auto v = kl::Serializer::read(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)), &error);
    if (v) {
        // What was read must write again.
        QByteArray again = kl::Serializer::write(*v, &error);
        (void)again;
    }
    return 0;
}
