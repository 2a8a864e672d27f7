#pragma once

#include "runtime/Export.h"
#include "runtime/dbf/Field.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kl::dbf {

// The fixed part of a .dbf file: the 32-byte prologue, one 32-byte descriptor
// per field and the 0x0D terminator. Records start at headerLength.
struct KL_EXPORT TableHeader {
    // Bytes of the prologue this engine rewrites; one write covers them.
    static constexpr int VersionAt = 0, DateAt = 1, CountAt = 4;
    static constexpr int PrologueSize = 32, DescriptorSize = 32;
    static constexpr uint8_t Terminator = 0x0D;
    static constexpr char EndOfFile = 0x1A;
    // Language driver mark of code page 852, so tools that read the mark
    // decode our texts right; Clipper ignores the byte.
    static constexpr uint8_t Cp852Mark = 0x64;

    uint8_t version = 0x03;
    QDate lastUpdate;
    int64_t recordCount = 0; // what the header claims
    int headerLength = 0;
    int recordLength = 0;
    std::vector<Field> fields; // offsets filled in

    // The version byte a new table gets: 0x03 without memo fields, 0x83 with
    // a DBT memo, 0xF5 with an FPT memo.
    static uint8_t versionFor(MemoKind memo, bool hasMemoFields);
    // The memo file a version byte names; None where it does not say.
    static MemoKind memoKindOf(uint8_t version);

    // Reads a header from the first `size` bytes of a file; `file` names it in
    // the error. Refuses what is not a table this engine can read safely.
    static std::optional<TableHeader> parse(const char *data, int64_t size, const QString &file,
                                            QString *error);
    // Lays out a new table: checks the fields, fills offsets and lengths, and
    // gives nullopt with a message for a field this engine cannot write.
    static std::optional<TableHeader> layout(std::vector<Field> fields, MemoKind memo, QString *error);

    // All header bytes of this table.
    QByteArray bytes() const;
    // Bytes 0..7 (version, date, count): what changes while the table is used.
    static void writePrologue(char *out, uint8_t version, const QDate &date, int64_t count);
    static int64_t countOf(const char *prologue);
};

} // namespace kl::dbf
