#include "runtime/index/NtxWriter.h"

#include "runtime/index/IndexFileWriter.h"

#include <QtEndian>

#include <cstring>

namespace kl::detail {

namespace {

constexpr int PageSize = NtxHeader::PageSize;

// How the entries that reach one level of the tree are shared: pages-1 of
// them go up as separators, the rest fill the pages evenly.
struct LevelPlan {
    qint64 pages = 1;
    qint64 perPage = 0;
    qint64 longPages = 0; // the first pages hold one entry more
    qint64 target(qint64 page) const { return perPage + (page < longPages ? 1 : 0); }
};

std::vector<LevelPlan> planLevels(qint64 entries, int maxItems)
{
    std::vector<LevelPlan> levels;
    for (;;) {
        LevelPlan plan;
        plan.pages = std::max<qint64>(1, (entries + 1 + maxItems) / (maxItems + 1));
        const qint64 kept = entries - (plan.pages - 1);
        plan.perPage = kept / plan.pages;
        plan.longPages = kept % plan.pages;
        levels.push_back(plan);
        if (plan.pages == 1)
            return levels;
        entries = plan.pages - 1;
    }
}

class LevelWriter {
public:
    LevelWriter(IndexFileWriter &out, const NtxHeader &h, std::vector<LevelPlan> plans)
        : m_out(out), m_plans(std::move(plans)), m_levels(m_plans.size()), m_itemSize(h.itemSize),
          m_keySize(h.keySize), m_maxItems(h.maxItems), m_base(2 + 2 * (h.maxItems + 1))
    {
        // Interior pages are built aside; a leaf is built in place at the end
        // of the file, as no other page is written until it is closed.
        for (size_t level = 1; level < m_levels.size(); ++level)
            m_levels[level].own.assign(PageSize, 0);
    }

    // Takes the next entry in order into a level, with the child page that
    // holds the entries just before it.
    void push(size_t level, const char *key, quint32 recno, quint32 leftChild)
    {
        Level &l = m_levels[level];
        if (l.filled == m_plans[level].target(l.pageIndex)) {
            const quint32 closed = close(level, leftChild);
            push(level + 1, key, recno, closed);
            return;
        }
        char *item = page(level) + m_base + l.filled * m_itemSize;
        qToLittleEndian(leftChild, item);
        qToLittleEndian(recno, item + 4);
        std::memcpy(item + 8, key, size_t(m_keySize));
        ++l.filled;
    }

    // Closes every level's last page, bottom up; returns the root.
    quint32 finish()
    {
        quint32 below = 0;
        for (size_t level = 0; level < m_levels.size(); ++level)
            below = close(level, below);
        return below;
    }

private:
    struct Level {
        std::vector<char> own;
        char *inFile = nullptr;
        quint32 inFileAt = 0;
        int filled = 0;
        qint64 pageIndex = 0;
    };

    char *page(size_t level)
    {
        Level &l = m_levels[level];
        if (level > 0)
            return l.own.data();
        if (!l.inFile) {
            l.inFileAt = quint32(m_out.position());
            l.inFile = m_out.appendPage(PageSize);
        }
        return l.inFile;
    }

    quint32 close(size_t level, quint32 rightChild)
    {
        Level &l = m_levels[level];
        char *raw = page(level);
        qToLittleEndian(quint16(l.filled), raw);
        for (int i = 0; i <= m_maxItems; ++i)
            qToLittleEndian(quint16(m_base + i * m_itemSize), raw + 2 + 2 * i);
        qToLittleEndian(rightChild, raw + m_base + l.filled * m_itemSize);
        quint32 offset;
        if (level == 0) {
            offset = l.inFileAt;
            l.inFile = nullptr;
        } else {
            offset = quint32(m_out.position());
            std::memcpy(m_out.appendPage(PageSize), raw, PageSize);
            std::memset(raw, 0, PageSize);
        }
        l.filled = 0;
        ++l.pageIndex;
        return offset;
    }

    IndexFileWriter &m_out;
    std::vector<LevelPlan> m_plans;
    std::vector<Level> m_levels;
    int m_itemSize, m_keySize, m_maxItems, m_base;
};

} // namespace

QString writeNtxFile(const QString &path, NtxHeader header, const IndexKeys &ordered)
{
    const std::vector<LevelPlan> plans = planLevels(ordered.size(), header.maxItems);
    qint64 pages = 0;
    for (const LevelPlan &p : plans)
        pages += p.pages;
    if ((pages + 1) * PageSize > qint64(0xFFFFFFFFu))
        return QStringLiteral("index file %1: %2 keys do not fit a file of 32-bit offsets")
            .arg(path)
            .arg(ordered.size());
    // The root is the last page written.
    header.root = quint32(pages * PageSize);
    header.freePage = 0;

    IndexFileWriter out(path);
    QString error;
    if (!out.open(&error))
        return error;
    header.write(out.appendPage(PageSize));
    LevelWriter levels(out, header, plans);
    for (qsizetype i = 0; i < ordered.size(); ++i)
        levels.push(0, ordered.key(i), ordered.recno(i), 0);
    const quint32 root = levels.finish();
    if (root != header.root)
        return QStringLiteral("index file %1: the pages came out in an unexpected order").arg(path);
    if (!out.commit(&error))
        return error;
    return QString();
}

} // namespace kl::detail
