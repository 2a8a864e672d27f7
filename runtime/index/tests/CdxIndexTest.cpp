// What a compound file adds to an order: several tags in one file.

#include "IndexTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <random>

using namespace kl;
using namespace kl::test;

namespace {

// Fields not set here keep the values IndexLayout starts with; tests change them on the returned
// copy.
IndexLayout tagLayout(const char *name, const char *expression, int keyLength)
{
    IndexLayout layout;
    layout.tagName = QLatin1String(name);
    layout.keyExpression = QLatin1String(expression);
    layout.keyLength = keyLength;
    return layout;
}

// Eight bytes that sort as the amounts do, NULs at the end as numeric keys
// of compound files have.
QByteArray amountKey(quint32 v)
{
    QByteArray k(8, '\0');
    // The high byte goes first so that comparing bytes compares amounts: 703 becomes 2 and 191.
    // Two bytes hold amounts up to 65535.
    k[0] = char(v >> 8);
    k[1] = char(v);
    return k;
}

} // namespace

// Writes three tags at once, opens the file anew and checks that each keeps its own order,
// direction and kind of keys.
TEST(CdxIndex, SeveralTagsInOneFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("klient.cdx"));
    IndexKeys names(20), nips(10), amounts(8, '\0');
    const char *nazwy[] = {"OMEGA", "ALFA", "KAPPA", "BETA"};
    for (quint32 r = 1; r <= 4; ++r) {
        names.append(nazwy[r - 1], r);
        nips.append(QByteArray::number(9000 - r), r);
        // Records 1 to 4 get 701, 22, 703 and 24, so the order by amount differs from both the
        // record order and the other tags.
        amounts.append(amountKey(r % 2 ? 700 + r : 20 + r), r);
    }
    IndexLayout amount = tagLayout("kwota", "SALDO", 8);
    amount.binaryKeys = true;
    amount.descending = true;
    {
        QString error;
        // Lives only in this block, so the file is closed before it is opened again below.
        auto cdx = CdxFile::create(path, KeyCollation::Bytes,
                                   {{tagLayout("NAZWA", "UPPER(NAZWA)", 20), &names},
                                    {tagLayout("NIP", "NIP", 10), &nips},
                                    {amount, &amounts}},
                                   &error);
        ASSERT_TRUE(cdx) << error.toStdString();
    }
    QString error;
    auto cdx = CdxFile::open(path, KeyCollation::Bytes, &error);
    ASSERT_TRUE(cdx) << error.toStdString();
    // The tag created as kwota comes back in capitals, and the lookup of nip below finds NIP, so
    // the case of a name does not matter.
    EXPECT_EQ(cdx->tagNames(),
              (QStringList{QStringLiteral("NAZWA"), QStringLiteral("NIP"), QStringLiteral("KWOTA")}));
    ASSERT_TRUE(cdx->tag(QStringLiteral("nip")));
    EXPECT_EQ(cdx->tag(QStringLiteral("nip"))->keyExpression(), QStringLiteral("NIP"));
    // ALFA, BETA, KAPPA, OMEGA are records 2, 4, 3 and 1.
    EXPECT_EQ(walkRecnos(*cdx->tag(QStringLiteral("NAZWA"))), (std::vector<quint32>{2, 4, 3, 1}));
    EXPECT_EQ(walkRecnos(*cdx->tag(QStringLiteral("NIP"))), (std::vector<quint32>{4, 3, 2, 1}));

    // The file does not say a tag's keys are binary: read as text their
    // trailing NULs would come back as blanks.
    CdxTag *kwota = cdx->tag(QStringLiteral("KWOTA"));
    ASSERT_TRUE(kwota);
    EXPECT_TRUE(kwota->isDescending());
    // In a descending tag the first entry is the largest, here 703 of record 3.
    ASSERT_TRUE(kwota->first());
    EXPECT_EQ(kwota->key(), amountKey(703).left(2) + QByteArray(6, ' '));
    kwota->setBinaryKeys(true);
    // Positioned again so that the key is read under the new setting.
    ASSERT_TRUE(kwota->first());
    EXPECT_EQ(kwota->key(), amountKey(703));
    EXPECT_EQ(walkRecnos(*kwota), (std::vector<quint32>{3, 1, 4, 2}));
    // 500 falls between 701 and 24, inside the descending order and not at an end of it.
    EXPECT_TRUE(kwota->insert(amountKey(500), 5));
    EXPECT_TRUE(kwota->seek(amountKey(500)).found);
    EXPECT_TRUE(kwota->verify()) << kwota->errorText().toStdString();
}

