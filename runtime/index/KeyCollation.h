#pragma once

#include "runtime/Export.h"

#include <QtGlobal>

#include <cstring>

namespace kl {

// How the keys of an index compare. Xbase engines keep keys as the bytes of
// the table's code page and sort them by the engine's setting, which the
// file does not record: whoever opens an index names the order it was
// built in, or the index reads as out of order.
enum class KeyCollation {
    // Byte value, the machine order.
    Bytes,
    // The Polish alphabet over code page 852: each Polish letter right after
    // its base letter (A Ą B C Ć … S Ś … Z Ź Ż, the same for small letters),
    // every other byte in byte order.
    Polish852,
};

// The weight of every byte under the collation, or null when bytes compare
// by their value. The weights are a permutation of the byte values that
// keeps the bytes below 'A' (blank and NUL among them) in place, so that a
// key mapped through them compares as plain bytes and pads the same.
KL_EXPORT const uchar *collationWeights(KeyCollation collation);
// The inverse permutation, from weights back to bytes; null for Bytes.
KL_EXPORT const uchar *collationBytes(KeyCollation collation);

inline void mapKey(const uchar *table, const char *in, char *out, qsizetype length)
{
    if (!table) {
        if (in != out)
            std::memmove(out, in, size_t(length));
        return;
    }
    for (qsizetype i = 0; i < length; ++i)
        out[i] = char(table[uchar(in[i])]);
}

inline int compareKeys(const uchar *weights, const char *a, const char *b, qsizetype length)
{
    if (!weights)
        return std::memcmp(a, b, size_t(length));
    for (qsizetype i = 0; i < length; ++i) {
        const int d = int(weights[uchar(a[i])]) - int(weights[uchar(b[i])]);
        if (d)
            return d;
    }
    return 0;
}

} // namespace kl
