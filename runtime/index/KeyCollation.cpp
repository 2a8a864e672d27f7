/*
 * Builds the weight table of the Polish order and its inverse. Both are made on first use and kept
 * for the life of the program, so callers may hold on to the pointers; byte order has no table and
 * gives null.
 */
#include "runtime/index/KeyCollation.h"

#include <array>

namespace kl {

namespace {

struct Follower {
    uchar base;
    uchar letter;
};

// Code page 852 bytes of the Polish letters, in alphabet order after their
// base letter (Ź before Ż).
constexpr Follower polishLetters[] = {
    {'A', 0xA4}, {'C', 0x8F}, {'E', 0xA8}, {'L', 0x9D}, {'N', 0xE3}, {'O', 0xE0},
    {'S', 0x97}, {'Z', 0x8D}, {'Z', 0xBD}, {'a', 0xA5}, {'c', 0x86}, {'e', 0xA9},
    {'l', 0x88}, {'n', 0xE4}, {'o', 0xA2}, {'s', 0x98}, {'z', 0xAB}, {'z', 0xBE},
};

std::array<uchar, 256> polishWeights()
{
    bool moved[256] = {};
    for (const Follower &f : polishLetters)
        moved[f.letter] = true;
    std::array<uchar, 256> weights{};
    int next = 0;
    for (int b = 0; b < 256; ++b) {
        // A Polish letter gets its weight along with its base letter, not at its own byte.
        if (moved[b])
            continue;
        // Weights are handed out in turn, each one once: 'A' keeps 65, 0xA4 takes 66 and 'B' moves
        // to 67.
        weights[size_t(b)] = uchar(next++);
        for (const Follower &f : polishLetters)
            if (f.base == b)
                weights[f.letter] = uchar(next++);
    }
    return weights;
}

} // namespace

const uchar *collationWeights(KeyCollation collation)
{
    if (collation == KeyCollation::Bytes)
        return nullptr;
    static const std::array<uchar, 256> polish = polishWeights();
    return polish.data();
}

const uchar *collationBytes(KeyCollation collation)
{
    if (collation == KeyCollation::Bytes)
        return nullptr;
    static const std::array<uchar, 256> inverse = [] {
        const std::array<uchar, 256> weights = polishWeights();
        std::array<uchar, 256> bytes{};
        // As no weight occurs twice, this fills every slot.
        for (int b = 0; b < 256; ++b)
            bytes[weights[size_t(b)]] = uchar(b);
        return bytes;
    }();
    return inverse.data();
}

} // namespace kl
