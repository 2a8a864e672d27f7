// Behaviour both formats share, run against each through the one order
// interface.

#include "IndexTestSupport.h"

#include "runtime/CodePage.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>
#include <set>

using namespace kl;
using namespace kl::test;

namespace {

IndexLayout layoutFor(int keyLength, bool unique = false, bool descending = false)
{
    IndexLayout layout;
    layout.tagName = QStringLiteral("KLUCZ");
    layout.keyExpression = QStringLiteral("UPPER(NAZWA)");
    layout.keyLength = keyLength;
    layout.unique = unique;
    layout.descending = descending;
    return layout;
}

QByteArray cp852(const char *utf8)
{
    return encode(CodePage::Cp852, QString::fromUtf8(utf8));
}

QByteArray padded(QByteArray key, int length)
{
    return key.leftJustified(length, ' ', true);
}

// The sorted model the index is checked against: (key, record) pairs under
// the collation.
struct PairLess {
    const uchar *weights;
    bool operator()(const std::pair<QByteArray, quint32> &a, const std::pair<QByteArray, quint32> &b) const
    {
        if (const int c = compareKeys(weights, a.first.constData(), b.first.constData(), a.first.size()))
            return c < 0;
        return a.second < b.second;
    }
};
using Model = std::set<std::pair<QByteArray, quint32>, PairLess>;

// Keys from few letters, Polish ones among them, with blanks at the end:
// many equal keys and long shared beginnings, as names and codes have.
QByteArray randomKey(std::mt19937 &rng, int length)
{
    static const QByteArray letters = cp852("ABCŁŚŻĄó 1");
    std::uniform_int_distribution<int> len(1, length), pick(0, int(letters.size()) - 1);
    QByteArray key;
    const int n = len(rng);
    for (int i = 0; i < n; ++i)
        key.append(letters[pick(rng)]);
    return padded(key, length);
}

class IndexOrderTest : public ::testing::TestWithParam<Format> {
protected:
    QString path(const char *base) const
    {
        return m_dir.filePath(QLatin1String(base) + (GetParam() == Format::Ntx ? ".ntx" : ".cdx"));
    }
    QTemporaryDir m_dir;
};

// Seeks of keys in the model and of keys around them land where the model
// says: on the first pair of the key, or (soft) on the next key.
void expectSeeksMatch(IndexOrder &order, const Model &model, std::mt19937 &rng, int keyLength)
{
    if (model.empty())
        return;
    std::uniform_int_distribution<size_t> at(0, model.size() - 1);
    for (int i = 0; i < 60; ++i) {
        auto it = model.begin();
        std::advance(it, at(rng));
        const QByteArray key = i % 3 == 2 ? randomKey(rng, keyLength) : it->first;
        const auto first = model.lower_bound({key, 0});
        const IndexOrder::SeekResult r = order.seek(key, true);
        ASSERT_TRUE(order.errorText().isEmpty()) << order.errorText().toStdString();
        if (first == model.end()) {
            EXPECT_EQ(r.recno, 0u);
            continue;
        }
        EXPECT_EQ(r.found, first->first == key);
        EXPECT_EQ(r.recno, first->second);
    }
}

void expectMatches(IndexOrder &order, const Model &model)
{
    const auto pairs = walkPairs(order, model.size() + 10);
    ASSERT_EQ(pairs.size(), model.size());
    EXPECT_TRUE(std::equal(pairs.begin(), pairs.end(), model.begin()));
    EXPECT_EQ(order.count(), qint64(model.size()));
}

} // namespace

