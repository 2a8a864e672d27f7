#pragma once

#include <QString>

namespace kl {

// What an index order is: the metadata its file keeps beside the keys. The
// expressions are text for the expression evaluator; the index itself only
// sees the key bytes they produce.
struct IndexLayout {
    // The tag name of a compound file (at most 10 letters, kept in capitals);
    // an NTX file keeps it in its header when given.
    QString tagName;
    QString keyExpression;
    // Empty when every record has a key.
    QString forExpression;
    int keyLength = 0;
    // Decimals of a numeric key, kept in the NTX header.
    int keyDecimals = 0;
    // Only the first record of each key is kept.
    bool unique = false;
    // The keys are kept ascending and walked from the end.
    bool descending = false;
    // Numeric and date keys of a compound file are binary: their trailing
    // bytes compress as NULs, not blanks.
    bool binaryKeys = false;
};

} // namespace kl
