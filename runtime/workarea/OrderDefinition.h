#pragma once

#include <QString>

namespace kl {

// One index order a table should have, as the table dictionary or a caller
// names it.
struct OrderDefinition {
    // The tag name in the table's CDX file; for an NTX file the name its
    // header keeps and the name the order is chosen by.
    QString tagName;
    // Empty for an NTX file named by a caller who trusts the expression the
    // file keeps.
    QString keyExpression;
    QString forExpression;
    bool unique = false;
    bool descending = false;
    // The file name, in the table's folder, of an order kept in an NTX file
    // of its own; empty for a tag of the CDX file of the table's base name.
    QString ntxFile;
};

} // namespace kl
