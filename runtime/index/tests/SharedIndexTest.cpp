// Two handles of one index file, as two programs sharing a folder have it:
// each handle is its own open file description, so the locks and the
// checks of the header work between them as between processes.

#include "IndexTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace kl;
using namespace kl::test;

namespace {

constexpr int KeyLength = 12;

IndexLayout layout()
{
    IndexLayout l;
    l.tagName = QStringLiteral("NAZWA");
    l.keyExpression = QStringLiteral("NAZWA");
    l.keyLength = KeyLength;
    return l;
}

QByteArray keyOf(int n)
{
    return QByteArray("K") + QByteArray::number(n).rightJustified(8, '0') + "   ";
}

class SharedIndexTest : public ::testing::TestWithParam<Format> {
protected:
    void SetUp() override
    {
        m_path = m_dir.filePath(GetParam() == Format::Ntx ? "wspolny.ntx" : "wspolny.cdx");
        IndexKeys keys(KeyLength);
        for (int n = 0; n < 2000; n += 10) {
            keys.append(keyOf(n), quint32(n + 1));
            m_model[n] = quint32(n + 1);
        }
        auto created = createOrder(GetParam(), m_path, layout(), KeyCollation::Bytes, keys);
        ASSERT_TRUE(created) << created.error.toStdString();
    }

    OpenOrder openShared()
    {
        OpenOrder o = openOrder(GetParam(), m_path, KeyCollation::Bytes);
        EXPECT_TRUE(o) << o.error.toStdString();
        if (o)
            o->setShared(true);
        return o;
    }

    void expectSees(IndexOrder &order)
    {
        ASSERT_EQ(order.count(), qint64(m_model.size())) << order.errorText().toStdString();
        std::vector<quint32> expected;
        for (const auto &[n, recno] : m_model)
            expected.push_back(recno);
        EXPECT_EQ(walkRecnos(order), expected);
        for (const auto &[n, recno] : m_model) {
            const auto r = order.seek(keyOf(n));
            ASSERT_TRUE(r.found) << n << " " << order.errorText().toStdString();
            ASSERT_EQ(r.recno, recno);
        }
        EXPECT_TRUE(order.verify()) << order.errorText().toStdString();
    }

    QTemporaryDir m_dir;
    QString m_path;
    std::map<int, quint32> m_model;
};

} // namespace

// Pages one handle read before are not trusted once the other changed the
// file: splits, a new root and removals all reach it.
TEST_P(SharedIndexTest, ChangesOfOneHandleReachTheOther)
{
    OpenOrder a = openShared(), b = openShared();
    ASSERT_TRUE(a && b);
    expectSees(*b.order);
    for (int n = 1; n < 2000; n += 3) {
        if (m_model.count(n))
            continue;
        ASSERT_TRUE(a->insert(keyOf(n), quint32(n + 1))) << a->errorText().toStdString();
        m_model[n] = quint32(n + 1);
    }
    for (int n = 0; n < 2000; n += 20) {
        ASSERT_TRUE(a->remove(keyOf(n), quint32(n + 1))) << a->errorText().toStdString();
        m_model.erase(n);
    }
    expectSees(*b.order);
    // And back: the first handle's pages are as stale now.
    for (int n = 2; n < 2000; n += 7) {
        if (m_model.count(n))
            continue;
        ASSERT_TRUE(b->insert(keyOf(n), quint32(n + 1)));
        m_model[n] = quint32(n + 1);
    }
    expectSees(*a.order);
    // Every change reached the file: a handle opened now sees them too.
    OpenOrder c = openOrder(GetParam(), m_path, KeyCollation::Bytes);
    ASSERT_TRUE(c);
    expectSees(*c.order);
}

