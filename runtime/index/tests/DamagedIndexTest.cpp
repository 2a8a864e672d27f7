// Damaged and foreign files are reported as damaged, naming the file, and
// never read past their end, crash or loop.

#include "IndexTestSupport.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace kl;
using namespace kl::test;

namespace {

// Does no bounds check, so the four bytes from `at` must lie inside `b`.
quint32 u32(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

// The type of `v` decides how many bytes are written, two here and four in put32. The call to
// data() detaches `b`, so a copy can be spoilt while the array it was copied from keeps its bytes.
void put16(QByteArray &b, int at, quint16 v)
{
    qToLittleEndian(v, b.data() + at);
}

void put32(QByteArray &b, int at, quint32 v)
{
    qToLittleEndian(v, b.data() + at);
}

// The first range is copied out before it is overwritten. Both ranges have the same length, so the
// file keeps its size and all other offsets stay valid; the ranges must not overlap.
void swapBytes(QByteArray &b, int a, int c, int n)
{
    const QByteArray first = b.mid(a, n);
    b.replace(a, n, b.mid(c, n));
    b.replace(c, n, first);
}

// A file with a few levels: numbers that share their beginnings.
IndexKeys numbers(int count)
{
    IndexKeys keys(10);
    // Zero padding makes byte order the same as numeric order, so the keys come out ascending and
    // distinct: record 1 has 0000000037 and record 2000 has 0000074000.
    for (int i = 1; i <= count; ++i)
        keys.append(QByteArray::number(i * 37).rightJustified(10, '0'), quint32(i));
    return keys;
}

// One way to spoil a good file: `spoil` edits the bytes in place, and `reason` is a piece of text
// the error message must contain.
struct Damage {
    const char *name;
    std::function<void(QByteArray &)> spoil;
    const char *reason;
};

// Opens the spoilt file and reads it every way; it must be reported with
// the reason, at the latest when read whole.
void expectReported(Format format, const QString &path, const Damage &d)
{
    SCOPED_TRACE(d.name);
    // Damage may already show here, leaving no order and the message in `error`, or only during
    // the reads below. Both paths end in the same three checks of the message.
    auto o = openOrder(format, path, KeyCollation::Bytes);
    QString message = o.error;
    if (o) {
        EXPECT_TRUE(message.isEmpty());
        // The limit is far above the 2000 or 3000 keys in the files, so a walk that reaches it is
        // going round in circles.
        const auto pairs = walkPairs(*o.order, 100'000);
        EXPECT_LT(pairs.size(), 100'000u);
        o->last();
        // With 2000 keys the sought value lies past the greatest, 0000074000; with 3000 it falls
        // between records 2702 (0000099974) and 2703 (0000100011). The results here are ignored,
        // since these calls only have to return.
        o->seek("0000099999", true);
        o->count();
        // Damage that the calls above did not meet must be found here at the latest.
        EXPECT_FALSE(o->verify());
        EXPECT_TRUE(o->isDamaged());
        message = o->errorText();
        // Once damaged the order stays so.
        EXPECT_FALSE(o->first());
        // A later failing call must not replace the first message.
        EXPECT_EQ(o->errorText(), message);
    }
    EXPECT_TRUE(message.contains(QLatin1String("damaged"))) << message.toStdString();
    EXPECT_TRUE(message.contains(path)) << message.toStdString();
    EXPECT_TRUE(message.contains(QLatin1String(d.reason))) << message.toStdString();
}

} // namespace

TEST(DamagedIndex, NtxFilesAreReported)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.ntx"));
    IndexLayout layout;
    layout.keyExpression = QStringLiteral("NUMER");
    layout.keyLength = 10;
    ASSERT_TRUE(NtxIndex::create(good, layout, KeyCollation::Bytes, numbers(2000)));
    const QByteArray bytes = readAll(good);
    const quint32 root = u32(bytes, 4);
    // Item i of the page at `page`, and the first leaf (the root's first child).
    auto item = [&](const QByteArray &b, quint32 page, int i) {
        // A page starts with its 16-bit key count, followed by a table of 16-bit item offsets
        // counted from the page start. Item 1, for example, has its offset at page + 4.
        return int(page) + qFromLittleEndian<quint16>(b.constData() + page + 2 + 2 * i);
    };
    // An item is the left child page (4 bytes), the record number (4 bytes) and then the key,
    // hence the + 4 and + 8 in the cases below.
    const quint32 leaf = u32(bytes, item(bytes, root, 0));
    // Zero would mean the root is itself a leaf, and the cases that spoil `leaf` would then write
    // into the file header.
    ASSERT_NE(leaf, 0u);

    // Header offsets used here: 0 signature, 4 root, 8 free list, 12 item size, 14 key length, 18
    // items a page. Sixty items do not fit, as 2 + 61 * 2 + 61 * 18 = 1222 bytes exceed a page of
    // 1024. An item of 18 bytes at 1020 would end at 1038.
    const Damage cases[] = {
        {"cut inside a page", [](QByteArray &b) { b.chop(100); }, "cut"},
        {"header only", [](QByteArray &b) { b.truncate(1024); }, "outside the file"},
        {"root past the end", [&](QByteArray &b) { put32(b, 4, quint32(b.size()) + 8192); },
         "outside the file"},
        {"root not on a page", [&](QByteArray &b) { put32(b, 4, root + 10); }, "outside the file"},
        {"foreign signature", [](QByteArray &b) { put16(b, 0, 0x4d5a); }, "not an NTX file"},
        {"key length 0", [](QByteArray &b) { put16(b, 14, 0); }, "key length 0"},
        {"key longer than a page",
         [](QByteArray &b) {
             // The item size is changed along with the key length, 2000 + 8 = 2008, so that the
             // two agree and the length itself is what gets reported.
             put16(b, 14, 2000);
             put16(b, 12, 2008);
         },
         "key length 2000"},
        {"item size not the key's", [](QByteArray &b) { put16(b, 12, 19); }, "item size 19"},
        {"too many items a page", [](QByteArray &b) { put16(b, 18, 60); }, "do not fit a page"},
        {"page points to itself", [&](QByteArray &b) { put32(b, item(b, root, 1), root); }, "loop"},
        {"child past the end", [&](QByteArray &b) { put32(b, item(b, root, 2), 0x7FFFF000); },
         "outside the file"},
        {"more keys than a page holds", [&](QByteArray &b) { put16(b, int(leaf), 51); }, "more than 50"},
        {"item outside its page", [&](QByteArray &b) { put16(b, int(leaf) + 4, 1020); }, "outside the page"},
        {"keys out of order in a page",
         [&](QByteArray &b) { swapBytes(b, item(b, leaf, 0) + 8, item(b, leaf, 1) + 8, 10); },
         "out of order"},
        {"page out of order with its parent",
         [&](QByteArray &b) {
             const int last = qFromLittleEndian<quint16>(b.constData() + leaf) - 1;
             // The new key is still the greatest in its leaf, so the page stays in order by itself
             // and only the comparison with the parent's key can fail.
             b.replace(item(b, leaf, last) + 8, 10, "9999999999");
         },
         "outside its parent's range"},
        {"record number 0", [&](QByteArray &b) { put32(b, item(b, leaf, 3) + 4, 0); }, "record number 0"},
        {"free list into the tree", [&](QByteArray &b) { put32(b, 8, leaf); }, "free page"},
    };
    for (const Damage &d : cases) {
        QByteArray spoilt = bytes;
        d.spoil(spoilt);
        const QString path = dir.filePath(QStringLiteral("bad.ntx"));
        writeAll(path, spoilt);
        expectReported(Format::Ntx, path, d);
    }
}

TEST(DamagedIndex, CdxFilesAreReported)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.cdx"));
    IndexLayout layout;
    layout.tagName = QStringLiteral("NUMER");
    layout.keyExpression = QStringLiteral("NUMER");
    layout.keyLength = 10;
    const IndexKeys keys = numbers(3000);
    ASSERT_TRUE(CdxFile::create(good, KeyCollation::Bytes, {{layout, &keys}}));
    const QByteArray bytes = readAll(good);
    // One directory node, then the tag header at 0x600 and its first leaf.
    constexpr int tagHeader = 0x600, firstLeaf = 0xA00;
    const quint32 root = u32(bytes, tagHeader);
    // The cases below edit entries of the root, which only an interior node lays out this way; a
    // root that is a leaf would have 3 here.
    ASSERT_EQ(qFromLittleEndian<quint16>(bytes.constData() + root), 1) << "the root is an interior node";
    // Entries of 18 bytes follow a 12-byte node header. The key comes first and the child's offset
    // is at + 14, big-endian unlike the header fields. Entry 1 of the root starts at root + 30.
    auto entry = [&](quint32 node, int i) { return int(node) + 12 + i * 18; };

    const Damage cases[] = {
        {"cut inside a node", [](QByteArray &b) { b.chop(100); }, "cut"},
        {"header only", [](QByteArray &b) { b.truncate(0x600); }, "outside the file"},
        {"directory root past the end", [](QByteArray &b) { put32(b, 0, 0x100000); }, "outside the file"},
        {"tag root past the end", [&](QByteArray &b) { put32(b, tagHeader, 0x7FFFFE00); },
         "outside the file"},
        {"not a compact index", [](QByteArray &b) { b[14] = '\x40'; }, "not a compact index"},
        {"not a compound file", [](QByteArray &b) { b[14] = '\x20'; }, "not a compound index"},
        {"tag key length 0", [&](QByteArray &b) { put16(b, tagHeader + 12, 0); }, "key length 0"},
        {"tag key longer than a node", [&](QByteArray &b) { put16(b, tagHeader + 12, 600); },
         "key length 600"},
        {"node points to itself", [&](QByteArray &b) { qToBigEndian(root, b.data() + entry(root, 1) + 14); },
         "loop"},
        {"node marked as a root", [&](QByteArray &b) { put16(b, firstLeaf, 3); }, "marked as a root"},
        {"leaf sibling is itself", [&](QByteArray &b) { put32(b, firstLeaf + 8, firstLeaf); },
         "sibling link"},
        {"interior keys out of order",
         [&](QByteArray &b) { swapBytes(b, entry(root, 0), entry(root, 1), 10); }, "out of order"},
        {"leaf free space disagrees", [&](QByteArray &b) { put16(b, firstLeaf + 12, 7); }, "free space"},
        {"leaf packing fields", [&](QByteArray &b) { b[firstLeaf + 23] = '\x09'; }, "packing fields"},
        {"leaf holds more keys than fit", [&](QByteArray &b) { put16(b, firstLeaf + 2, 400); }, "more keys"},
        {"leaf keys outside the parent's range",
         [&](QByteArray &b) {
             // The first interior node below the root sends its first key's
             // searches into its second child.
             const quint32 below = qFromBigEndian<quint32>(b.constData() + entry(root, 0) + 14);
             // Both pointers lead to a real node, so nothing is out of bounds; the second child's
             // keys are simply too high for the first entry. `below` has to be an interior node,
             // so the tree needs three levels.
             std::memcpy(b.data() + entry(below, 0) + 14, b.constData() + entry(below, 1) + 14, 4);
         },
         "outside its parent's range"},
    };
    for (const Damage &d : cases) {
        QByteArray spoilt = bytes;
        d.spoil(spoilt);
        const QString path = dir.filePath(QStringLiteral("bad.cdx"));
        writeAll(path, spoilt);
        expectReported(Format::Cdx, path, d);
    }
}

// A damaged order is rebuilt from its table and is whole again.
TEST(DamagedIndex, RebuildMendsADamagedOrder)
{
    QTemporaryDir dir;
    for (Format format : {Format::Ntx, Format::Cdx}) {
        SCOPED_TRACE(formatName(format));
        const QString path = dir.filePath(QStringLiteral("mend.") + (format == Format::Ntx ? "ntx" : "cdx"));
        IndexLayout layout;
        layout.tagName = QStringLiteral("NUMER");
        layout.keyExpression = QStringLiteral("NUMER");
        layout.keyLength = 10;
        const IndexKeys keys = numbers(3000);
        // The returned order is a temporary that ends with this statement, so the test holds none
        // open while it changes the file.
        ASSERT_TRUE(createOrder(format, path, layout, KeyCollation::Bytes, keys));
        QByteArray bytes = readAll(path);
        // Scribble over the second half of the file.
        bytes.replace(bytes.size() / 2, 600, QByteArray(600, '\x5A'));
        // The scribble is 600 bytes for 600, so the file keeps its size; being longer than a
        // 512-byte CDX node, it always touches more than one.
        writeAll(path, bytes);
        auto o = openOrder(format, path, KeyCollation::Bytes);
        // Opening has to succeed despite the damage, because build() is called on the opened
        // order.
        ASSERT_TRUE(o) << o.error.toStdString();
        EXPECT_FALSE(o->verify());
        EXPECT_TRUE(o->isDamaged());
        // The rebuild takes its pairs from `keys`, not from the spoilt file, and a successful one
        // clears the damaged state that otherwise stays.
        EXPECT_TRUE(o->build(keys)) << o->errorText().toStdString();
        EXPECT_FALSE(o->isDamaged());
        EXPECT_TRUE(o->verify()) << o->errorText().toStdString();
        EXPECT_EQ(o->count(), 3000);
    }
}