// Every change of the set of tags must leave the others whole, both in the open object and after
// the file is opened again.
TEST(CdxIndex, TagsAddedReplacedAndRemovedKeepTheOthers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kurs.cdx"));
    IndexKeys a(4), b(4);
    for (quint32 r = 1; r <= 500; ++r) {
        // Only 97 different keys for 500 records, so tag A has many equal keys; those of tag B are
        // all different and fall as the records rise.
        a.append(QByteArray::number(r % 97).rightJustified(4, '0'), r);
        b.append(QByteArray::number(1000 - r), r);
    }
    auto cdx =
        CdxFile::create(path, KeyCollation::Bytes, {{tagLayout("A", "A", 4), &a}, {tagLayout("B", "B", 4), &b}});
    ASSERT_TRUE(cdx);
    CdxTag *tagA = cdx->tag(QStringLiteral("A"));
    // A change not yet written goes into the new file with its tag.
    ASSERT_TRUE(tagA->insert("ZZZZ", 501));

    IndexKeys c(6);
    for (quint32 r = 1; r <= 501; ++r)
        c.append(QByteArray::number(r * 13 % 1000).rightJustified(6, '0'), r);
    CdxTag *tagC = cdx->writeTag(tagLayout("C", "STR(C)", 6), c);
    ASSERT_TRUE(tagC) << cdx->errorText().toStdString();
    EXPECT_EQ(cdx->tagNames(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    // The same object, not just the same name: a pointer to a tag stays good when another tag is
    // written.
    EXPECT_EQ(cdx->tag(QStringLiteral("A")), tagA);
    EXPECT_EQ(tagA->count(), 501);
    EXPECT_EQ(tagA->seek("ZZZZ").recno, 501u);

    // Replaced: new keys and expression under the old name.
    IndexKeys b2(4);
    b2.append("QQQQ", 7);
    // The small letter is deliberate: it must replace B and not add a fourth tag.
    IndexLayout b2layout = tagLayout("b", "UPPER(B)", 4);
    ASSERT_TRUE(cdx->writeTag(b2layout, b2)) << cdx->errorText().toStdString();
    EXPECT_EQ(cdx->tag(QStringLiteral("B"))->keyExpression(), QStringLiteral("UPPER(B)"));
    EXPECT_EQ(walkRecnos(*cdx->tag(QStringLiteral("B"))), (std::vector<quint32>{7}));

    EXPECT_TRUE(cdx->removeTag(QStringLiteral("a")));
    EXPECT_FALSE(cdx->removeTag(QStringLiteral("a")));
    // Refused for its name of 14 characters, as layout and keys agree; the next one is refused
    // because it says 5 bytes while b2 holds keys of 4.
    EXPECT_FALSE(cdx->writeTag(tagLayout("ZA DLUGA NAZWA", "X", 4), b2));
    EXPECT_FALSE(cdx->writeTag(tagLayout("D", "X", 5), b2));

    // Closes the file first, so what follows is read from the disk.
    cdx.reset();
    cdx = CdxFile::open(path, KeyCollation::Bytes);
    ASSERT_TRUE(cdx);
    EXPECT_EQ(cdx->tagNames(), (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(cdx->tag(QStringLiteral("C"))->count(), 501);
    for (int i = 0; i < cdx->tagCount(); ++i)
        EXPECT_TRUE(cdx->tagAt(i)->verify()) << cdx->tagAt(i)->errorText().toStdString();
}

// Two tags grow in one file at once: new nodes of both come from its end.
TEST(CdxIndex, TagsGrowTogether)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("razem.cdx"));
    {
        // Both tags start without a single entry, so every page they grow to comes from the
        // inserts.
        const IndexKeys none12(12), none5(5);
        auto cdx = CdxFile::create(path, KeyCollation::Polish852,
                                   {{tagLayout("X", "X", 12), &none12}, {tagLayout("Y", "Y", 5), &none5}});
        ASSERT_TRUE(cdx);
    }
    // The expected contents: a multimap keeps equal keys in the order they were put in, which here
    // is by rising record number.
    std::multimap<QByteArray, quint32> xs, ys;
    {
        auto cdx = CdxFile::open(path, KeyCollation::Polish852);
        ASSERT_TRUE(cdx);
        // The fixed seed gives the same keys in each run.
        std::mt19937 rng(3);
        for (quint32 r = 1; r <= 4000; ++r) {
            // Zeros in front make the order of the text that of the numbers; a 32-bit value has at
            // most 10 digits, so 12 places are enough.
            const QByteArray x = QByteArray::number(quint64(rng())).rightJustified(12, '0');
            // 50 different keys for 4000 records, so each has 80 equal entries, which makes runs
            // of equal keys long.
            const QByteArray y = QByteArray::number(r % 50).rightJustified(5, ' ');
            ASSERT_TRUE(cdx->tag(QStringLiteral("X"))->insert(x, r));
            ASSERT_TRUE(cdx->tag(QStringLiteral("Y"))->insert(y, r));
            xs.emplace(x, r);
            ys.emplace(y, r);
        }
        ASSERT_TRUE(cdx->flush()) << cdx->errorText().toStdString();
    }
    auto cdx = CdxFile::open(path, KeyCollation::Polish852);
    ASSERT_TRUE(cdx);
    for (auto [name, model] : {std::pair{"X", &xs}, std::pair{"Y", &ys}}) {
        CdxTag *tag = cdx->tag(QLatin1String(name));
        EXPECT_TRUE(tag->verify()) << tag->errorText().toStdString();
        const auto pairs = walkPairs(*tag);
        // Has to stop the test on a difference, because std::equal below reads as many model
        // entries as there are pairs.
        ASSERT_EQ(pairs.size(), model->size());
        // Equal keys by record number, which is the order they went in.
        EXPECT_TRUE(std::equal(pairs.begin(), pairs.end(), model->begin(), [](const auto &p, const auto &m) {
            return p.first == m.first && p.second == m.second;
        }));
    }
}
