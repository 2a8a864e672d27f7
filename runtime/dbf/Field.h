#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl::dbf {

// Which memo file a table keeps its M fields in.
enum class MemoKind {
    None, // no memo fields
    Dbt,  // dBase III / Clipper: 512-byte blocks, text ends with 0x1A
    Fpt,  // FoxPro: block size in the header, typed and sized blocks
};

// One column of a table as its descriptor in the header gives it.
//   C text (code page 852 on disk), N and F exact numbers, D date (yyyymmdd),
//   L logical, M memo block pointer, I 4-byte integer (read only).
// Other letters found in foreign tables are kept as they are: their bytes are
// reachable through rawField(), get() gives an undefined value.
struct KL_EXPORT Field {
    QString name; // upper-case, at most 10 characters
    char type = 'C';
    int length = 0;   // bytes in the record; for C up to 65535 (Clipper's wide text)
    int decimals = 0; // N and F only
    int offset = 0;   // first byte in the record (the deleted flag is byte 0); set by the table

    static Field text(const QString &name, int length) { return {name, 'C', length, 0, 0}; }
    static Field number(const QString &name, int length, int decimals = 0)
    {
        return {name, 'N', length, decimals, 0};
    }
    static Field date(const QString &name) { return {name, 'D', 8, 0, 0}; }
    static Field logical(const QString &name) { return {name, 'L', 1, 0, 0}; }
    static Field memo(const QString &name) { return {name, 'M', 10, 0, 0}; }

    bool isMemo() const { return type == 'M'; }
    // A memo pointer stored as 4 binary bytes (Visual FoxPro) rather than 10 digits.
    bool binaryMemoPointer() const { return type == 'M' && length == 4; }
};

} // namespace kl::dbf
