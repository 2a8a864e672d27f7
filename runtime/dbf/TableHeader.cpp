/*
 * Translates between the bytes at the start of a .dbf file and a TableHeader, and checks the
 * fields of a table about to be created. parse() goes from bytes to fields and stops at the first
 * inconsistency; layout() goes from wanted fields to a complete header, which bytes() then
 * serialises. Both number the field offsets from 1, behind the deleted flag. The first eight bytes
 * have their own writer and reader, writePrologue() and countOf(), so that RecordFile can renew or
 * reread the count without touching the descriptors.
 */
#include "runtime/dbf/TableHeader.h"

#include "runtime/CodePage.h"

#include <cstring>

namespace kl::dbf {

namespace {

// Goes through uint8_t because a plain char may be signed, and a byte of 0x80 or more would then
// smear ones over the higher bytes. The bytes 10 27 00 00 give 0x2710, that is 10000.
uint32_t le32(const char *p)
{
    const auto *u = reinterpret_cast<const uint8_t *>(p);
    return uint32_t(u[0]) | uint32_t(u[1]) << 8 | uint32_t(u[2]) << 16 | uint32_t(u[3]) << 24;
}

uint16_t le16(const char *p)
{
    const auto *u = reinterpret_cast<const uint8_t *>(p);
    return uint16_t(u[0] | u[1] << 8);
}

// parse() turns away every version not listed here. One added here also needs a case in
// memoKindOf(), or its tables count as having no memo file.
bool knownVersion(uint8_t v)
{
    switch (v) {
    case 0x02: // FoxBASE
    case 0x03: // dBase III, Clipper, FoxPro without memo
    case 0x30: // Visual FoxPro
    case 0x31: // Visual FoxPro with autoincrement
    case 0x32: // Visual FoxPro with variable fields
    case 0x83: // dBase III with DBT memo
    case 0xF5: // FoxPro with FPT memo
    case 0xFB: // FoxBASE with memo
        return true;
    default:
        return false;
    }
}

// Only the digits are raised to upper case, so 0xf5 prints as 0xF5 and 5 as 0x05.
QString hexByte(uint8_t b)
{
    return QStringLiteral("0x") + QString::number(b, 16).rightJustified(2, QLatin1Char('0')).toUpper();
}

// Field lengths fixed by the format.
bool lengthFits(const Field &f)
{
    switch (f.type) {
    case 'D':
        return f.length == 8;
    case 'L':
        return f.length == 1;
    case 'M':
        return f.length == 10 || f.length == 4;
    case 'I':
        return f.length == 4;
    default:
        return f.length > 0;
    }
}

// The tests against 127 are needed because isLetter() also accepts letters outside ASCII. Ten
// characters leave room for a closing zero in the 11-byte name slot of a descriptor.
bool validName(const QString &name)
{
    if (name.isEmpty() || name.size() > 10 || !name[0].isLetter() || name[0].unicode() > 127)
        return false;
    for (QChar c : name)
        if (c.unicode() > 127 || !(c.isLetterOrNumber() || c == QLatin1Char('_')))
            return false;
    return true;
}

} // namespace

// Without memo fields the version is 0x03 even if a memo kind was asked for. The other two results
// lead back to the same kind through memoKindOf().
uint8_t TableHeader::versionFor(MemoKind memo, bool hasMemoFields)
{
    if (!hasMemoFields || memo == MemoKind::None)
        return 0x03;
    return memo == MemoKind::Fpt ? 0xF5 : 0x83;
}

// Judges by the version byte alone: 0x30 gives Fpt whether or not the table has an M field.
MemoKind TableHeader::memoKindOf(uint8_t version)
{
    switch (version) {
    case 0x83:
        return MemoKind::Dbt;
    case 0xF5:
    case 0xFB:
    case 0x30:
    case 0x31:
    case 0x32:
        return MemoKind::Fpt;
    default:
        return MemoKind::None;
    }
}

// `data` must hold the whole header, as reads go up to the header length it claims. The record
// count is taken as it stands; RecordFile::refreshCount() weighs it against the file's size.
std::optional<TableHeader> TableHeader::parse(const char *data, int64_t size, const QString &file,
                                              QString *error)
{
    auto bad = [&](const QString &why) -> std::optional<TableHeader> {
        if (error)
            *error = QStringLiteral("%1: damaged table header: %2").arg(file, why);
        return std::nullopt;
    };
    if (size < PrologueSize)
        return bad(QStringLiteral("the file holds only %1 bytes (truncated header)").arg(size));
    TableHeader h;
    h.version = uint8_t(data[VersionAt]);
    if (!knownVersion(h.version)) {
        if (error)
            *error = QStringLiteral("%1: not a DBF table (version byte %2)").arg(file, hexByte(h.version));
        return std::nullopt;
    }
    const auto *u = reinterpret_cast<const uint8_t *>(data);
    // Year byte 100 means 2000. Zero month or day bytes make an invalid QDate, which is not an
    // error here; writePrologue() puts today in its place.
    h.lastUpdate = QDate(1900 + u[1], u[2], u[3]);
    h.recordCount = le32(data + CountAt);
    h.headerLength = le16(data + 8);
    h.recordLength = le16(data + 10);
    if (h.headerLength < PrologueSize + DescriptorSize + 1)
        return bad(QStringLiteral("header length %1 leaves no room for a field").arg(h.headerLength));
    if (size < h.headerLength)
        return bad(QStringLiteral("the header claims %1 bytes, the file holds %2 (truncated header)")
                       .arg(h.headerLength)
                       .arg(size));
    if (h.recordLength < 2)
        return bad(QStringLiteral("record length %1").arg(h.recordLength));

    int offset = 1; // byte 0 of a record is the deleted flag
    int at = PrologueSize;
    for (;;) {
        if (at >= h.headerLength)
            return bad(QStringLiteral("no field terminator within the header length %1 "
                                      "(header length inconsistent with the field descriptors)")
                           .arg(h.headerLength));
        if (uint8_t(data[at]) == Terminator)
            break;
        // One byte must remain after the descriptor for the terminator, hence >= and not >. As the
        // file was found to hold the full header length, this also keeps the reads below inside
        // `data`.
        if (at + DescriptorSize >= h.headerLength)
            return bad(QStringLiteral("field descriptor %1 runs past the header length %2 "
                                      "(header length inconsistent with the field descriptors)")
                           .arg(h.fields.size() + 1)
                           .arg(h.headerLength));
        const char *d = data + at;
        Field f;
        // A name that fills its slot has no closing zero, so the scan stops at 11 bytes.
        f.name = decode(CodePage::Cp852, d, qsizetype(strnlen(d, 11))).trimmed();
        f.type = char(QChar::fromLatin1(d[11]).toUpper().toLatin1());
        f.length = u[at + 16];
        f.decimals = u[at + 17];
        // A length byte of 0x2C with a decimals byte of 0x01 gives 44 + 256 = 300 characters. This
        // has to precede lengthFits(), since a text field of 256 has a length byte of 0.
        if (f.type == 'C') {
            // Clipper keeps the high byte of a wide text field's length in
            // the decimals byte.
            f.length += f.decimals * 256;
            f.decimals = 0;
        }
        const int number = int(h.fields.size()) + 1;
        if (f.name.isEmpty())
            return bad(QStringLiteral("field %1 has no name").arg(number));
        if (f.type < 0x20 || f.type > 0x7E)
            return bad(QStringLiteral("field %1 has the type byte %2").arg(f.name, hexByte(uint8_t(f.type))));
        if (!lengthFits(f))
            return bad(QStringLiteral("field %1 of type %2 has the length %3")
                           .arg(f.name, QChar::fromLatin1(f.type))
                           .arg(f.length));
        // Looser than layout(): an N field of length 5 with 4 decimals can be read but not
        // created.
        if ((f.type == 'N' || f.type == 'F') && f.decimals >= f.length && f.decimals > 0)
            return bad(QStringLiteral("field %1 has %2 decimals in %3 places")
                           .arg(f.name)
                           .arg(f.decimals)
                           .arg(f.length));
        f.offset = offset;
        offset += f.length;
        h.fields.push_back(std::move(f));
        at += DescriptorSize;
    }
    if (h.fields.empty())
        return bad(QStringLiteral("no fields"));
    // `offset` is now one past the last field: C 10 and N 8 start at 1 and 11 and end at 19. A
    // longer record is accepted, and its surplus bytes belong to no field.
    if (offset > h.recordLength)
        return bad(QStringLiteral("record length %1 is less than the fields need (%2)")
                       .arg(h.recordLength)
                       .arg(offset));
    return h;
}

// Takes the fields by value because it normalises them: names and types go to upper case, fixed
// lengths and offsets are filled in.
std::optional<TableHeader> TableHeader::layout(std::vector<Field> fields, MemoKind memo, QString *error)
{
    auto refuse = [&](const QString &why) -> std::optional<TableHeader> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (fields.empty())
        return refuse(QStringLiteral("a table needs at least one field"));
    TableHeader h;
    bool hasMemo = false;
    int offset = 1;
    for (size_t i = 0; i < fields.size(); ++i) {
        Field &f = fields[i];
        f.name = f.name.trimmed().toUpper();
        f.type = char(QChar::fromLatin1(f.type).toUpper().toLatin1());
        if (!validName(f.name))
            return refuse(QStringLiteral("field name \"%1\": 1 to 10 letters, digits or _, "
                                         "beginning with a letter")
                              .arg(f.name));
        // Names are compared after upper-casing, so "Name" and "NAME" clash.
        for (size_t j = 0; j < i; ++j)
            if (fields[j].name == f.name)
                return refuse(QStringLiteral("field name %1 occurs twice").arg(f.name));
        switch (f.type) {
        case 'C':
            if (f.length < 1 || f.length > 65535)
                return refuse(
                    QStringLiteral("text field %1: length %2 (1 to 65535)").arg(f.name).arg(f.length));
            f.decimals = 0;
            break;
        case 'N':
        case 'F':
            if (f.length < 1 || f.length > 32)
                return refuse(
                    QStringLiteral("number field %1: length %2 (1 to 32)").arg(f.name).arg(f.length));
            // Decimals need a point and one digit before it: length 5 holds 3 decimals (9.999),
            // not 4. Zero decimals skip this rule, or a field of length 1 would fail against 1 - 2
            // = -1.
            if (f.decimals < 0 || f.decimals > 18 || (f.decimals > 0 && f.decimals > f.length - 2))
                return refuse(QStringLiteral("number field %1: %2 decimals do not fit %3 places")
                                  .arg(f.name)
                                  .arg(f.decimals)
                                  .arg(f.length));
            break;
        case 'D':
        case 'L':
        case 'M': {
            // Length 0 lets the caller leave the choice to the format. M becomes 10 here, although
            // parse() also reads 4.
            const int fixed = f.type == 'D' ? 8 : f.type == 'L' ? 1 : 10;
            if (f.length != 0 && f.length != fixed)
                return refuse(QStringLiteral("field %1 of type %2: length %3 (always %4)")
                                  .arg(f.name, QChar::fromLatin1(f.type))
                                  .arg(f.length)
                                  .arg(fixed));
            f.length = fixed;
            f.decimals = 0;
            hasMemo = hasMemo || f.type == 'M';
            break;
        }
        default:
            return refuse(QStringLiteral("field %1: type %2 cannot be created (C, N, F, D, L or M)")
                              .arg(f.name, QChar::fromLatin1(f.type)));
        }
        f.offset = offset;
        offset += f.length;
    }
    if (hasMemo && memo == MemoKind::None)
        return refuse(QStringLiteral("memo fields need a memo file (DBT or FPT)"));
    // The deleted flag is included, so the fields together may take 65534 bytes. The record length
    // has only two bytes in the header.
    if (offset > 65535)
        return refuse(QStringLiteral("the record would be %1 bytes long (at most 65535)").arg(offset));
    // The header length has two bytes as well: 2046 fields need 32 + 2046 * 32 + 1 = 65505, one
    // more would need 65537.
    if (fields.size() > 2046)
        return refuse(QStringLiteral("%1 fields (at most 2046)").arg(fields.size()));
    h.version = versionFor(memo, hasMemo);
    h.lastUpdate = QDate::currentDate();
    h.headerLength = PrologueSize + DescriptorSize * int(fields.size()) + 1;
    h.recordLength = offset;
    h.fields = std::move(fields);
    return h;
}

// Fills exactly eight bytes, the size of the buffer RecordFile::writeHeader() passes. Years are
// clamped to 1900..2155, and a count keeps its low 32 bits: 300 becomes 2C 01 00 00.
void TableHeader::writePrologue(char *out, uint8_t version, const QDate &date, int64_t count)
{
    out[0] = char(version);
    const QDate d = date.isValid() ? date : QDate::currentDate();
    out[1] = char(qBound(0, d.year() - 1900, 255));
    out[2] = char(d.month());
    out[3] = char(d.day());
    const auto n = uint32_t(count);
    out[4] = char(n & 0xFF);
    out[5] = char((n >> 8) & 0xFF);
    out[6] = char((n >> 16) & 0xFF);
    out[7] = char((n >> 24) & 0xFF);
}

// The wider result keeps counts of 2^31 and more positive.
int64_t TableHeader::countOf(const char *prologue)
{
    return le32(prologue + CountAt);
}

// Expects headerLength to cover all descriptors and the terminator, as layout() computes it;
// nothing here checks that before writing.
QByteArray TableHeader::bytes() const
{
    // Bytes not set below stay zero, including the one that closes each name.
    QByteArray out(headerLength, '\0');
    char *p = out.data();
    writePrologue(p, version, lastUpdate, recordCount);
    p[8] = char(headerLength & 0xFF);
    p[9] = char(headerLength >> 8);
    p[10] = char(recordLength & 0xFF);
    p[11] = char(recordLength >> 8);
    // Marks the texts as code page 852. parse() does not look at this byte and decodes names as
    // 852 regardless.
    p[29] = char(Cp852Mark);
    int at = PrologueSize;
    for (const Field &f : fields) {
        char *d = p + at;
        const QByteArray name = f.name.toLatin1();
        std::memcpy(d, name.constData(), size_t(std::min<qsizetype>(name.size(), 10)));
        d[11] = f.type;
        // The reverse of what parse() does for text: 300 is stored as 0x2C and 0x01.
        if (f.type == 'C') {
            d[16] = char(f.length & 0xFF);
            d[17] = char(f.length >> 8);
        } else {
            d[16] = char(f.length);
            d[17] = char(f.decimals);
        }
        at += DescriptorSize;
    }
    p[at] = char(Terminator);
    return out;
}

} // namespace kl::dbf
