#include "runtime/index/IndexKeys.h"
#include "runtime/CodePage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace kl;

// Enough pairs to be sorted by several threads and merged: the result is
// that of a plain sort by (key under the collation, record number).
TEST(IndexKeys, SortsLargeSetsAsAPlainSortWould)
{
    const int kl = 20;
    IndexKeys keys(kl);
    const QByteArray letters = encode(CodePage::Cp852, QStringLiteral("AĄBCĆZŹŻ "));
    std::mt19937 rng(11);
    std::vector<std::pair<QByteArray, quint32>> expected;
    for (quint32 r = 1; r <= 300'000; ++r) {
        QByteArray k;
        // Long equal beginnings and many equal keys.
        const int length = 9 + int(rng() % 5);
        for (int i = 0; i < length; ++i)
            k.append(i < 6 ? 'K' : letters[rng() % letters.size()]);
        k = k.leftJustified(kl, ' ');
        // Records given out of order.
        const quint32 recno = (r * 7919) % 300'007 + 1;
        keys.append(k, recno);
        expected.emplace_back(k, recno);
    }
    const uchar *weights = collationWeights(KeyCollation::Polish852);
    auto less = [&](const auto &a, const auto &b) {
        if (const int c = compareKeys(weights, a.first.constData(), b.first.constData(), kl))
            return c < 0;
        return a.second < b.second;
    };
    std::sort(expected.begin(), expected.end(), less);

    for (bool unique : {false, true}) {
        SCOPED_TRACE(unique);
        std::vector<std::pair<QByteArray, quint32>> want = expected;
        if (unique)
            want.erase(std::unique(want.begin(), want.end(),
                                   [](const auto &a, const auto &b) { return a.first == b.first; }),
                       want.end());
        const IndexKeys sorted = keys.sorted(KeyCollation::Polish852, unique);
        ASSERT_EQ(sorted.size(), qsizetype(want.size()));
        for (qsizetype i = 0; i < sorted.size(); ++i) {
            ASSERT_EQ(QByteArray(sorted.key(i), kl), want[size_t(i)].first) << i;
            ASSERT_EQ(sorted.recno(i), want[size_t(i)].second) << i;
        }
    }
}

// Keys that tell little apart in their first bytes: short keys differing in
// the last bit only, keys whose first 8 bytes are all the same, and a set of
// a single key; in a set small enough for one thread and in a large one.
// Each comes out as a plain sort by (key, record number) puts it.
TEST(IndexKeys, SortsKeysThatDifferLateOrNotAtAll)
{
    struct Case {
        const char *name;
        int keyLength;
        KeyCollation collation;
        QByteArray (*make)(std::mt19937 &);
    };
    const Case cases[] = {
        {"two bytes, low bits", 2, KeyCollation::Bytes,
         [](std::mt19937 &rng) { return QByteArray(1, 'A') + char('0' + rng() % 4); }},
        {"same first 8 bytes", 12, KeyCollation::Polish852,
         [](std::mt19937 &rng) {
             const char letters[] = {'A', '\xA4', 'B', 'Z'}; // \xA4 is Ą
             QByteArray k("KOWALSKI");
             for (int i = 0; i < 4; ++i)
                 k.append(letters[rng() % 4]);
             return k;
         }},
        {"one key", 9, KeyCollation::Polish852, [](std::mt19937 &) { return QByteArray("ZAKLAD"); }},
    };
    for (const quint32 count : {3'000u, 250'000u})
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(count);
            IndexKeys keys(c.keyLength);
            std::mt19937 rng(5);
            std::vector<std::pair<QByteArray, quint32>> expected;
            for (quint32 r = 1; r <= count; ++r) {
                const QByteArray k = c.make(rng).leftJustified(c.keyLength, ' ', true);
                const quint32 recno = (r * 7919) % 250'007 + 1;
                keys.append(k, recno);
                expected.emplace_back(k, recno);
            }
            const uchar *weights = collationWeights(c.collation);
            std::sort(expected.begin(), expected.end(), [&](const auto &a, const auto &b) {
                if (const int d = compareKeys(weights, a.first.constData(), b.first.constData(), c.keyLength))
                    return d < 0;
                return a.second < b.second;
            });
            for (bool unique : {false, true}) {
                SCOPED_TRACE(unique);
                std::vector<std::pair<QByteArray, quint32>> want = expected;
                if (unique)
                    want.erase(std::unique(want.begin(), want.end(),
                                           [](const auto &a, const auto &b) { return a.first == b.first; }),
                               want.end());
                const IndexKeys sorted = keys.sorted(c.collation, unique);
                ASSERT_EQ(sorted.size(), qsizetype(want.size()));
                for (qsizetype i = 0; i < sorted.size(); ++i) {
                    ASSERT_EQ(QByteArray(sorted.key(i), c.keyLength), want[size_t(i)].first) << i;
                    ASSERT_EQ(sorted.recno(i), want[size_t(i)].second) << i;
                }
            }
        }
}