TEST_P(IndexOrderTest, BuiltFromKeysReopensWalksAndSeeks)
{
    const int kl = 12;
    std::mt19937 rng(7);
    IndexKeys keys(kl);
    Model model(PairLess{collationWeights(KeyCollation::Polish852)});
    for (quint32 r = 1; r <= 5000; ++r) {
        const QByteArray k = randomKey(rng, kl);
        keys.append(k, r);
        model.emplace(k, r);
    }
    const QString file = path("build");
    {
        auto o = createOrder(GetParam(), file, layoutFor(kl), KeyCollation::Polish852, keys);
        ASSERT_TRUE(o) << o.error.toStdString();
    }
    auto o = openOrder(GetParam(), file, KeyCollation::Polish852);
    ASSERT_TRUE(o) << o.error.toStdString();
    EXPECT_EQ(o->keyExpression(), QStringLiteral("UPPER(NAZWA)"));
    EXPECT_EQ(o->keyLength(), kl);
    expectMatches(*o.order, model);
    EXPECT_TRUE(o->verify()) << o->errorText().toStdString();

    // Walking back from the end meets the same pairs.
    std::vector<std::pair<QByteArray, quint32>> back;
    for (bool on = o->last(); on; on = o->prev())
        back.emplace_back(o->key(), o->recno());
    EXPECT_TRUE(std::equal(back.rbegin(), back.rend(), model.begin(), model.end()));

    // Every key is found on its first record; a prefix on the first key that
    // begins with it; a key between two on the next one when soft.
    for (int i = 0; i < 300; ++i) {
        const QByteArray k = randomKey(rng, kl);
        const QByteArray prefix = k.left(3);
        for (const QByteArray &sought : {k, prefix}) {
            // Padded with NULs the sought key sorts before every key it begins.
            const auto it = model.lower_bound({sought + QByteArray(kl - sought.size(), '\0'), 0});
            const bool expectFound = it != model.end() && it->first.startsWith(sought);
            const auto hard = o->seek(sought);
            EXPECT_EQ(hard.found, expectFound);
            EXPECT_EQ(hard.recno, expectFound ? it->second : 0u);
            const auto soft = o->seek(sought, true);
            EXPECT_EQ(soft.found, expectFound);
            EXPECT_EQ(soft.recno, it == model.end() ? 0u : it->second);
            if (it != model.end()) {
                EXPECT_EQ(o->key(), it->first);
                // The walk goes on from where the seek stood.
                if (std::next(it) != model.end()) {
                    EXPECT_TRUE(o->next());
                    EXPECT_EQ(o->recno(), std::next(it)->second);
                }
            }
        }
    }
}

// Thousands of inserts and removes in batches, each batch checked whole
// against the model; pages split and merge as keys come and go.
TEST_P(IndexOrderTest, StaysInOrderUnderInsertsAndRemoves)
{
    // Short keys make wide pages; the longest make pages of two or three
    // keys and deep trees. Seeks between the changes go down through pages
    // that the changes split, merge and free; with a small cache, pages
    // also leave it and are read again between the calls.
    for (const int kl : {6, 40, 240, -40}) {
        const bool smallCache = kl < 0;
        const int length = std::abs(kl);
        SCOPED_TRACE(kl);
        const QString file = path(kl == 6 ? "short" : kl == 40 ? "long" : kl == 240 ? "longest" : "cached");
        const KeyCollation collation = KeyCollation::Polish852;
        auto o = createOrder(GetParam(), file, layoutFor(length), collation, IndexKeys(length));
        ASSERT_TRUE(o) << o.error.toStdString();
        const auto limitCache = [&] {
            if (!smallCache)
                return;
            if (o.ntx)
                o.ntx->setCacheLimit(8);
            else
                o.cdx->setCacheLimit(8);
        };
        limitCache();
        Model model(PairLess{collationWeights(collation)});
        std::mt19937 rng(kl);
        quint32 nextRecno = 1;
        const int perBatch = kl == 240 ? 150 : 900;
        for (int batch = 0; batch < 12; ++batch) {
            // Growing at first, then shrinking to nothing.
            const int inserts = batch < 8 ? perBatch : 0;
            const int removes = batch < 8 ? perBatch / 3 : int(model.size() / (12 - batch));
            for (int i = 0; i < inserts; ++i) {
                const QByteArray k = randomKey(rng, length);
                ASSERT_TRUE(o->insert(k, nextRecno)) << o->errorText().toStdString();
                model.emplace(k, nextRecno++);
            }
            expectSeeksMatch(*o.order, model, rng, length);
            for (int i = 0; i < removes && !model.empty(); ++i) {
                auto it = model.begin();
                std::advance(it, std::uniform_int_distribution<size_t>(0, model.size() - 1)(rng));
                ASSERT_TRUE(o->remove(it->first, it->second)) << o->errorText().toStdString();
                model.erase(it);
            }
            expectSeeksMatch(*o.order, model, rng, length);
            expectMatches(*o.order, model);
            ASSERT_TRUE(o->verify()) << o->errorText().toStdString();
            if (batch == 7) {
                // What was written in place reads back the same.
                ASSERT_TRUE(o->flush());
                o = openOrder(GetParam(), file, collation);
                ASSERT_TRUE(o) << o.error.toStdString();
                limitCache();
                expectMatches(*o.order, model);
            }
        }
        EXPECT_TRUE(model.empty());
        EXPECT_FALSE(o->first());
    }
}

