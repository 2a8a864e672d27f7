/*
 * Turns page 0 of an NTX file into a header struct and back. Reading checks the key and item sizes
 * and the page offsets before it accepts a header, so code that gets one can rely on items that
 * fit a page and a root inside the file. Writing fills the whole page from the members, and the
 * geometry for a key length is worked out so that it passes those same checks.
 */
#include "runtime/index/NtxHeader.h"

#include "runtime/index/IndexFailure.h"

#include <QtEndian>

#include <cstring>

namespace kl::detail {

namespace {

// Byte offsets of the header fields.
constexpr int AtSignature = 0, AtVersion = 2, AtRoot = 4, AtFree = 8, AtItemSize = 12, AtKeySize = 14,
              AtDecimals = 16, AtMaxItems = 18, AtHalfPage = 20, AtKeyExpression = 22, AtUnique = 278,
              AtDescending = 280, AtForExpression = 282, AtTagName = 538, TagNameSize = 11;

quint16 u16(const char *p)
{
    return qFromLittleEndian<quint16>(p);
}

quint32 u32(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}

// A NUL-terminated text of a fixed field; nullopt when it fills the field.
std::optional<QByteArray> fieldText(const char *field, int size)
{
    const void *end = std::memchr(field, 0, size_t(size));
    if (!end)
        return std::nullopt;
    return QByteArray(field, qsizetype(static_cast<const char *>(end) - field));
}

// Cuts a long text so that the last byte of the field stays NUL. It writes no NUL itself and needs
// the field zeroed before, as write() does.
void putText(char *field, int size, const QByteArray &text)
{
    std::memcpy(field, text.constData(), size_t(std::min<qsizetype>(text.size(), size - 1)));
}

} // namespace

NtxHeader NtxHeader::forKeyLength(int keyLength)
{
    NtxHeader h;
    h.keySize = quint16(keyLength);
    // The eight extra bytes hold the record number and the left child. For 8-byte keys an item
    // takes 16: 1022 / 18 is 56, less one is 55, made even gives 54 keys and a half page of 27.
    // The longest key, 256 bytes, still gives 2.
    h.itemSize = quint16(keyLength + 8);
    // A page holds the item count, max + 1 offsets and max + 1 items (the
    // last item carries only the rightmost child).
    int max = (PageSize - 2) / (h.itemSize + 2) - 1;
    if (max % 2)
        --max;
    h.maxItems = quint16(max);
    h.halfPage = quint16(max / 2);
    return h;
}

std::optional<NtxHeader> NtxHeader::read(const char *page, qint64 fileSize, QString *reason)
{
    auto fail = [&](const QString &why) -> std::optional<NtxHeader> {
        if (reason)
            *reason = why;
        return std::nullopt;
    };
    NtxHeader h;
    h.signature = u16(page + AtSignature);
    // Tested before the signature as a whole, or a file with 0x8006 would be reported as no NTX
    // file.
    if (h.signature & UpdatingBit)
        return fail(QStringLiteral("a change of the file was cut short"));
    // Some writers mark a file with a FOR condition with 7.
    if (h.signature != 0x0006 && h.signature != 0x0007)
        return fail(
            QStringLiteral("not an NTX file (signature 0x%1)").arg(h.signature, 4, 16, QLatin1Char('0')));
    h.version = u16(page + AtVersion);
    h.root = u32(page + AtRoot);
    h.freePage = u32(page + AtFree);
    h.itemSize = u16(page + AtItemSize);
    h.keySize = u16(page + AtKeySize);
    h.keyDecimals = u16(page + AtDecimals);
    h.maxItems = u16(page + AtMaxItems);
    h.halfPage = u16(page + AtHalfPage);
    if (h.keySize == 0 || h.keySize > MaxKeyLength)
        return fail(QStringLiteral("key length %1 is out of range").arg(h.keySize));
    if (h.itemSize != h.keySize + 8)
        return fail(
            QStringLiteral("item size %1 does not match key length %2").arg(h.itemSize).arg(h.keySize));
    // The same sum as in forKeyLength(): 54 keys of 8 bytes need 2 + 55 * 18 = 992 bytes. The key
    // length is limited by now, so the product cannot overflow an int.
    if (h.maxItems < 2 || 2 + (h.maxItems + 1) * (h.itemSize + 2) > PageSize)
        return fail(QStringLiteral("%1 keys of %2 bytes do not fit a page").arg(h.maxItems).arg(h.keySize));
    if (h.halfPage == 0 || h.halfPage > h.maxItems)
        return fail(
            QStringLiteral("half page %1 does not match %2 keys a page").arg(h.halfPage).arg(h.maxItems));
    if (fileSize % PageSize != 0)
        return fail(QStringLiteral("the file is cut: %1 bytes is not a whole number of pages").arg(fileSize));
    // Offset 0 is the header, so the first usable page is at 1024. The file size is a multiple of
    // the page size by now, so an aligned offset below it has a whole page behind it.
    auto validPage = [&](quint32 offset) {
        return offset % PageSize == 0 && offset >= PageSize && offset < fileSize;
    };
    if (!validPage(h.root))
        return fail(QStringLiteral("root page %1 lies outside the file (%2 bytes)")
                        .arg(hexOffset(h.root))
                        .arg(fileSize));
    if (h.freePage != 0 && !validPage(h.freePage))
        return fail(QStringLiteral("free page %1 lies outside the file").arg(hexOffset(h.freePage)));
    const auto key = fieldText(page + AtKeyExpression, ExpressionSize);
    if (!key || key->isEmpty())
        return fail(QStringLiteral("the key expression is missing"));
    h.keyExpression = *key;
    h.unique = page[AtUnique] != 0;
    h.descending = page[AtDescending] != 0;
    // Files of older writers keep zeros here: no condition, no tag name.
    h.forExpression = fieldText(page + AtForExpression, ExpressionSize).value_or(QByteArray());
    // A field without a NUL also reads as empty here, whereas the key expression is required.
    h.tagName = fieldText(page + AtTagName, TagNameSize).value_or(QByteArray());
    return h;
}

void NtxHeader::write(char *page) const
{
    std::memset(page, 0, PageSize);
    qToLittleEndian(Signature, page + AtSignature);
    // Each call writes as many bytes as the member's type has, so a wider member would run into
    // the next field.
    qToLittleEndian(version, page + AtVersion);
    qToLittleEndian(root, page + AtRoot);
    qToLittleEndian(freePage, page + AtFree);
    qToLittleEndian(itemSize, page + AtItemSize);
    qToLittleEndian(keySize, page + AtKeySize);
    qToLittleEndian(keyDecimals, page + AtDecimals);
    qToLittleEndian(maxItems, page + AtMaxItems);
    qToLittleEndian(halfPage, page + AtHalfPage);
    putText(page + AtKeyExpression, ExpressionSize, keyExpression);
    page[AtUnique] = unique ? 1 : 0;
    page[AtDescending] = descending ? 1 : 0;
    putText(page + AtForExpression, ExpressionSize, forExpression);
    putText(page + AtTagName, TagNameSize, tagName);
}

} // namespace kl::detail
