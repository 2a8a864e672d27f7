/*
 * Lets one test body run against both index formats: createOrder and openOrder make or open an NTX
 * or CDX file and return an OpenOrder, through which tests and the walk helpers reach the common
 * IndexOrder interface. The file helpers read and overwrite raw bytes, so a test can inspect or
 * alter an index without going through a handle.
 */
#pragma once

#include "runtime/index/CdxFile.h"
#include "runtime/index/NtxIndex.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace kl::test {

inline QString fixture(const char *name)
{
    return QStringLiteral(KL_SHARED_DIR "/fixtures/dbf/") + QLatin1String(name);
}

// Record numbers in the order's walk, first to last.
inline std::vector<quint32> walkRecnos(IndexOrder &order)
{
    std::vector<quint32> recnos;
    for (bool on = order.first(); on; on = order.next())
        recnos.push_back(order.recno());
    return recnos;
}

// (key, record) pairs in the order's walk; stops after `limit` entries so
// that a broken walk cannot run forever.
inline std::vector<std::pair<QByteArray, quint32>> walkPairs(IndexOrder &order, size_t limit = 10'000'000)
{
    std::vector<std::pair<QByteArray, quint32>> pairs;
    // The limit is checked after next(), so with a limit of 3 the loop ends with three pairs
    // stored but the order already moved past the third.
    for (bool on = order.first(); on && pairs.size() < limit; on = order.next())
        pairs.emplace_back(order.key(), order.recno());
    return pairs;
}

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives the same empty array as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

// Either format behind the one order interface: an NTX file, or the one tag
// of a CDX file.
enum class Format { Ntx, Cdx };

// `order` only borrows from whichever of `ntx` or `cdx` is filled, so it must not be used after
// this object is gone.
struct OpenOrder {
    std::unique_ptr<NtxIndex> ntx;
    std::unique_ptr<CdxFile> cdx;
    IndexOrder *order = nullptr;
    QString error;

    explicit operator bool() const { return order != nullptr; }
    IndexOrder *operator->() const { return order; }
};

inline OpenOrder createOrder(Format format, const QString &path, const IndexLayout &layout,
                             KeyCollation collation, const IndexKeys &keys)
{
    OpenOrder o;
    if (format == Format::Ntx) {
        o.ntx = NtxIndex::create(path, layout, collation, keys, &o.error);
        o.order = o.ntx.get();
    } else {
        o.cdx = CdxFile::create(path, collation, {{layout, &keys}}, &o.error);
        // A failed create leaves `cdx` null; the check keeps tagAt from being called on it, and
        // the null `order` makes the result test false.
        o.order = o.cdx ? o.cdx->tagAt(0) : nullptr;
    }
    return o;
}

inline OpenOrder openOrder(Format format, const QString &path, KeyCollation collation, bool readOnly = false)
{
    OpenOrder o;
    if (format == Format::Ntx) {
        o.ntx = NtxIndex::open(path, collation, &o.error, readOnly);
        o.order = o.ntx.get();
    } else {
        o.cdx = CdxFile::open(path, collation, &o.error, readOnly);
        o.order = o.cdx ? o.cdx->tagAt(0) : nullptr;
    }
    return o;
}

inline const char *formatName(Format format)
{
    return format == Format::Ntx ? "Ntx" : "Cdx";
}

} // namespace kl::test
