// Index files written by another xBase engine, read back and written again.

#include "IndexTestSupport.h"

#include "runtime/CodePage.h"

#include <QTemporaryDir>

#include <algorithm>
#include <numeric>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// The source text is UTF-8 while the keys hold one byte a letter: ŁÓDZKA is 8 bytes in UTF-8 and 6
// in CP852.
QByteArray cp852(const char *utf8)
{
    return encode(CodePage::Cp852, QString::fromUtf8(utf8));
}

// Works on its own copy, so the expected order of the case stays as it was.
std::vector<quint32> reversed(std::vector<quint32> v)
{
    std::reverse(v.begin(), v.end());
    return v;
}

// The same pairs in a new file of the same layout.
IndexKeys keysOf(IndexOrder &order)
{
    IndexKeys keys(order.keyLength());
    // The pairs are appended in walk order. Walking moves the order's position, so a caller must
    // not count on where it stood before.
    for (const auto &[key, recno] : walkPairs(order))
        keys.append(key, recno);
    return keys;
}

} // namespace

TEST(IndexFixtures, NtxWalksInTheWritersOrder)
{
    struct Case {
        const char *file;
        const char *expression;
        int keyLength;
        std::vector<quint32> order;
    };
    // The last column lists record numbers in key order, so {5, 7, 4, ...} says that record 5 has
    // the lowest key.
    const Case cases[] = {
        {"klient_n.ntx", "Upper( NAZWA )", 40, {5, 7, 4, 2, 8, 1, 6, 3}},
        {"klient_p.ntx", "NIP", 10, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        QString error;
        auto ntx = NtxIndex::open(fixture(c.file), KeyCollation::Polish852, &error, true);
        ASSERT_TRUE(ntx) << error.toStdString();
        EXPECT_EQ(ntx->keyExpression(), QLatin1String(c.expression));
        EXPECT_EQ(ntx->keyLength(), c.keyLength);
        EXPECT_FALSE(ntx->isUnique());
        EXPECT_EQ(walkRecnos(*ntx), c.order);
        std::vector<quint32> backwards;
        // Walking back goes through last() and prev() instead of first() and next(), and must meet
        // the same records the other way round.
        for (bool on = ntx->last(); on; on = ntx->prev())
            backwards.push_back(ntx->recno());
        EXPECT_EQ(backwards, reversed(c.order));
        EXPECT_EQ(ntx->count(), 8);
        EXPECT_TRUE(ntx->verify()) << ntx->errorText().toStdString();
    }
}

TEST(IndexFixtures, NtxSeeksUnderThePolishAlphabet)
{
    auto byName = NtxIndex::open(fixture("klient_n.ntx"), KeyCollation::Polish852, nullptr, true);
    ASSERT_TRUE(byName);
    // A prefix finds the first key that begins with it.
    auto hit = byName->seek(cp852("ŁÓDZKA"));
    EXPECT_TRUE(hit.found);
    EXPECT_EQ(hit.recno, 2u);
    // key() returns the whole key of 40 bytes, so only its beginning is compared.
    EXPECT_EQ(byName->key().left(6), cp852("ŁÓDZKA"));
    // Ł sorts before M and Ś after it, whatever their byte values.
    auto soft = byName->seek("M", true);
    // A soft seek that misses reports found as false but still stands on the next key. In walk
    // order record 8 comes right after record 2, the ŁÓDZKA found above.
    EXPECT_FALSE(soft.found);
    EXPECT_EQ(soft.recno, 8u);
    // Without soft, a miss gives record 0 and also drops the position the seek before it had left.
    EXPECT_EQ(byName->seek("M").recno, 0u);
    EXPECT_FALSE(byName->isPositioned());
    EXPECT_TRUE(byName->seek(cp852("ŻURAWIE SP. Z O.O.")).found);
    EXPECT_EQ(byName->recno(), 3u);
    EXPECT_EQ(byName->seek("ZZ", true).recno, 6u);

    // The keys sought here are digits, so byte order serves, although the walk test opens the same
    // file under the Polish collation.
    auto byNip = NtxIndex::open(fixture("klient_p.ntx"), KeyCollation::Bytes, nullptr, true);
    ASSERT_TRUE(byNip);
    EXPECT_EQ(byNip->seek("5260250318").recno, 4u);
    // Eight digits are enough to land on record 3, the first key not below them; the full number
    // sought above belongs to the record after it.
    EXPECT_EQ(byNip->seek("52602503", true).recno, 3u);
    // Past the last key even a soft seek has nowhere to stand, so the order is left without a
    // position.
    EXPECT_FALSE(byNip->seek("9", true).found);
    EXPECT_FALSE(byNip->isPositioned());
}

TEST(IndexFixtures, NtxOfAnotherCollationReadsAsOutOfOrder)
{
    // In byte order Ś (0x97) comes before Ł (0x9D): opened with the wrong
    // collation the file is reported, not trusted.
    QString error;
    // The wrong collation is already noticed while opening: no order is returned, and the message
    // names both the fault and the file.
    EXPECT_FALSE(NtxIndex::open(fixture("klient_n.ntx"), KeyCollation::Bytes, &error, true));
    EXPECT_TRUE(error.contains(QLatin1String("out of order"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String("klient_n.ntx"))) << error.toStdString();
}

TEST(IndexFixtures, CdxTagsWalkAndSeek)
{
    QString error;
    auto cdx = CdxFile::open(fixture("kurs.cdx"), KeyCollation::Polish852, &error, true);
    ASSERT_TRUE(cdx) << error.toStdString();
    // The sequence is part of the check, and it is not alphabetical.
    EXPECT_EQ(cdx->tagNames(), (QStringList{QStringLiteral("WALDATA"), QStringLiteral("DATA")}));

    // Tag names are matched without regard to case, as the tag is stored as WALDATA.
    CdxTag *waldata = cdx->tag(QStringLiteral("waldata"));
    ASSERT_TRUE(waldata);
    EXPECT_EQ(waldata->keyExpression(), QStringLiteral("WALUTA + DToS( DATA )"));
    EXPECT_EQ(waldata->forExpression(), QString());
    // Three letters of currency and eight digits of date.
    EXPECT_EQ(waldata->keyLength(), 11);
    EXPECT_EQ(
        walkRecnos(*waldata),
        (std::vector<quint32>{3, 7, 11, 15, 19, 23, 27, 31, 35, 39, 1, 5, 9,  13, 17, 21, 25, 29, 33, 37,
                              4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 2, 6, 10, 14, 18, 22, 26, 30, 34, 38}));
    // The USD group is the last ten records of the walk, 2, 6, 10, 14 and so on, one a day.
    // 20240105 is the fourth day, which gives record 14.
    const auto hit = waldata->seek("USD20240105");
    EXPECT_TRUE(hit.found);
    EXPECT_EQ(hit.recno, 14u);
    EXPECT_EQ(waldata->key(), QByteArray("USD20240105"));
    EXPECT_EQ(waldata->seek("GBP").recno, 4u);
    // This lies past the last EUR key, so the soft seek goes on to the first GBP key, the same
    // record the prefix GBP finds.
    EXPECT_EQ(waldata->seek("EUR20240131", true).recno, 4u);

    CdxTag *data = cdx->tag(QStringLiteral("DATA"));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->keyExpression(), QStringLiteral("DToS( DATA )"));
    EXPECT_EQ(data->keyLength(), 8);
    // Four records a day, equal dates by record number.
    std::vector<quint32> byDate(40);
    std::iota(byDate.begin(), byDate.end(), 1u);
    EXPECT_EQ(walkRecnos(*data), byDate);
    // With four records a day, 20240104 is the third day and starts at record 2 * 4 + 1 = 9.
    EXPECT_EQ(data->seek("20240104").recno, 9u);
    EXPECT_EQ(data->key(), QByteArray("20240104"));

    for (CdxTag *tag : {waldata, data}) {
        EXPECT_EQ(tag->count(), 40);
        EXPECT_TRUE(tag->verify()) << tag->errorText().toStdString();
    }
    // An unknown tag gives a null pointer, so callers have to test the result.
    EXPECT_EQ(cdx->tag(QStringLiteral("NONE")), nullptr);
}

// Written again from the pairs they hold, the files come out as the other
// engine wrote them, byte for byte: page layout, compression and header.
TEST(IndexFixtures, WrittenAgainTheFilesMatchTheWriters)
{
    QTemporaryDir dir;
    for (const char *name : {"klient_n.ntx", "klient_p.ntx"}) {
        SCOPED_TRACE(name);
        auto theirs = NtxIndex::open(fixture(name), KeyCollation::Polish852, nullptr, true);
        ASSERT_TRUE(theirs);
        const QString path = dir.filePath(QLatin1String(name));
        QString error;
        auto ours = NtxIndex::create(path, theirs->layout(), KeyCollation::Polish852, keysOf(*theirs), &error);
        ASSERT_TRUE(ours) << error.toStdString();
        // The new index is let go before its file is read back and compared.
        ours.reset();
        EXPECT_EQ(readAll(path), readAll(fixture(name)));
    }

    auto theirs = CdxFile::open(fixture("kurs.cdx"), KeyCollation::Bytes, nullptr, true);
    ASSERT_TRUE(theirs);
    // create() is given the addresses of these key sets, so they are named objects that outlive
    // the call.
    const IndexKeys waldata = keysOf(*theirs->tag(QStringLiteral("WALDATA")));
    const IndexKeys data = keysOf(*theirs->tag(QStringLiteral("DATA")));
    const QString path = dir.filePath(QStringLiteral("kurs.cdx"));
    QString error;
    // The tags are passed in the sequence tagNames() reports for the fixture, each with the layout
    // read from it.
    auto ours = CdxFile::create(path, KeyCollation::Bytes,
                                {{theirs->tag(QStringLiteral("WALDATA"))->layout(), &waldata},
                                 {theirs->tag(QStringLiteral("DATA"))->layout(), &data}},
                                &error);
    ASSERT_TRUE(ours) << error.toStdString();
    ours.reset();
    // The signature is blanked only in the expected bytes, so the written file itself must hold
    // zeros at 0x14 to 0x17.
    QByteArray expected = readAll(fixture("kurs.cdx"));
    // Four bytes of the file header where the other engine signs its files.
    expected.replace(0x14, 4, QByteArray(4, '\0'));
    EXPECT_EQ(readAll(path).toHex(), expected.toHex());
}