TEST_P(IndexOrderTest, EqualKeysUniqueAndRepeatedPairs)
{
    const int kl = 4;
    IndexKeys keys(kl);
    for (quint32 r : {5u, 2u, 9u})
        keys.append("AAAA", r);
    keys.append("BBBB", 1);
    keys.append("BBBB", 3);
    {
        auto o = createOrder(GetParam(), path("dup"), layoutFor(kl), KeyCollation::Bytes, keys);
        ASSERT_TRUE(o) << o.error.toStdString();
        EXPECT_EQ(walkRecnos(*o.order), (std::vector<quint32>{2, 5, 9, 1, 3}));
        EXPECT_EQ(o->seek("AAAA").recno, 2u);
        EXPECT_TRUE(o->find("AAAA", 9));
        EXPECT_EQ(o->recno(), 9u);
        EXPECT_FALSE(o->find("AAAA", 1));
        EXPECT_FALSE(o->insert("AAAA", 5));
        EXPECT_TRUE(o->errorText().isEmpty());
        EXPECT_FALSE(o->remove("BBBB", 2));
        EXPECT_TRUE(o->errorText().isEmpty());
        EXPECT_TRUE(o->insert("AAAA", 7));
        EXPECT_TRUE(o->remove("AAAA", 2));
        EXPECT_EQ(walkRecnos(*o.order), (std::vector<quint32>{5, 7, 9, 1, 3}));
        EXPECT_FALSE(o->isPositioned());
    }
    // A unique order keeps the first record of each key only.
    auto u = createOrder(GetParam(), path("uniq"), layoutFor(kl, true), KeyCollation::Bytes, keys);
    ASSERT_TRUE(u) << u.error.toStdString();
    EXPECT_TRUE(u->isUnique());
    EXPECT_EQ(walkRecnos(*u.order), (std::vector<quint32>{2, 1}));
    EXPECT_FALSE(u->insert("BBBB", 0x7FFF));
    EXPECT_TRUE(u->insert("CCCC", 4));
    EXPECT_EQ(walkRecnos(*u.order), (std::vector<quint32>{2, 1, 4}));
    u = {};
    u = openOrder(GetParam(), path("uniq"), KeyCollation::Bytes);
    ASSERT_TRUE(u);
    EXPECT_TRUE(u->isUnique());
    EXPECT_EQ(walkRecnos(*u.order), (std::vector<quint32>{2, 1, 4}));
}

TEST_P(IndexOrderTest, DescendingWalksAndSeeksFromTheEnd)
{
    const int kl = 3;
    IndexKeys keys(kl);
    const char *words[] = {"AAA", "BBB", "BBB", "CCC", "EEE"};
    for (quint32 r = 0; r < 5; ++r)
        keys.append(words[r], r + 1);
    {
        auto o = createOrder(GetParam(), path("desc"), layoutFor(kl, false, true), KeyCollation::Bytes, keys);
        ASSERT_TRUE(o) << o.error.toStdString();
    }
    auto o = openOrder(GetParam(), path("desc"), KeyCollation::Bytes);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->isDescending());
    EXPECT_EQ(walkRecnos(*o.order), (std::vector<quint32>{5, 4, 3, 2, 1}));
    // The first BBB of a descending walk; soft, D lands on the next key down.
    EXPECT_EQ(o->seek("BBB").recno, 3u);
    EXPECT_EQ(o->seek("D", true).recno, 4u);
    EXPECT_FALSE(o->seek("D").found);
    EXPECT_EQ(o->seek("0", true).recno, 0u);
    EXPECT_EQ(o->seek("Z", true).recno, 5u);
}