// A walk goes on from where it stood when the other handle changed the
// file, also when its own entry was taken out meanwhile.
TEST_P(SharedIndexTest, WalkGoesOnAcrossTheOthersChanges)
{
    OpenOrder a = openShared(), b = openShared();
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(b->seek(keyOf(500)).found);
    ASSERT_TRUE(b->next());
    EXPECT_EQ(b->recno(), 511u);
    for (int n = 511; n < 520; ++n)
        ASSERT_TRUE(a->insert(keyOf(n), quint32(10000 + n)));
    ASSERT_TRUE(b->next());
    EXPECT_EQ(b->recno(), 10511u);
    ASSERT_TRUE(a->remove(keyOf(512), 10512));
    ASSERT_TRUE(b->next());
    EXPECT_EQ(b->recno(), 10513u);
    // Its own entry gone: back to the one before it, forward to the one after.
    ASSERT_TRUE(a->remove(keyOf(513), 10513));
    ASSERT_TRUE(b->prev());
    EXPECT_EQ(b->recno(), 10511u);
    // Many splits move every page the walk went through.
    for (int n = 0; n < 3000; ++n)
        ASSERT_TRUE(a->insert(keyOf(600000 + n), quint32(20000 + n)));
    ASSERT_TRUE(b->next());
    EXPECT_EQ(b->recno(), 10514u);
    ASSERT_TRUE(a->remove(keyOf(514), 10514));
    ASSERT_TRUE(b->next());
    EXPECT_EQ(b->recno(), 10515u);
}

// Another engine may raise only the counter in the tag's own header: that
// is seen too.
class SharedCdxTest : public SharedIndexTest {};

TEST_P(SharedCdxTest, ChangeSeenByTheTagsOwnCounter)
{
    OpenOrder a = openShared(), b = openShared();
    ASSERT_TRUE(a && b);
    expectSees(*b.order);
    const QByteArray fileHeader = readAll(m_path).left(16);
    for (int n = 1; n < 2000; n += 10) {
        ASSERT_TRUE(a->insert(keyOf(n), quint32(n + 1)));
        m_model[n] = quint32(n + 1);
    }
    {
        QFile f(m_path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_EQ(f.write(fileHeader), 16);
    }
    expectSees(*b.order);
}

// A rebuild writes a new file and renames it over the old one; the other
// handle leaves the old file for it.
TEST_P(SharedIndexTest, RebuildByTheOtherHandleIsFollowed)
{
    OpenOrder a = openShared(), b = openShared();
    ASSERT_TRUE(a && b);
    expectSees(*b.order);
    IndexKeys keys(KeyLength);
    m_model.clear();
    for (int n = 5; n < 3000; n += 5) {
        keys.append(keyOf(n), quint32(n));
        m_model[n] = quint32(n);
    }
    ASSERT_TRUE(a->build(keys)) << a->errorText().toStdString();
    expectSees(*b.order);
    ASSERT_TRUE(b->insert(keyOf(1), 1));
    m_model[1] = 1;
    expectSees(*a.order);
}

// A writer that died between the mark and the end of its change leaves a
// file no one trusts: it does not open, and a handle open on it fails.
TEST_P(SharedIndexTest, ChangeCutShortLeavesTheFileDamaged)
{
    OpenOrder b = openShared();
    ASSERT_TRUE(b);
    expectSees(*b.order);
    QByteArray bytes = readAll(m_path);
    if (GetParam() == Format::Ntx)
        bytes[1] = char(uchar(bytes[1]) | 0x80);
    else
        bytes[15] = char(uchar(bytes[15]) | 0x80);
    {
        QFile f(m_path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_EQ(f.write(bytes.left(16)), 16);
    }
    EXPECT_FALSE(b->seek(keyOf(10)).found);
    EXPECT_TRUE(b->isDamaged());
    EXPECT_TRUE(b->errorText().contains(QStringLiteral("cut short"))) << b->errorText().toStdString();
    OpenOrder again = openOrder(GetParam(), m_path, KeyCollation::Bytes);
    EXPECT_FALSE(again);
    EXPECT_TRUE(again.error.contains(QStringLiteral("cut short"))) << again.error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Formats, SharedIndexTest, ::testing::Values(Format::Ntx, Format::Cdx),
                         [](const auto &info) { return formatName(info.param); });
INSTANTIATE_TEST_SUITE_P(Formats, SharedCdxTest, ::testing::Values(Format::Cdx),
                         [](const auto &info) { return formatName(info.param); });
