// The bytes other readers rely on, spelled out for small files.

#include "IndexTestSupport.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

QByteArray hex(const char *digits)
{
    return QByteArray::fromHex(digits);
}

QByteArray zeros(int n)
{
    return QByteArray(n, '\0');
}

IndexKeys threeKeys()
{
    IndexKeys keys(10);
    keys.append("BETA", 2);
    keys.append("ALFA", 1);
    keys.append("GAMMA", 3);
    return keys;
}

} // namespace

TEST(NtxIndexHeader, SmallFileByteByByte)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ntx"));
    IndexLayout layout;
    layout.keyExpression = QStringLiteral("NAZWA");
    layout.keyLength = 10;
    layout.unique = true;
    ASSERT_TRUE(NtxIndex::create(path, layout, KeyCollation::Bytes, threeKeys()));
    const QByteArray file = readAll(path);
    ASSERT_EQ(file.size(), 2048);

    // Signature 6, version 1, root at 0x400, no free page, items of 18 bytes
    // for keys of 10, no decimals, 50 items a page, half page 25.
    EXPECT_EQ(file.left(22).toHex(), hex("06000100000400000000000012000a00000032001900").toHex());
    EXPECT_EQ(file.mid(22, 6), QByteArray("NAZWA\0", 6));
    EXPECT_EQ(file.mid(28, 250), zeros(250));
    EXPECT_EQ(file.at(278), '\1'); // unique
    EXPECT_EQ(file.at(280), '\0'); // ascending
    EXPECT_EQ(file.mid(281, 1024 - 281), zeros(1024 - 281));

    // The one page: 3 keys, 51 item offsets from 0x68 on in steps of 18,
    // then the items (left page 0, record, key) in key order and the empty
    // rightmost pointer.
    const char *page = file.constData() + 1024;
    EXPECT_EQ(qFromLittleEndian<quint16>(page), 3);
    for (int i = 0; i <= 50; ++i)
        EXPECT_EQ(qFromLittleEndian<quint16>(page + 2 + 2 * i), 0x68 + 18 * i) << i;
    EXPECT_EQ(file.mid(1024 + 0x68, 4 * 18).toHex(),
              (hex("0000000001000000") + "ALFA      " + hex("0000000002000000") + "BETA      " +
               hex("0000000003000000") + "GAMMA     " + zeros(18))
                  .toHex());
}

TEST(CdxIndexHeader, SmallFileByteByByte)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.cdx"));
    IndexLayout layout;
    layout.tagName = QStringLiteral("nazwa");
    layout.keyExpression = QStringLiteral("UPPER(NAZWA)");
    layout.forExpression = QStringLiteral("!DELETED()");
    layout.keyLength = 10;
    layout.unique = true;
    IndexKeys keys(10);
    keys.append("BETA", 2);
    keys.append("ALFA", 1);
    ASSERT_TRUE(CdxFile::create(path, KeyCollation::Bytes, {{layout, &keys}}));
    const QByteArray file = readAll(path);
    ASSERT_EQ(file.size(), 0xC00);

    // File header: directory root 0x400, no free list, counter 0, names of
    // 10 bytes, options compact + compound + directory, signature 1, header
    // 1024 and node 512 bytes; empty expressions.
    EXPECT_EQ(file.left(20).toHex(), hex("0004000000000000000000000a00e00100040002").toHex());
    EXPECT_EQ(file.mid(20, 0x1F4 - 20), zeros(0x1F4 - 20));
    EXPECT_EQ(file.mid(0x1F4, 12).toHex(), hex("000000000100010000000100").toHex());
    EXPECT_EQ(file.mid(0x200, 0x200), zeros(0x200));

    // Directory: one root leaf, no siblings, 480 bytes free, 16 bits of
    // record number and 4 + 4 bits of counts in 3 bytes; the entry points to
    // the tag header at 0x600 with 5 trailing blanks, "NAZWA" at the end.
    EXPECT_EQ(file.mid(0x400, 27).toHex(),
              hex("03000100ffffffffffffffffe001ffff00000f0f10040403000650").toHex());
    EXPECT_EQ(file.mid(0x400 + 27, 512 - 27 - 5), zeros(512 - 27 - 5));
    EXPECT_EQ(file.mid(0x5FB, 5), QByteArray("NAZWA"));

    // Tag header: root 0xA00, key of 10, compact + compound + unique + FOR,
    // ascending; key expression at 0 (13 bytes with its NUL), FOR after it.
    EXPECT_EQ(file.mid(0x600, 20).toHex(), hex("000a000000000000000000000a00690100040002").toHex());
    EXPECT_EQ(file.mid(0x600 + 0x1F4, 12).toHex(), hex("000000000d000b0000000d00").toHex());
    EXPECT_EQ(file.mid(0x800, 24), QByteArray("UPPER(NAZWA)\0!DELETED()\0", 24));

    // Its leaf: two entries, records 1 and 2, 6 trailing blanks each.
    EXPECT_EQ(file.mid(0xA00, 30).toHex(),
              hex("03000200ffffffffffffffffda01ffff00000f0f10040403010060020060").toHex());
    EXPECT_EQ(file.mid(0xBF8, 8), QByteArray("BETAALFA"));
}