TEST_P(IndexOrderTest, PolishLettersSortByTheChosenCollation)
{
    const char *names[] = {"ŻYWIEC",  "ZAKOPANE", "ŚWIDNIK", "ŁÓDŹ",  "CZĘSTOCHOWA",
                           "ĆMIELÓW", "LUBLIN",   "źródło",  "zakręt"};
    const int kl = 12;
    IndexKeys keys(kl);
    for (quint32 r = 0; r < std::size(names); ++r)
        keys.append(cp852(names[r]), r + 1);
    struct Case {
        KeyCollation collation;
        std::vector<quint32> order;
    };
    // Bytes: ASCII capitals, small letters, then Ć (0x8F) Ś (0x97) Ł (0x9D)
    // ź (0xAB) Ż (0xBD). Polish: each letter after its base letter.
    const Case cases[] = {
        {KeyCollation::Bytes, {5, 7, 2, 9, 6, 3, 4, 8, 1}},
        {KeyCollation::Polish852, {5, 6, 7, 4, 3, 2, 1, 9, 8}},
    };
    for (const Case &c : cases) {
        auto o = createOrder(GetParam(), path(c.collation == KeyCollation::Bytes ? "bytes" : "polish"),
                             layoutFor(kl), c.collation, keys);
        ASSERT_TRUE(o) << o.error.toStdString();
        EXPECT_EQ(walkRecnos(*o.order), c.order);
        // Inserts land where the collation puts them.
        ASSERT_TRUE(o->insert(cp852("ŁAŃCUT"), 10));
        ASSERT_TRUE(o->seek(cp852("ŁAŃCUT")).found);
        EXPECT_TRUE(o->prev());
        EXPECT_EQ(o->recno(), c.collation == KeyCollation::Bytes ? 3u : 7u);
    }
}

TEST_P(IndexOrderTest, ReadOnlyFileRefusesChanges)
{
    IndexKeys keys(4);
    keys.append("ABCD", 1);
    ASSERT_TRUE(createOrder(GetParam(), path("ro"), layoutFor(4), KeyCollation::Bytes, keys));
    auto o = openOrder(GetParam(), path("ro"), KeyCollation::Bytes, true);
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->insert("XYZW", 2));
    EXPECT_TRUE(o->errorText().contains(QLatin1String("reading only")));
    EXPECT_FALSE(o->isDamaged());
    EXPECT_FALSE(o->build(keys));
    EXPECT_EQ(walkRecnos(*o.order), (std::vector<quint32>{1}));
}

TEST_P(IndexOrderTest, RebuildReplacesTheFileWhole)
{
    const int kl = 8;
    IndexKeys first(kl), second(kl);
    for (quint32 r = 1; r <= 3000; ++r) {
        first.append(QByteArray::number(r * 7919 % 100000).rightJustified(kl, '0'), r);
        if (r % 3 == 0)
            second.append(QByteArray::number(r).rightJustified(kl, '0'), r);
    }
    const QString file = path("rebuild");
    auto o = createOrder(GetParam(), file, layoutFor(kl), KeyCollation::Bytes, first);
    ASSERT_TRUE(o);
    ASSERT_TRUE(o->insert("00000000", 5000));
    ASSERT_TRUE(o->build(second)) << o->errorText().toStdString();
    EXPECT_EQ(o->count(), 1000);
    EXPECT_EQ(o->seek("00000300").recno, 300u);
    EXPECT_FALSE(o->seek("00000000").found);
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 1);
    o = openOrder(GetParam(), file, KeyCollation::Bytes);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->count(), 1000);
    EXPECT_TRUE(o->verify());
    // Keys of another width are refused and leave the order as it is.
    EXPECT_FALSE(o->build(IndexKeys(kl + 1)));
    EXPECT_EQ(o->count(), 1000);
}

INSTANTIATE_TEST_SUITE_P(Formats, IndexOrderTest, ::testing::Values(Format::Ntx, Format::Cdx),
                         [](const auto &info) { return std::string(formatName(info.param)); });
