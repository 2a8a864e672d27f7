/*
 * Translates a tag's header between its bytes in the file and a CdxTagHeader. Reading checks the
 * option bits, key length, root position and expression places before it hands out a header, and
 * gives nothing but a reason when one of them is wrong. Writing lays out the same fields and packs
 * both expressions into the pool behind them.
 */
#include "runtime/index/CdxTagHeader.h"

#include "runtime/index/IndexFailure.h"

#include <QtEndian>

#include <cstring>

namespace kl::detail {

namespace {

constexpr int AtKeyLength = 12, AtOptions = 14, AtHeaderLength = 16, AtPageLength = 18, AtDescending = 0x1F4,
              AtForPos = 0x1F8, AtForLength = 0x1FA, AtKeyPos = 0x1FC, AtKeyLengthInPool = 0x1FE,
              AtPool = 0x200;

// An expression of the pool, given by its place and length (with its NUL).
std::optional<QByteArray> poolText(const char *raw, int pos, int length)
{
    // A length of 0 means no expression, whatever the position says.
    if (length == 0)
        return QByteArray();
    if (pos < 0 || pos + length > CdxTagHeader::PoolSize)
        return std::nullopt;
    const char *text = raw + AtPool + pos;
    // The text ends at its first NUL, or takes the full length when there is none. QByteArray
    // copies it, so the header does not depend on raw afterwards.
    const void *nul = std::memchr(text, 0, size_t(length));
    return QByteArray(text, nul ? qsizetype(static_cast<const char *>(nul) - text) : length);
}

} // namespace

std::optional<CdxTagHeader> CdxTagHeader::read(const char *raw, qint64 fileSize, QString *reason)
{
    auto fail = [&](const QString &why) -> std::optional<CdxTagHeader> {
        if (reason)
            *reason = why;
        return std::nullopt;
    };
    CdxTagHeader h;
    h.root = qFromLittleEndian<quint32>(raw + AtRoot);
    h.freeList = qFromLittleEndian<quint32>(raw + AtFreeList);
    h.counter = qFromLittleEndian<quint32>(raw + AtCounter);
    h.keyLength = qFromLittleEndian<quint16>(raw + AtKeyLength);
    h.options = quint8(raw[AtOptions]);
    h.signature = quint8(raw[AtSignature]);
    if (!(h.options & Compact))
        return fail(
            QStringLiteral("not a compact index (options 0x%1)").arg(h.options, 2, 16, QLatin1Char('0')));
    if (h.keyLength == 0 || h.keyLength > MaxKeyLength)
        return fail(QStringLiteral("key length %1 is out of range").arg(h.keyLength));
    // The root must start on a page boundary, not before Size, and lie whole within the file. The
    // sum is done in 64 bits, as a root near the top of the 32-bit range could otherwise wrap
    // round to a small number and pass.
    if (h.root % PageSize != 0 || h.root < Size || qint64(h.root) + PageSize > fileSize)
        return fail(QStringLiteral("root node %1 lies outside the file (%2 bytes)")
                        .arg(hexOffset(h.root))
                        .arg(fileSize));
    h.descending = qFromLittleEndian<quint16>(raw + AtDescending) != 0;
    const auto key = poolText(raw, qFromLittleEndian<quint16>(raw + AtKeyPos),
                              qFromLittleEndian<quint16>(raw + AtKeyLengthInPool));
    const auto cond = poolText(raw, qFromLittleEndian<quint16>(raw + AtForPos),
                               qFromLittleEndian<quint16>(raw + AtForLength));
    if (!key || !cond)
        return fail(QStringLiteral("an expression lies outside the header"));
    h.keyExpression = *key;
    h.forExpression = *cond;
    return h;
}

void CdxTagHeader::write(char *raw) const
{
    // Clearing first also supplies the NUL after each expression, since only the text itself is
    // copied below.
    std::memset(raw, 0, Size);
    qToLittleEndian(root, raw + AtRoot);
    qToLittleEndian(freeList, raw + AtFreeList);
    qToLittleEndian(counter, raw + AtCounter);
    qToLittleEndian(keyLength, raw + AtKeyLength);
    raw[AtOptions] = char(options);
    raw[AtSignature] = char(signature);
    qToLittleEndian(quint16(Size), raw + AtHeaderLength);
    qToLittleEndian(quint16(PageSize), raw + AtPageLength);
    qToLittleEndian(quint16(descending ? 1 : 0), raw + AtDescending);
    // The key expression first, the FOR expression after it, each with its
    // NUL; the caller keeps both within the pool.
    const int keyLen = int(keyExpression.size()) + 1;
    // For the key NAME and the condition AGE>1 the lengths are 5 and 6, so the key sits at 0 and
    // the condition at 5, and together they take 11 bytes of the pool. An empty condition still
    // takes one byte and reads back as empty.
    const int forLen = int(forExpression.size()) + 1;
    qToLittleEndian(quint16(0), raw + AtKeyPos);
    qToLittleEndian(quint16(keyLen), raw + AtKeyLengthInPool);
    qToLittleEndian(quint16(keyLen), raw + AtForPos);
    qToLittleEndian(quint16(forLen), raw + AtForLength);
    std::memcpy(raw + AtPool, keyExpression.constData(), size_t(keyExpression.size()));
    std::memcpy(raw + AtPool + keyLen, forExpression.constData(), size_t(forExpression.size()));
}

} // namespace kl::detail
