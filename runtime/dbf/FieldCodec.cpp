#include "runtime/dbf/FieldCodec.h"

#include "runtime/CodePage.h"

#include <cstring>

namespace kl::dbf {

namespace {

using U128 = unsigned __int128;

U128 pow10(int n)
{
    U128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

int digitCount(U128 v)
{
    int n = 1;
    while (v >= 10) {
        v /= 10;
        ++n;
    }
    return n;
}

} // namespace

Decimal parseNumber(std::string_view bytes, int decimals)
{
    const char *p = bytes.data();
    const char *end = p + bytes.size();
    while (p < end && *p == ' ')
        ++p;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    // Up to 18 digits fit a 64-bit accumulator; longer numbers go on in 128 bits.
    uint64_t small = 0;
    U128 big = 0;
    int digits = 0, fraction = 0;
    bool point = false;
    for (; p < end; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9') {
            if (digits < 18) {
                small = small * 10 + uint64_t(c - '0');
            } else {
                if (digits == 18)
                    big = small;
                if (digits == 38)
                    return Decimal(); // no real amount is that long
                big = big * 10 + U128(c - '0');
            }
            ++digits;
            fraction += point;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    U128 coef = digits > 18 ? big : U128(small);
    int scale = fraction;
    if (scale < decimals && digits + (decimals - scale) <= 38) {
        coef *= pow10(decimals - scale);
        scale = decimals;
    }
    return Decimal::fromParts(negative ? -Decimal::Int(coef) : Decimal::Int(coef), scale);
}

bool formatNumber(const Decimal &value, int length, int decimals, char *out)
{
    const Decimal r = value.scale() > decimals ? value.rounded(decimals) : value;
    const bool negative = r.isNegative();
    U128 mag = negative ? U128(0) - U128(r.coefficient()) : U128(r.coefficient());
    if (r.scale() < decimals) {
        if (mag != 0 && digitCount(mag) + decimals - r.scale() > 38)
            return false;
        mag *= pow10(decimals - r.scale());
    }
    char digits[40];
    int n = 0;
    do {
        digits[n++] = char('0' + int(mag % 10));
        mag /= 10;
    } while (mag != 0);
    while (n <= decimals)
        digits[n++] = '0'; // a zero before the point
    int whole = n - decimals;
    const bool dropZero = [&] {
        const int size = negative + whole + (decimals ? decimals + 1 : 0);
        return size > length && decimals > 0 && whole == 1 && digits[n - 1] == '0';
    }();
    if (dropZero)
        --whole;
    const int size = negative + whole + (decimals ? decimals + 1 : 0);
    if (size > length)
        return false;
    char *o = out;
    std::memset(o, ' ', size_t(length - size));
    o += length - size;
    if (negative)
        *o++ = '-';
    for (int i = whole + decimals - 1; i >= decimals; --i)
        *o++ = digits[i];
    if (decimals) {
        *o++ = '.';
        for (int i = decimals - 1; i >= 0; --i)
            *o++ = digits[i];
    }
    return true;
}

QDate parseDate(std::string_view bytes)
{
    if (bytes.size() != 8)
        return QDate();
    int v[8];
    for (int i = 0; i < 8; ++i) {
        const char c = bytes[size_t(i)];
        if (c < '0' || c > '9')
            return QDate();
        v[i] = c - '0';
    }
    const int year = v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3];
    const QDate d(year, v[4] * 10 + v[5], v[6] * 10 + v[7]);
    return d.isValid() ? d : QDate();
}

bool formatDate(const QDate &date, char *out)
{
    if (date.isNull()) {
        std::memset(out, ' ', 8);
        return true;
    }
    int y = date.year();
    if (!date.isValid() || y < 1 || y > 9999)
        return false;
    const int m = date.month(), d = date.day();
    for (int i = 3; i >= 0; --i, y /= 10)
        out[i] = char('0' + y % 10);
    out[4] = char('0' + m / 10);
    out[5] = char('0' + m % 10);
    out[6] = char('0' + d / 10);
    out[7] = char('0' + d % 10);
    return true;
}

void formatText(QStringView text, char *out, int length)
{
    const qsizetype n = encodeInto(CodePage::Cp852, text, out, length);
    std::memset(out + n, ' ', size_t(length - n));
}

std::optional<uint32_t> parseMemoPointer(std::string_view bytes)
{
    if (bytes.size() == 4) {
        const auto *u = reinterpret_cast<const uint8_t *>(bytes.data());
        return uint32_t(u[0]) | uint32_t(u[1]) << 8 | uint32_t(u[2]) << 16 | uint32_t(u[3]) << 24;
    }
    uint64_t block = 0;
    bool digits = false, after = false;
    for (char c : bytes) {
        if (c >= '0' && c <= '9' && !after) {
            block = block * 10 + uint64_t(c - '0');
            digits = true;
            if (block > UINT32_MAX)
                return std::nullopt;
        } else if (c == ' ' || c == '\0') {
            after = digits; // blanks may lead or trail, not split the number
        } else {
            return std::nullopt;
        }
    }
    return uint32_t(block);
}

void formatMemoPointer(uint32_t block, char *out, int length)
{
    if (length == 4) {
        for (int i = 0; i < 4; ++i)
            out[i] = char((block >> (8 * i)) & 0xFF);
        return;
    }
    std::memset(out, ' ', size_t(length));
    for (int i = length - 1; block != 0 && i >= 0; --i, block /= 10)
        out[i] = char('0' + block % 10);
}

Value decodeField(const Field &field, const char *record)
{
    const char *p = record + field.offset;
    switch (field.type) {
    case 'C':
        return Value(decode(CodePage::Cp852, p, field.length));
    case 'N':
    case 'F':
        return Value(parseNumber(std::string_view(p, size_t(field.length)), field.decimals));
    case 'D':
        return Value(parseDate(std::string_view(p, 8)));
    case 'L':
        return Value(parseLogical(*p));
    case 'I': {
        const auto *u = reinterpret_cast<const uint8_t *>(p);
        const auto v =
            int32_t(uint32_t(u[0]) | uint32_t(u[1]) << 8 | uint32_t(u[2]) << 16 | uint32_t(u[3]) << 24);
        return Value(qint64(v));
    }
    default:
        return Value();
    }
}

QString describe(const Field &field)
{
    QString s = QStringLiteral("%1 %2").arg(QChar::fromLatin1(field.type)).arg(field.length);
    if ((field.type == 'N' || field.type == 'F') && field.decimals > 0)
        s += QStringLiteral(".%1").arg(field.decimals);
    return s;
}

bool encodeField(const Field &field, const Value &value, char *record, QString *error)
{
    char *p = record + field.offset;
    auto mismatch = [&](const char *wanted) {
        if (error)
            *error = QStringLiteral("field %1 (%2) takes %3, not the value %4")
                         .arg(field.name, describe(field), QLatin1String(wanted), value.toDisplay());
        return false;
    };
    switch (field.type) {
    case 'C':
        if (!value.isText())
            return mismatch("a text");
        formatText(value.text(), p, field.length);
        return true;
    case 'N':
    case 'F':
        if (!value.isNumber())
            return mismatch("a number");
        if (!formatNumber(value.number(), field.length, field.decimals, p)) {
            if (error)
                *error = QStringLiteral("field %1 (%2): the number %3 does not fit")
                             .arg(field.name, describe(field), value.number().toString());
            return false;
        }
        return true;
    case 'D':
        if (!value.isDate())
            return mismatch("a date");
        if (!formatDate(value.date(), p)) {
            if (error)
                *error = QStringLiteral("field %1: the date %2 is outside the years 1 to 9999")
                             .arg(field.name, value.date().toString(Qt::ISODate));
            return false;
        }
        return true;
    case 'L':
        if (!value.isLogical())
            return mismatch("a logical");
        *p = value.logical() ? 'T' : 'F';
        return true;
    default:
        if (error)
            *error = QStringLiteral("field %1 (%2) cannot be written by this engine")
                         .arg(field.name, describe(field));
        return false;
    }
}

void blankField(const Field &field, char *record)
{
    // Binary fields are blank as zeros; the text forms as blanks.
    const bool binary = field.type == 'I' || field.binaryMemoPointer() || field.type == 'B' ||
                        field.type == 'Y' || field.type == 'T' || field.type == '0';
    std::memset(record + field.offset, binary ? 0 : ' ', size_t(field.length));
}

} // namespace kl::dbf
