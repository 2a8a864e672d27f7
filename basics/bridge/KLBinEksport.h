#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

namespace kl {

// The body of a saved declaration set: values appended one after another and
// read back in the same order. It keeps no names and no kinds; writer and
// reader agree on the order alone. A read past the end, or a typed read of a
// value of another kind, gives the neutral value and still moves on by one,
// so a reader of a longer layout stays in step on a shorter, older body.
class KL_EXPORT KLBinEksport {
public:
    // As new(): Init with the argument.
    explicit KLBinEksport(const Value &init = Value());

    // Appends the value as it is (an array or object stays the caller's own
    // instance); the read position does not move.
    void Zapisz(const Value &value);

    // The next value, undefined past the end. Every read moves on by one,
    // also past the end, so a value appended after that is not reached
    // without rewinding.
    Value Czytaj();
    // The next value when it is a text, else "".
    QString CzytajC();
    // The next value when it is a number, else 0.
    Decimal CzytajN();
    // The next value when it is a logical, else false.
    bool CzytajL();

    // The values. Given an array, the list adopts that very array and
    // rewinds, so one list can read several bodies in turn; anything else
    // changes nothing.
    ArrayRef Dane(const Value &adopt = Value());

    // Empties the list and rewinds; an array with at least one value is then
    // adopted, anything else (an empty array too) leaves a new empty list.
    KLBinEksport &Init(const Value &init = Value());

private:
    ArrayRef aDane;
    // Position (from 1) of the last value read, 0 before the first read.
    qint64 nKursor = 0;
};

} // namespace kl
